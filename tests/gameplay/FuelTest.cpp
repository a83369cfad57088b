// The energy model of the player's car, the fuel pick-ups and the refuel operations.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/template/FloatingPoints.h"
#include "platform/template/TemplateEvents.h"
#include "tests/gameplay/DriveFixture.h"

using namespace rq;
using namespace rq::test;

// The limit belongs to the frame step, not to the assignment: a value above 170 can be read until
// the next step trims it.
TEST(Fuel, ADriveStartsAt200AndTheFirstStepLimitsItTo170) {
    DriveScene d;  // one frame has run
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 170.f);
    EXPECT_FLOAT_EQ(d.player->energyConsumption, 2.f);
}

TEST(Fuel, DrainFollowsSpeedUpToTheFullRate) {
    // The rate is speed / 100 per second up to 2, so 100 gives 1, while 200 and 300 both give 2.
    // Arena drives use no energy at any speed.
    struct Case {
        DriveMode mode;
        float speed;
        float perSecond;
    } cases[] = {
        {DriveMode::FreeRoam, 0.f, 0.f},   {DriveMode::FreeRoam, 100.f, 1.f}, {DriveMode::FreeRoam, 200.f, 2.f},
        {DriveMode::FreeRoam, 300.f, 2.f}, {DriveMode::Highway, 100.f, 1.f},  {DriveMode::Arena, 300.f, 0.f},
    };
    for (const Case& c : cases) {
        DriveOptions o;
        o.mode = c.mode;
        DriveScene d(o, RealTimePace);
        // Below the limit of 170, so that only the drain changes the value.
        d.player->totalEnergy = 100.f;
        d.player->speed = c.speed;
        d.w().RunFrames(60);  // one second
        EXPECT_NEAR(d.player->totalEnergy, 100.f - c.perSecond, 1e-3f) << c.speed << " km/h, mode " << int(c.mode);
    }
}

TEST(Fuel, TheRefuelButtonsSwitchAtTwenty) {
    // Below 20 the buttons come on; above 20 they go off and zaprOff is shown. Exactly 20 changes
    // nothing, which is why that value appears twice with opposite starting states.
    struct Case {
        float energy;
        bool aliveBefore;
        bool aliveAfter;
        bool zaprOffAfter;
    } cases[] = {
        {19.9f, false, true, false}, {20.0f, false, false, false}, {20.0f, true, true, false},
        {20.1f, true, false, true},  {0.f, false, true, false},
    };
    for (const Case& c : cases) {
        DriveScene d;
        // The fixture's first frame ran at 170, above the threshold, so this may already be on; it
        // is cleared to see what the call below does by itself.
        d.zaprOff->SetActive(false);
        for (Object* b : d.refuelButtons) {
            b->GetComponent<Image>()->SetEnabled(c.aliveBefore);
            b->GetComponent<Button>()->SetEnabled(c.aliveBefore);
            for (Text* label : b->GetComponentsInChildren<Text>(true)) label->SetEnabled(c.aliveBefore);
        }
        // No speed means no drain, so the thresholds are compared with exactly the energy of the
        // case.
        d.player->speed = 0.f;
        d.player->totalEnergy = c.energy;
        d.player->EnergyConsumption();
        for (Object* b : d.refuelButtons) EXPECT_TRUE(c.aliveAfter ? Alive(b) : Dead(b)) << c.energy;
        EXPECT_EQ(d.zaprOff->activeSelf(), c.zaprOffAfter) << c.energy;
        EXPECT_TRUE(d.gameplay->gameStarted());  // exactly 0 is not yet empty
    }
}

TEST(Fuel, OverSpeedCoinsReachTheDriveOneStepAfterTheyAreCounted) {
    DriveScene d;
    d.player->speed = 120.f;
    d.w().Step();
    int counted = d.player->overSpeedCoins;
    EXPECT_EQ(counted, 1);
    // Within a frame, settling comes before counting, so a coin counted in this frame waits for
    // the next one.
    EXPECT_EQ(d.player->totalCoins, 0);
    d.w().Step();  // the consumption step settles them, the counting starts over
    EXPECT_EQ(d.player->totalCoins, 1);
    EXPECT_TRUE(d.w().FindObjectsOfType<FloatingPoints>().empty());  // settled without the display
}

TEST(Fuel, PickUpsAddEnergyForTheFrameHideThemselvesAndPlayTheEnergySound) {
    // "bak" adds 30 energy for free. "bakFull" adds 150, costs 150 coins and shows an advert; the
    // price is taken even when the coins do not cover it, so 100 becomes -50 and 0 becomes -150.
    struct Case {
        const char* tag;
        float energy;
        int coins;
        float afterPickup;
        int coinsAfter;
        int adverts;
    } cases[] = {
        {"bak", 160.f, 100, 190.f, 100, 0},
        {"bakFull", 10.f, 100, 160.f, -50, 1},
        {"bakFull", 160.f, 0, 310.f, -150, 1},
    };
    for (const Case& c : cases) {
        DriveScene d;
        auto clip = std::make_shared<AudioClip>();
        clip->length = 1.f;
        d.player->energyClip = clip;
        Object& pickup = d.Pickup(c.tag);
        d.player->totalEnergy = c.energy;
        d.player->totalCoins = c.coins;
        d.player->speed = 0.f;
        d.Enter(pickup);
        EXPECT_FLOAT_EQ(d.player->totalEnergy, c.afterPickup) << c.tag;
        EXPECT_EQ(d.player->totalCoins, c.coinsAfter) << c.tag;
        EXPECT_FALSE(pickup.activeSelf());
        EXPECT_EQ(d.ads().shownCount(), c.adverts);
        // The fixture adds no AudioSource to the car, so the source found here came from the
        // game's own code.
        auto* sound = d.car->GetComponent<AudioSource>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->anythingPlaying());
        if (c.coinsAfter < c.coins) {
            auto floats = d.w().FindObjectsOfType<FloatingPoints>();
            ASSERT_EQ(floats.size(), 1u);
            EXPECT_EQ(floats[0]->text, "-150");
        }
        // The pick-up itself may exceed the limit; the next step trims 190 and 310 to 170 and
        // leaves 160 alone.
        d.w().Step();
        EXPECT_FLOAT_EQ(d.player->totalEnergy, std::min(c.afterPickup, 170.f)) << c.tag;
    }
}

