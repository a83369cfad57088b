/*
 * Checks how key presses, button calls and messages turn into scene loads, quit requests and
 * adverts. The fixture loads the Start scene first, so a later change of the active scene can be
 * told apart. The tests then add a component by hand, step the world so that it is running, and
 * feed it input or call it directly. Results are read from state the world holds: the active scene
 * name, the AppQuit request flag and the advert service.
 */
#include "gameplay/world/AdvertButtons.h"
#include "gameplay/world/KeyShortcuts.h"
#include "platform/ads/RewardedAds.h"
#include "platform/device/Settings.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

class Shortcuts : public PropWorld {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(w.scenes().LoadBuildList(std::string(RQ_TEST_DATA) + "/build.json", error)) << error;
        ASSERT_TRUE(w.scenes().LoadNow("Start", error)) << error;
    }
    // A quit shows up as a flag in the world's shared AppQuit, so the test process itself keeps
    // running.
    bool QuitAsked() { return w.Shared<AppQuit>().requested; }
};

TEST_F(Shortcuts, RestartKeyLoadsTheNamedScene) {
    auto* restart = w.CreateObject("restart").AddComponent<RestartScene>();
    restart->Scene = "Level2";
    w.RunFrames(3);
    Press("T");
    EXPECT_EQ(w.scenes().activeSceneName(), "Start") << "only the restart key";
    Press("R");
    EXPECT_EQ(w.scenes().activeSceneName(), "Level2");
    EXPECT_NE(w.Find("Level2Marker"), nullptr);
}

TEST_F(Shortcuts, QuitKeysAskTheAppToEnd) {
    struct Case {
        const char* component;
        const char* escKey;  // Quit's key
        const char* pressed;
        bool holdOnly;  // ExitDemo reacts to a held key
        bool quits;
    };
    const Case cases[] = {
        {"Quit", "Escape", "Escape", false, true}, {"Quit", "Q", "Escape", false, false},
        {"Quit", "", "Escape", false, false},  // no key set: nothing quits
        {"ExitDemo", "", "Escape", true, true},    {"ExitDemo", "", "AC Back", true, true},
        {"ExitDemo", "", "Q", true, false},
    };
    for (const Case& c : cases) {
        // The flag belongs to the whole world, so a request left by the previous case would count
        // for this one.
        w.Shared<AppQuit>().requested = false;
        Object& o = w.CreateObject("quit");
        Component* comp = o.AddComponent(*w.types().Find(c.component));
        // Components are made from their registered names, so one table drives both types. Only
        // Quit has a key to set; for ExitDemo the cast gives null and the key is skipped.
        if (auto* quit = dynamic_cast<Quit*>(comp)) quit->esc = c.escKey;
        w.Step();
        KeyDown(c.pressed);
        w.Step();
        if (c.holdOnly) {
            // Still held in a later frame: a key held since before still counts.
            w.Shared<AppQuit>().requested = false;
            w.Step();
        }
        EXPECT_EQ(QuitAsked(), c.quits) << c.component << " " << c.pressed;
        KeyUp(c.pressed);
        w.Destroy(&o);
        // A frame without the key separates the cases, so the next press counts as a new one.
        w.Step();
    }
}

TEST_F(Shortcuts, AdvertButtonShowsAnAdvertOrTheNotice) {
    auto settings = std::make_unique<Settings>();
    settings->Set(setting::kAdsGameId, "1234567");
    // The settings must be in place before the first step, because the adverts are expected to be
    // initialised with this game id by the end of it.
    w.SetService<Settings>(std::move(settings));
    Object& notice = w.CreateObject("neterror");
    notice.SetActive(false);
    auto* button = w.CreateObject("watch").AddComponent<uads>();
    button->neterror = &notice;
    w.Step();
    RewardedAds& ads = Ads(w);
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(ads.gameId(), "1234567");
    EXPECT_FALSE(ads.testMode());

    button->pokaz();
    EXPECT_EQ(ads.shownCount(), 1);
    EXPECT_FALSE(notice.activeSelf());

    ads.Close();
    ads.SetAvailable(false);
    button->pokaz();
    EXPECT_EQ(ads.shownCount(), 1);
    EXPECT_TRUE(notice.activeSelf());
    button->otmenaerror();
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(Shortcuts, NextLoadsTheSceneThenShowsAnAdvert) {
    auto* pause = w.CreateObject("pause").AddComponent<PauseScript>();
    pause->SelectNext = "Level2";
    w.Step();
    ASSERT_TRUE(Ads(w).initialized());
    EXPECT_TRUE(w.SendMessage(pause->object(), "Next"));
    EXPECT_EQ(Ads(w).shownCount(), 1);
    // The advert is counted straight after the message, but the new scene is looked for only after
    // a further frame.
    w.Step();
    EXPECT_EQ(w.scenes().activeSceneName(), "Level2");
    EXPECT_TRUE(Ads(w).showing()) << "the advert outlives the scene change";
}

}  // namespace
}  // namespace rq::test
