#pragma once
// The garage screen: shows the player's car at start, keeps one customisation panel open at a
// time, switches backdrops and windows, shows the decal and number set of the scene's "P1", "P2"
// or "P3" tag, and leaves for a map, the store page or the desktop.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Showing.h"

namespace rq {

class T_Shop;
class Toggle;

class garage_skript : public Behaviour {
public:
    Ref<Object> colour, decal, balon, rul, lapalapa, lampa, mirror, whellls;
    Ref<Object> customer, customerMenu;
    Ref<Object> fonBoutton1, fonBoutton2, fonBoutton3, fonBoutton4, fonBoutton5, fonBoutton6, fonBoutton7, fonBoutton8;
    Ref<Object> decalpilice1, decalpilice2, decalpilice3;
    Ref<Object> numpilice1, numpilice2, numpilice3;
    Ref<Object> exitShow, adssShow, adssShow5;
    Ref<Object> rat1, rat2;
    Ref<Object> fuk, fuk1, starhay, starnest, starlimo, pulinakdmoshin;
    Ref<Object> stuntlvl, parkinglvl;
    Ref<Object> sosialcoins;
    Ref<Object> exitfalseo;
    Ref<Object> gnaqd;
    Ref<T_Shop> tShop;

    void gnaqdtrue() { SetShown(gnaqd, true); }
    void gnaqdfalse() { SetShown(gnaqd, false); }
    void exitfalsetrue() { SetShown(exitfalseo, true); }
    void exitfalsefalse() { SetShown(exitfalseo, false); }
    void stuntlevel() { SetShown(stuntlvl, true); }
    void stuntlevelfls() { SetShown(stuntlvl, false); }
    void parkinglevel() { SetShown(parkinglvl, true); }
    void parkinglevelfls() { SetShown(parkinglvl, false); }
    void socialcoinss() { SetShown(sosialcoins, true); }
    void buromad() { SetShown(exitShow, true); }
    void buromadad() { SetShown(adssShow, true); }
    void buromadad5() { SetShown(adssShow5, true); }
    void customer22Off() { SetShown(customer, false); }
    void customOff(Ref<Object> o);
    void MenuOff(Ref<Object> o);
    void MenuOff1(Ref<Object> o);
    void MenuOff2(Ref<Object> o);
    void SaveCancel(Ref<Object> o) { SetShown(o, false); }
    void SaveOpen(Ref<Object> o) { SetShown(o, true); }
    void color(Ref<Toggle> toggle);
    void dec(Ref<Toggle> toggle);
    void cancelShop();
    void AllfonOff();
    void fon1() { OnlyBackdrop(1); }
    void fon2() { OnlyBackdrop(2); }
    void fon3() { OnlyBackdrop(3); }
    void fon4() { OnlyBackdrop(4); }
    void fon5() { OnlyBackdrop(5); }
    void fon6() { OnlyBackdrop(6); }
    void fon7() { OnlyBackdrop(7); }
    void fon8() { OnlyBackdrop(8); }
    void FarGarageFalse() {}
    void lvlCity() { LoadMap(5); }
    void lvlForest() { LoadMap(6); }
    void lvlDesert() { LoadMap(7); }
    void lvlcountryside() { LoadMap(73); }
    // The garage is opened from the main menu, so its exit goes back there.
    void lvlMainMenu() { LoadMap(1); }
    void Star();
    void Exit();
    void hayminest();
    // Panel exclusion: each closes the other seven panels and the shop window.
    void rangoff() { PanelsOffBut(&garage_skript::balon); }
    void rangoff1() { PanelsOffBut(&garage_skript::rul); }
    void rangoff2() { PanelsOffBut(&garage_skript::lapalapa); }
    void rangoff3() { PanelsOffBut(&garage_skript::lampa); }
    void rangoff4() { PanelsOffBut(&garage_skript::mirror); }
    void rangoff5() { PanelsOffBut(&garage_skript::whellls); }
    void digaroff() { PanelsOffBut(&garage_skript::colour); }
    void digaroffDec() { PanelsOffBut(&garage_skript::decal); }

    static void Reflect(TypeInfo<garage_skript>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnlyBackdrop(int n);
    void PanelsOffBut(Ref<Object> garage_skript::*kept);
    void LoadMap(int buildIndex);
    void HideShopWindow();
};

}  // namespace rq
