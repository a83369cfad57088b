// The rate-us question of the main menu over several starts on one data folder.
#include <gtest/gtest.h>

#include "platform/device/PrefStore.h"
#include "platform/template/GameServices.h"
#include "services/RatePrompt.h"
#include "tests/services/StartupRun.h"

namespace rq {
namespace {

using test::StartupRun;

struct Menu {
    Object* panel;
    RatePrompt* prompt;
};

Menu MenuOf(StartupRun& run) {
    Object* menu = run.w().Find("Menu");
    RatePrompt* prompt = menu ? menu->GetComponent<RatePrompt>() : nullptr;
    return {prompt ? prompt->panel.get() : nullptr, prompt};
}

TEST(RatePrompt, AsksFromTheNamedStartOnceARunUntilThePlayerSaysYes) {
    enum class Answer { None, Later, Rate };
    struct Start {
        bool asked;
        Answer answer;
        const char* rated;  // afterwards
    } starts[] = {
        {false, Answer::None, "false"},  // the first start is too early
        {true, Answer::Later, "false"},
        {true, Answer::Rate, "true"},
        {false, Answer::None, "true"},  // rated: never again
    };
    const auto data = test::FreshDataFolder("rate");
    for (size_t i = 0; i < std::size(starts); ++i) {
        const Start& s = starts[i];
        StartupRun run(data, {"rate.askFromStart=2", "links.storeDetails=https://store.example/details"});
        ASSERT_TRUE(run.world) << run.error;
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; })) << "start " << i + 1;
        run.w().RunFrames(2);
        Menu menu = MenuOf(run);
        ASSERT_TRUE(menu.panel && menu.prompt);
        EXPECT_EQ(menu.panel->activeSelf(), s.asked) << "start " << i + 1;
        if (s.answer == Answer::Later) menu.prompt->Later();
        if (s.answer == Answer::Rate) {
            menu.prompt->Rate();
            EXPECT_EQ(Links(run.w()).opened().back(), "https://store.example/details?id=com.qorvagames.roadquesta");
        }
        EXPECT_FALSE(menu.panel->activeSelf());
        EXPECT_EQ(run.w().Prefs().GetString("rated"), s.rated) << "start " << i + 1;
        // Back to the menu in the same run: asked at most once a run.
        std::string error;
        ASSERT_TRUE(run.w().scenes().LoadNow("MainMenu", error)) << error;
        run.w().RunFrames(2);
        EXPECT_FALSE(MenuOf(run).panel->activeSelf()) << "start " << i + 1;
        run.w().Prefs().Save();
    }
}

TEST(RatePrompt, NeverAsksWhenSwitchedOffOrWithoutTheServices) {
    const auto data = test::FreshDataFolder("rate_off");
    {
        StartupRun run(data, {"rate.askFromStart=0"});
        ASSERT_TRUE(run.world) << run.error;
        run.w().Prefs().SetInt("gameOpenCount", 50);
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
        run.w().RunFrames(2);
        EXPECT_FALSE(MenuOf(run).panel->activeSelf());
    }
    // The menu on its own: nobody to hear the answer, so no question.
    StartupRun run(data, {"rate.askFromStart=1"});
    ASSERT_TRUE(run.world) << run.error;
    std::string error;
    ASSERT_TRUE(run.w().scenes().LoadNow("MainMenu", error)) << error;
    run.w().RunFrames(2);
    Menu menu = MenuOf(run);
    ASSERT_TRUE(menu.panel && menu.prompt);
    EXPECT_FALSE(menu.panel->activeSelf());
    menu.prompt->Rate();  // pressed anyway (a script): nothing breaks, nothing is stored
    EXPECT_NE(run.w().Prefs().GetString("rated"), "true");
}

}  // namespace
}  // namespace rq
