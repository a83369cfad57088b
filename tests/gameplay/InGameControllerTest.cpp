// MenuHandlerGameplay: sound, options, reset cooldown, the HUD and the end of a drive.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/components/Animator.h"
#include "platform/template/GameServices.h"
#include "platform/template/TemplateEvents.h"
#include "platform/template/TemplateProperties.h"
#include "tests/gameplay/DriveFixture.h"

using namespace rq;
using namespace rq::test;

TEST(InGameController, SoundFollowsPlayerVolumeAndTheButtonTogglesIt) {
    DriveScene d;
    World& w = d.w();
    // A fresh install starts with sound on and the key untouched.
    EXPECT_FALSE(w.Prefs().HasKey(keys::kPlayerVolume));
    // A missing key means sound on, and starting must not write a default.
    EXPECT_TRUE(d.menu->soundsOn);
    EXPECT_EQ(AudioListener::volume(w), 1.f);
    EXPECT_EQ(d.soundImage->sprite, d.soundOn);

    // The stored number is a mute flag, so 1 goes with volume 0 and 0 with volume 1. Reading it
    // with a default of -1 tells a stored 0 from a key that was never written.
    struct Press {
        int stored;
        float volume;
        bool soundsOn;
    } presses[] = {{1, 0.f, false}, {0, 1.f, true}, {1, 0.f, false}};
    for (const Press& p : presses) {
        d.menu->EnableSound();
        EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerVolume, -1), p.stored);
        EXPECT_EQ(AudioListener::volume(w), p.volume);
        EXPECT_EQ(d.menu->soundsOn, p.soundsOn);
        EXPECT_EQ(d.soundImage->sprite, p.soundsOn ? d.soundOn : d.soundOff);
    }
}

TEST(InGameController, AStoredMuteIsAppliedAtStartAndAudioIsUnpaused) {
    DriveScene d({}, [](DriveScene& s) {
        s.w().Prefs().SetInt(keys::kPlayerVolume, 5);  // any non-zero value is off
        // The end of a drive leaves audio paused, so the start of the next one has to lift the
        // pause.
        AudioListener::SetPause(s.w(), true);
    });
    EXPECT_FALSE(d.menu->soundsOn);
    EXPECT_EQ(AudioListener::volume(d.w()), 0.f);
    EXPECT_EQ(d.soundImage->sprite, d.soundOff);
    EXPECT_FALSE(AudioListener::pause(d.w()));
    // Applying the mute leaves the stored 5 as it is and does not turn it into 1.
    EXPECT_EQ(d.w().Prefs().GetInt(keys::kPlayerVolume), 5);
}

TEST(InGameController, OptionsTwiceReturnsToTheTemplatesNormalTimeScale) {
    // Without a TemplateProperties record the normal scale is 1.2. The record's 0.8 differs from
    // both 1.2 and 1, so restoring a fixed value would fail one of the cases.
    struct Case {
        bool record;
        float normal;
    } cases[] = {{false, 1.2f}, {true, 0.8f}};
    for (const Case& c : cases) {
        // Capturing by reference is fine here, because the callback runs inside the constructor
        // and is not kept.
        DriveScene d({}, [&](DriveScene& s) {
            if (c.record) s.w().CreateObject("Props").AddComponent<TemplateProperties>()->timeScale = c.normal;
        });
        World& w = d.w();
        d.menu->OptionsMenu();
        EXPECT_EQ(w.time().timeScale, 0.f);
        EXPECT_TRUE(d.menu->optionsMenuOn);
        EXPECT_TRUE(d.optionsMenu->activeSelf());
        EXPECT_FALSE(d.gameplayCanvas->activeSelf());
        d.menu->OptionsMenu();
        EXPECT_FLOAT_EQ(w.time().timeScale, c.normal);
        EXPECT_FALSE(d.menu->optionsMenuOn);
        EXPECT_FALSE(d.optionsMenu->activeSelf());
        EXPECT_TRUE(d.gameplayCanvas->activeSelf());
        // Each press shows an advert while one is ready.
        EXPECT_EQ(d.ads().shownCount(), 2);
    }
}

