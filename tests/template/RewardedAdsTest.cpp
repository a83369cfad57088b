/*
 * Drives the advert service of a fresh World from not ready, through Initialize, to a shown test
 * advert that a tap or the passing of real time takes away. Ads(world) gives the service of that
 * world, so the counts and switches of one test don't reach the next. Showing puts a TestAdvert
 * object into the scene; the tests find it by its path and step the world to move it on. The last
 * two tests also call InstallGameServices, before Initialize, to hand over the settings that
 * decide readiness and the pause between adverts.
 */
#include <gtest/gtest.h>

#include "platform/ads/RewardedAds.h"
#include "platform/ads/TestAdvertPanel.h"
#include "platform/device/Settings.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"
#include "platform/template/GameServices.h"

using namespace rq;

namespace {
Text* PanelText(World& world) {
    // The path follows the panel's object tree, so renaming a level there makes this null; callers
    // assert on that before they read the text.
    Object* panel = world.Find("TestAdvert/Cover/Text");
    return panel ? panel->GetComponent<Text>() : nullptr;
}
}  // namespace

TEST(RewardedAds, ReadyOnlyOnceInitialisedAndWhileTheSwitchIsOn) {
    World world;
    RewardedAds& ads = Ads(world);
    EXPECT_FALSE(ads.IsReady());
    ads.Show();  // not ready: nothing happens
    EXPECT_EQ(ads.shownCount(), 0);
    EXPECT_EQ(world.Find("TestAdvert"), nullptr);

    ads.Initialize("game-1", true);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(ads.gameId(), "game-1");
    EXPECT_TRUE(ads.testMode());
    ads.SetAvailable(false);
    EXPECT_FALSE(ads.IsReady());
}

TEST(RewardedAds, AnAdvertIfReadyIsShownOrQuietlySkipped) {
    World world;
    RewardedAds& ads = Ads(world);
    EXPECT_FALSE(ShowAdvertIfReady(world)) << "not initialised";
    ads.Initialize("g", false);
    ads.SetAvailable(false);
    EXPECT_FALSE(ShowAdvertIfReady(world)) << "switched off";
    EXPECT_FALSE(world.log().Contains("no advert ready")) << "skipping is not a failed show";
    EXPECT_EQ(ads.shownCount(), 0);
    ads.SetAvailable(true);
    EXPECT_TRUE(ShowAdvertIfReady(world));
    EXPECT_EQ(ads.shownCount(), 1);
    EXPECT_TRUE(ads.showing());
}

TEST(RewardedAds, TheTestAdvertClosesByItselfInRealTimeEvenWhileTheGameIsFrozen) {
    World world;
    RewardedAds& ads = Ads(world);
    ads.Initialize("g", false);
    ads.Show();
    ASSERT_NE(PanelText(world), nullptr);
    EXPECT_EQ(PanelText(world)->text, "test advert");
    EXPECT_TRUE(ads.showing());

    world.time().timeScale = 0.f;
    // At 60 frames a second this stops five frames short of closing, and the ten frames below end
    // five past it. With timeScale at 0 game time stands still, so only a timer on real time can
    // pass this.
    world.RunFrames(static_cast<int>(ads.panelSeconds * 60) - 5);
    EXPECT_TRUE(ads.showing());
    world.RunFrames(10);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(world.Find("TestAdvert"), nullptr);
    EXPECT_EQ(ads.shownCount(), 1);
}

TEST(RewardedAds, ATapClosesTheTestAdvert) {
    World world;
    RewardedAds& ads = Ads(world);
    ads.Initialize("g", false);
    ads.Show();
    world.Step();
    Object* cover = world.Find("TestAdvert/Cover");
    ASSERT_NE(cover, nullptr);
    cover->GetComponent<Button>()->Click();
    world.Step();
    EXPECT_FALSE(ads.showing());
}

TEST(RewardedAds, TheSettingAndTheCommandLineOptionDecideReadiness) {
    bool ok = false;
    EXPECT_TRUE(ParseAdsOption("ready", ok));
    EXPECT_TRUE(ok);
    // The return value is the readiness and ok tells whether the word was understood: "none" gives
    // false with ok still true, while an unknown word clears ok.
    EXPECT_FALSE(ParseAdsOption("none", ok));
    EXPECT_TRUE(ok);
    ParseAdsOption("sometimes", ok);
    EXPECT_FALSE(ok);

    World world;
    Settings s;
    s.Set(setting::kAdsReady, "none");
    InstallGameServices(world, s, true);
    Ads(world).Initialize("g", false);
    EXPECT_FALSE(Ads(world).IsReady());
}

// A windowed run paces the test advert like a network would; `--ads ready` and headless runs do not.
TEST(RewardedAds, AWindowedRunHasNoNewAdvertForAMinuteAfterOne) {
    struct Case {
        const char* what;
        bool headless;
        std::vector<std::string> overrides;
        bool readyAfter59s, readyAfter60s;
    } cases[] = {
        {"windowed", false, {}, false, true},
        {"windowed, --ads ready", false, {"ads.paced=false"}, true, true},
        {"windowed, a shorter pause", false, {"ads.pauseAfterShowSeconds=10"}, true, true},
        {"headless", true, {}, true, true},
    };
    for (const Case& c : cases) {
        WorldOptions o;
        // A frame lasts a quarter of a second here, so a minute takes 240 frames: 236 make 59 s,
        // and the 8 after them reach 61 s.
        o.clock = std::make_unique<FixedClock>(0.25);
        World world(std::move(o));
        Settings s;
        std::string error;
        ASSERT_TRUE(s.ApplyOverrides(c.overrides, error)) << error;
        InstallGameServices(world, s, c.headless);
        RewardedAds& ads = Ads(world);
        ads.Initialize("g", false);
        ASSERT_TRUE(ads.IsReady()) << c.what;
        ads.Show();
        world.RunFrames(236);  // 59 s
        EXPECT_EQ(ads.IsReady(), c.readyAfter59s) << c.what;
        world.RunFrames(8);
        EXPECT_EQ(ads.IsReady(), c.readyAfter60s) << c.what;
    }
}
