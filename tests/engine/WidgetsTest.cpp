#include <gtest/gtest.h>

#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"
#include "platform/engine/components/WidgetEvents.h"

using namespace rq;

namespace {

// A bare widget: an object with a RectTransform under `parent`.
RectTransform& AddWidget(World& w, const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 position, Vector2 size) {
    Object& o = w.CreateObject(name, parent);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    // sizeDelta is added to the span between the anchors: with equal anchors it is the size
    // itself, while with anchors {0, 0} and {1, 1} a width of -20 gives 1280 - 20 = 1260.
    rt->sizeDelta = size;
    return *rt;
}

Canvas& AddCanvas(World& w, const std::string& name = "Canvas") {
    Object& o = w.CreateObject(name);
    o.AddComponent<RectTransform>();
    return *o.AddComponent<Canvas>();
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST(RectTransformLayout, AnchorsPivotAndSizeOnTheCanvas) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    // First row: the anchor is the centre (640, 360), the position moves the pivot to (650, 380),
    // and going back half the size gives the corner (600, 355). Third row: the pivot is the upper
    // left corner at (5, 715), so the lower edge is 715 - 40 = 675.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {600, 355, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"upper left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40}, {5, 675, 100, 40}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 60}, {0, 8, 1280, 60}},
    };
    World w;
    AddCanvas(w);
    Transform* canvas = &w.Find("Canvas")->transform();
    for (const Case& c : cases) {
        RectTransform& rt = AddWidget(w, c.what, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(rt.ScreenRect(), c.screen, c.what);
        // rect() is measured from the pivot, so its left edge is minus the pivot's share of the
        // width: -0.5 * 100 = -50 in the first row. The canvas scale is 1 here, so local and
        // screen widths agree.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.screen.width, 1e-3f) << c.what;
    }
}

TEST(RectTransformLayout, NestedWidgetsUseTheirParentsRectAndScale) {
    World w;
    AddCanvas(w);
    Transform* canvas = &w.Find("Canvas")->transform();
    // The left half of the screen, and a 100 x 100 box in its lower right corner.
    RectTransform& half = AddWidget(w, "half", canvas, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchor is the lower right corner of half at (640, 0), and a pivot in the same corner
    // puts the box's left edge at 640 - 100 = 540.
    RectTransform& box = AddWidget(w, "box", &half.transform(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
    ExpectRect(half.ScreenRect(), {0, 0, 640, 720}, "half");
    ExpectRect(box.ScreenRect(), {540, 0, 100, 100}, "box");
    // Scaling the parent about its pivot (the middle of the half) carries the child along.
    half.transform().SetLocalScale({0.5f, 0.5f, 1.f});
    ExpectRect(half.ScreenRect(), {160, 180, 320, 360}, "scaled half");
    // Halving the distances from (320, 360): 540 becomes 320 + 220 / 2 = 430, and 0 becomes 360 -
    // 360 / 2 = 180.
    ExpectRect(box.ScreenRect(), {430, 180, 50, 50}, "box in scaled half");
}

TEST(RectTransformLayout, CanvasScalesWithTheScreen) {
    struct Case {
        Vector2 screen;
        int mode;
        float match;
        float scale;
    };
    const int blend = Canvas::MatchWidthOrHeight;
    const Case cases[] = {
        {{2560, 1440}, blend, 0.f, 2.f},                 // same shape, twice as big
        {{1280, 1440}, blend, 0.f, 1.f},                 // follows the width
        {{1280, 1440}, blend, 1.f, 2.f},                 // follows the height
        {{2560, 720}, blend, 0.5f, 1.41421356f},         // halfway in log space
        {{1024, 768}, Canvas::Expand, 1.f, 0.8f},        // 4:3 takes the narrower width, whatever the match
        {{2560, 720}, Canvas::Expand, 0.f, 1.f},         // 32:9 takes the lower height
        {{1280, 720}, Canvas::Expand, 0.f, 1.f},         // the reference shape
        {{1024, 768}, Canvas::Shrink, 0.f, 1.0666667f},  // the larger ratio
        {{1024, 768}, 7, 1.f, 1.0666667f},               // an unknown mode blends
    };
    for (const Case& c : cases) {
        World w;
        w.input().SetScreenSize(c.screen);
        Canvas& canvas = AddCanvas(w);
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " mode " << c.mode;
        RectTransform& rt =
            AddWidget(w, "w", &canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
        Rect r = rt.ScreenRect();
        EXPECT_NEAR(r.width, 100.f * c.scale, 1e-2f);
        EXPECT_NEAR(r.center().x, c.screen.x / 2.f, 1e-2f);
        EXPECT_NEAR(r.center().y, c.screen.y / 2.f, 1e-2f);
        // A widget stretched over the canvas covers the whole screen whatever the scale.
        RectTransform& full = AddWidget(w, "full", &canvas.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ExpectRect(full.ScreenRect(), {0, 0, c.screen.x, c.screen.y}, "full");
    }
}

// A world-space canvas lays out in its own units, whatever the screen and its object's scale
// (that scale places the canvas in the world instead).
TEST(RectTransformLayout, WorldSpaceCanvasUsesItsOwnUnits) {
    World w;
    w.input().SetScreenSize({2560, 1440});
    Canvas& canvas = AddCanvas(w);
    canvas.renderMode = Canvas::WorldSpace;
    canvas.GetComponent<RectTransform>()->sizeDelta = {440, 100};
    canvas.transform().SetLocalScale(Vector3(0.001f));
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.f);
    EXPECT_EQ(canvas.size(), Vector2(440, 100));
    ExpectRect(canvas.GetComponent<RectTransform>()->ScreenRect(), {0, 0, 440, 100}, "canvas");
    RectTransform& full = AddWidget(w, "full", &canvas.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(full.ScreenRect(), {0, 0, 440, 100}, "stretched");
    RectTransform& right = AddWidget(w, "right", &canvas.transform(), {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {100, 0});
    ExpectRect(right.ScreenRect(), {340, 0, 100, 100}, "right edge");
    EXPECT_TRUE(right.canvas()->isWorldSpace());
}

// ---------------------------------------------------------------------------------------------
// Pointer routing

namespace {

// Plays pointer input at buttons on one canvas. A test queues events, runs frames and then
// compares clicks, which holds button names in the order they were clicked.
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        w.input().SetSource(&input);
        AddWidgetEvents(w);
        canvas = &AddCanvas(w);
    }

    // A button with an image over [x, x+100] x [y, y+100], counting its clicks.
    Button& AddButton(const std::string& name, float x, float y, Transform* parent = nullptr) {
        // Anchors and pivot at the lower left make x and y the button's lower left corner, counted
        // from that of its parent.
        RectTransform& rt =
            AddWidget(w, name, parent ? parent : &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {x, y}, {100, 100});
        // The pointer finds the button by its Image; with the Image disabled, a click goes through
        // to what lies beneath.
        rt.object().AddComponent<Image>();
        auto* b = rt.object().AddComponent<Button>();
        // name is captured by value because the listener runs after this call has returned.
        b->onClick.listeners.Add([this, name](const Value&) { clicks.push_back(name); });
        return *b;
    }

    // Queues the event and nothing more. A test that calls it directly has to run Step itself, and
    // can put several events into one frame.
    void Push(InputEvent::Kind kind, Vector2 at, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        e.finger = finger;
        input.Push(e);
    }
    void Press(Vector2 at) {
        Push(InputEvent::Kind::MouseDown, at);
        w.Step();
    }
    void Release(Vector2 at) {
        Push(InputEvent::Kind::MouseUp, at);
        w.Step();
    }
    // The press and the release fall in separate frames, because both helpers run a Step.
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

    World w;
    ScriptedInput input;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(Routing, OnlyTheTopmostVisibleWidgetGetsTheClick) {
    AddButton("under", 100, 100);
    Button& over = AddButton("over", 150, 150);  // later in the hierarchy: drawn on top
    // Inside both squares: on both axes under covers 100 to 200 and over covers 150 to 250.
    const Vector2 overlap{175, 175};

    Click(overlap);
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});

    // Hidden in either way, the top button lets the click through to the one beneath.
    clicks.clear();
    over.GetComponent<Image>()->SetEnabled(false);
    Click(overlap);
    // Restored so that the next click tests the inactive object alone.
    over.GetComponent<Image>()->SetEnabled(true);
    over.object().SetActive(false);
    Click(overlap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "under"}));

    // A later canvas with a lower sorting order draws beneath this one.
    over.object().SetActive(true);
    clicks.clear();
    Canvas& back = AddCanvas(w, "Back");
    // Back is created later, yet at -1 it stays beneath the first canvas, and raising it to 1 puts
    // its button on top. The sorting order outranks the order of creation.
    back.sortingOrder = -1;
    AddButton("behind", 150, 150, &back.transform());
    Click(overlap);
    back.sortingOrder = 1;
    Click(overlap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "behind"}));
}

// A plate or a sign in the world has no place on the screen: a click there reaches the overlay.
TEST_F(Routing, WorldSpaceCanvasesTakeNoPointer) {
    AddButton("overlay", 100, 100);
    Canvas& plate = AddCanvas(w, "Plate");
    plate.renderMode = Canvas::WorldSpace;
    plate.sortingOrder = 5;
    plate.GetComponent<RectTransform>()->sizeDelta = {1000, 1000};
    AddButton("plate", 0, 0, &plate.transform());
    AddButton("plate2", 100, 100, &plate.transform());
    Click({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"overlay"});
}

// A game-over panel: a modal canvas drawn over the HUD with only its own buttons. Hover looks
// and presses both go through TopmostWidgetAt, so neither reaches the HUD under it.
TEST_F(Routing, ModalCanvasBlocksEverythingDrawnBeneathIt) {
    AddButton("hud", 100, 100);
    Canvas& panel = AddCanvas(w, "Panel");
    panel.sortingOrder = 5;
    panel.modal = true;
    Button& restart = AddButton("restart", 500, 100, &panel.transform());
    Canvas& toast = AddCanvas(w, "Toast");
    toast.sortingOrder = 9;
    AddButton("toast", 800, 100, &toast.transform());
    struct Case {
        const char* what;
        Vector2 at;
        const char* hit;  // null: nothing to point at
    };
    const Case cases[] = {
        {"a HUD button beside the panel's own", {150, 150}, nullptr},
        {"the panel's own button", {550, 150}, "restart"},
        {"a canvas drawn after the panel", {850, 150}, "toast"},
    };
    for (const Case& c : cases) {
        Object* top = TopmostWidgetAt(w, c.at);
        EXPECT_EQ(top ? top->name() : std::string("null"), c.hit ? c.hit : "null") << c.what;
        Click(c.at);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"restart", "toast"}));
    // Hidden or no longer modal, the panel lets the HUD take the pointer again.
    clicks.clear();
    panel.object().SetActive(false);
    Click({150, 150});
    panel.object().SetActive(true);
    panel.modal = false;
    Click({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"hud", "hud"}));
    EXPECT_EQ(TopmostWidgetAt(w, {550, 150}), &restart.object());
}

