/*
 * Checks a picker list scrolled by the mouse wheel. Wheel events go through a scripted input
 * source; during the frame the UIScaller moves its container by whole entries, and the container's
 * position decides the selected index. The matching texture and size are then published in a state
 * obtained per World through UIScaller::Shared. Selection runs from the end of the list, so index
 * 0 is the last entry. Entries must be parented to the container before CollectImages gathers
 * them.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "ui/layout/LayoutComponents.h"
#include "ui/layout/UIScaller.h"

using namespace rq;

namespace {

// A picker list of `count` entries `entryHeight` high with its top at `top`.
struct Picker {
    World w;
    ScriptedInput input;
    UIScaller* scaller = nullptr;
    RectTransform* container = nullptr;
    std::vector<std::shared_ptr<Texture>> pictures;

    Picker(int count, float entryHeight, float top) {
        RegisterLayoutComponents(w.types());
        w.input().SetSource(&input);
        Object& list = w.CreateObject("Container");
        container = list.AddComponent<RectTransform>();
        // The container is exactly as high as its entries together, so the height of one entry
        // follows from the total and the count.
        container->sizeDelta = {64.f, entryHeight * static_cast<float>(count)};
        container->anchoredPosition = {0.f, top};
        for (int i = 0; i < count; ++i) {
            Object& entry = w.CreateObject("Decal" + std::to_string(i));
            entry.transform().SetParent(&list.transform());
            entry.AddComponent<RectTransform>()->sizeDelta = {64.f, entryHeight};
            pictures.push_back(Texture::Create(2, 2));
            entry.AddComponent<RawImage>()->texture = pictures.back();
            // Sizes run 1, 2, 3 and so on, so the published size tells which entry was chosen.
            entry.AddComponent<DecalProperties>()->size = 1.f + static_cast<float>(i);
        }
        scaller = w.CreateObject("Picker").AddComponent<UIScaller>();
        scaller->Container = Ref<RectTransform>(container);
        scaller->CollectImages();
    }
    // All notches arrive as one event in one frame, so Wheel(5) tests a jump past the end rather
    // than five separate moves.
    void Wheel(float notches) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = notches;
        input.Push(e);
        w.Step();
    }
    DecalPickerShared& shared() { return UIScaller::Shared(w); }
};

TEST(UIScaller, TheWheelWalksTheSelectionAndStopsAtBothEnds) {
    Picker p(4, 50.f, 100.f);  // 200 high with its top at half that: the last entry is in the slot
    p.w.Step();
    EXPECT_EQ(p.scaller->images.size(), 4u);
    EXPECT_EQ(p.shared().selected, 0);
    EXPECT_EQ(p.shared().current, p.pictures[3]) << "counted from the end of the list";
    EXPECT_FLOAT_EQ(p.shared().DecalSize, 2.f) << "position 0 at start keeps the default size";

    struct Step {
        float notches;
        int selected;
        float y;
        float size;
    };
    // One notch moves the list by an entry of 50. Four entries allow three moves, from 100 down to
    // -50, so 5 notches from 0 stop at -50 and -10 notches return to 100. Selection 1 is picture
    // 2, whose size is 3.
    const Step steps[] = {{1.f, 1, 50.f, 3.f}, {1.f, 2, 0.f, 2.f}, {5.f, 3, -50.f, 1.f}, {-10.f, 0, 100.f, 4.f}};
    for (const Step& s : steps) {
        p.Wheel(s.notches);
        EXPECT_EQ(p.shared().selected, s.selected) << s.notches;
        EXPECT_FLOAT_EQ(p.container->anchoredPosition.y, s.y) << s.notches;
        EXPECT_EQ(p.shared().current, p.pictures[static_cast<size_t>(3 - s.selected)]);
        EXPECT_FLOAT_EQ(p.shared().DecalSize, s.size) << s.notches;
    }
}

// The travel starts at the list's initial top: from 0 it runs to -150, three entries of 50. Ten
// notches each way overshoot both ends.
TEST(UIScaller, AListWithItsTopAtZeroScrollsToItsEndAndBack) {
    Picker p(4, 50.f, 0.f);
    for (int i = 0; i < 10; ++i) p.Wheel(1.f);
    EXPECT_FLOAT_EQ(p.container->anchoredPosition.y, -150.f);
    for (int i = 0; i < 10; ++i) p.Wheel(-1.f);
    EXPECT_FLOAT_EQ(p.container->anchoredPosition.y, 0.f);
    EXPECT_FLOAT_EQ(p.scaller->minY, 0.f);
}

TEST(UIScaller, EmptyListsAndFlatEntriesLeaveTheSelectionAlone) {
    // An empty list has nothing to select, and entries of height 0 would mean dividing by zero
    // when a position is turned into an index.
    for (auto [count, height] : {std::pair{0, 50.f}, std::pair{3, 0.f}}) {
        Picker p(count, height, 100.f);
        p.shared().selected = 5;
        p.Wheel(1.f);
        EXPECT_EQ(p.shared().selected, 5) << count << " x " << height;
        EXPECT_FLOAT_EQ(p.container->anchoredPosition.y, 100.f);
    }
}

TEST(UIScaller, ButtonIndicatorsGrowWhileHeld) {
    Picker p(1, 50.f, 25.f);
    Object& left = p.w.CreateObject("Left");
    p.scaller->LeftClick = Ref<RectTransform>(left.AddComponent<RectTransform>());
    InputEvent down;
    down.kind = InputEvent::Kind::MouseDown;
    p.input.Push(down);
    // A single press event is enough: the button counts as held until the release event arrives.
    // The many frames let the scale settle close to 1.5.
    p.w.RunFrames(120);
    EXPECT_NEAR(left.transform().localScale().x, 1.5f, 1e-3f);
    InputEvent up;
    up.kind = InputEvent::Kind::MouseUp;
    p.input.Push(up);
    p.w.RunFrames(240);
    EXPECT_NEAR(left.transform().localScale().y, 1.f, 1e-3f);
}

}  // namespace
