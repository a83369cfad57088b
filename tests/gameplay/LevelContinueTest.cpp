// Going on after a failed level drive for a free life: what each failure offers with and without
// lives, where the car comes back, and how the last safe point follows the car.
#include <gtest/gtest.h>

#include "core/FreeLives.h"
#include "gameplay/levels/LevelContinue.h"
#include "gameplay/timers/myTimer.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "tests/gameplay/DriveFixture.h"

namespace rq {
namespace {

using test::DriveScene;

constexpr int kFrames2s5 = 150;  // past the template's 2 s to player-died at its normal pace

// Builds a drive scene with everything a continue touches. The setup works through d because s
// stays null until make_unique returns. The raw pointers refer to objects in the world that s
// owns, so they are good only as long as the Level lives.
struct Level {
    std::unique_ptr<DriveScene> s;
    LevelContinue* offer = nullptr;
    myTimer* countdown = nullptr;
    Object* timeUp = nullptr;
    Object* button = nullptr;

    explicit Level(int lives) {
        s = std::make_unique<DriveScene>(test::DriveOptions{}, [&](DriveScene& d) {
            World& w = d.w();
            if (lives > 0) lives::Grant(w.Prefs(), lives);
            timeUp = &w.CreateObject("TimeUp");
            timeUp->SetActive(false);
            button = &w.CreateObject("Continue", &d.gameoverCanvas->transform());
            Object& clock = w.CreateObject("Countdown", &d.gameplayCanvas->transform());
            clock.AddComponent<Text>();
            countdown = clock.AddComponent<myTimer>();
            // Far more than a test's frames use up, so the countdown runs out only where Fail
            // shortens it.
            countdown->myCoolTimer = 100.f;
            countdown->GameEnd = Ref<Object>(timeUp);
            countdown->GameCan = Ref<Object>(d.gameplayCanvas);
            // The clock is its own TimerText, and running out hides TimerText along with GameCan.
            // The countdown therefore switches off the object it sits on, and a continue has to
            // wake both before the clock can run again.
            countdown->TimerText = Ref<Object>(&clock);
            offer = w.CreateObject("LevelContinue").AddComponent<LevelContinue>();
            // x, y and z are the place and w the heading in degrees: the third point puts the car
            // at (20, 1, 40) turned to 90. The order matters, since progress is kept as an index
            // into this list.
            offer->safePoints = {Vector4(0.f, 1.f, 0.f, 0.f), Vector4(0.f, 1.f, 20.f, 0.f),
                                 Vector4(20.f, 1.f, 40.f, 90.f)};
            offer->failurePanels = {Ref<Object>(d.gameoverCanvas), Ref<Object>(d.endPanel), Ref<Object>(timeUp)};
            offer->continueButtons = {Ref<Object>(button)};
            offer->gameplayCanvas = Ref<Object>(d.gameplayCanvas);
            offer->countdown = Ref<myTimer>(countdown);
            d.car->transform().SetPosition(Vector3(0.f, 1.f, 0.f));
        });
    }
    World& w() { return s->w(); }
    // Jumps the car there and runs one frame, in which the offer sees the new position. Points
    // lying between two jumps are not passed.
    void DriveTo(Vector3 p) {
        s->car->transform().SetPosition(p);
        w().Step();
    }
};

enum class Failure { Water, OutOfFuel, TimeUp };

// Brings the failure about and then waits until its end screen is up, so callers can go straight
// to the panel or to Continue.
void Fail(Level& l, Failure f) {
    switch (f) {
        case Failure::Water:
            l.s->Enter(l.s->Pickup("DeadZone"));
            break;
        case Failure::OutOfFuel:
            // Puts the tank below empty and runs the consumption by hand, which saves driving
            // until the fuel is gone.
            l.s->player->totalEnergy = -1.f;
            l.s->player->EnergyConsumption();
            break;
        case Failure::TimeUp:
            l.countdown->myCoolTimer = 0.01f;
            break;
    }
    l.w().RunFrames(kFrames2s5);
}

TEST(LevelContinue, EachFailureGoesOnForALifeAndOffersNothingWithoutOne) {
    const struct {
        const char* what;
        Failure failure;
        // A member pointer, because each round builds a new Level and the object doesn't exist yet
        // when the table is written. Null stands for the scene's game-over canvas, which Level has
        // no field for.
        Object* Level::*panel;
    } failures[] = {
        {"in the water", Failure::Water, nullptr},
        {"out of fuel", Failure::OutOfFuel, nullptr},
        {"time up", Failure::TimeUp, &Level::timeUp},
    };
    for (const auto& f : failures) {
        // Two lives rather than one: after the first continue one is left, so a second press that
        // wrongly spent a life would show as 0.
        for (int lives : {0, 2}) {
            SCOPED_TRACE(std::string(f.what) + " with " + std::to_string(lives) + " lives");
            Level l(lives);
            // Passes the second point at about 2 units and the third at about 1.4, then ends some
            // 22 units beyond the third. The car must return to the third point, not to where it
            // failed.
            l.DriveTo(Vector3(0.5f, 1.f, 18.f));
            l.DriveTo(Vector3(19.f, 1.f, 41.f));
            l.DriveTo(Vector3(30.f, 1.f, 60.f));  // off the course: the water, say
            Fail(l, f.failure);
            Object* panel = f.panel ? l.*f.panel : l.s->gameoverCanvas;
            ASSERT_TRUE(panel->activeSelf());
            ASSERT_TRUE(l.offer->Failed());
            EXPECT_EQ(l.w().time().timeScale, 0.f);
            EXPECT_EQ(l.button->activeSelf(), lives > 0);

            // Pressed even without lives, where the button is hidden: the call itself must refuse
            // and leave the panel, the frozen time and the count as they were.
            l.offer->Continue();
            if (lives == 0) {
                EXPECT_TRUE(l.offer->Failed());
                EXPECT_TRUE(panel->activeSelf());
                EXPECT_EQ(l.w().time().timeScale, 0.f);
                EXPECT_EQ(l.offer->continues, 0);
                continue;
            }
            EXPECT_EQ(lives::Count(l.w().Prefs()), 1);
            l.offer->Continue();  // a second press of the same panel spends nothing more
            EXPECT_EQ(lives::Count(l.w().Prefs()), 1);
            EXPECT_EQ(l.offer->continues, 1);
            EXPECT_FALSE(l.offer->Failed());
            EXPECT_TRUE(l.s->gameplay->gameStarted());
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_FALSE(l.s->endPanel->activeSelf());
            EXPECT_TRUE(l.s->gameplayCanvas->activeSelf());
            EXPECT_TRUE(l.countdown->object().activeInHierarchy());
            EXPECT_GT(l.w().time().timeScale, 0.f);
            EXPECT_FALSE(AudioListener::pause(l.w()));
            // Back at the last safe point passed, upright and facing along the road there.
            const Transform& car = l.s->car->transform();
            EXPECT_NEAR(glm::distance(car.position(), Vector3(20.f, 1.f, 40.f)), 0.f, 1e-4f);
            EXPECT_NEAR(car.eulerAngles().y, 90.f, 1e-3f);
            EXPECT_NEAR(car.eulerAngles().x, 0.f, 1e-3f);
            EXPECT_NEAR(car.eulerAngles().z, 0.f, 1e-3f);
            EXPECT_GE(l.s->player->totalEnergy, l.offer->minimumEnergy);
            // A countdown that ran out starts again; one still running goes on from where it stood.
            if (f.failure == Failure::TimeUp)
                EXPECT_FLOAT_EQ(l.countdown->myCoolTimer, l.offer->extraSeconds);
            else
                EXPECT_LT(l.countdown->myCoolTimer, 100.f);
            // The drive goes on: no end screen comes back on its own, and the clock runs.
            const float before = l.countdown->myCoolTimer;
            // As long as a failure takes to bring up its end screen, so one still pending from
            // before the continue would appear here.
            l.w().RunFrames(kFrames2s5);
            EXPECT_FALSE(l.s->gameoverCanvas->activeSelf());
            EXPECT_FALSE(l.timeUp->activeSelf());
            EXPECT_LT(l.countdown->myCoolTimer, before);
        }
    }
}

// Covers both sides of the usual moment: a continue while the end screen is still on its way must
// cancel it, and a won drive must neither reopen nor cost a life.
TEST(LevelContinue, AContinueBeforeTheEndScreenStopsItAndAWonDriveIsNoFailure) {
    Level early(1);
    early.s->gameplay->GameOver();
    early.w().RunFrames(10);
    early.offer->Continue();
    early.w().RunFrames(kFrames2s5);
    EXPECT_FALSE(early.s->gameoverCanvas->activeSelf());
    EXPECT_TRUE(early.s->gameplay->gameStarted());

    Level won(1);
    won.s->gameplay->YouWin();
    won.w().RunFrames(kFrames2s5);
    won.offer->Continue();
    // Asks the gameplay directly as well, so the win has to hold there and not just in the offer.
    won.s->gameplay->ResumeDrive();
    EXPECT_FALSE(won.offer->Failed());
    EXPECT_TRUE(won.s->gameplay->gameOver());
    EXPECT_EQ(lives::Count(won.w().Prefs()), 1);
}

// The tank after a continue is the larger of what was left and the level's own starting energy,
// with the minimum of 60 standing in when that is negative: 4 left of a 12.5 tank gives 12.5,
// while 30 left stays 30.
TEST(LevelContinue, ALevelOnAShortTankGetsItsOwnTankBackNotTheMinimum) {
    const struct {
        float startingEnergy;  // negative: the level has no tank of its own
        Failure failure;
        float left;  // in the tank when the drive failed
        float after;
    } cases[] = {
        {-1.f, Failure::OutOfFuel, 0.f, 60.f},
        {12.5f, Failure::OutOfFuel, 0.f, 12.5f},
        {12.5f, Failure::Water, 4.f, 12.5f},
        {12.5f, Failure::Water, 30.f, 30.f},  // a fuller tank is kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startingEnergy) + " with " + std::to_string(c.left) + " left");
        Level l(1);
        l.s->gameplay->startingEnergy = c.startingEnergy;
        // Fail empties the tank itself for OutOfFuel, so there the left value only labels the
        // trace.
        if (c.failure == Failure::Water) l.s->player->totalEnergy = c.left;
        Fail(l, c.failure);
        l.offer->Continue();
        // Checked first because the last case would read 30 even if no continue had happened.
        ASSERT_EQ(l.offer->continues, 1);
        EXPECT_FLOAT_EQ(l.s->player->totalEnergy, c.after);
    }
}

// With no points to return to, the car takes the place and heading of the scene's spawn object,
// and the life is spent all the same.
TEST(LevelContinue, WithoutSafePointsTheCarGoesBackToTheStart) {
    Level l(1);
    l.offer->safePoints.clear();
    l.DriveTo(Vector3(0.f, 1.f, 80.f));
    Fail(l, Failure::Water);
    l.offer->Continue();
    EXPECT_EQ(lives::Count(l.w().Prefs()), 0);
    EXPECT_NEAR(glm::distance(l.s->car->transform().position(), l.s->spawn->transform().position()), 0.f, 1e-4f);
    EXPECT_NEAR(l.s->car->transform().eulerAngles().y, 45.f, 1e-3f);
}

// One Level carries the whole path, since each expected index depends on the steps before it. The
// distances bracket the reach: about 5.1 units from a point counts as passed, about 14.1 does not.
TEST(LevelContinue, TheLastSafePointIsTheFurthestTheCarCameNear) {
    const struct {
        Vector3 at;
        int last;
    } path[] = {
        {{0.f, 1.f, 2.f}, 0},   {{1.f, 1.f, 15.f}, 1},  // within reach of the second point
        {{30.f, 1.f, 30.f}, 1},                         // near none: nothing passed
        {{19.f, 1.f, 45.f}, 2}, {{0.f, 1.f, 1.f}, 2},   // driving back keeps the progress
    };
    // No lives needed: progress is followed whether or not a continue could be paid for.
    Level l(0);
    for (const auto& step : path) {
        l.DriveTo(step.at);
        EXPECT_EQ(l.offer->lastSafePoint, step.last) << step.at.x << ", " << step.at.z;
    }
}

}  // namespace
}  // namespace rq