TEST_F(Routing, BlockedAndMismatchedPressesClickNothing) {
    Button& under = AddButton("under", 100, 100);
    Button& over = AddButton("over", 150, 150);
    AddButton("far", 500, 100);

    // A non-interactable button still covers what lies beneath it.
    over.interactable = false;
    Click({175, 175});
    EXPECT_TRUE(clicks.empty());
    over.interactable = true;

    // Pressing one button and letting go over another is no click for either.
    Press({120, 120});
    // The press at (120, 120) lies in under alone, and this point lies in far, so both ends of the
    // gesture meet a live button.
    Release({550, 150});
    EXPECT_TRUE(clicks.empty());

    // A disabled button takes no click either, and a press on empty canvas reaches nothing.
    under.SetEnabled(false);
    // under keeps its Image, so the press still meets a widget, but the disabled Button does not
    // answer.
    Click({120, 120});
    Click({900, 600});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Routing, LabelsTapsAndPressAreas) {
    Button& b = AddButton("button", 100, 100);
    // The label inside the button catches the pointer and hands the click to the button.
    RectTransform& label = AddWidget(w, "label", &b.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.object().AddComponent<Text>()->text = "Go";
    Click({150, 150});
    // A tap that begins and ends between two frames still clicks.
    Push(InputEvent::Kind::TouchDown, {150, 150}, 3);
    // Down and up are queued before a single Step, so both have to be handled within one frame.
    // Looking just at the finger's final state would miss the tap.
    Push(InputEvent::Kind::TouchUp, {150, 150}, 3);
    w.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));

    // A pedal: held from the press, released wherever the finger lets go.
    RectTransform& pedal = AddWidget(w, "pedal", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {400, 0}, {100, 100});
    pedal.object().AddComponent<Image>();
    auto* events = pedal.object().AddComponent<PointerEvents>();
    std::vector<std::string> seen;
    // The listeners hold seen by reference, so it has to live for as long as a Step can still fire
    // them.
    events->onPointerDown.listeners.Add([&](const Value&) { seen.push_back("down"); });
    events->onPointerUp.listeners.Add([&](const Value&) { seen.push_back("up"); });
    Push(InputEvent::Kind::TouchDown, {450, 50}, 1);
    w.Step();
    EXPECT_TRUE(events->pressed());
    // The new position is far outside the pedal, which covers 400 to 500 by 0 to 100. The press
    // stays with the finger, so neither the move nor the two frames that follow add an entry.
    Push(InputEvent::Kind::TouchMove, {900, 500}, 1);
    w.RunFrames(2);
    EXPECT_EQ(seen, std::vector<std::string>{"down"});
    Push(InputEvent::Kind::TouchUp, {900, 500}, 1);
    w.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(events->pressed());
}

