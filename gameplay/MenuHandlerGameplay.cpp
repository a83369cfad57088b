/*
 * Drives the in-game screen. A routine copies the player's figures to the HUD, template
 * notifications bind the player and bring up the game-over view, and button operations pause,
 * mute, reset the car or change scene. The mission steps are sets of show and hide calls, some
 * fired by the player handler's pickups and others by the panels. Time scale and listener volume
 * are world state shared by the options menu, the sound button and the mission panels. OnEnable
 * must be paired with OnDisable, which drops the subscriptions.
 */
#include "gameplay/MenuHandlerGameplay.h"

#include "core/PrefKeys.h"
#include "gameplay/RefuelButtons.h"
#include "gameplay/missions/MissionTags.h"
#include "gameplay/missions/PickupVisibility.h"
#include "platform/ads/RewardedAds.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/WorldTypes.h"
#include "platform/engine/components/Animator.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/template/ArenaHandler.h"
#include "platform/template/GameServices.h"
#include "platform/template/GameplayHandler.h"
#include "platform/template/PlayerHandler.h"
#include "platform/template/TemplateEvents.h"
#include "platform/template/TemplateProperties.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

namespace {
// Seconds of game time, so at most 25 refreshes per game second.
constexpr float kHudPeriod = 0.04f;
constexpr float kResetCooldown = 2.f;

}  // namespace

MenuHandlerGameplay* MenuHandlerGameplay::Instance(World& world) {
    return InstanceAccessor<MenuHandlerGameplay>::Get(world);
}

// ---- activation and the HUD

void MenuHandlerGameplay::OnEnable() {
    TemplateEvents& events = TemplateNotifications(world());
    // Both lambdas capture this, so the tokens are kept for OnDisable; a subscription left behind
    // could call a handler that no longer exists.
    spawnedToken_ = events.playerSpawned.Add([this](PlayerHandler* h) { OnPlayerSpawned(h); });
    diedToken_ = events.playerDied.Add([this] { OnPlayerDied(); });
    // Clears a routine left from an earlier activation, so enabling the component again does not
    // leave two HUD loops running.
    StopAllRoutines();
    StartRoutine(RefreshHud());
}

void MenuHandlerGameplay::OnDisable() {
    TemplateEvents& events = TemplateNotifications(world());
    events.playerSpawned.Remove(spawnedToken_);
    events.playerDied.Remove(diedToken_);
}

void MenuHandlerGameplay::Start() {
    Ads(world()).Initialize(GameSettings(world()).GetString(setting::kAdsGameId), false);
    // The key works as a mute flag: a missing key or 0 gives volume 1, and any other value gives
    // volume 0.
    PrefStore& prefs = PrefsOf(world());
    // Only the sound button writes the key; here it is just read.
    bool muted = prefs.HasKey(keys::kPlayerVolume) && prefs.GetInt(keys::kPlayerVolume) != 0;
    AudioListener::SetVolume(world(), muted ? 0.f : 1.f);
    if (Image* image = soundSprite.get()) image->sprite = muted ? soundsOFFSprite : soundsONSprite;
    soundsOn = !muted;
    // Pause is a separate setting from volume, so the listener is unpaused even when the sound is
    // muted.
    AudioListener::SetPause(world(), false);
}

// The wait comes first, so the HUD keeps its scene values for the first period. The loop has no
// end of its own and runs until its routine is stopped.
Routine MenuHandlerGameplay::RefreshHud() {
    for (;;) {
        co_await Wait::Seconds(kHudPeriod);  // scaled: the HUD stands still while the game is frozen
        Refresh();
    }
}

void MenuHandlerGameplay::Refresh() {
    PlayerHandler* player = playerHandler.get();
    // Without a player the whole HUD keeps its last figures, including the arena count, which does
    // not depend on one.
    if (!player) return;
    // Energy is divided by 100 for the slider: 50 gives 0.5, and the 170 set by EnergeFull gives
    // 1.7.
    if (Slider* bar = totalEnergyBar.get()) bar->SetValue(player->totalEnergy / 100.f);
    if (Slider* bar = nosBar.get()) {
        VehicleController* car = playerCar.get();
        bar->SetValue(car ? car->NoS() / 100.f : 0.f);
    }
    if (Text* label = totalPointsLabel.get()) label->text = std::to_string(player->totalCoins);
    // Outside an arena there is no handler to find and the label stays as it is. The text is
    // destroyed cars over all opponents, so two destroyed out of five reads 2/5, not the number
    // still left.
    if (ArenaHandler* arena = ArenaHandler::Find(world())) {
        if (Text* label = enemiesLeftLabel.get())
            label->text = std::to_string(arena->destroyedCars) + "/" + std::to_string(arena->opponentCars.size());
    }
    if (Animator* bar = overSpeedBarAnimator.get()) {
        // Reaching the minimum exactly already counts as over speed.
        const bool over = player->speed >= TemplateProperties::Get(world()).minimumSpeedForOverSpeed;
        bar->SetBool("BarEnabled", over);
        // The bar has no animation clip to fade it, so it shows only while the car is over speed.
        bar->object().SetActive(over);
    }
}