TEST(InGameController, TheResetButtonComesBackByItselfAndResetPutsTheCarOnTheSpawnPoint) {
    DriveScene d({}, RealTimePace);
    World& w = d.w();
    // With the fixture's own frame this makes 171 frames, or 2.85 s, and 12 more make 3.05 s,
    // which brackets the first wait of 3 s.
    w.RunFrames(170);  // 2.85 s after the start
    EXPECT_FALSE(d.resetfalse->activeSelf());
    w.RunFrames(12);  // 3.05 s
    EXPECT_TRUE(d.resetfalse->activeSelf());

    // Moved well away from the spawn point, so that the reset has a distance to undo.
    d.car->transform().SetPosition(Vector3(-50.f, 3.f, 7.f));
    d.menu->ResetCar();
    EXPECT_FALSE(d.resetfalse->activeSelf());
    EXPECT_NEAR(glm::length(d.car->transform().position() - d.spawn->transform().position()), 0.f, 1e-4f);
    EXPECT_NEAR(d.car->transform().eulerAngles().y, 45.f, 1e-3f);
    // The countdown was not restarted by the reset: back within 2 s.
    w.RunFrames(121);
    // 121 frames are 2.02 s. A wait of 3 s begun anew by the reset would still have the button
    // hidden.
    EXPECT_TRUE(d.resetfalse->activeSelf());

    // Frozen, the countdown stands still.
    d.menu->ResetCar();
    w.time().timeScale = 0.f;
    // 300 frames would be 5 s at normal scale, longer than the whole wait, so only the zero time
    // scale can keep the button hidden.
    w.RunFrames(300);
    EXPECT_FALSE(d.resetfalse->activeSelf());
}

TEST(InGameController, HudShowsEnergyNitroCoinsAndOpponents) {
    // Each row switches on one source at a time. Without a vehicle controller the nitro bar reads
    // 0, and without an arena the opponents label keeps the scene's text.
    struct Case {
        bool controller;
        bool arena;
        float nos;
        const char* enemies;
    } cases[] = {
        {false, false, 0.f, "from the scene"},
        {true, false, 1.f, "from the scene"},  // a fresh car carries a full nitro tank
        {false, true, 0.f, "2/3"},
    };
    for (const Case& c : cases) {
        DriveOptions o;
        o.vehicleController = c.controller;
        o.arena = c.arena;
        o.mode = c.arena ? DriveMode::Arena : DriveMode::FreeRoam;
        DriveScene d(o);
        World& w = d.w();
        if (d.arena) {
            // The label reads destroyed / total: 2 is set by hand and the 3 comes from the length
            // of the list, so plain objects are enough as opponents.
            d.arena->destroyedCars = 2;
            d.arena->opponentCars = {Ref<Object>(&w.CreateObject("a")), Ref<Object>(&w.CreateObject("b")),
                                     Ref<Object>(&w.CreateObject("c"))};
        }
        d.player->totalCoins = 321;
        // The HUD refreshes at intervals and not on every frame; 3 frames at 60 per second are
        // 0.05 s.
        w.RunFrames(3);  // past the first 0.04 s
        EXPECT_NEAR(d.energyBar->value, d.player->totalEnergy / 100.f, 1e-4f) << c.controller << c.arena;
        EXPECT_GT(d.energyBar->value, 1.f);  // energy above 100 shows above 1
        EXPECT_NEAR(d.nosBar->value, c.nos, 1e-4f);
        EXPECT_EQ(d.coinsLabel->text, "321");
        EXPECT_EQ(d.enemiesLabel->text, c.enemies);
    }
}

TEST(InGameController, WithoutAPlayerTheHudKeepsWhatTheSceneShows) {
    DriveOptions o;
    o.playerCar = false;
    DriveScene d(o);
    // Written after the first frame, so a HUD that treated a missing player as zero coins would
    // overwrite it during the next ten.
    d.coinsLabel->text = "scene";
    d.w().RunFrames(10);
    EXPECT_EQ(d.menu->playerHandler.get(), nullptr);
    EXPECT_EQ(d.coinsLabel->text, "scene");
    EXPECT_EQ(d.enemiesLabel->text, "from the scene");
}

TEST(InGameController, HudStandsStillWhileFrozenAndTheOverSpeedBarFollowsTheMinimum) {
    DriveScene d;
    World& w = d.w();
    auto* bar = w.CreateObject("OverSpeedBar").AddComponent<Animator>();
    // This animator is put together by hand, so the parameter that the menu switches has to be
    // declared on it.
    bar->parameters.push_back(AnimatorParameter{"BarEnabled", AnimatorParameter::Bool});
    d.menu->overSpeedBarAnimator = Ref<Animator>(bar);
    // The minimum is inclusive: 59.9 leaves the bar off and 60 turns it on. The final 0 comes
    // after a lit bar and shows that it also goes out again.
    struct Case {
        float speed;
        bool bar;
    } cases[] = {{59.9f, false}, {60.f, true}, {150.f, true}, {0.f, false}};
    for (const Case& c : cases) {
        d.player->speed = c.speed;
        // Refresh is called directly, so the cases depend on neither the refresh interval nor a
        // running frame.
        d.menu->Refresh();
        EXPECT_EQ(bar->GetBool("BarEnabled"), c.bar) << c.speed;
        EXPECT_EQ(bar->object().activeSelf(), c.bar) << c.speed;
    }

    // Lets the HUD write its "0" first. While frozen the label must keep that although the coins
    // are now 99, and it catches up within 3 frames once time runs again.
    w.RunFrames(3);
    w.time().timeScale = 0.f;
    d.player->totalCoins = 99;
    w.RunFrames(30);
    EXPECT_EQ(d.coinsLabel->text, "0");
    w.time().timeScale = 1.f;
    w.RunFrames(3);
    EXPECT_EQ(d.coinsLabel->text, "99");
}

