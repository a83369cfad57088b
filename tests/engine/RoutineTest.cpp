/*
 * Coroutines, timed calls, messages by name and notifications are driven frame by frame, with
 * counters showing how often each one ran. Ticker supplies the routines and registers the
 * operations that Invoke and SendMessage find by name. The waits follow either game time or real
 * time, and setting timeScale to 0 tells them apart. Several tests also check that work ends with
 * its owner.
 */
#include <gtest/gtest.h>

#include "platform/engine/Notification.h"
#include "platform/engine/World.h"

using namespace rq;

namespace {

class Ticker : public Behaviour {
public:
    int scaledTicks = 0;
    int realTicks = 0;
    int invoked = 0;
    bool reachedEnd = false;

    // Never returns by itself, so it runs until its owner or a caller stops it.
    Routine Scaled() {
        for (;;) {
            co_await Wait::Seconds(0.1);
            ++scaledTicks;
        }
    }
    Routine Real() {
        for (;;) {
            co_await Wait::RealSeconds(0.1);
            ++realTicks;
        }
    }
    Routine Once() {
        co_await Wait::NextFrame();
        reachedEnd = true;
    }
    void Tick() { ++invoked; }
    void SelfDestruct() { world().Destroy(&object()); }

    // Only operations listed here can be reached by name.
    static void Reflect(TypeInfo<Ticker>& t) {
        t.Base<Behaviour>().Operation("Tick", &Ticker::Tick).Operation("SelfDestruct", &Ticker::SelfDestruct);
    }
};

struct Fixture : ::testing::Test {
    World w;
    Ticker* t = nullptr;
    void SetUp() override {
        w.types().Register<Ticker>("Ticker");
        t = w.CreateObject("ticker").AddComponent<Ticker>();
    }
};

}  // namespace

using Routines = Fixture;

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
    t->StartRoutine(t->Scaled());
    t->StartRoutine(t->Real());
    w.RunFrames(60);
    // 60 frames are 1 s, or ten waits of 0.1 s. A wait can end only on a frame, so the count may
    // be off by one.
    EXPECT_NEAR(t->scaledTicks, 10, 1);
    EXPECT_NEAR(t->realTicks, 10, 1);
    w.time().timeScale = 0.f;
    int scaledBefore = t->scaledTicks;
    int realBefore = t->realTicks;
    w.RunFrames(60);
    EXPECT_EQ(t->scaledTicks, scaledBefore);
    EXPECT_NEAR(t->realTicks - realBefore, 10, 1);
}

TEST_F(Routines, StoppedByDeactivationButNotByDisabling) {
    t->StartRoutine(t->Scaled());
    t->SetEnabled(false);
    w.RunFrames(30);
    EXPECT_GT(t->scaledTicks, 0) << "disabling the behaviour alone keeps its routines";
    // No frame runs between hiding and showing the object, so the routine is stopped by the
    // deactivation itself, not by a later update.
    t->object().SetActive(false);
    int before = t->scaledTicks;
    t->object().SetActive(true);
    w.RunFrames(30);
    EXPECT_EQ(t->scaledTicks, before) << "deactivation stops routines for good";
}

TEST_F(Routines, StopAllAndFinishingRoutines) {
    t->StartRoutine(t->Once());
    // Starting the routine does not get it past its first wait; the next frame does.
    EXPECT_FALSE(t->reachedEnd);
    w.Step();
    EXPECT_TRUE(t->reachedEnd);
    t->StartRoutine(t->Scaled());
    t->StopAllRoutines();
    w.RunFrames(30);
    EXPECT_EQ(t->scaledTicks, 0);
}

TEST_F(Routines, TimedCallsRunOnScaledTimeAndStopWithTheirOwner) {
    // Both timers raise the same counter: the single call is due at 0.5 s, the repeating one first
    // at 1.0 s.
    t->Invoke("Tick", 0.5f);
    t->InvokeRepeating("Tick", 1.0f, 0.25f);
    w.RunFrames(29);  // 0.483 s
    EXPECT_EQ(t->invoked, 0);
    // 31 frames are 0.517 s, just past the single call.
    w.RunFrames(2);
    EXPECT_EQ(t->invoked, 1);
    w.time().timeScale = 0.f;
    w.RunFrames(120);
    EXPECT_EQ(t->invoked, 1) << "timed calls wait while the game is frozen";
    w.time().timeScale = 1.f;
    w.RunFrames(60);  // to 1.5 s of game time: 1.0, 1.25, 1.5
    // The single call plus repeats at 1.0, 1.25 and 1.5 make four at most. Asking for three leaves
    // room for the last to fall on a later frame.
    EXPECT_GE(t->invoked, 3);
    // The single call is long done, so this reports the repeating one.
    EXPECT_TRUE(t->IsInvoking("Tick"));
    t->CancelInvoke("Tick");
    int before = t->invoked;
    w.RunFrames(60);
    EXPECT_EQ(t->invoked, before);

    t->InvokeRepeating("Tick", 0.f, 0.1f);
    w.Destroy(&t->object());
    w.RunFrames(30);  // must not call into the destroyed behaviour
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST_F(Routines, MessagesByName) {
    Object& o = t->object();
    EXPECT_TRUE(w.SendMessage(o, "Tick"));
    EXPECT_EQ(t->invoked, 1);
    // The last argument turns the warning off. This call must come before the one that warns,
    // because the log keeps its lines.
    EXPECT_FALSE(w.SendMessage(o, "Missing", {}, false));
    EXPECT_FALSE(w.log().Contains("Missing"));
    EXPECT_FALSE(w.SendMessage(o, "Missing"));
    EXPECT_TRUE(w.log().Contains("SendMessage 'Missing' has no receiver on object 'ticker'"));
    // A timed call to an unknown operation says which.
    t->Invoke("Nope", 0.f);
    w.Step();
    EXPECT_TRUE(w.log().Contains("has no operation 'Nope'"));
}

TEST(Notifications, AddRemoveAndRemovingWhileRaising) {
    Notification<int> n;
    int sum = 0;
    // Declared ahead of the first subscriber, whose lambda captures it by reference and reads the
    // token only when raised, after the second Add has filled it in.
    Notification<int>::Token second = 0;
    auto first = n.Add([&](int v) {
        sum += v;
        n.Remove(second);  // the later subscriber is skipped from now on
    });
    second = n.Add([&](int v) { sum += 100 * v; });
    // The first subscriber adds 1 and removes the second during the raise, so the sum is 1 and not
    // 101.
    n.Raise(1);
    EXPECT_EQ(sum, 1);
    n.Remove(first);
    // Nobody is subscribed any more; raising is then harmless and the sum stays at 1.
    n.Raise(1);
    EXPECT_EQ(sum, 1);
    EXPECT_EQ(n.count(), 0u);
}
