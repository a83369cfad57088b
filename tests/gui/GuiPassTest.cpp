// The OnGUI pass in a world: behaviours' panels run once a frame against the world's input,
// with the pointer turned to top-left interface pixels, and their styles come from scene files.

#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"
#include "platform/gui/GuiSystem.h"

namespace rq {
namespace {

// Counts passes and clicks so that tests can see how often OnGUI ran and what its controls
// reported. The button covers x 15 to 165 and y 125 to 165, the slider x 20 to 160 and y 250 to
// 265; the pointer positions in the tests depend on these rectangles.
class ClearButtonPanel : public Behaviour {
public:
    int clicks = 0;
    int passes = 0;
    float alpha = 1.f;
    GUIStyle clearButton;
    GUISkin skin;

    // Naming the two style fields here lets a scene file fill them by these keys; the counters and
    // alpha are left out.
    static void Reflect(TypeInfo<ClearButtonPanel>& t) {
        t.Field("clearButton", &ClearButtonPanel::clearButton).Field("skin", &ClearButtonPanel::skin);
    }
    void OnGUI() override {
        ++passes;
        Gui& gui = Gui::Of(world());
        if (gui.Button({15, 125, 150, 40}, "", clearButton)) ++clicks;
        alpha = gui.HorizontalSlider({20, 250, 140, 15}, alpha, 0.f, 1.f);
    }
};

class GuiPass : public ::testing::Test {
protected:
    void SetUp() override {
        world.input().SetSource(&input);
        world.input().SetScreenSize({800.f, 600.f});
        // The name registered here is the one a scene file gives as "type", so this has to come
        // before BuildDocument.
        world.types().Register<ClearButtonPanel>("ClearButtonPanel");
        InstallGui(world);
        panel = world.CreateObject("Panel").AddComponent<ClearButtonPanel>();
        // Runs one frame before the test starts, so passes is no longer zero when a test begins.
        world.Step();
    }
    // Engine pointer positions have the origin at the bottom left of the 600-pixel-high screen.
    void Mouse(InputEvent::Kind kind, float x, float yFromBottom) {
        InputEvent e;
        e.kind = kind;
        e.position = {x, yFromBottom};
        input.Push(e);
        // Each event gets a frame of its own, so clicks and alpha can be checked right after the
        // call.
        world.Step();
    }
    void Touch(InputEvent::Kind kind, float x, float yFromBottom) {
        InputEvent e;
        e.kind = kind;
        // The id is arbitrary but has to be the same for down, move and up, which together make
        // one touch.
        e.finger = 3;
        e.position = {x, yFromBottom};
        input.Push(e);
        world.Step();
    }
    World world;
    ScriptedInput input;
    ClearButtonPanel* panel = nullptr;
};

TEST_F(GuiPass, RunsEveryActivePanelOncePerFrame) {
    const int before = panel->passes;
    world.RunFrames(3);
    EXPECT_EQ(panel->passes, before + 3);
    // A disabled panel stays in the world but gets no pass, so the two frames below add nothing.
    panel->SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(panel->passes, before + 3);
}

TEST_F(GuiPass, ThePointerIsMeasuredFromTheTopLeft) {
    using K = InputEvent::Kind;
    // Interface y 140 (inside the button at 125..165) is 460 from the bottom.
    Mouse(K::MouseDown, 50, 460);
    // Pressing alone is no click; it is reported in the frame of the release.
    EXPECT_EQ(panel->clicks, 0);
    Mouse(K::MouseUp, 50, 460);
    EXPECT_EQ(panel->clicks, 1);
    world.RunFrames(2);
    EXPECT_EQ(panel->clicks, 1) << "a click is reported once";
    // 140 from the bottom is interface y 460: below the button.
    Mouse(K::MouseDown, 50, 140);
    Mouse(K::MouseUp, 50, 140);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(GuiPass, TouchesWorkTheControlsLikeTheMouse) {
    using K = InputEvent::Kind;
    Touch(K::TouchDown, 50, 460);
    Touch(K::TouchUp, 50, 460);
    EXPECT_EQ(panel->clicks, 1);
    // Drag the slider (interface y 257) from its middle to its right end.
    panel->alpha = 0.5f;
    // 600 - 343 = 257 is within the slider's rows, and x 90 is the middle of 20 to 160, where the
    // value is already 0.5.
    Touch(K::TouchDown, 90, 343);
    // x 300 is far beyond the slider's end at 160, yet the drag keeps hold of it and the value
    // stops at 1.
    Touch(K::TouchMove, 300, 343);
    EXPECT_FLOAT_EQ(panel->alpha, 1.f);
    Touch(K::TouchUp, 300, 343);
    EXPECT_FLOAT_EQ(panel->alpha, 1.f);
}

TEST_F(GuiPass, StylesAndSkinsComeFromSceneFiles) {
    const Json doc = Json::parse(R"({"name": "Paint", "objects": [{"id": "cam", "name": "Camera", "components": [
        {"type": "ClearButtonPanel", "fields": {
            "clearButton": {"normal": {"background": null, "textColor": [1, 0, 0, 1]},
                            "border": {"left": 4, "right": 4, "top": 3, "bottom": 3},
                            "fontSize": 18, "alignment": 4, "wordWrap": true, "fixedWidth": 150},
            "skin": {"label": {"fontSize": 11, "padding": {"left": 2}}}}}]}]})");
    std::string error;
    std::vector<Object*> roots;
    ASSERT_TRUE(BuildDocument(world, doc, "paint.json", &roots, error)) << error;
    // Stops the test on a wrong count, because the next line indexes roots[0].
    ASSERT_EQ(roots.size(), 1u);
    auto* loaded = roots[0]->GetComponent<ClearButtonPanel>();
    ASSERT_NE(loaded, nullptr);
    const GUIStyle& s = loaded->clearButton;
    EXPECT_EQ(s.normal.textColor, Color::Red());
    // The order is left, right, top, bottom.
    EXPECT_EQ(s.border, (RectOffset{4, 4, 3, 3}));
    EXPECT_EQ(s.fontSize, 18);
    // The scene file stores the anchor as the number 4.
    EXPECT_EQ(s.alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(s.wordWrap);
    EXPECT_FLOAT_EQ(s.fixedWidth, 150.f);
    EXPECT_EQ(loaded->skin.label.fontSize, 11);
    EXPECT_EQ(loaded->skin.label.padding.left, 2);

    // A string where a number belongs has to fail the build, with an error that names the field.
    const Json bad = Json::parse(R"({"name": "Bad", "objects": [{"id": "cam", "components": [
        {"type": "ClearButtonPanel", "fields": {"clearButton": {"fontSize": "big"}}}]}]})");
    EXPECT_FALSE(BuildDocument(world, bad, "bad.json", &roots, error));
    EXPECT_NE(error.find("fontSize"), std::string::npos) << error;
}

}  // namespace
}  // namespace rq
