/*
 * Hands a player's car and an AI car to the finish trigger in turn and compares what each leaves
 * behind: the level's preference is set by both, while the pause menu, stopped clock and muted
 * sound follow only from the player's.
 */
#include "gameplay/world/CrashMenu.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

using LevelFinish = PropWorld;

TEST_F(LevelFinish, EveryCarUnlocksOnlyThePlayerPauses) {
    struct Case {
        const char* tag;
        bool pauses;
    };
    for (const Case& c : {Case{"Player", true}, Case{"AICar", false}}) {
        World& world = w;
        world.Prefs().DeleteAll();
        // Neither expected result is 0.5, so a final 0 or 1 shows that the trigger wrote the scale
        // in both cases.
        world.time().timeScale = 0.5f;
        AudioListener::SetVolume(world, 1.f);
        Object& canvas = world.CreateObject("PauseMenu");
        canvas.SetActive(!c.pauses);  // shown before, so the AI car's hiding shows
        Object& finish = Solid("finish");
        auto* menu = finish.AddComponent<CrashMenu>();
        menu->levelTag = "Level5";
        menu->pauseMenuCanvas = &canvas;
        Object& car = Solid("car", c.tag);
        world.Step();

        menu->OnTriggerEnter(ColliderOf(car));
        EXPECT_EQ(world.Prefs().GetInt("Level5"), 1) << c.tag;
        EXPECT_EQ(menu->isPaused, c.pauses) << c.tag;
        EXPECT_EQ(canvas.activeSelf(), c.pauses) << c.tag;
        EXPECT_EQ(world.time().timeScale, c.pauses ? 0.f : 1.f) << c.tag;
        EXPECT_EQ(AudioListener::volume(world), c.pauses ? 0.f : 1.f) << c.tag;

        world.Step();
        EXPECT_FALSE(menu->isPaused) << "the flag lasts until the next frame";
        // Both cases share one world, so the objects are removed, and a frame run, before the next
        // case builds its own.
        world.Destroy(&finish);
        world.Destroy(&car);
        world.Destroy(&canvas);
        world.Step();
    }
}

}  // namespace
}  // namespace rq::test
