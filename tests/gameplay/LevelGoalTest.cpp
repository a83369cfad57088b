// The goal panel of a numbered level: up for its seconds at the start, gone as soon as the drive
// ends, whichever comes first, so no end screen ever shows under the goal text.
#include <gtest/gtest.h>

#include "gameplay/levels/LevelGoal.h"
#include "tests/gameplay/DriveFixture.h"

namespace rq {
namespace {

using test::DriveScene;

enum class Ending { None, Water, OutOfFuel, FinishMenu };

struct GoalLevel {
    std::unique_ptr<DriveScene> s;
    Object* panel = nullptr;
    Object* finishMenu = nullptr;

    GoalLevel() {
        s = std::make_unique<DriveScene>(test::DriveOptions{}, [&](DriveScene& d) {
            test::RealTimePace(d);
            World& w = d.w();
            panel = &w.CreateObject("GoalPanel");
            finishMenu = &w.CreateObject("LevelFinishMenu");
            finishMenu->SetActive(false);
            LevelGoal* goal = w.CreateObject("LevelGoal").AddComponent<LevelGoal>();
            goal->goalPanel = Ref<Object>(panel);
            goal->showSeconds = 7.f;
            goal->endPanels = {Ref<Object>(finishMenu)};
        });
    }
    World& w() { return s->w(); }

    void End(Ending e) {
        switch (e) {
            case Ending::None:
                break;
            case Ending::Water:
                s->Enter(s->Pickup("DeadZone"));
                break;
            case Ending::OutOfFuel:
                s->player->totalEnergy = -1.f;
                s->player->EnergyConsumption();
                break;
            case Ending::FinishMenu:
                finishMenu->SetActive(true);
                w().time().timeScale = 0.f;
                break;
        }
    }
};

TEST(LevelGoal, ThePanelGoesWhenItsTimeIsUpOrTheDriveEndsFirst) {
    const struct {
        const char* what;
        Ending ending;
        bool upAfterTwoSeconds;
    } cases[] = {
        {"a drive going on", Ending::None, true},
        {"in the water", Ending::Water, false},
        {"out of fuel", Ending::OutOfFuel, false},
        {"at the finish", Ending::FinishMenu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GoalLevel l;
        l.w().RunFrames(60);
        ASSERT_TRUE(l.panel->activeSelf());
        l.End(c.ending);
        l.w().RunFrames(60);
        EXPECT_EQ(l.panel->activeSelf(), c.upAfterTwoSeconds);
        // Past the end screen's delay, with the game frozen: the goal stays away.
        l.w().RunFrames(360);
        EXPECT_FALSE(l.panel->activeSelf());
    }
}

}  // namespace
}  // namespace rq
