// The three missions of a map through the controller's operations and the car's triggers:
// offered, running, first target, finished; and the generic points and radar icons.
#include <gtest/gtest.h>

#include "gameplay/missions/MissionPoints.h"
#include "gameplay/missions/makeRadarObject.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/radar/Radar.h"
#include "tests/gameplay/MissionFixture.h"

using namespace rq;
using namespace rq::test;

namespace {

// Reads the object's own switch, not its parents': a start point can be active here while its
// marker is off.
bool Active(MissionScene& m, const char* name) { return m.o(name).activeSelf(); }

// A stopped game has both its time and its sound at zero; one without the other is not enough.
void ExpectFrozen(MissionScene& m) {
    EXPECT_EQ(m.w().time().timeScale, 0.f);
    EXPECT_EQ(AudioListener::volume(m.w()), 0.f);
}

// The game runs at 1.2, so a resume that merely put the scale back to 1 would fail here.
void ExpectRunning(MissionScene& m) {
    EXPECT_FLOAT_EQ(m.w().time().timeScale, 1.2f);
    EXPECT_EQ(AudioListener::volume(m.w()), 1.f);
}

// Each pick-up is asked both ways because Hidden and Shown are not opposites: with only the
// renderer off, it would be neither. A collected, inactive pick-up whose components are on passes
// as not hidden, but fails when hidden is expected.
void ExpectFreeCoinsHidden(MissionScene& m, bool hidden) {
    for (const char* name : {"HundredCoinsA", "HundredCoinsB", "BoltCoinA", "BoltCoinB"}) {
        EXPECT_EQ(MissionScene::Hidden(m.o(name)), hidden) << name;
        EXPECT_EQ(MissionScene::Shown(m.o(name)), !hidden) << name;
    }
}

// Closing a panel the way its button does.
void Close(MissionScene& m, const char* panel) { m.menu().EnableMission(Ref<Object>(&m.o(panel))); }

}  // namespace

// Follows the mission through its four states. The offer and the finish both freeze the game, and
// in both cases closing the panel is what sets it running again.
TEST(Missions, TheBottleFromOfferToReward) {
    MissionScene m;
    m.Enter("HundredCoinsB");  // collected before the mission: gone for good
    m.Enter("BottleStart");
    EXPECT_TRUE(Active(m, "FindTheBottle"));
    // This hint belongs to the second leg, so the offer clears it and reaching Battery1 brings it
    // back.
    EXPECT_FALSE(Active(m, "textDu"));
    EXPECT_FALSE(Active(m, "BottleStart"));
    ExpectFrozen(m);

    // Accepting takes two calls: findTheBottleT lays the mission out, then EnableMission, called
    // through Close, hides the panel and resumes the game.
    m.menu().findTheBottleT();
    Close(m, "FindTheBottle");
    ExpectRunning(m);
    EXPECT_FALSE(Active(m, "FindTheBottle"));
    EXPECT_TRUE(Active(m, "MissionText"));
    for (const char* hidden : {"Raddar", "OlenMarker", "RacingMarker"}) EXPECT_FALSE(Active(m, hidden)) << hidden;
    for (const char* shown : {"Battery1", "BottleText", "textYak"}) EXPECT_TRUE(Active(m, shown)) << shown;
    // The A pick-ups are checked one by one instead of through ExpectFreeCoinsHidden, since the
    // collected HundredCoinsB is inactive and so never counts as hidden.
    EXPECT_TRUE(MissionScene::Hidden(m.o("HundredCoinsA")));
    EXPECT_TRUE(MissionScene::Hidden(m.o("BoltCoinA")));
    EXPECT_TRUE(MissionScene::Shown(m.o("bakA")));  // fuel stays on the map

    m.Enter("Battery1");
    EXPECT_FALSE(Active(m, "Battery1"));
    EXPECT_TRUE(Active(m, "Battery"));
    EXPECT_FALSE(Active(m, "textYak"));
    EXPECT_TRUE(Active(m, "textDu"));
    ExpectRunning(m);

    m.w().RunFrames(5);  // the ceiling holds until the finish
    // 165 lies 5 below the 170 that the last frame of this test cuts the energy to. The reward of
    // 10 therefore shows in full first, as 175, and the cut can be seen afterwards.
    m.player().totalEnergy = 165.f;
    m.Enter("Battery");
    // The sum is checked in the component and in the preferences, so the reward has to be saved by
    // the time the trigger returns.
    EXPECT_EQ(m.wallet->totalMoney, 35);
    EXPECT_EQ(m.w().Prefs().GetInt(kWalletKey), 35);
    EXPECT_FLOAT_EQ(m.player().totalEnergy, 175.f);
    EXPECT_FALSE(Active(m, "Battery"));
    EXPECT_TRUE(Active(m, "FinishTheBottle"));
    EXPECT_FALSE(Active(m, "BottleText"));
    EXPECT_FALSE(Active(m, "MissionText"));
    for (const char* back : {"Raddar", "OlenMarker", "RacingMarker", "BottleMarker"})
        EXPECT_TRUE(Active(m, back)) << back;
    ExpectFrozen(m);
    ExpectFreeCoinsHidden(m, false);
    // The check above passes for this pick-up too, as it reads only the components. That it stays
    // collected shows in its active state: the finish turns components back on but does not revive
    // the object.
    EXPECT_FALSE(Active(m, "HundredCoinsB"));

    Close(m, "FinishTheBottle");
    ExpectRunning(m);
    EXPECT_FALSE(Active(m, "FinishTheBottle"));
    EXPECT_TRUE(Active(m, "MissionText"));
    // The surplus goes in a frame, not at the finish or when the panel closes: one step takes 175
    // down to 170.
    m.w().Step();
    EXPECT_FLOAT_EQ(m.player().totalEnergy, 170.f);
}