// ---------------------------------------------------------------------------------------------
// Slider, toggle and input field

namespace {

// Writes down each call instead of keeping the latest value, so the tests can see the order,
// repeats and calls that should not have come.
class Gauge : public Behaviour {
public:
    std::vector<float> levels;
    std::vector<bool> states;
    void SetLevel(float v) { levels.push_back(v); }
    void SetState(bool on) { states.push_back(on); }
    static void Reflect(TypeInfo<Gauge>& t) {
        t.Base<Behaviour>().Operation("SetLevel", &Gauge::SetLevel).Operation("SetState", &Gauge::SetState);
    }
};

// The bar covers 100 to 300 by 100 to 120 on the screen. Its first binding gives no argument and
// receives the slider's value, while the second has the fixed argument -1. The value 40 lies
// outside 0 to 10, so loading has to clamp it.
const char* kSliderScene = R"({
  "name": "Sliders",
  "objects": [
    {"id": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
    {"id": "gauge", "components": [{"type": "Gauge"}]},
    {"id": "bar", "parent": "canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                            "anchoredPosition": [100, 100], "sizeDelta": [200, 20]}},
      {"type": "Image"},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 40, "onValueChanged": [
        {"target": "gauge", "component": "Gauge", "operation": "SetLevel"},
        {"target": "gauge", "operation": "SetLevel", "argument": -1}]}}]},
    {"id": "sound", "components": [{"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
        {"target": "gauge", "operation": "SetState"}]}}]}
  ]
})";

}  // namespace

