// What the controls put in the draw list: placement in top-left pixels, scale modes and their
// uv cropping, tints, styles per state and cutting to scroll views.

#include <gtest/gtest.h>

#include "tests/gui/GuiTestSupport.h"

namespace rq {
namespace {

using namespace rq::test;
using Kind = GuiDrawCommand::Kind;

// Compares with a small tolerance, because placements and uv values come out of float divisions.
// The text names the failing case.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

TEST(GuiDrawList, DrawTextureInEachScaleMode) {
    auto wide = Texture::Create(200, 100);  // aspect 2
    const struct {
        const char* name;
        ScaleMode mode;
        Rect rect;
        // 0 stands for the texture's own aspect, here 2.
        float imageAspect;
        // Fitting shrinks the rectangle and keeps the full uv: in a 100 square the picture is 50
        // high, centred at y = 20 + 25. Cropping keeps the rectangle and cuts the uv: a square
        // shows 1 / 2 of the width, starting at 0.25, and a strip of aspect 4 shows 2 / 4 of the
        // height.
        Rect wantRect, wantUv;
    } cases[] = {
        {"stretch", ScaleMode::StretchToFill, {10, 20, 100, 100}, 0.f, {10, 20, 100, 100}, {0, 0, 1, 1}},
        {"fit into a square", ScaleMode::ScaleToFit, {10, 20, 100, 100}, 0.f, {10, 45, 100, 50}, {0, 0, 1, 1}},
        {"fit into a wide strip", ScaleMode::ScaleToFit, {0, 0, 400, 100}, 0.f, {100, 0, 200, 100}, {0, 0, 1, 1}},
        {"crop into a square",
         ScaleMode::ScaleAndCrop,
         {10, 20, 100, 100},
         0.f,
         {10, 20, 100, 100},
         {0.25f, 0, 0.5f, 1}},
        {"crop into a wide strip",
         ScaleMode::ScaleAndCrop,
         {0, 0, 400, 100},
         0.f,
         {0, 0, 400, 100},
         {0, 0.25f, 1, 0.5f}},
        // The palette pictures are drawn with aspect 1 whatever their size.
        {"crop with a given aspect",
         ScaleMode::ScaleAndCrop,
         {20, 20, 100, 100},
         1.f,
         {20, 20, 100, 100},
         {0, 0, 1, 1}},
        {"crop a square into a tall one",
         ScaleMode::ScaleAndCrop,
         {0, 0, 50, 100},
         1.f,
         {0, 0, 50, 100},
         {0.25f, 0, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        Gui gui;
        Frame(gui, Move(0, 0), [&] { gui.DrawTexture(c.rect, wide, c.mode, true, c.imageAspect); });
        // A texture is one quad in each mode, since cropping is done through uv and not by extra
        // pieces.
        ASSERT_EQ(gui.drawList().commands.size(), 1u) << c.name;
        const GuiDrawCommand& cmd = gui.drawList().commands[0];
        EXPECT_EQ(cmd.kind, Kind::Quad) << c.name;
        EXPECT_EQ(cmd.texture, wide) << c.name;
        ExpectRect(cmd.rect, c.wantRect, c.name);
        ExpectRect(cmd.uv, c.wantUv, c.name);
    }
}

TEST(GuiDrawList, TheCurrentColourAndTheBlendSwitchGoWithTheTexture) {
    Gui gui;
    auto square = Texture::Create(4, 4);
    Frame(gui, Move(0, 0), [&] {
        gui.DrawTexture({0, 0, 10, 10}, square, ScaleMode::ScaleAndCrop, false, 1.f);
        // The colour is taken at the moment of each draw call, so this change must not reach the
        // quad already in the list.
        gui.color = Color(1.f, 0.f, 0.5f, 1.f);
        gui.DrawTexture({0, 0, 10, 10}, square, ScaleMode::ScaleAndCrop, true, 1.f);
    });
    const auto& cmds = gui.drawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FALSE(cmds[0].alphaBlend);
    EXPECT_EQ(cmds[0].color, Color::White());
    EXPECT_TRUE(cmds[1].alphaBlend);
    EXPECT_EQ(cmds[1].color, Color(1.f, 0.f, 0.5f, 1.f));
}

TEST(GuiDrawList, BoxAndLabelDrawTheirStyleAndText) {
    Gui gui;
    GUIStyle boxStyle;
    boxStyle.normal.background = Texture::Create(8, 8);
    // Two pixels of an 8-pixel picture, hence the 0.25 uv size of the corner checked below.
    boxStyle.border = {2, 2, 2, 2};
    boxStyle.normal.textColor = Color(0.f, 1.f, 0.f, 1.f);
    GUIStyle labelStyle;
    labelStyle.fontSize = 20;
    labelStyle.alignment = TextAnchor::MiddleCenter;
    labelStyle.padding = {3, 3, 2, 2};
    labelStyle.normal.textColor = Color(1.f, 1.f, 1.f, 1.f);
    Frame(gui, Move(0, 0), [&] {
        gui.Box({0, 0, 180, 530}, "", boxStyle);
        // Set after the box is drawn, so it halves the opacity of the label alone.
        gui.color = Color(1.f, 1.f, 1.f, 0.5f);
        gui.Label({20, 230, 50, 20}, "Opacity", labelStyle);
    });
    const auto& cmds = gui.drawList().commands;
    ASSERT_EQ(cmds.size(), 10u) << "nine slices of the box, no text for it, one label text";
    // The slices come row by row from the top left, so index 4 is the middle and index 8 the
    // bottom right corner.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(cmds[i].kind, Kind::Quad);
        EXPECT_EQ(cmds[i].texture, boxStyle.normal.background);
    }
    ExpectRect(cmds[0].rect, {0, 0, 2, 2}, "top left corner keeps its size");
    ExpectRect(cmds[0].uv, {0, 0, 0.25f, 0.25f}, "top left corner of the picture");
    // The corners take 2 pixels on each side: 180 - 4 = 176 wide and 530 - 4 = 526 high.
    ExpectRect(cmds[4].rect, {2, 2, 176, 526}, "middle stretches");
    ExpectRect(cmds[8].rect, {178, 528, 2, 2}, "bottom right corner");
    const GuiDrawCommand& text = cmds[9];
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.text, "Opacity");
    EXPECT_EQ(text.fontSize, 20);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    // Padding is left, right, top, bottom: x = 20 + 3, y = 230 + 2, width 50 - 6 and height 20 -
    // 4.
    ExpectRect(text.rect, {23, 232, 44, 16}, "text inside the padding");
    EXPECT_EQ(text.color, Color(1.f, 1.f, 1.f, 0.5f)) << "text colour times the GUI colour";
}

TEST(GuiDrawList, AButtonShowsTheBackgroundOfItsState) {
    GUIStyle style;
    // Three separate textures of equal size, told apart by pointer; their contents play no part.
    style.normal.background = Texture::Create(2, 2);
    style.hover.background = Texture::Create(2, 2);
    style.active.background = Texture::Create(2, 2);
    const Rect rect{15, 125, 150, 40};
    const struct {
        const char* name;
        GuiPointer pointer;
        std::shared_ptr<Texture> want;
    } cases[] = {
        {"away", Move(500, 500), style.normal.background},
        {"over", Move(20, 130), style.hover.background},
        {"pressed", Press(20, 130), style.active.background},
    };
    for (const auto& c : cases) {
        Gui gui;
        Frame(gui, c.pointer, [&] { gui.Button(rect, "", style); });
        // A style without a border draws one quad instead of nine slices, and the empty text adds
        // no command.
        ASSERT_EQ(gui.drawList().commands.size(), 1u) << c.name;
        EXPECT_EQ(gui.drawList().commands[0].texture, c.want) << c.name;
    }
    // A style that only has a normal picture keeps it when hovered.
    GUIStyle plain;
    // Hover has no background here, so the button has to fall back to the normal one and not draw
    // nothing.
    plain.normal.background = Texture::Create(2, 2);
    Gui gui;
    Frame(gui, Move(20, 130), [&] { gui.Button(rect, "", plain); });
    ASSERT_EQ(gui.drawList().commands.size(), 1u);
    EXPECT_EQ(gui.drawList().commands[0].texture, plain.normal.background);
}

TEST(GuiDrawList, AnImageButtonShrinksItsPictureToFitButNeverEnlargesIt) {
    Gui gui;
    // The style has no background, so each button adds only its picture to the list.
    GUIStyle cell;
    cell.alignment = TextAnchor::MiddleCenter;
    auto big = Texture::Create(256, 256);
    auto small = Texture::Create(16, 8);
    Frame(gui, Move(0, 0), [&] {
        gui.color = Color(1.f, 0.f, 0.f, 0.25f);
        // The 256 square is limited by the height of 50, giving 50 by 50, centred at x = (100 -
        // 50) / 2 = 25. The GUI colour tints the picture as it does a plain texture.
        gui.Button({0, 0, 100, 50}, big, cell);
        gui.color = Color::White();
        // 16 by 8 already fits, so it is only centred: x = (100 - 16) / 2 = 42 and y = (50 - 8) /
        // 2 = 21.
        gui.Button({0, 0, 100, 50}, small, cell);
    });
    const auto& cmds = gui.drawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    ExpectRect(cmds[0].rect, {25, 0, 50, 50}, "shrunk to the height, centred");
    EXPECT_EQ(cmds[0].color, Color(1.f, 0.f, 0.f, 0.25f));
    ExpectRect(cmds[1].rect, {42, 21, 16, 8}, "kept at its own size");
}

TEST(GuiDrawList, ScrollViewContentIsCutToTheVisibleArea) {
    Gui gui;
    auto picture = Texture::Create(100, 100);
    Frame(gui, Move(0, 0), [&] {
        gui.BeginScrollView({50, 15, 300, 100}, {250.f, 0.f}, {0, 0, 1000, 0});
        // Content x 200 lands at 200 - 250 + 50 = 0 on screen, and the view starts at 50. The quad
        // is therefore cut to 50 pixels and its uv moves along to start at 0.5, so the picture is
        // not squeezed.
        gui.DrawTexture({200, 0, 100, 80}, picture);  // screen x 0..100: the right half shows
        gui.DrawTexture({700, 0, 100, 80}, picture);  // screen x 500..600: gone
        gui.Label({300, 0, 100, 20}, "kept");
        // Content x 900 lands at screen x 700, past the view's right edge at 350, so the label
        // leaves no command at all.
        gui.Label({900, 0, 100, 20}, "gone");
        gui.EndScrollView();
    });
    // The view may add quads of its own for the scroll bar, so only the test picture and texts are
    // collected, in drawing order.
    std::vector<const GuiDrawCommand*> content;
    for (const GuiDrawCommand& c : gui.drawList().commands)
        if (c.texture == picture || c.kind == Kind::Text) content.push_back(&c);
    ASSERT_EQ(content.size(), 2u);
    ExpectRect(content[0]->rect, {50, 15, 50, 80}, "cut at the left edge of the view");
    ExpectRect(content[0]->uv, {0.5f, 0, 0.5f, 1}, "only the right half of the picture");
    // The horizontal bar takes 12 of the 100 pixels, which leaves 88.
    ExpectRect(content[0]->clip, {50, 15, 300, 88}, "the view without its scroll bar");
    EXPECT_EQ(content[1]->text, "kept");
    // Screen x is 300 - 250 + 50 = 100. The default label padding then takes 2 pixels on each
    // side.
    ExpectRect(content[1]->rect, {102, 17, 96, 16}, "moved by the offset, inside the label padding");
}

TEST(GuiDrawList, EveryBehaviourStartsWithTheDefaultStateAndClosedAreas) {
    Gui gui;
    std::vector<std::string> warnings;
    gui.SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    // The Gui is given a pointer to this skin, so it has to live until the frame is over.
    GUISkin skin = GUISkin::MakeDefault();
    skin.label.normal.textColor = Color::Red();
    // The frame is driven by hand here, because the test needs two owners within one frame.
    gui.BeginFrame(kScreen, Move(0, 0));
    gui.BeginOwner(1, "Leaky");
    gui.color = Color::Blue();
    gui.SetSkin(&skin);
    // Left open on purpose. EndOwner has to close it, or the next owner would draw inside a 10 by
    // 10 view.
    gui.BeginScrollView({0, 0, 10, 10}, {0, 0}, {0, 0, 100, 100});
    gui.EndOwner();
    gui.BeginOwner(2, "Next");
    // Colour and skin are back to their defaults as soon as the second owner begins, although the
    // first never restored them.
    EXPECT_EQ(gui.color, Color::White());
    EXPECT_EQ(&gui.skin(), &gui.defaultSkin());
    gui.Label({0, 0, 50, 20}, "top level");
    gui.EndOwner();
    gui.EndFrame();
    // Only the unclosed view is reported, once and under its owner's name. The changed colour and
    // skin are reset without a warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Leaky"), std::string::npos) << warnings[0];
    const GuiDrawCommand& last = gui.drawList().commands.back();
    EXPECT_EQ(last.text, "top level");
    ExpectRect(last.clip, {0, 0, kScreen.x, kScreen.y}, "not inside the leaked view");
}

}  // namespace
}  // namespace rq