void MenuHandlerGameplay::Update() {
    // This timer runs freely: it starts from the field's 3 seconds and then shows the reset button
    // every 2 seconds, pressed or not. ResetCar does not restart it, so a reset made 0.5 seconds
    // before the timer runs out hides the button for only 0.5 seconds, and the longest wait is
    // about 2.
    myCoolTimer -= TimeOf(world()).deltaTime;
    if (myCoolTimer < 0.f) {
        myCoolTimer = kResetCooldown;
        SetShown(resetfalse, true);
    }
}

// ---- notifications

void MenuHandlerGameplay::OnPlayerSpawned(PlayerHandler* handler) {
    // Stored before the null test, so a notification without a handler clears the reference and
    // Refresh stops updating the HUD.
    playerHandler = Ref<PlayerHandler>(handler);
    if (!handler) return;
    Object& car = handler->object();
    if (auto* controller = car.GetComponent<VehicleController>()) playerCar = Ref<VehicleController>(controller);
    // Helicopters come from a package this game may not carry; look for them by name only.
    const TypeDesc* helicopter = TypesOf(world()).Find("HelicopterController");
    if (helicopter && car.GetComponent(*helicopter)) {
        SetShown(tiltInfo, true);
        if (Object* platform = FindByName(world(), "platform02")) platform->SetActive(false);
    }
}

void MenuHandlerGameplay::OnPlayerDied() {
    // The time scale is left alone, so unlike a mission panel this view does not freeze the scene.
    SetShown(gameoverCanvas, true);
    ShowAdvertIfReady(world());
    SetShown(gameplayCanvas, false);
}

// ---- buttons

void MenuHandlerGameplay::OptionsMenu() {
    ShowAdvertIfReady(world());
    // The flag makes one button open and close the menu. It has to change together with the time
    // scale and the canvas, or the next press would take the wrong branch.
    if (!optionsMenuOn) {
        EnableMenu(optionsMenu);
        TimeOf(world()).timeScale = 0.f;
        optionsMenuOn = true;
        SetShown(gameplayCanvas, false);
    } else {
        // Passing null makes this the closing call: the options menu is hidden and there is no
        // panel to show after it.
        EnableMenu(nullptr);
        // Time resumes at the template's configured scale, not at a fixed 1 and not at the scale
        // found when the menu opened.
        TimeOf(world()).timeScale = TemplateProperties::Get(world()).timeScale;
        SetShown(optionsMenu, false);
        SetShown(gameplayCanvas, true);
        optionsMenuOn = false;
    }
}

void MenuHandlerGameplay::EnableMenu(Ref<Object> shown) {
    // Hiding comes first so that passing optionsMenu itself leaves it visible; in the other order
    // it would end up hidden.
    SetShown(optionsMenu, false);
    SetShown(shown, true);
}

void MenuHandlerGameplay::EnableSound() {
    PrefStore& prefs = PrefsOf(world());
    // The stored flag decides the direction, not soundsOn, which is only set to match. A stored 1
    // becomes 0 with volume 1, and a stored 0 becomes 1 with volume 0.
    if (prefs.GetInt(keys::kPlayerVolume) != 0) {
        prefs.SetInt(keys::kPlayerVolume, 0);
        AudioListener::SetVolume(world(), 1.f);
        if (Image* image = soundSprite.get()) image->sprite = soundsONSprite;
        soundsOn = true;
    } else {
        prefs.SetInt(keys::kPlayerVolume, 1);
        AudioListener::SetVolume(world(), 0.f);
        if (Image* image = soundSprite.get()) image->sprite = soundsOFFSprite;
        soundsOn = false;
    }
}