TEST(Slider, ClampsRoundsAndNotifiesOncePerChange) {
    struct Case {
        float minValue, maxValue;
        bool wholeNumbers;
        float set, expect;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3.f, 1.f},  {0, 1, false, -2.f, 0.f},
        {0, 10, true, 3.4f, 3.f},    {0, 10, true, 3.6f, 4.f}, {0, 10, true, 12.f, 10.f},
    };
    for (const Case& c : cases) {
        World w;
        auto* s = w.CreateObject("s").AddComponent<Slider>();
        s->minValue = c.minValue;
        s->maxValue = c.maxValue;
        s->wholeNumbers = c.wholeNumbers;
        // Puts the slider at its minimum before a listener is attached, so the SetValue calls
        // below start from a known value and this one is not heard.
        s->SetValueWithoutNotify(c.minValue);
        std::vector<float> heard;
        // std::get<float> throws if the event carries another type, which fails the test.
        s->onValueChanged.listeners.Add([&](const Value& v) { heard.push_back(std::get<float>(v)); });
        s->SetValue(c.set);
        s->SetValue(c.set);  // the same value again is no change
        EXPECT_FLOAT_EQ(s->value, c.expect) << c.set;
        // -2 is clamped to 0, which the slider already holds, so nothing is reported. In the last
        // row 12 becomes 10 and is reported once, though SetValue runs twice.
        if (c.expect == c.minValue) {
            EXPECT_TRUE(heard.empty()) << c.set;
        } else {
            EXPECT_EQ(heard, std::vector<float>{c.expect}) << c.set;
        }
    }
}

