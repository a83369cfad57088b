// Pointer handling of the controls: when a button clicks, how sliders follow a drag, toggles,
// and how scroll views move and cut off the hit tests of their content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"

namespace rq {
namespace {

using namespace rq::test;

// Covers x 100 to 180 and y 100 to 130. The left edge belongs to the button, the right edge at 180
// does not.
const Rect kButton{100.f, 100.f, 80.f, 30.f};

struct ClickCase {
    const char* name;
    std::vector<GuiPointer> frames;
    // An index into frames, counted from 0.
    int clickFrame;  // the one frame Button returns true, -1 for none
};

TEST(GuiButton, ClicksOnceOnAReleaseInsideAfterAPressInside) {
    const ClickCase cases[] = {
        {"press and release inside",
         {Move(120, 110), Press(120, 110), Hold(125, 112), Release(125, 112), Move(125, 112)},
         3},
        {"released outside", {Press(120, 110), Hold(300, 300), Release(300, 300)}, -1},
        {"dragged out and back in", {Press(120, 110), Hold(300, 300), Hold(150, 120), Release(150, 120)}, 3},
        {"pressed outside, released inside", {Press(20, 20), Hold(120, 110), Release(120, 110)}, -1},
        {"press and release in one frame", {Tap(110, 105)}, 0},
        {"the right edge is outside", {Press(180, 110), Release(180, 110)}, -1},
        {"hovering only", {Move(120, 110), Move(130, 115)}, -1},
    };
    for (const ClickCase& c : cases) {
        // A fresh Gui for each case, so no held control or pointer state carries over from the one
        // before.
        Gui gui;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            bool clicked = false;
            Frame(gui, c.frames[i], [&] { clicked = gui.Button(kButton, "Go"); });
            // Each frame is compared, not only the expected one, so a click that comes early, late
            // or twice also fails.
            EXPECT_EQ(clicked, static_cast<int>(i) == c.clickFrame) << c.name << ", frame " << i;
        }
        // A control left hot would keep the pointer captured and block the controls used after it.
        EXPECT_EQ(gui.hotControl(), 0u) << c.name << ": nothing stays held after the release";
    }
}

// Both buttons share one rectangle. The first call claims the press, so the second finds the
// pointer taken and must not click on the release either.
TEST(GuiButton, TheFirstControlCalledUnderAPressTakesIt) {
    Gui gui;
    int first = 0, second = 0;
    auto panel = [&] {
        if (gui.Button(kButton, "A")) ++first;
        if (gui.Button(kButton, "B")) ++second;
    };
    Frame(gui, Press(120, 110), panel);
    Frame(gui, Release(120, 110), panel);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(GuiButton, DisabledButtonsIgnoreThePointer) {
    Gui gui;
    bool clicked = false;
    auto panel = [&] {
        gui.enabled = false;
        // The button call stands left of the || on purpose: the other way round, an earlier click
        // would skip the call and the control would miss a frame. The result gathers clicks from
        // both frames.
        clicked = gui.Button(kButton, "Off") || clicked;
    };
    Frame(gui, Press(120, 110), panel);
    Frame(gui, Release(120, 110), panel);
    EXPECT_FALSE(clicked);
}

TEST(GuiToggle, FlipsOnAClickAndKeepsItsValueOtherwise) {
    Gui gui;
    bool on = false;
    // The toggle keeps no value of its own. It returns the new one, which has to be passed in
    // again on the next frame.
    auto panel = [&] { on = gui.Toggle({20, 300, 20, 20}, on, ""); };
    Frame(gui, Press(30, 310), panel);
    EXPECT_FALSE(on) << "a press alone does not switch";
    Frame(gui, Release(30, 310), panel);
    EXPECT_TRUE(on);
    Frame(gui, Move(30, 310), panel);
    EXPECT_TRUE(on);
    Frame(gui, Press(30, 310), panel);
    // x = 200 lies far right of the toggle, which ends at 40, so the captured press is dropped
    // without a switch.
    Frame(gui, Release(200, 310), panel);
    EXPECT_TRUE(on) << "released outside: no switch";
    Frame(gui, Tap(35, 315), panel);
    EXPECT_FALSE(on);
}

// Track (20, 250, 140, 15) from 0 to 1 with the default 10-pixel thumb: the thumb's left edge
// travels 130 pixels, so the value is (thumb left - 20) / 130.
TEST(GuiSlider, JumpsToAPressOnTheTrackAndFollowsTheDrag) {
    Gui gui;
    const Rect track{20, 250, 140, 15};
    float value = 0.f;
    auto panel = [&] { value = gui.HorizontalSlider(track, value, 0.f, 1.f); };

    // The press misses the thumb, which still sits at 20 to 30, so the thumb jumps: 90 - 5 = 85,
    // and 85 - 20 = 65 of the 130 pixels.
    Frame(gui, Press(90, 255), panel);  // thumb centred on the pointer: left edge 85
    EXPECT_NEAR(value, 65.f / 130.f, 1e-4f);
    // Ten pixels further right puts the thumb's left edge at 95, which is 75 pixels along.
    Frame(gui, Hold(100, 255), panel);
    EXPECT_NEAR(value, 75.f / 130.f, 1e-4f);
    // The captured drag ignores y and clamps x, so a pointer far away from the track still gives
    // the end value.
    Frame(gui, Hold(400, 500), panel);
    EXPECT_FLOAT_EQ(value, 1.f) << "the drag keeps going outside the track and stops at the end";
    Frame(gui, Hold(-50, 0), panel);
    EXPECT_FLOAT_EQ(value, 0.f);
    Frame(gui, Release(25, 255), panel);
    // The value is read after the release, so the check does not depend on whether the release
    // frame itself still moves the thumb.
    const float released = value;
    Frame(gui, Move(120, 255), panel);
    EXPECT_FLOAT_EQ(value, released) << "after the release the pointer no longer moves it";
}

TEST(GuiSlider, AGrabbedThumbKeepsItsGripAndValuesStayInRange) {
    Gui gui;
    const Rect track{20, 250, 140, 15};
    float size = 2.55f;  // thumb left edge at 20 + 0.5 * 130 = 85
    auto panel = [&] { size = gui.HorizontalSlider(track, size, 0.1f, 5.f); };
    // The pointer takes hold 2 pixels right of the thumb's left edge, and that distance is kept
    // for the whole drag.
    Frame(gui, Press(87, 255), panel);
    EXPECT_NEAR(size, 2.55f, 1e-4f) << "a press on the thumb does not move it";
    // Less the grip of 2, the left edge is at 98, so 78 of 130 pixels: 0.1 + 0.6 * 4.9 = 3.04.
    // Centring the thumb on the pointer would give 75 pixels instead.
    Frame(gui, Hold(100, 255), panel);
    EXPECT_NEAR(size, 0.1f + (78.f / 130.f) * 4.9f, 1e-4f);
    Frame(gui, Release(100, 255), panel);

    float outOfRange = 9.f;
    // The value is brought into range by merely showing the slider, without a press.
    Frame(gui, Move(0, 0), [&] { outOfRange = gui.HorizontalSlider(track, outOfRange, 0.f, 1.f); });
    EXPECT_FLOAT_EQ(outOfRange, 1.f);

    // With the ends swapped, 0 puts the thumb at the right end. The press at 20 asks for a left
    // edge of 15, which is held at 20, the left end, and so gives 10.
    float reversed = 0.f;  // left end is 10, right end is 0
    Frame(gui, Press(20, 255), [&] { reversed = gui.HorizontalSlider(track, reversed, 10.f, 0.f); });
    EXPECT_FLOAT_EQ(reversed, 10.f);
}

// A bar 300 wide showing content 1000 wide: the horizontal scroll bar (12 high) appears, the
// offset runs from 0 to 700.
TEST(GuiScrollView, LimitsTheOffsetToTheContent) {
    Gui gui;
    const Rect view{50, 15, 300, 100};
    // Height 0 means nothing overflows vertically, so only the horizontal offset can move: 1000 -
    // 300 = 700 at most.
    const Rect content{0, 0, 1000, 0};
    const struct { float asked, expected; } cases[] = {{-40.f, 0.f}, {250.f, 250.f}, {700.f, 700.f}, {5000.f, 700.f}};
    for (const auto& c : cases) {
        Vector2 got{0.f};
        Frame(gui, Move(0, 0), [&] {
            // The returned offset is the corrected one; callers must store it and pass it back, as
            // nothing else limits what they ask for.
            got = gui.BeginScrollView(view, {c.asked, 0.f}, content);
            gui.EndScrollView();
        });
        EXPECT_FLOAT_EQ(got.x, c.expected) << "asked " << c.asked;
        EXPECT_FLOAT_EQ(got.y, 0.f);
    }
    // Content that fits has nothing to scroll.
    Vector2 fits{0.f};
    Frame(gui, Move(0, 0), [&] {
        // Content of 200 by 50 fits the view of 300 by 100, so both asked offsets drop to 0.
        fits = gui.BeginScrollView(view, {80.f, 30.f}, {0, 0, 200, 50});
        gui.EndScrollView();
    });
    EXPECT_EQ(fits, Vector2(0.f, 0.f));
}

TEST(GuiScrollView, ContentIsMovedByTheOffsetAndHitOnlyWhereVisible) {
    Gui gui;
    const Rect view{50, 15, 300, 100};
    // Cells of 100 at content x = 0, 100, ... 900; with offset 250 cell 3 (content 300..400)
    // shows at screen x 100..200, cell 6 (600..700) would be at 400..500: outside the view.
    auto clickAt = [&](float x, float y) {
        // Stays -1 when no cell takes the click. Each call runs a full press and release, so one
        // probe leaves nothing held for the next.
        int clicked = -1;
        auto panel = [&] {
            gui.BeginScrollView(view, {250.f, 0.f}, {0, 0, 1000, 0});
            for (int i = 0; i < 10; ++i)
                if (gui.Button({100.f * static_cast<float>(i), 5, 100, 80}, "")) clicked = i;
            gui.EndScrollView();
        };
        Frame(gui, Press(x, y), panel);
        Frame(gui, Release(x, y), panel);
        return clicked;
    };
    // Screen x maps to content x as x - 50 + 250: 150 gives 350, in cell 3, and 60 gives 260, in
    // cell 2. 450 gives 650, in cell 6, but the view ends at screen x 350.
    EXPECT_EQ(clickAt(150, 50), 3);
    EXPECT_EQ(clickAt(60, 50), 2) << "cell 2 is partly visible at the left edge";
    EXPECT_EQ(clickAt(450, 50), -1) << "cell 6 lies there, but outside the view";
    EXPECT_EQ(clickAt(150, 112), -1) << "the scroll bar strip at the bottom is not content";
}

TEST(GuiScrollView, TheWheelScrollsTheContentUnderThePointer) {
    Gui gui;
    Vector2 scroll{0.f};
    auto panel = [&] {
        // The content is 180 wide and fits, so only the height overflows, by 500 - 100 = 400.
        scroll = gui.BeginScrollView({0, 0, 200, 100}, scroll, {0, 0, 180, 500});
        gui.EndScrollView();
    };
    GuiPointer wheelDown = Move(50, 50);
    // Two notches move the offset by 40, so one notch is worth 20 pixels, and a negative wheel
    // raises the offset.
    wheelDown.wheel = -2.f;  // towards the player: further down the content
    Frame(gui, wheelDown, panel);
    EXPECT_FLOAT_EQ(scroll.y, 40.f);
    GuiPointer outside = Move(500, 50);
    // The same turn of the wheel right of the view, which ends at x = 200, must leave the offset
    // alone.
    outside.wheel = -2.f;
    Frame(gui, outside, panel);
    EXPECT_FLOAT_EQ(scroll.y, 40.f);
}

TEST(GuiAreas, GroupsPlaceAndReportThePointerInTheirOwnCoordinates) {
    Gui gui;
    Vector2 local{0.f};
    bool clicked = false;
    auto panel = [&] {
        // Inside the group, screen (215, 115) becomes (15, 15), which lies in the button's 10 to
        // 30 range on both axes. Read in screen coordinates, the button would be missed.
        gui.BeginGroup({200, 100, 100, 100});
        local = gui.mousePosition();
        clicked = gui.Button({10, 10, 20, 20}, "") || clicked;
        gui.EndGroup();
    };
    Frame(gui, Press(215, 115), panel);
    Frame(gui, Release(215, 115), panel);
    EXPECT_EQ(local, Vector2(15.f, 15.f));
    EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace rq
