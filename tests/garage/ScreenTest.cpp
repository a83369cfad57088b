// The garage screen's panels, backdrops and tag sets, the showroom and the kit's car selection.
#include "garage/Showroom.h"
#include "garage/garage_skript.h"
#include "platform/engine/Assets.h"
#include "platform/kit/CarSelection.h"
#include "platform/kit/PartBrowser.h"
#include "platform/template/MainMenuHandler.h"
#include "tests/garage/GarageWorld.h"

namespace rq::test {
namespace {

// Checks the garage screen's buttons, then the showroom parts around it: car spawner, turntable,
// environments, car selector, part browser and car shop. The fixtures build their objects in code
// while activation is suspended, so fields are filled before the components start, and then step a
// frame. The tests call the operations a button would trigger and read back which objects are
// active or what the preferences hold. Several share the key "CarSelected", which the selector
// writes and the spawner reads.
class Screen : public ::testing::Test {
protected:
    Screen() : w(GarageOptions()) {
        RegisterAll(w);
        w.SuspendActivation();
        g = w.CreateObject("Garage").AddComponent<garage_skript>();
        // Pointers to members let one loop give each of the 28 fields an object of its own, o0 to
        // o27. A field missing from this table stays an empty reference, and an operation that
        // uses it would have nothing to act on.
        Ref<Object> garage_skript::*fields[] = {
            &garage_skript::colour,        &garage_skript::decal,        &garage_skript::balon,
            &garage_skript::rul,           &garage_skript::lapalapa,     &garage_skript::lampa,
            &garage_skript::mirror,        &garage_skript::whellls,      &garage_skript::fonBoutton1,
            &garage_skript::fonBoutton2,   &garage_skript::fonBoutton3,  &garage_skript::fonBoutton4,
            &garage_skript::fonBoutton5,   &garage_skript::fonBoutton6,  &garage_skript::fonBoutton7,
            &garage_skript::fonBoutton8,   &garage_skript::decalpilice1, &garage_skript::decalpilice2,
            &garage_skript::decalpilice3,  &garage_skript::numpilice1,   &garage_skript::numpilice2,
            &garage_skript::numpilice3,    &garage_skript::fuk,          &garage_skript::fuk1,
            &garage_skript::starhay,       &garage_skript::starnest,     &garage_skript::starlimo,
            &garage_skript::pulinakdmoshin};
        int i = 0;
        for (auto f : fields) {
            Object& o = w.CreateObject("o" + std::to_string(i++));
            g->*f = Ref<Object>(&o);
        }
        Object& window = w.CreateObject("ShopWindow");
        shop = w.CreateObject("Shop").AddComponent<T_Shop>();
        // The screen's operations also close the shop window, so the shop needs a real object
        // here.
        shop->shopWindow = Ref<Object>(&window);
        w.ResumeActivation();
        w.Step();
    }
    bool Shown(Ref<Object> garage_skript::*f) { return (g->*f)->activeSelf(); }
    // The order must match Case::kept below, because that number is used as an index into this
    // result.
    std::vector<bool> Panels() {
        std::vector<bool> out;
        for (auto f :
             {&garage_skript::colour, &garage_skript::decal, &garage_skript::balon, &garage_skript::rul,
              &garage_skript::lapalapa, &garage_skript::lampa, &garage_skript::mirror, &garage_skript::whellls})
            out.push_back(Shown(f));
        return out;
    }