void MenuHandlerGameplay::steering() {
    // These settings belong to the world's vehicles, not to one car. Both flags are written so
    // that the wheel and tilt steering are not left on together.
    VehicleSettings& settings = Vehicles(world()).settings;
    settings.useSteeringWheel = true;
    settings.useTiltSteering = false;
}

void MenuHandlerGameplay::TransmissionImg(Ref<Toggle> toggle) {
    // The image is the inverse of the toggle: visible while it is off.
    if (Toggle* t = toggle.get()) SetShown(transmissionimage, !t->isOn);
}

void MenuHandlerGameplay::conf(Ref<Object> panel) {
    // Swaps the gameplay canvas for a panel without stopping time. conf1 brings the canvas back
    // but does not hide the panel.
    SetShown(panel, true);
    SetShown(gameplayCanvas, false);
}

void MenuHandlerGameplay::conf1() { SetShown(gameplayCanvas, true); }

void MenuHandlerGameplay::ResetCar() {
    // Looks the player up afresh instead of using playerHandler, so a reset does not depend on a
    // spawn notification having arrived.
    PlayerHandler* player = PlayerHandler::Find(world());
    GameplayHandler* gameplay = GameplayHandler::Instance(world());
    if (player && gameplay) {
        Transform* spawn = gameplay->spawn();
        Object& car = player->object();
        car.transform().SetPosition(spawn->position());
        car.transform().SetRotation(spawn->rotation());
        // Moving the transform alone would leave the car at the spawn point with its old speed and
        // spin, so both velocities are cleared as well.
        if (auto* body = car.GetComponent<Rigidbody>()) {
            body->SetVelocity(Vector3(0.f));
            body->SetAngularVelocity(Vector3(0.f));
        }
        // The car package keeps its own body: putting it back also stops it.
        if (auto* controller = car.GetComponent<VehicleController>())
            controller->Reset(spawn->position(), spawn->rotation());
    }
    // Hidden even when there was no player or gameplay handler to reset with; the timer in Update
    // shows it again.
    SetShown(resetfalse, false);
}

void MenuHandlerGameplay::ResetCarTrue() { SetShown(resetfalse, true); }

void MenuHandlerGameplay::RestartScene() { ScenesOf(world()).ReloadActiveScene(); }

// Loads by index, so the menu has to stay scene 0.
void MenuHandlerGameplay::MainMenu() { ScenesOf(world()).LoadScene(0); }

void MenuHandlerGameplay::OrrinAdsShow() { ShowAdvertIfReady(world()); }

void MenuHandlerGameplay::Starr() { OpenLinkSetting(world(), setting::kStoreLink); }

// ---- refuelling

void MenuHandlerGameplay::EnergeFull() {
    RewardedAds& ads = Ads(world());
    // With no advert ready the player gets the notice and the energy stays unchanged.
    if (!ads.IsReady()) {
        SetShown(neterrorr, true);
        return;
    }
    // The energy is set before the advert is shown and does not wait for it to finish. It is an
    // assignment, not a sum: 20 and 160 both become 170, and the next consumption step applies the
    // energy ceiling.
    if (PlayerHandler* player = PlayerHandler::Find(world())) player->totalEnergy = 170.f;
    ads.Show();
}

void MenuHandlerGameplay::zapravkakun() { SetRefuelButtons(world(), false); }

// The player handler also calls this on each consumption step above the low-energy mark, so
// zaprOff is shown again and again while the tank is not low.
void MenuHandlerGameplay::zapravkakunOff() { SetShown(zaprOff, true); }

// ---- missions

void MenuHandlerGameplay::Freeze() {
    // Neither the stored mute flag nor soundsOn changes here. EnableMission is the counterpart
    // that sets time running again.
    TimeOf(world()).timeScale = 0.f;
    AudioListener::SetVolume(world(), 0.f);
}

void MenuHandlerGameplay::findTheBottle() {
    // The bottle mission starts here, from the TwentyFiveCoins row of the player handler.
    // Accepting the panel leads to findTheBottleT, the Battery1 row calls findTheBottle1, and the
    // Battery row calls finishTheBottle.
    SetShown(FindTheBottle, true);
    Freeze();
    SetShown(textDu, false);
}