TEST(Slider, SceneBindingsReceiveTheValue) {
    World w;
    w.types().Register<Gauge>("Gauge");
    // Fixes the screen size that the press at (250, 110) below relies on.
    w.input().SetScreenSize({1280, 720});
    std::string error;
    ASSERT_TRUE(BuildDocument(w, Json::parse(kSliderScene), "sliders", nullptr, error)) << error;
    // The scene gives its objects ids and no names, so the paths used with Find are made of the
    // ids.
    auto* slider = w.Find("canvas/bar")->GetComponent<Slider>();
    auto* gauge = w.Find("gauge")->GetComponent<Gauge>();
    EXPECT_FLOAT_EQ(slider->value, 10.f);  // the scene's 40 is clamped when it wakes, silently
    EXPECT_TRUE(gauge->levels.empty());

    slider->SetValue(2.5f);
    EXPECT_EQ(gauge->levels, (std::vector<float>{2.5f, -1.f}));  // event value, then the fixed argument

    // Dragging: a press at three quarters of the bar.
    ScriptedInput input;
    w.input().SetSource(&input);
    AddWidgetEvents(w);
    InputEvent down;
    down.kind = InputEvent::Kind::MouseDown;
    // (250 - 100) / 200 is 0.75 of the bar, and 0.75 of the range 0 to 10 is 7.5. The press alone
    // sets the value; no move or release is queued.
    down.position = {250, 110};
    input.Push(down);
    w.Step();
    EXPECT_FLOAT_EQ(slider->value, 7.5f);
    // Entries 0 and 1 come from SetValue above. at() throws if the press reported nothing, where
    // [] would read past the end.
    EXPECT_FLOAT_EQ(gauge->levels.at(2), 7.5f);

    auto* toggle = w.Find("sound")->GetComponent<Toggle>();
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    // One entry: the second SetIsOn(true) is no change, and the switch back to false is made
    // without notifying.
    EXPECT_EQ(gauge->states, std::vector<bool>{true});
}

TEST(InputField, LimitsCharactersAndReportsEdits) {
    World w;
    ScriptedInput input;
    w.input().SetSource(&input);
    AddWidgetEvents(w);
    AddCanvas(w);
    RectTransform& rt =
        AddWidget(w, "field", &w.Find("Canvas")->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 40});
    rt.object().AddComponent<Image>();
    auto* shown = w.CreateObject("shown").AddComponent<Text>();
    auto* field = rt.object().AddComponent<InputField>();
    field->textComponent = Ref<Text>(shown);
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.listeners.Add([&](const Value& v) { changes.push_back(std::get<std::string>(v)); });
    field->onEndEdit.listeners.Add([&](const Value& v) { ends.push_back(std::get<std::string>(v)); });

    field->SetText("Ж123456");  // characters, not bytes
    EXPECT_EQ(field->text, "Ж123");
    EXPECT_EQ(shown->text, "Ж123");

    // Click to focus, then type: Backspace, text, Return.
    auto push = [&](InputEvent::Kind kind, const std::string& key = "") {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        e.position = {50, 20};
        input.Push(e);
    };
    push(InputEvent::Kind::MouseDown);
    push(InputEvent::Kind::MouseUp);
    w.Step();
    ASSERT_TRUE(field->isFocused());
    push(InputEvent::Kind::KeyDown, "Backspace");
    push(InputEvent::Kind::Text, "9");
    w.Step();
    push(InputEvent::Kind::KeyUp, "Backspace");
    push(InputEvent::Kind::KeyDown, "Return");
    w.Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"Ж123", "Ж12", "Ж129"})) << "each edit reports";
    EXPECT_EQ(ends, std::vector<std::string>{"Ж129"});
    EXPECT_FALSE(field->isFocused());
}