TEST(Fuel, PickUpsDoNothingOnceTheDriveIsOverOrForOtherTags) {
    DriveScene d;
    Object& other = d.Pickup("Untagged");
    d.Enter(other);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 170.f);

    d.gameplay->GameOver();
    Object& bak = d.Pickup("bak");
    d.Enter(bak);
    EXPECT_TRUE(bak.activeSelf());
    // No frame has run since the pick-up, so 30 added by mistake would still be visible here as
    // 200.
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 170.f);
}

TEST(Fuel, RefuelOperations) {
    DriveScene d;
    World& w = d.w();
    d.player->totalEnergy = 15.f;
    // Without an advert a refuel gives no energy and shows the neterrorr object instead.
    d.ads().SetAvailable(false);
    d.menu->EnergeFull();
    EXPECT_TRUE(d.neterrorr->activeSelf());
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 15.f);
    EXPECT_EQ(d.ads().shownCount(), 0);

    d.ads().SetAvailable(true);
    d.menu->EnergeFull();
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 170.f);
    EXPECT_EQ(d.ads().shownCount(), 1);
    d.menu->EnergeFull();  // already full: still 170
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 170.f);

    d.player->totalEnergy = 3.f;
    d.player->Uads();
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 170.f);
    // The count rises by only one over the last two refuels, although both leave the energy at
    // 170.
    EXPECT_EQ(d.ads().shownCount(), 2);

    // At 170 energy the buttons may already be off, so they are switched on first to make the
    // check for Dead mean something.
    for (Object* b : d.refuelButtons) {
        b->GetComponent<Image>()->SetEnabled(true);
        b->GetComponent<Button>()->SetEnabled(true);
    }
    d.menu->zapravkakun();
    for (Object* b : d.refuelButtons) EXPECT_TRUE(Dead(b));
    d.zaprOff->SetActive(false);
    d.menu->zapravkakunOff();
    EXPECT_TRUE(d.zaprOff->activeSelf());
    (void)w;
}

TEST(Fuel, RunningDryEndsTheDriveAndTheCoinsOfTheDriveReachPlayerCoins) {
    DriveOptions o;
    o.vehicleController = true;
    DriveScene d(o, RealTimePace);
    World& w = d.w();
    w.Prefs().SetInt(keys::kPlayerCoins, 500);
    // The 3 whole over-speed coins join the 40 to make 43; the 2.5 in the float counter is not
    // paid out.
    d.player->totalCoins = 40;
    d.player->overSpeedCoins = 3;
    d.player->overSpeedCoinsFloat = 2.5f;
    // One frame at the full rate of 2 per second takes about 0.03, which carries 0.01 below zero.
    // That ends the drive and the energy is stored as 0, whereas standing at exactly 0 does not
    // end it.
    d.player->totalEnergy = 0.01f;
    // Injected speed: the car stands, so the measured speed is overwritten; drain by hand instead.
    d.player->speed = 200.f;
    d.player->EnergyConsumption();

    EXPECT_TRUE(d.gameplay->gameOver());
    EXPECT_EQ(d.gameplay->endReason(), DriveEnd::OutOfBattery);
    EXPECT_EQ(d.player->totalCoins, 43);
    EXPECT_EQ(d.player->overSpeedCoins, 0);
    EXPECT_FLOAT_EQ(d.player->totalEnergy, 0.f);
    auto* car = d.car->GetComponent<VehicleController>();
    EXPECT_FALSE(car->canControl);
    for (Object* b : d.refuelButtons) EXPECT_TRUE(Alive(b));

    // 2 s later: the controller's end screen, then the template's panel, the game frozen.
    w.RunFrames(110);
    EXPECT_FALSE(d.gameoverCanvas->activeSelf());
    // 110 frames are 1.83 s and 12 more make 2.03 s, so the two checks bracket the delay of 2 s.
    w.RunFrames(12);
    EXPECT_TRUE(d.gameoverCanvas->activeSelf());
    EXPECT_FALSE(d.gameplayCanvas->activeSelf());
    EXPECT_TRUE(d.endPanel->activeSelf());
    EXPECT_EQ(d.endReason->text, "Out Of Battery");
    EXPECT_EQ(w.time().timeScale, 0.f);
    EXPECT_TRUE(AudioListener::pause(w));
    EXPECT_EQ(d.ads().shownCount(), 1);

    // Frozen and over: nothing is counted any more.
    w.RunFrames(30);
    EXPECT_EQ(d.player->totalCoins, 43);

    // Destruction takes effect at the end of a frame, hence the step. By then the drive's 43 coins
    // have been added to the 500 stored.
    w.Destroy(d.car);
    w.Step();
    EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), 543);
}