void MenuHandlerGameplay::findTheBottleT() {
    // Clears away the radar object, the other two missions' objects and the coin and bolt pickups
    // for the length of the mission; finishing it brings them back.
    SetShown(Raddar, false);
    SetShown(olen, false);
    SetShown(racing, false);
    SetShown(BottleTrue1, true);
    SetShown(BottleText, true);
    SetShown(textYak, true);
    SetPickupsShown(world(), tags::kHundredCoins, false);
    SetPickupsShown(world(), tags::kBoltCoin, false);
}

void MenuHandlerGameplay::findTheBottle1() {
    SetShown(BottleTrue, true);
    // textYak stands for the stretch up to the first target and textDu for the stretch after it,
    // so the two are swapped here.
    SetShown(textYak, false);
    SetShown(textDu, true);
}

void MenuHandlerGameplay::finishTheBottle() {
    SetShown(Raddar, true);
    SetShown(olen, true);
    SetShown(racing, true);
    SetShown(bak, true);
    SetShown(FinishTheBottle, true);
    SetShown(BottleText, false);
    // The finish panel freezes the game just as the start panel does, so it too has to be closed
    // through EnableMission for the drive to go on.
    Freeze();
    SetShown(MissionText, false);
    // The player handler brings back the hundreds; the bolts come back here.
    SetPickupsShown(world(), tags::kBoltCoin, true);
}

void MenuHandlerGameplay::findTheOlen() {
    // Same course as the bottle mission: the FiftyCoins row opens this panel, the Olen1 row calls
    // findTheOlen1 and the FiftyCoinsOlen row calls finishTheOlen.
    SetShown(FindTheOlen, true);
    Freeze();
    SetShown(textOlenDu, false);
}

void MenuHandlerGameplay::findTheOlenT() {
    SetShown(Raddar, false);
    SetShown(bak, false);
    SetShown(racing, false);
    SetShown(OlenText, true);
    SetShown(OlenTrue1, true);
    SetShown(textOlenYak, true);
    SetPickupsShown(world(), tags::kHundredCoins, false);
    SetPickupsShown(world(), tags::kBoltCoin, false);
}

void MenuHandlerGameplay::findTheOlen1() {
    // OlenTrue takes the place of OlenTrue1, which findTheOlenT showed, so only one of the pair is
    // visible at a time.
    SetShown(OlenTrue, true);
    SetShown(OlenTrue1, false);
    SetShown(textOlenYak, false);
    SetShown(textOlenDu, true);
}

void MenuHandlerGameplay::finishTheOlen() {
    SetShown(Raddar, true);
    SetShown(bak, true);
    SetShown(racing, true);
    SetShown(olen, true);
    SetShown(FinishTheOlen, true);
    SetShown(OlenTrue, false);
    SetShown(OlenText, false);
    Freeze();
    SetShown(MissionText, false);
    // Only the bolts return here; the FiftyCoinsOlen row brings back the hundreds right after this
    // step.
    SetPickupsShown(world(), tags::kBoltCoin, true);
}

void MenuHandlerGameplay::findTheRacing() {
    // The race has no step between start and finish: findTheRacingT begins it and the RacingFinish
    // row ends it.
    SetShown(FindTheRacing, true);
    Freeze();
}

void MenuHandlerGameplay::findTheRacingT() {
    SetShown(Raddar, false);
    SetShown(bak, false);
    SetShown(olen, false);
    SetShown(RacingText, true);
    SetShown(RacingTrue, true);
    SetShown(RacingWay, true);
    SetShown(Arro, true);
    // Despite its name this belongs to the start of the race. The racing row leaves its pickup in
    // place, so the start point stays usable until the race is accepted, and this call then
    // removes it.
    endRacing();
    SetImagesEnabled(world(), tags::kRacingRadar, false);
    SetPickupsShown(world(), tags::kHundredCoins, false);
    SetPickupsShown(world(), tags::kBoltCoin, false);
}

void MenuHandlerGameplay::endRacing() {
    SetMeshesShown(world(), tags::kRacingOf, false);
    // Nothing turns the start points back on: a race runs once per scene.
    SetPickupsShown(world(), tags::kRacing, false);
}

void MenuHandlerGameplay::finishTheRacing() {
    // Gives back what findTheRacingT hid, apart from the hundreds, which the RacingFinish row
    // restores, and the start points, which stay off.
    SetShown(Raddar, true);
    SetShown(bak, true);
    SetShown(olen, true);
    SetShown(FinishTheRacing, true);
    SetShown(RacingText, false);
    SetShown(Arro, false);
    Freeze();
    SetShown(MissionText, false);
    SetPickupsShown(world(), tags::kBoltCoin, true);
}

