/*
 * Handles the garage screen's buttons and toggles, mostly by showing and hiding the scene objects
 * held in its fields. Awake looks up the shop, then Start asks the main-menu handler for the
 * showroom car and initialises ads. Panel changes run through PanelsOffBut, which also closes the
 * shop window, and backdrop changes through OnlyBackdrop. Both only hide what isn't wanted and
 * leave the kept object as it was, so showing it is up to the caller or the scene.
 */
#include "garage/garage_skript.h"

#include "garage/T_Shop.h"
#include "platform/ads/RewardedAds.h"
#include "platform/device/Settings.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Selectables.h"
#include "platform/template/GameServices.h"
#include "platform/template/MainMenuHandler.h"

namespace rq {

// Replaces whatever the scene stored in tShop. If no shop is found here, HideShopWindow looks
// again when it is needed.
void garage_skript::Awake() { tShop = Ref<T_Shop>(T_Shop::Find(world())); }

void garage_skript::Start() {
    // A scene without the handler still works as a garage: the missing car is logged and the ads
    // are initialised all the same.
    if (MainMenuHandler* showroom = MainMenuHandler::Find(world())) {
        showroom->SpawnShowroomCar();
    } else {
        LogOf(world()).Warning("garage: no main-menu handler to show the car");
    }
    Ads(world()).Initialize(GameSettings(world()).GetString(setting::kAdsGameId), false);
}

// Hides before showing, so passing the customer object itself leaves it visible. The other window
// switches below keep the same order.
void garage_skript::customOff(Ref<Object> o) {
    SetShown(o, false);
    SetShown(customer, true);
}

void garage_skript::MenuOff(Ref<Object> o) {
    SetShown(o, false);
    SetShown(customerMenu, true);
}

// The pair works crosswise: this one brings up rat2, MenuOff2 brings up rat1.
void garage_skript::MenuOff1(Ref<Object> o) {
    SetShown(o, false);
    SetShown(rat2, true);
}

void garage_skript::MenuOff2(Ref<Object> o) {
    SetShown(o, false);
    SetShown(rat1, true);
}

// The panel follows the toggle's state, so one handler both opens and closes it. A null toggle
// leaves the panel alone, and the other panels aren't touched here; closing them is digaroff's
// work.
void garage_skript::color(Ref<Toggle> toggle) {
    if (Toggle* t = toggle.get()) SetShown(colour, t->isOn);
}

// Works like color, for the decal panel, with digaroffDec as the call that closes the others.
void garage_skript::dec(Ref<Toggle> toggle) {
    if (Toggle* t = toggle.get()) SetShown(decal, t->isOn);
}

void garage_skript::HideShopWindow() {
    // Covers a shop that wasn't found in Awake. If there is still none, the call does nothing, so
    // the panel handlers can run in a scene without a shop.
    if (!tShop) tShop = Ref<T_Shop>(T_Shop::Find(world()));
    if (T_Shop* shop = tShop.get()) shop->ShowWindow(false);
}

void garage_skript::cancelShop() { HideShopWindow(); }

// Hides all eight backdrops, with none kept, unlike OnlyBackdrop.
void garage_skript::AllfonOff() {
    for (Ref<Object>* f : {&fonBoutton1, &fonBoutton2, &fonBoutton3, &fonBoutton4, &fonBoutton5, &fonBoutton6,
                           &fonBoutton7, &fonBoutton8})
        SetShown(*f, false);
}

// n counts from 1 while the array counts from 0, hence the i + 1: fon3 passes 3, which skips index
// 2 and hides the other seven. The kept backdrop isn't shown here. A number outside 1 to 8 would
// hide them all.
void garage_skript::OnlyBackdrop(int n) {
    Ref<Object>* backdrops[8] = {&fonBoutton1, &fonBoutton2, &fonBoutton3, &fonBoutton4,
                                 &fonBoutton5, &fonBoutton6, &fonBoutton7, &fonBoutton8};
    for (int i = 0; i < 8; ++i)
        if (i + 1 != n) SetShown(*backdrops[i], false);
}

// Takes a pointer to member so that the kept panel is named by its field, not by the object in it.
// If two fields held the same object, it would be hidden through the other field. A new panel must
// be added to this array, or it stays open beside the rest.
void garage_skript::PanelsOffBut(Ref<Object> garage_skript::*kept) {
    Ref<Object> garage_skript::*const panels[8] = {
        &garage_skript::colour,   &garage_skript::decal, &garage_skript::balon,  &garage_skript::rul,
        &garage_skript::lapalapa, &garage_skript::lampa, &garage_skript::mirror, &garage_skript::whellls};
    for (auto panel : panels)
        if (panel != kept) SetShown(this->*panel, false);
    // Runs on every panel change, so an offer made in the panel being left doesn't stay on screen.
    HideShopWindow();
}

void garage_skript::LoadMap(int buildIndex) { ScenesOf(world()).LoadScene(buildIndex); }

void garage_skript::Star() { OpenLinkSetting(world(), setting::kStoreLink); }

// Only raises a shared request flag; the method returns normally and the screen carries on until
// the request is acted on.
void garage_skript::Exit() { SharedOf<AppQuit>(world()).requested = true; }

// Matches decals, numbers and extras to the tag found in the scene. Without any of the three tags
// nothing is changed, so the objects keep their present state.
void garage_skript::hayminest() {
    // Later tags win: "P3" over "P2" over "P1".
    struct Block {
        const char* tag;
        bool decal1, decal2, decal3, fukShown, star1, star2, star3, pulinak;
    };
    // Each row gives a value for every flag, so a later match fully replaces an earlier one. The
    // "P2" row, for example, shows the second decal and number, fuk, fuk1, starnest and
    // pulinakdmoshin, and hides the rest.
    constexpr Block blocks[3] = {
        {"P1", true, false, false, false, true, false, false, false},
        {"P2", false, true, false, true, false, true, false, true},
        {"P3", false, false, true, true, false, false, true, false},
    };
    // There is no break, and that is what makes later tags win: with "P1" and "P3" both present,
    // row one is applied and then overwritten by row three.
    for (const Block& b : blocks) {
        if (!FindWithTag(world(), b.tag)) continue;
        SetShown(decalpilice1, b.decal1);
        SetShown(decalpilice2, b.decal2);
        SetShown(decalpilice3, b.decal3);
        // The numbers reuse the decal flags, so decal and number of the same index always show
        // together.
        SetShown(numpilice1, b.decal1);
        SetShown(numpilice2, b.decal2);
        SetShown(numpilice3, b.decal3);
        SetShown(fuk, b.fukShown);
        SetShown(fuk1, b.fukShown);
        SetShown(starhay, b.star1);
        SetShown(starnest, b.star2);
        SetShown(starlimo, b.star3);
        SetShown(pulinakdmoshin, b.pulinak);
    }
}

// Registers the public fields and handlers under their exact member names, odd spellings included.
// The private helpers are left out and are reached through handlers such as fon1 or rangoff. A new
// handler needs its own Operation line to be reachable by name.
void garage_skript::Reflect(TypeInfo<garage_skript>& t) {
    t.Base<Behaviour>()
        .Field("colour", &garage_skript::colour)
        .Field("decal", &garage_skript::decal)
        .Field("balon", &garage_skript::balon)
        .Field("rul", &garage_skript::rul)
        .Field("lapalapa", &garage_skript::lapalapa)
        .Field("lampa", &garage_skript::lampa)
        .Field("mirror", &garage_skript::mirror)
        .Field("whellls", &garage_skript::whellls)
        .Field("customer", &garage_skript::customer)
        .Field("customerMenu", &garage_skript::customerMenu)
        .Field("fonBoutton1", &garage_skript::fonBoutton1)
        .Field("fonBoutton2", &garage_skript::fonBoutton2)
        .Field("fonBoutton3", &garage_skript::fonBoutton3)
        .Field("fonBoutton4", &garage_skript::fonBoutton4)
        .Field("fonBoutton5", &garage_skript::fonBoutton5)
        .Field("fonBoutton6", &garage_skript::fonBoutton6)
        .Field("fonBoutton7", &garage_skript::fonBoutton7)
        .Field("fonBoutton8", &garage_skript::fonBoutton8)
        .Field("decalpilice1", &garage_skript::decalpilice1)
        .Field("decalpilice2", &garage_skript::decalpilice2)
        .Field("decalpilice3", &garage_skript::decalpilice3)
        .Field("numpilice1", &garage_skript::numpilice1)
        .Field("numpilice2", &garage_skript::numpilice2)
        .Field("numpilice3", &garage_skript::numpilice3)
        .Field("exitShow", &garage_skript::exitShow)
        .Field("adssShow", &garage_skript::adssShow)
        .Field("adssShow5", &garage_skript::adssShow5)
        .Field("rat1", &garage_skript::rat1)
        .Field("rat2", &garage_skript::rat2)
        .Field("fuk", &garage_skript::fuk)
        .Field("fuk1", &garage_skript::fuk1)
        .Field("starhay", &garage_skript::starhay)
        .Field("starnest", &garage_skript::starnest)
        .Field("starlimo", &garage_skript::starlimo)
        .Field("pulinakdmoshin", &garage_skript::pulinakdmoshin)
        .Field("stuntlvl", &garage_skript::stuntlvl)
        .Field("parkinglvl", &garage_skript::parkinglvl)
        .Field("sosialcoins", &garage_skript::sosialcoins)
        .Field("exitfalseo", &garage_skript::exitfalseo)
        .Field("gnaqd", &garage_skript::gnaqd)
        .Field("tShop", &garage_skript::tShop)
        .Operation("gnaqdtrue", &garage_skript::gnaqdtrue)
        .Operation("gnaqdfalse", &garage_skript::gnaqdfalse)
        .Operation("exitfalsetrue", &garage_skript::exitfalsetrue)
        .Operation("exitfalsefalse", &garage_skript::exitfalsefalse)
        .Operation("stuntlevel", &garage_skript::stuntlevel)
        .Operation("stuntlevelfls", &garage_skript::stuntlevelfls)
        .Operation("parkinglevel", &garage_skript::parkinglevel)
        .Operation("parkinglevelfls", &garage_skript::parkinglevelfls)
        .Operation("socialcoinss", &garage_skript::socialcoinss)
        .Operation("buromad", &garage_skript::buromad)
        .Operation("buromadad", &garage_skript::buromadad)
        .Operation("buromadad5", &garage_skript::buromadad5)
        .Operation("customer22Off", &garage_skript::customer22Off)
        .Operation("customOff", &garage_skript::customOff)
        .Operation("MenuOff", &garage_skript::MenuOff)
        .Operation("MenuOff1", &garage_skript::MenuOff1)
        .Operation("MenuOff2", &garage_skript::MenuOff2)
        .Operation("SaveCancel", &garage_skript::SaveCancel)
        .Operation("SaveOpen", &garage_skript::SaveOpen)
        .Operation("color", &garage_skript::color)
        .Operation("dec", &garage_skript::dec)
        .Operation("cancelShop", &garage_skript::cancelShop)
        .Operation("AllfonOff", &garage_skript::AllfonOff)
        .Operation("fon1", &garage_skript::fon1)
        .Operation("fon2", &garage_skript::fon2)
        .Operation("fon3", &garage_skript::fon3)
        .Operation("fon4", &garage_skript::fon4)
        .Operation("fon5", &garage_skript::fon5)
        .Operation("fon6", &garage_skript::fon6)
        .Operation("fon7", &garage_skript::fon7)
        .Operation("fon8", &garage_skript::fon8)
        .Operation("FarGarageFalse", &garage_skript::FarGarageFalse)
        .Operation("lvlCity", &garage_skript::lvlCity)
        .Operation("lvlForest", &garage_skript::lvlForest)
        .Operation("lvlDesert", &garage_skript::lvlDesert)
        .Operation("lvlcountryside", &garage_skript::lvlcountryside)
        .Operation("lvlMainMenu", &garage_skript::lvlMainMenu)
        .Operation("Star", &garage_skript::Star)
        .Operation("Exit", &garage_skript::Exit)
        .Operation("hayminest", &garage_skript::hayminest)
        .Operation("rangoff", &garage_skript::rangoff)
        .Operation("rangoff1", &garage_skript::rangoff1)
        .Operation("rangoff2", &garage_skript::rangoff2)
        .Operation("rangoff3", &garage_skript::rangoff3)
        .Operation("rangoff4", &garage_skript::rangoff4)
        .Operation("rangoff5", &garage_skript::rangoff5)
        .Operation("digaroff", &garage_skript::digaroff)
        .Operation("digaroffDec", &garage_skript::digaroffDec);
}

}  // namespace rq
