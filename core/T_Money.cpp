/*
 * Keeps the wallet balance in memory and pays out rewards. Start loads the balance, the video
 * count and the reward flags from saved progress, so it has to run before the reward methods.
 * Wallet credits go through SetMoney, which changes the total, redraws the label and stores the
 * result together. Handlers that show a video or open a page first check that an advert or the
 * network is available; the social ones also set a flag and show a cover.
 */
#include "core/T_Money.h"

#include "core/PrefKeys.h"
#include "core/SaveProgress.h"
#include "platform/ads/RewardedAds.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/Culture.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/components/Graphics.h"
#include "platform/template/GameServices.h"
#include "platform/template/MainMenuHandler.h"

namespace rq {

namespace {
// The player's culture as the app set it up; en_US for worlds without one (tests, tools).
const Culture& CultureOf(World& world) {
    if (auto* c = ServiceOf<Culture>(world)) return *c;
    // The fallback is registered with the world, so the next call finds it above and the returned
    // reference stays valid after this function ends.
    return SetService<Culture>(world, std::make_unique<Culture>("en_US"));
}

// The free car: the template buys the car on show in its showroom, when there is one.
void BuyVehicle(World& world) {
    // Without a showroom no car is bought, but coins the caller has already credited stay
    // credited.
    if (MainMenuHandler* menu = MainMenuHandler::Find(world)) {
        menu->BuyVehicle();
    } else {
        LogOf(world).Warning("wallet: no showroom in this scene to buy the car in");
    }
}
}  // namespace

T_Money* T_Money::Instance(World& world) { return InstanceAccessor<T_Money>::Get(world); }

void T_Money::Start() {
    // Rewards credit "PlayerCoins" and then store the wallet: with one key for both, the credit is lost.
    if (totalMoneyKey.empty() || totalMoneyKey == keys::kPlayerCoins)
        LogOf(world()).Error("wallet on '" + object().name() + "': totalMoneyKey must name a key of its own, not '" +
                             totalMoneyKey + "'");
    // A bad key is only reported; loading carries on with it.
    PrefStore& prefs = PrefsOf(world());
    counter = prefs.GetInt(keys::kRedCount, 0);
    // The advert service is set up here because the button handlers later ask it whether a video
    // is ready.
    Ads(world()).Initialize(GameSettings(world()).GetString(setting::kAdsGameId), true);
    // Replaces whatever the field held with the source on this same object. It may be null, which
    // PlayAudio checks for.
    audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    totalMoney = prefs.GetInt(totalMoneyKey, 0);
    UpdateDisplay();
    // A nonzero flag means the reward was taken, so its cover is shown again after a restart; zero
    // or an absent flag hides it.
    SetShown(cosialoff, prefs.GetInt(keys::kHiddenButton, 0) != 0);
    SetShown(cosialoff1, prefs.GetInt(keys::kHiddenButton1, 0) != 0);
    SetShown(cosialoff2, prefs.GetInt(keys::kHiddenButton2, 0) != 0);
    SetShown(cosialoff3, prefs.GetInt(keys::kHiddenButton3, 0) != 0);
}

void T_Money::Store() { PrefsOf(world()).SetInt(totalMoneyKey, totalMoney); }

// Adds to the balance rather than replacing it: 100 followed by SetMoney(20) gives 120. A negative
// value subtracts and may take the total below zero; the sum stops at the integer limits instead
// of wrapping.
void T_Money::SetMoney(int value) {
    totalMoney = SaturatingAdd(totalMoney, value);
    UpdateDisplay();
    Store();
}

void T_Money::Add(int value) { SetMoney(value); }

void T_Money::UpdateDisplay() {
    Text* text = totalMoneyText.get();
    if (!text) return;
    // Totals up to 50, negative ones included, are written as plain digits; from 51 on the
    // player's culture formats them. Both forms end in a space.
    if (totalMoney <= 50) {
        text->text = std::to_string(totalMoney) + " ";
    } else {
        text->text = CultureOf(world()).FormatGrouped(totalMoney) + " ";
    }
}

void T_Money::PlayAudio(int id) {
    AudioSource* source = audioSource.get();
    // Zero picks the purchase sound and any other id the error sound. A missing source or clip
    // just means silence.
    const std::shared_ptr<AudioClip>& clip = id == 0 ? buyClip : errorClip;
    if (source && clip) source->PlayOneShot(clip);
}

void T_Money::txtPriceOff() {
    // The array holds the addresses of the members, so a caption added to the class needs an entry
    // here too or it stays visible.
    Ref<Object>* captions[] = {&buyDet, &txt1,  &txt2,  &txt3,  &txt4,  &txt5,  &txt6,  &txt7,
                               &txt8,   &txt9,  &txt10, &txt11, &txt12, &txt13, &txt14, &txt15,
                               &txt16,  &txt17, &txt18, &txt19, &txt20, &txt21, &txt22, &txt23};
    for (Ref<Object>* c : captions) SetShown(*c, false);
}

void T_Money::ShowNetError() { SetShown(neterror, true); }

// Besides answering, this brings up the network error notice on failure, so callers simply return
// without crediting anything.
bool T_Money::AdvertReadyOrNotice() {
    if (Ads(world()).IsReady()) return true;
    ShowNetError();
    return false;
}

void T_Money::Pulcha() { Add(2); }
void T_Money::Pulcha1() { Add(35); }

void T_Money::PulchaGarage() {
    if (!AdvertReadyOrNotice()) return;
    Ads(world()).Show();
    Add(7);
}

void T_Money::subscribeads() {
    if (!AdvertReadyOrNotice()) return;
    Ads(world()).Show();
    // Two separate balances are paid here: 5000 to the template's coins, then 5 to this wallet.
    MainMenuHandler::AddPlayerCoins(world(), 5000);  // CoinsFreeads
    Add(5);
}

void T_Money::PulchaGarageMoney() {
    if (!AdvertReadyOrNotice()) return;
    Ads(world()).Show();
    MainMenuHandler::AddPlayerCoins(world(), 5000);  // plaerCoinsFree
    // Adding zero leaves the total as it is but still redraws the label and writes the stored
    // balance.
    Add(0);
}

void T_Money::TakeSocialReward(const char* flagKey, Ref<Object>& cover, bool save) {
    // The flag is set before the save so that the write to disk includes it. Start reads the same
    // flag to restore the cover in later sessions.
    PrefsOf(world()).SetInt(flagKey, 1);
    if (save) SaveProgress(world());
    SetShown(cover, true);
}

// The advert check doubles as the online check of the social pages.
void T_Money::subscribeInstagram() {
    if (!AdvertReadyOrNotice()) return;
    OpenLinkSetting(world(), setting::kInstagramLink);
    // This page pays the wallet itself, while the other three social pages pay template coins and
    // add zero here.
    Add(20);
    TakeSocialReward(keys::kHiddenButton, cosialoff, true);
}

void T_Money::subscribeVK() {
    if (!AdvertReadyOrNotice()) return;
    OpenLinkSetting(world(), setting::kVkLink);
    MainMenuHandler::AddPlayerCoins(world(), 10000);  // CoinsFreeSocials
    Add(0);
    TakeSocialReward(keys::kHiddenButton1, cosialoff1, true);
}

void T_Money::subscribeFB() {
    if (!AdvertReadyOrNotice()) return;
    OpenLinkSetting(world(), setting::kFacebookLink);
    MainMenuHandler::AddPlayerCoins(world(), 10000);  // CoinsFreeSocials
    Add(0);
    TakeSocialReward(keys::kHiddenButton2, cosialoff2, true);
}

void T_Money::subscribeYOUTUBE() {
    if (!AdvertReadyOrNotice()) return;
    OpenLinkSetting(world(), setting::kYoutubeLink);
    MainMenuHandler::AddPlayerCoins(world(), 10000);  // CoinsFreeSocials
    Add(0);
    // The YouTube flag is left to the store's own flushing.
    TakeSocialReward(keys::kHiddenButton3, cosialoff3, false);
}

void T_Money::besplatnoPoluchi() {
    // This offer asks for network reachability rather than a ready advert, so it works when no
    // video is loaded.
    if (!Network(world()).reachable) {
        ShowNetError();
        return;
    }
    OpenLinkSetting(world(), setting::kYoutubeLink);
    // The coins go in before the purchase, so the showroom sees the raised balance.
    MainMenuHandler::AddPlayerCoins(world(), 135000);  // plaerCoins
    BuyVehicle(world());
    if (Object* mur = FindByName(world(), "Mur")) mur->SetActive(false);
}

void T_Money::besplatnoWatch(Ref<Object>) {
    // The check comes before the count: the car is granted on the press after the sixth video.
    if (counter == 6) {
        // Trace: the sixth counted press moves counter from 5 to 6 and grants nothing; the next
        // press finds 6 and pays here before any video is shown.
        MainMenuHandler::AddPlayerCoins(world(), 135000);  // plaerCoins
        BuyVehicle(world());
    }
    // Without a ready video the count stays put, so only presses that go on to show one move it
    // forward.
    if (!AdvertReadyOrNotice()) return;
    counter += 1;
    LogOf(world()).Info("rewarded videos watched: " + std::to_string(counter));
    Ads(world()).Show();
    // Stored at each counted press, so Start can pick up the count in the next scene or session.
    PrefsOf(world()).SetInt(keys::kRedCount, counter);
    if (Text* t = vieved.get()) t->text = std::to_string(counter);
}

// SetMoney and ChangeMoney are both exposed as operations and do the same thing: each adds its
// argument to the balance.
void T_Money::Reflect(TypeInfo<T_Money>& t) {
    t.Base<Behaviour>()
        .Field("totalMoney", &T_Money::totalMoney)
        .Field("totalMoneyKey", &T_Money::totalMoneyKey)
        .Field("counter", &T_Money::counter)
        .Field("totalMoneyText", &T_Money::totalMoneyText)
        .Field("vieved", &T_Money::vieved)
        .Field("neterror", &T_Money::neterror)
        .Field("showOfferWindow", &T_Money::showOfferWindow)
        .Field("audioSource", &T_Money::audioSource)
        .Field("buyClip", &T_Money::buyClip)
        .Field("errorClip", &T_Money::errorClip)
        .Field("buyDet", &T_Money::buyDet)
        .Field("txt1", &T_Money::txt1)
        .Field("txt2", &T_Money::txt2)
        .Field("txt3", &T_Money::txt3)
        .Field("txt4", &T_Money::txt4)
        .Field("txt5", &T_Money::txt5)
        .Field("txt6", &T_Money::txt6)
        .Field("txt7", &T_Money::txt7)
        .Field("txt8", &T_Money::txt8)
        .Field("txt9", &T_Money::txt9)
        .Field("txt10", &T_Money::txt10)
        .Field("txt11", &T_Money::txt11)
        .Field("txt12", &T_Money::txt12)
        .Field("txt13", &T_Money::txt13)
        .Field("txt14", &T_Money::txt14)
        .Field("txt15", &T_Money::txt15)
        .Field("txt16", &T_Money::txt16)
        .Field("txt17", &T_Money::txt17)
        .Field("txt18", &T_Money::txt18)
        .Field("txt19", &T_Money::txt19)
        .Field("txt20", &T_Money::txt20)
        .Field("txt21", &T_Money::txt21)
        .Field("txt22", &T_Money::txt22)
        .Field("txt23", &T_Money::txt23)
        .Field("cosialoff", &T_Money::cosialoff)
        .Field("cosialoff1", &T_Money::cosialoff1)
        .Field("cosialoff2", &T_Money::cosialoff2)
        .Field("cosialoff3", &T_Money::cosialoff3)
        .Operation("SetMoney", &T_Money::SetMoney)
        .Operation("ChangeMoney", &T_Money::ChangeMoney)
        .Operation("UpdateDisplay", &T_Money::UpdateDisplay)
        .Operation("PlayAudio", &T_Money::PlayAudio)
        .Operation("txtPriceOff", &T_Money::txtPriceOff)
        .Operation("Pulcha", &T_Money::Pulcha)
        .Operation("Pulcha1", &T_Money::Pulcha1)
        .Operation("PulchaGarage", &T_Money::PulchaGarage)
        .Operation("subscribeads", &T_Money::subscribeads)
        .Operation("PulchaGarageMoney", &T_Money::PulchaGarageMoney)
        .Operation("subscribeInstagram", &T_Money::subscribeInstagram)
        .Operation("subscribeVK", &T_Money::subscribeVK)
        .Operation("subscribeFB", &T_Money::subscribeFB)
        .Operation("subscribeYOUTUBE", &T_Money::subscribeYOUTUBE)
        .Operation("besplatnoPoluchi", &T_Money::besplatnoPoluchi)
        .Operation("besplatnoWatch", &T_Money::besplatnoWatch);
}

}  // namespace rq