TEST(InGameController, SubscriptionsLastExactlyWhileActive) {
    DriveScene d;
    TemplateEvents& events = TemplateNotifications(d.w());
    EXPECT_EQ(events.playerDied.count(), 1u);
    // The events are reached through the world and remain when the menu is switched off, so the
    // menu has to take its handlers out itself.
    d.menu->object().SetActive(false);
    EXPECT_EQ(events.playerDied.count(), 0u);
    EXPECT_EQ(events.playerSpawned.count(), 0u);
    d.menu->object().SetActive(true);
    // Exactly one again: switching back on must not add a second handler, or one event would be
    // handled twice.
    EXPECT_EQ(events.playerDied.count(), 1u);
    // No car spawns after the menu is switched back on, so the reference has to survive the time
    // it was off.
    EXPECT_EQ(d.menu->playerHandler.get(), d.player);  // caught when the car spawned
}

TEST(InGameController, ButtonsOfTheScreen) {
    DriveScene d;
    World& w = d.w();
    Object& panel = w.CreateObject("Settings");
    panel.SetActive(false);
    d.menu->conf(Ref<Object>(&panel));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(d.gameplayCanvas->activeSelf());
    d.menu->conf1();
    EXPECT_TRUE(d.gameplayCanvas->activeSelf());

    Object& transmission = w.CreateObject("TransmissionImage");
    d.menu->transmissionimage = Ref<Object>(&transmission);
    auto* toggle = w.CreateObject("Toggle").AddComponent<Toggle>();
    // The image shows the reverse of the toggle: visible while it is off, hidden while it is on.
    toggle->isOn = false;
    d.menu->TransmissionImg(Ref<Toggle>(toggle));
    EXPECT_TRUE(transmission.activeSelf());
    toggle->isOn = true;
    d.menu->TransmissionImg(Ref<Toggle>(toggle));
    EXPECT_FALSE(transmission.activeSelf());

    // Tilt starts on, so the check covers both halves of the change: the wheel is selected and
    // tilt is cleared, leaving one steering mode.
    Vehicles(w).settings.useTiltSteering = true;
    d.menu->steering();
    EXPECT_TRUE(Vehicles(w).settings.useSteeringWheel);
    EXPECT_FALSE(Vehicles(w).settings.useTiltSteering);

    // The address comes from the settings, and Links keeps a list of what was opened, so the test
    // can expect exactly one entry.
    GameSettings(w).Set(setting::kStoreLink, "https://play.example.com/store/apps/details?id=road.questa");
    d.menu->Starr();
    EXPECT_EQ(Links(w).opened(),
              std::vector<std::string>{"https://play.example.com/store/apps/details?id=road.questa"});

    d.ads().SetAvailable(false);
    d.menu->OrrinAdsShow();
    EXPECT_EQ(d.ads().shownCount(), 0);
    d.ads().SetAvailable(true);
    d.menu->OrrinAdsShow();
    EXPECT_EQ(d.ads().shownCount(), 1);
}

TEST(InGameController, InstanceIsTheScenesControllerAndIsLookedUpAgainOnceDestroyed) {
    DriveScene d;
    World& w = d.w();
    EXPECT_EQ(MenuHandlerGameplay::Instance(w), d.menu);
    w.Destroy(&d.menu->object());
    // Destroy only takes effect at the end of the frame. From here on d.menu points to a destroyed
    // object and must not be used.
    w.Step();
    EXPECT_EQ(MenuHandlerGameplay::Instance(w), nullptr);
    auto* second = w.CreateObject("Another").AddComponent<MenuHandlerGameplay>();
    // The null answer just given must not be remembered: a controller added later is found at
    // once, before any frame has run.
    EXPECT_EQ(MenuHandlerGameplay::Instance(w), second);
}