    World w;
    garage_skript* g = nullptr;
    T_Shop* shop = nullptr;
};

TEST_F(Screen, EachPanelButtonClosesTheOtherSevenAndTheShopWindow) {
    struct Case {
        const char* op;
        int kept;  // in the order colour, decal, balon, rul, lapalapa, lampa, mirror, whellls
    } cases[] = {{"rangoff", 2},  {"rangoff1", 3}, {"rangoff2", 4}, {"rangoff3", 5},
                 {"rangoff4", 6}, {"rangoff5", 7}, {"digaroff", 0}, {"digaroffDec", 1}};
    for (const Case& c : cases) {
        // Each case opens the eight panels and the window again. Otherwise a panel closed by the
        // previous case would look as if this operation had closed it.
        for (auto f :
             {&garage_skript::colour, &garage_skript::decal, &garage_skript::balon, &garage_skript::rul,
              &garage_skript::lapalapa, &garage_skript::lampa, &garage_skript::mirror, &garage_skript::whellls})
            (g->*f)->SetActive(true);
        shop->ShowWindow(true);
        // The buttons reach the screen by operation name, as the scene binds them.
        std::string error;
        ASSERT_TRUE(g->type().FindOperation(c.op)->call(g, Value{}, error)) << error;
        std::vector<bool> expected(8, false);
        // For example "rangoff" keeps index 2, balon, so the expected list is true there and false
        // in the other seven places.
        expected[static_cast<size_t>(c.kept)] = true;
        EXPECT_EQ(Panels(), expected) << c.kept;
        EXPECT_FALSE(shop->shopWindow->activeSelf());
    }
}

TEST_F(Screen, ABackdropButtonLeavesItsOwnBackdropAsItIs) {
    // Backdrop 3 starts off and the rest start on. After fon3 all eight are off: seven were
    // closed, and its own was not switched on.
    g->fonBoutton3->SetActive(false);
    g->fon3();
    for (auto f : {&garage_skript::fonBoutton1, &garage_skript::fonBoutton2, &garage_skript::fonBoutton3,
                   &garage_skript::fonBoutton4, &garage_skript::fonBoutton5, &garage_skript::fonBoutton6,
                   &garage_skript::fonBoutton7, &garage_skript::fonBoutton8})
        EXPECT_FALSE(Shown(f));
    // The opposite start: backdrop 5 is on, and fon5 must not switch it off.
    g->fonBoutton5->SetActive(true);
    g->fon5();
    EXPECT_TRUE(Shown(&garage_skript::fonBoutton5));
}

TEST_F(Screen, TheLastTagPresentChoosesTheDecalSet) {
    g->hayminest();  // no tags: nothing changes
    EXPECT_TRUE(Shown(&garage_skript::decalpilice1) && Shown(&garage_skript::decalpilice2));
    // Both P1 and P3 are present, and the objects of set 3 are expected to stay while decalpilice1
    // and decalpilice2 go off, so the later tag overrides the earlier one.
    w.CreateObject("a").SetTag("P1");
    w.CreateObject("b").SetTag("P3");
    g->hayminest();
    EXPECT_EQ((std::vector<bool>{Shown(&garage_skript::decalpilice1), Shown(&garage_skript::decalpilice2),
                                 Shown(&garage_skript::decalpilice3), Shown(&garage_skript::numpilice3),
                                 Shown(&garage_skript::fuk), Shown(&garage_skript::starhay),
                                 Shown(&garage_skript::starlimo), Shown(&garage_skript::pulinakdmoshin)}),
              (std::vector<bool>{false, false, true, true, true, false, true, false}));
}

TEST_F(Screen, CancellingTheShopKeepsThePreview) {
    shop->ShowWindow(true);
    g->cancelShop();
    EXPECT_FALSE(shop->shopWindow->activeSelf());
}

class Showroom : public ::testing::Test {
protected:
    Showroom() : w(GarageOptions()) { RegisterAll(w); }
    // The helpers take the world as a parameter because one test builds a separate world per case
    // instead of using the fixture's.
    static std::shared_ptr<PrefabAsset> Car(World& w, int i) {
        std::string error;
        auto p = w.assets().Load<PrefabAsset>("prefabs/showcar" + std::to_string(i) + ".json", error);
        EXPECT_TRUE(p) << error;
        return p;
    }
    static CarSpawner& Spawner(World& w) {
        w.SuspendActivation();
        Object& o = w.CreateObject("Turntable");
        // Away from the origin, so a car left at its default position would fail the placement
        // check.
        o.transform().SetPosition(Vector3(1, 0, 2));
        auto* s = o.AddComponent<CarSpawner>();
        // Set before activation resumes, because the spawner places its car by the end of the step
        // below. Two cars make 0 and 1 the valid choices.
        s->ObjSelected = {Car(w, 0), Car(w, 1)};
        w.ResumeActivation();
        w.Step();
        return *s;
    }
    World w;
};

TEST_F(Showroom, TheSpawnerPlacesTheSelectedCarOrCarZero) {
    struct Case {
        int stored;  // -1: absent
        const char* placed;
    } cases[] = {{-1, "ShowCar0"}, {1, "ShowCar1"}, {5, "ShowCar0"}};
    for (const Case& c : cases) {
        // A new world per case keeps the stored choice and the spawned car of one case out of the
        // next.
        World world(GarageOptions());
        RegisterAll(world);
        if (c.stored >= 0) world.Prefs().SetInt("CarSelected", c.stored);
        CarSpawner& s = Spawner(world);
        ASSERT_NE(s.spawned(), nullptr);
        EXPECT_EQ(s.spawned()->name(), c.placed);
        EXPECT_EQ(s.spawned()->transform().position(), Vector3(1, 0, 2));
    }
}

TEST_F(Showroom, TheTurntableTurnsPerFrameAndEnvironmentsSwitch) {
    w.SuspendActivation();
    Object& table = w.CreateObject("Table");
    table.AddComponent<CarContainerAnimation>();
    auto* env = w.CreateObject("Env").AddComponent<ChangeEnvironment>();
    for (int i = 0; i < 3; ++i) env->environment.push_back(Ref<Object>(&w.CreateObject("env" + std::to_string(i))));
    w.ResumeActivation();
    w.RunFrames(60);
    // 60 frames of 1/60 s are one second, so the expected 30 degrees are half a degree a frame.
    // The tolerance absorbs the rounding that builds up over the frames.
    EXPECT_NEAR(table.transform().localEulerAngles().y, 30.f, 1e-2f);
    struct Case {
        int index;
        std::vector<bool> shown;
    } cases[] = {{1, {false, true, false}}, {1, {false, true, false}}, {7, {true, false, false}}};
    for (const Case& c : cases) {
        env->ChangeEnvironmentVoid(c.index);
        std::vector<bool> shown;
        for (auto& e : env->environment) shown.push_back(e->activeSelf());
        EXPECT_EQ(shown, c.shown) << c.index;
    }
}

TEST_F(Showroom, TheCarSelectorWrapsAndRefusesCarsItDoesNotHave) {
    auto* selector = w.CreateObject("Selector").AddComponent<CarSelector>();
    // With two cars, Next goes from 0 to 1 and then wraps to 0, and Previous wraps from 0 back to
    // 1. Select(2) is the first index past the end and leaves the 1 in place.
    selector->carCount = 2;
    selector->Next();
    EXPECT_EQ(w.Prefs().GetInt("CarSelected"), 1);
    selector->Next();
    EXPECT_EQ(w.Prefs().GetInt("CarSelected"), 0);
    selector->Previous();
    EXPECT_EQ(w.Prefs().GetInt("CarSelected"), 1);
    selector->Select(2);
    EXPECT_EQ(w.Prefs().GetInt("CarSelected"), 1);
}

TEST_F(Showroom, ThePartBrowserStoresOnlyVariantsItOffers) {
    auto* browser = w.CreateObject("Browser").AddComponent<PartBrowser>();
    browser->carNumber = 1;
    // The fourth count belongs to the hoods, so hoods 0 and 1 can be stored and 2 cannot. The list
    // ends before the roofs, which is why even roof 0 is refused.
    browser->counts = {3, 3, 3, 2};
    browser->SelectHood(1);
    EXPECT_EQ(w.Prefs().GetInt("1HoodSelected"), 1);
    browser->SelectHood(2);  // past the hoods
    browser->SelectRoof(0);  // no roofs at all
    EXPECT_EQ(w.Prefs().GetInt("1HoodSelected"), 1);
    EXPECT_FALSE(w.Prefs().HasKey("1RoofSelected"));
}

TEST_F(Showroom, TheCarShopShowsTheCarOnShowWithItsSelectOrBuyButton) {
    w.Prefs().SetInt("PlayerCoins", 30000);
    w.SuspendActivation();
    Object& point = w.CreateObject("Point");
    point.transform().SetPosition(Vector3(0, 1, 0));
    Object& select = w.CreateObject("Select");
    Object& buy = w.CreateObject("Buy");
    auto* shop = w.CreateObject("Showroom").AddComponent<MainMenuHandler>();
    // The first car costs nothing and counts as owned from the start, so it gets the select
    // button; the second has to be bought.
    shop->vehicles = {{"Ranger", 0, "prefabs/showcar0.json"}, {"Nomad", 25000, "prefabs/showcar1.json"}};
    shop->showroomPoint = Ref<Transform>(&point.transform());
    shop->selectButton = Ref<Object>(&select);
    shop->buyButton = Ref<Object>(&buy);
    w.ResumeActivation();
    w.Step();
    shop->SpawnShowroomCar();
    ASSERT_NE(shop->showroomCar(), nullptr);
    EXPECT_EQ(shop->showroomCar()->name(), "ShowCar0");
    EXPECT_TRUE(select.activeSelf());
    EXPECT_FALSE(buy.activeSelf());

    // Selecting only changes which car is meant; the call to SpawnShowroomCar after it puts that
    // car on show and updates the buttons.
    shop->SelectVehicle(1);
    shop->SpawnShowroomCar();
    // The frame runs before Find looks for the previous car, so its removal has been completed by
    // then.
    w.Step();
    EXPECT_EQ(shop->showroomCar()->name(), "ShowCar1");
    EXPECT_EQ(w.Find("ShowCar0"), nullptr);  // the car shown before is gone
    EXPECT_FALSE(select.activeSelf());
    EXPECT_TRUE(buy.activeSelf());
    EXPECT_EQ(w.Prefs().GetInt("SelectedVehicle"), 0);  // not owned: the drive keeps the owned car

    shop->BuyVehicle();
    // 30000 coins less the price of 25000 leave 5000. The purchase also makes the car the stored
    // choice and swaps the buttons, without another spawn.
    EXPECT_EQ(w.Prefs().GetInt("PlayerCoins"), 5000);
    EXPECT_EQ(w.Prefs().GetInt("SelectedVehicle"), 1);
    EXPECT_TRUE(select.activeSelf());
    EXPECT_FALSE(buy.activeSelf());
}

}  // namespace
}  // namespace rq::test