// Runs the same course as the bottle with its own panels, hints and targets. The reward is read
// from the player's totalCoins, not from the wallet.
TEST(Missions, TheDeerFromOfferToReward) {
    MissionScene m;
    m.Enter("OlenStart");
    EXPECT_TRUE(Active(m, "FindTheOlen"));
    EXPECT_FALSE(Active(m, "textOlenDu"));
    ExpectFrozen(m);

    m.menu().findTheOlenT();
    Close(m, "FindTheOlen");
    ExpectRunning(m);
    for (const char* hidden : {"Raddar", "BottleMarker", "RacingMarker"}) EXPECT_FALSE(Active(m, hidden)) << hidden;
    for (const char* shown : {"OlenText", "Olen1", "textOlenYak"}) EXPECT_TRUE(Active(m, shown)) << shown;
    // No pick-up was collected beforehand in this test, so all four can be expected hidden.
    ExpectFreeCoinsHidden(m, true);

    m.Enter("Olen1");
    EXPECT_FALSE(Active(m, "Olen1"));
    EXPECT_TRUE(Active(m, "FiftyCoinsOlen"));
    EXPECT_FALSE(Active(m, "textOlenYak"));
    EXPECT_TRUE(Active(m, "textOlenDu"));

    m.Enter("FiftyCoinsOlen");
    EXPECT_EQ(m.player().totalCoins, 3200);
    EXPECT_TRUE(Active(m, "FinishTheOlen"));
    EXPECT_FALSE(Active(m, "FiftyCoinsOlen"));
    EXPECT_FALSE(Active(m, "OlenText"));
    for (const char* back : {"Raddar", "OlenMarker", "RacingMarker", "BottleMarker"})
        EXPECT_TRUE(Active(m, back)) << back;
    ExpectFrozen(m);
    ExpectFreeCoinsHidden(m, false);
    Close(m, "FinishTheOlen");
    ExpectRunning(m);
}

