// The simple fuel gauge and the trigger volumes of a gas station.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/SaveProgress.h"
#include "gameplay/GasStation.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Selectables.h"
#include "platform/physics/components/Colliders.h"

using namespace rq;

namespace {

// A world with one fuel gauge and two colliders, of which only one carries the Player tag.
// HealsPlayer holds the fuel value and Helswals lowers it. Both sit on the same object, so a pump
// given that single object can change the value and switch the draining off.
struct Station {
    World world;
    Object* gauge = nullptr;
    HealsPlayer* heals = nullptr;
    Helswals* drain = nullptr;
    Slider* slider = nullptr;
    Object* empty = nullptr;
    Collider* player = nullptr;
    Collider* stranger = nullptr;

    Station() {
        world.SuspendActivation();
        gauge = &world.CreateObject("Gauge");
        heals = gauge->AddComponent<HealsPlayer>();
        drain = gauge->AddComponent<Helswals>();
        // Taken off once per frame, whatever the frame's length: 100 becomes 99.5 after one step.
        drain->pluDown = 0.5f;
        slider = world.CreateObject("FuelBar").AddComponent<Slider>();
        // Makes room for a full gauge of 100, so the bar carries the fuel value itself and not a
        // fraction.
        slider->maxValue = 100.f;
        heals->slider = Ref<Slider>(slider);
        empty = &world.CreateObject("Empty");
        empty->SetActive(false);
        heals->toplivotrue = Ref<Object>(empty);
        Object& car = world.CreateObject("Car");
        car.SetTag("Player");
        player = car.AddComponent<BoxCollider>();
        // Has no Player tag, so the station's volumes should ignore it.
        stranger = world.CreateObject("Stranger").AddComponent<BoxCollider>();
        world.ResumeActivation();
    }

    // Creates a target that starts inactive, so a later active state shows that a trigger switched
    // it on. The world keeps ownership.
    Object* Hidden(const char* name) {
        Object& o = world.CreateObject(name);
        o.SetActive(false);
        return &o;
    }
};

}  // namespace

// The gauge sees 3.6, 3.1, 2.6, 2.1 and 1.6 in turn. None of these is exactly 2, so rounding
// cannot decide when the warning appears.
TEST(GasStation, TheGaugeDrainsPerFrameAndWarnsAtTwo) {
    Station s;
    s.heals->health = 3.6f;
    s.world.Step();
    // The gauge shows the value before the drain of its frame.
    EXPECT_NEAR(s.heals->health, 3.1f, 1e-4f);
    EXPECT_NEAR(s.slider->value, 3.6f, 1e-4f);
    s.world.RunFrames(3);  // the gauge has seen 3.1, 2.6, 2.1
    EXPECT_FALSE(s.empty->activeSelf());
    s.world.Step();  // 1.6
    EXPECT_TRUE(s.empty->activeSelf());
    s.world.RunFrames(10);  // the gauge never ends anything by itself
    // Fifteen drains of 0.5 take 3.6 down to about -3.9: the value is not held at zero.
    EXPECT_LT(s.heals->health, 0.f);
}

// The volumes are visited in one world and build on each other: the pump stops the drain that the
// exit starts again, and the exit hides an object that the entry has shown.
TEST(GasStation, PumpsEntryExitAndResetReactOnlyToThePlayer) {
    Station s;
    World& w = s.world;
    s.heals->health = 40.f;

    auto* pump = w.CreateObject("Pump").AddComponent<zapravka>();
    pump->zaprav = Ref<Object>(s.gauge);
    pump->zapravout = Ref<Object>(s.Hidden("zapravout"));
    // The stranger goes first, so that unchanged fuel proves the tag is checked before anything is
    // given.
    pump->OnTriggerEnter(*s.stranger);
    EXPECT_FLOAT_EQ(s.heals->health, 40.f);
    pump->OnTriggerEnter(*s.player);
    EXPECT_FLOAT_EQ(s.heals->health, 50.f);
    EXPECT_FALSE(s.drain->enabled());
    EXPECT_TRUE(pump->zapravout->activeSelf());
    w.RunFrames(5);
    EXPECT_FLOAT_EQ(s.heals->health, 50.f);  // no draining at the pump

    auto* entry = w.CreateObject("Entry").AddComponent<zapravkaon>();
    entry->zapravoutt = Ref<Object>(s.Hidden("zapravoutt"));
    entry->zapravon = Ref<Object>(s.Hidden("zapravon"));
    entry->OnTriggerEnter(*s.player);
    EXPECT_TRUE(entry->zapravoutt->activeSelf());
    EXPECT_TRUE(entry->zapravon->activeSelf());

    auto* exit = w.CreateObject("Exit").AddComponent<zapravkaout>();
    exit->zaprav = Ref<Object>(s.gauge);
    exit->zapravout = Ref<Object>(s.Hidden("zapravout2"));
    // Shares the entry's object, which is active by now, so the exit has something to hide.
    exit->zapravoutt = entry->zapravoutt;
    // Starts visible while reww starts hidden, because the exit swaps the two.
    exit->rew = Ref<Object>(&w.CreateObject("rew"));
    exit->reww = Ref<Object>(s.Hidden("reww"));
    exit->OnTriggerEnter(*s.stranger);
    EXPECT_TRUE(exit->rew->activeSelf());
    exit->OnTriggerEnter(*s.player);
    // The exit fills the gauge from 50 to 100, where the pump had only raised it from 40 to 50.
    EXPECT_FLOAT_EQ(s.heals->health, 100.f);
    EXPECT_TRUE(exit->zapravout->activeSelf());
    EXPECT_FALSE(exit->rew->activeSelf());
    EXPECT_TRUE(exit->reww->activeSelf());
    EXPECT_FALSE(exit->zapravoutt->activeSelf());
    EXPECT_TRUE(s.drain->enabled());
    w.Step();
    // One frame at 0.5 shows that the drain is really running again and not merely marked as
    // enabled.
    EXPECT_FLOAT_EQ(s.heals->health, 99.5f);

    auto* reset = w.CreateObject("Reset").AddComponent<zapravReset>();
    reset->zapr1 = Ref<Object>(s.Hidden("zapr1"));
    reset->zapr2 = Ref<Object>(s.Hidden("zapr2"));
    reset->OnTriggerEnter(*s.player);
    EXPECT_TRUE(reset->zapr1->activeSelf());
    EXPECT_TRUE(reset->zapr2->activeSelf());
}

TEST(GasStation, StoreHighScoreKeepsTheSliderValueAndSavesAtOnce) {
    Station s;
    s.heals->health = 64.f;
    // Copies 64 to the slider before this frame's drain lowers the health to 63.5.
    s.world.Step();
    s.heals->health = 10.f;  // the slider still shows the value of its last frame
    s.heals->StoreHighScore();
    // The default of -1 would show that the key was never written. Getting 64 and not 10 shows
    // that the slider is what gets saved.
    EXPECT_FLOAT_EQ(s.world.Prefs().GetFloat(keys::kHealth, -1.f), 64.f);
    EXPECT_EQ(ProgressSaveCount(s.world), 1);
    EXPECT_TRUE(s.world.log().Contains("64"));
}