void MenuHandlerGameplay::EnableMission(Ref<Object> panel) {
    // Closes start and finish panels alike, whichever one is passed in. It shows MissionText each
    // time, so a finish step's hiding of that text lasts only until its panel is closed here.
    SetShown(panel, false);
    AudioListener::SetVolume(world(), 1.f);
    TimeOf(world()).timeScale = TemplateProperties::Get(world()).timeScale;
    SetShown(MissionText, true);
}

void MenuHandlerGameplay::EnableFalse(Ref<Object> panel) { SetShown(panel, false); }

void MenuHandlerGameplay::missText() { SetShown(MissionText, false); }

// The player handler calls this and the next two steps when a mission start is touched: each start
// turns on the objects of the other two missions before its own panel opens.
void MenuHandlerGameplay::bakTrue2() { SetShown(bak, true); }

void MenuHandlerGameplay::olenTrue2() { SetShown(olen, true); }

void MenuHandlerGameplay::racingTrue2() { SetShown(racing, true); }

// Hides the object that racingTrue2 shows, in spite of the matching name.
void MenuHandlerGameplay::racingTrue3() { SetShown(racing, false); }

void MenuHandlerGameplay::trueradar(Ref<Object> shown) { SetShown(shown, true); }

void MenuHandlerGameplay::falseradar(Ref<Object> hidden) { SetShown(hidden, false); }