// The race has a single target, so accepting shows the finish at once. Its start points are
// switched off through their components, which lets the marker above them come back without
// offering the race again.
TEST(Missions, TheRaceRunsOnceAndItsStartPointsStayOff) {
    MissionScene m;
    m.Enter("RacingStart");
    EXPECT_TRUE(Active(m, "FindTheRacing"));
    EXPECT_TRUE(Active(m, "RacingStart"));  // the start point is switched off on accepting, not here
    ExpectFrozen(m);

    m.menu().findTheRacingT();
    Close(m, "FindTheRacing");
    ExpectRunning(m);
    for (const char* hidden : {"Raddar", "BottleMarker", "OlenMarker"}) EXPECT_FALSE(Active(m, hidden)) << hidden;
    for (const char* shown : {"RacingText", "RacingFinish", "RacingWay", "Arro"})
        EXPECT_TRUE(Active(m, shown)) << shown;
    // No menu field refers to either start point; the two share a tag, and accepting at one hides
    // both.
    EXPECT_TRUE(MissionScene::Hidden(m.o("RacingStart")));
    EXPECT_TRUE(MissionScene::Hidden(m.o("RacingStart2")));
    EXPECT_FALSE(m.o("RacingFlag").GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(m.o("RacingIcon").GetComponent<Image>()->enabled());
    ExpectFreeCoinsHidden(m, true);

    // 50 + 100 = 150, which stays below the 170 seen in the bottle's test, so the whole reward is
    // visible.
    m.player().totalEnergy = 50.f;
    m.Enter("RacingFinish");
    EXPECT_EQ(m.player().totalCoins, 4250);
    EXPECT_FLOAT_EQ(m.player().totalEnergy, 150.f);
    EXPECT_TRUE(Active(m, "FinishTheRacing"));
    EXPECT_FALSE(Active(m, "RacingText"));
    EXPECT_FALSE(Active(m, "Arro"));
    for (const char* back : {"Raddar", "OlenMarker", "RacingMarker", "BottleMarker"})
        EXPECT_TRUE(Active(m, back)) << back;
    ExpectFrozen(m);
    ExpectFreeCoinsHidden(m, false);
    Close(m, "FinishTheRacing");

    // Shown again with its marker, but neither seen nor hit.
    EXPECT_TRUE(MissionScene::Hidden(m.o("RacingStart")));
    EXPECT_TRUE(MissionScene::Hidden(m.o("RacingStart2")));
    m.menu().bakTrue2();
    // Switches the marker on once more; the renderers and colliders of the points below it have to
    // stay off.
    m.menu().racingTrue2();
    EXPECT_TRUE(MissionScene::Hidden(m.o("RacingStart")));
}

// The finish does not depend on Battery1 having been reached: Battery alone pays the 35 and brings
// the pick-ups back.
TEST(Missions, TheBottlesSecondTargetReachedFirstFinishesTheMission) {
    MissionScene m;
    m.Enter("BottleStart");
    m.menu().findTheBottleT();
    Close(m, "FindTheBottle");
    m.o("Battery").SetActive(true);  // a map where the second target stands in the open
    m.Enter("Battery");
    EXPECT_EQ(m.wallet->totalMoney, 35);
    EXPECT_TRUE(Active(m, "FinishTheBottle"));
    ExpectFreeCoinsHidden(m, false);
    Close(m, "FinishTheBottle");
    m.Enter("Battery1");  // still there: it moves the hint on, pays no more
    EXPECT_EQ(m.wallet->totalMoney, 35);
    // The offer switched this hint off, so seeing it on proves that the first target's trigger
    // still works after the finish.
    EXPECT_TRUE(Active(m, "textDu"));
}

// Calls the menu's operations directly, as buttons would, and checks which of them touch the clock
// and which only switch an object.
TEST(Missions, ClosingPanelsAndSmallSwitches) {
    MissionScene m;
    m.menu().findTheBottle();
    m.menu().EnableFalse(Ref<Object>(&m.o("FindTheBottle")));
    EXPECT_FALSE(Active(m, "FindTheBottle"));
    ExpectFrozen(m);  // only EnableMission resumes the game

    m.menu().missText();
    EXPECT_FALSE(Active(m, "MissionText"));
    m.menu().racingTrue3();
    EXPECT_FALSE(Active(m, "RacingMarker"));
    m.menu().racingTrue2();
    EXPECT_TRUE(Active(m, "RacingMarker"));
    m.menu().falseradar(Ref<Object>(&m.o("Raddar")));
    EXPECT_FALSE(Active(m, "Raddar"));
    m.menu().trueradar(Ref<Object>(&m.o("Raddar")));
    EXPECT_TRUE(Active(m, "Raddar"));
    m.menu().EnableMission(nullptr);  // a button bound without its panel still resumes
    ExpectRunning(m);
    // missText switched this off earlier, so EnableMission must have turned it on again without
    // being given a panel.
    EXPECT_TRUE(Active(m, "MissionText"));
}

// A bare DriveScene does not run MissionScene's Build, so the mission fields stay unset. The
// operations run one after another on the same menu and must get past each unset field.
TEST(Missions, OperationsSkipFieldsTheSceneLeavesEmpty) {
    DriveScene d;
    MenuHandlerGameplay& menu = *d.menu;
    // The list deduces one type, so it can hold only operations that take no argument.
    // EnableMission takes a panel and cannot be among them.
    for (auto op :
         {&MenuHandlerGameplay::findTheBottle, &MenuHandlerGameplay::findTheBottleT,
          &MenuHandlerGameplay::findTheBottle1, &MenuHandlerGameplay::finishTheBottle,
          &MenuHandlerGameplay::findTheOlen, &MenuHandlerGameplay::findTheOlenT, &MenuHandlerGameplay::findTheOlen1,
          &MenuHandlerGameplay::finishTheOlen, &MenuHandlerGameplay::findTheRacing,
          &MenuHandlerGameplay::findTheRacingT, &MenuHandlerGameplay::endRacing, &MenuHandlerGameplay::finishTheRacing,
          &MenuHandlerGameplay::bakTrue2, &MenuHandlerGameplay::racingTrue3})
        (menu.*op)();
    // Offers and finishes stop the clock, and EnableMission, which would start it again, was not
    // called.
    EXPECT_EQ(d.w().time().timeScale, 0.f);
}

// Hands colliders to the trigger methods directly, without physics, so the test decides who enters
// and when.
TEST(Missions, GenericStartAndFinishPoints) {
    MissionScene m;
    World& w = m.w();
    auto point = [&](const char* name) -> Object& {
        Object& p = w.CreateObject(name);
        p.AddComponent<MeshRenderer>();
        p.AddComponent<BoxCollider>()->isTrigger = true;
        return p;
    };
    Object& startUi = w.CreateObject("StartUi");
    Object& shown = w.CreateObject("Start");
    Object& finishPoint = point("FinishPoint");
    Object& finishUi = w.CreateObject("FinishUi");
    // These begin switched off so that each later activation can be seen. The start point is
    // created after the loop and stays active.
    for (Object* o : {&startUi, &shown, &finishPoint, &finishUi}) o->SetActive(false);
    Object& startPoint = point("StartPoint");
    auto* start = startPoint.AddComponent<missions>();
    start->start = Ref<Object>(&shown);
    start->start_ui = Ref<Object>(&startUi);
    start->finish = Ref<Object>(&finishPoint);
    auto* end = finishPoint.AddComponent<finish>();
    end->finish_ui = Ref<Object>(&finishUi);
    Collider& car = *m.d.car->AddComponent<BoxCollider>();

    // A collider that is not the car's must change nothing: the point stays visible and no panel
    // opens.
    Object& stranger = w.CreateObject("Stranger");
    start->OnTriggerEnter(*stranger.AddComponent<BoxCollider>());
    EXPECT_TRUE(MissionScene::Shown(startPoint));
    EXPECT_FALSE(startUi.activeSelf());

    start->OnTriggerEnter(car);
    // The point goes through its components and stays active itself, as the pick-ups do during a
    // mission.
    EXPECT_TRUE(MissionScene::Hidden(startPoint));
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(startUi.activeSelf());
    // Refusing closes the panel and leaves the finish point off; accepting below closes it and
    // switches the finish point on.
    start->cancel(nullptr);
    EXPECT_FALSE(startUi.activeSelf());
    EXPECT_FALSE(finishPoint.activeSelf());
    // Reopened by hand so that apply has a panel to close.
    startUi.SetActive(true);
    start->apply(nullptr);
    EXPECT_FALSE(startUi.activeSelf());
    EXPECT_TRUE(finishPoint.activeSelf());

    end->OnTriggerEnter(car);
    EXPECT_TRUE(MissionScene::Hidden(finishPoint));
    EXPECT_TRUE(finishUi.activeSelf());
    end->apply(nullptr);
    EXPECT_FALSE(finishUi.activeSelf());
    // Opened again because either button has to close the finish panel.
    finishUi.SetActive(true);
    end->cancel(nullptr);
    EXPECT_FALSE(finishUi.activeSelf());
}

TEST(Missions, RadarIconsComeAndGoWithTheirObjects) {
    MissionScene m;
    World& w = m.w();
    Object& iconTemplate = w.CreateObject("Icon");
    iconTemplate.SetTag("RacingRadar");
    auto* image = iconTemplate.AddComponent<Image>();
    iconTemplate.SetActive(false);  // the radar draws copies
    Object& marker = w.CreateObject("Marker");
    marker.AddComponent<makeRadarObject>()->image = Ref<Image>(image);
    Object& bare = w.CreateObject("Bare");
    bare.AddComponent<makeRadarObject>();
    // The components get a frame to register their objects before the radar is asked about them.
    w.Step();

    // Points at the radar's own record, so it is not read again once the marker is destroyed.
    const RadarObject* entry = Radar::Find(w, marker);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->icon);
    EXPECT_NE(entry->icon.get(), image);
    // An object without an image is still registered, with an empty icon.
    ASSERT_NE(Radar::Find(w, bare), nullptr);
    EXPECT_FALSE(Radar::Find(w, bare)->icon);

    // The race switches the icon copies off by their tag.
    m.menu().findTheRacingT();
    EXPECT_FALSE(entry->icon->enabled());

    w.Destroy(&marker);
    // The entry is looked for only after a frame, which lets the destruction take effect. Of the
    // two entries the one for the bare object remains.
    w.Step();
    EXPECT_EQ(Radar::Find(w, marker), nullptr);
    EXPECT_EQ(Radar::Objects(w).size(), 1u);
}