void MenuHandlerGameplay::Reflect(TypeInfo<MenuHandlerGameplay>& t) {
    // Each string has to stay in step with whatever refers to the member by name. Refresh, Freeze
    // and the notification handlers are not listed, so reflection does not offer them.
    t.Base<Behaviour>()
        .Field("playerHandler", &MenuHandlerGameplay::playerHandler)
        .Field("playerCar", &MenuHandlerGameplay::playerCar)
        .Field("neterrorr", &MenuHandlerGameplay::neterrorr)
        .Field("myCoolTimer", &MenuHandlerGameplay::myCoolTimer)
        .Field("totalEnergyBar", &MenuHandlerGameplay::totalEnergyBar)
        .Field("totalPointsLabel", &MenuHandlerGameplay::totalPointsLabel)
        .Field("nosBar", &MenuHandlerGameplay::nosBar)
        .Field("enemiesLeftLabel", &MenuHandlerGameplay::enemiesLeftLabel)
        .Field("overSpeedBarAnimator", &MenuHandlerGameplay::overSpeedBarAnimator)
        .Field("overSpeedBarText", &MenuHandlerGameplay::overSpeedBarText)
        .Field("gameplayCanvas", &MenuHandlerGameplay::gameplayCanvas)
        .Field("gameoverCanvas", &MenuHandlerGameplay::gameoverCanvas)
        .Field("optionsMenu", &MenuHandlerGameplay::optionsMenu)
        .Field("soundSprite", &MenuHandlerGameplay::soundSprite)
        .Field("soundsONSprite", &MenuHandlerGameplay::soundsONSprite)
        .Field("soundsOFFSprite", &MenuHandlerGameplay::soundsOFFSprite)
        .Field("optionsMenuOn", &MenuHandlerGameplay::optionsMenuOn)
        .Field("soundsOn", &MenuHandlerGameplay::soundsOn)
        .Field("resetfalse", &MenuHandlerGameplay::resetfalse)
        .Field("Raddar", &MenuHandlerGameplay::Raddar)
        .Field("bak", &MenuHandlerGameplay::bak)
        .Field("olen", &MenuHandlerGameplay::olen)
        .Field("racing", &MenuHandlerGameplay::racing)
        .Field("MissionText", &MenuHandlerGameplay::MissionText)
        .Field("FindTheBottle", &MenuHandlerGameplay::FindTheBottle)
        .Field("BottleText", &MenuHandlerGameplay::BottleText)
        .Field("BottleTrue", &MenuHandlerGameplay::BottleTrue)
        .Field("BottleTrue1", &MenuHandlerGameplay::BottleTrue1)
        .Field("FinishTheBottle", &MenuHandlerGameplay::FinishTheBottle)
        .Field("textYak", &MenuHandlerGameplay::textYak)
        .Field("textDu", &MenuHandlerGameplay::textDu)
        .Field("FindTheOlen", &MenuHandlerGameplay::FindTheOlen)
        .Field("OlenText", &MenuHandlerGameplay::OlenText)
        .Field("OlenTrue", &MenuHandlerGameplay::OlenTrue)
        .Field("OlenTrue1", &MenuHandlerGameplay::OlenTrue1)
        .Field("FinishTheOlen", &MenuHandlerGameplay::FinishTheOlen)
        .Field("textOlenYak", &MenuHandlerGameplay::textOlenYak)
        .Field("textOlenDu", &MenuHandlerGameplay::textOlenDu)
        .Field("FindTheRacing", &MenuHandlerGameplay::FindTheRacing)
        .Field("RacingText", &MenuHandlerGameplay::RacingText)
        .Field("RacingTrue", &MenuHandlerGameplay::RacingTrue)
        .Field("FinishTheRacing", &MenuHandlerGameplay::FinishTheRacing)
        .Field("RacingWay", &MenuHandlerGameplay::RacingWay)
        .Field("Arro", &MenuHandlerGameplay::Arro)
        .Field("transmissionimage", &MenuHandlerGameplay::transmissionimage)
        .Field("tiltInfo", &MenuHandlerGameplay::tiltInfo)
        .Field("zaprOff", &MenuHandlerGameplay::zaprOff)
        .Operation("OptionsMenu", &MenuHandlerGameplay::OptionsMenu)
        .Operation("EnableMenu", &MenuHandlerGameplay::EnableMenu)
        .Operation("EnableSound", &MenuHandlerGameplay::EnableSound)
        .Operation("steering", &MenuHandlerGameplay::steering)
        .Operation("TransmissionImg", &MenuHandlerGameplay::TransmissionImg)
        .Operation("conf", &MenuHandlerGameplay::conf)
        .Operation("conf1", &MenuHandlerGameplay::conf1)
        .Operation("ResetCar", &MenuHandlerGameplay::ResetCar)
        .Operation("ResetCarTrue", &MenuHandlerGameplay::ResetCarTrue)
        .Operation("RestartScene", &MenuHandlerGameplay::RestartScene)
        .Operation("MainMenu", &MenuHandlerGameplay::MainMenu)
        .Operation("OrrinAdsShow", &MenuHandlerGameplay::OrrinAdsShow)
        .Operation("Starr", &MenuHandlerGameplay::Starr)
        .Operation("EnergeFull", &MenuHandlerGameplay::EnergeFull)
        .Operation("zapravkakun", &MenuHandlerGameplay::zapravkakun)
        .Operation("zapravkakunOff", &MenuHandlerGameplay::zapravkakunOff)
        .Operation("findTheBottle", &MenuHandlerGameplay::findTheBottle)
        .Operation("findTheBottleT", &MenuHandlerGameplay::findTheBottleT)
        .Operation("findTheBottle1", &MenuHandlerGameplay::findTheBottle1)
        .Operation("finishTheBottle", &MenuHandlerGameplay::finishTheBottle)
        .Operation("findTheOlen", &MenuHandlerGameplay::findTheOlen)
        .Operation("findTheOlenT", &MenuHandlerGameplay::findTheOlenT)
        .Operation("findTheOlen1", &MenuHandlerGameplay::findTheOlen1)
        .Operation("finishTheOlen", &MenuHandlerGameplay::finishTheOlen)
        .Operation("findTheRacing", &MenuHandlerGameplay::findTheRacing)
        .Operation("findTheRacingT", &MenuHandlerGameplay::findTheRacingT)
        .Operation("endRacing", &MenuHandlerGameplay::endRacing)
        .Operation("finishTheRacing", &MenuHandlerGameplay::finishTheRacing)
        .Operation("EnableMission", &MenuHandlerGameplay::EnableMission)
        .Operation("EnableFalse", &MenuHandlerGameplay::EnableFalse)
        .Operation("missText", &MenuHandlerGameplay::missText)
        .Operation("bakTrue2", &MenuHandlerGameplay::bakTrue2)
        .Operation("olenTrue2", &MenuHandlerGameplay::olenTrue2)
        .Operation("racingTrue2", &MenuHandlerGameplay::racingTrue2)
        .Operation("racingTrue3", &MenuHandlerGameplay::racingTrue3)
        .Operation("trueradar", &MenuHandlerGameplay::trueradar)
        .Operation("falseradar", &MenuHandlerGameplay::falseradar);
}

}  // namespace rq
