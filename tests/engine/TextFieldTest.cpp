// Typing into a one-line field: the edit buffer on its own, then the field as the widget events
// feed it (focus by a click, the keys of a frame in order, Return, Escape, the keyboard request).

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/engine/World.h"
#include "platform/engine/components/LineEdit.h"
#include "platform/engine/components/WidgetEvents.h"

using namespace rq;

TEST(LineEdit, TypingEditingAndCapsStayValidUtf8) {
    // Each step: text to type, or a key; then the text and the caret (in bytes) after all steps.
    struct Case {
        const char* what;
        const char* start;
        // Counted in characters, while the caret below is in bytes; 0 leaves the length open.
        size_t limit;
        std::vector<std::string> steps;  // "<Key>" is a key, anything else is typed
        const char* text;
        size_t caret;
    };
    // Ж takes 2 bytes, € 3 and 😀 4, so three Ж and the one € that fits under a cap of 4 put the
    // caret at 6 + 3 = 9. In "typing replaces the selection", Shift+Home moves the caret from 4 to
    // 0 with the anchor left at 4, Shift+Right brings it to 1, and "xy" then replaces "bcd". The
    // literal with the broken bytes is split after \x7F because the c behind it would be read as
    // another hex digit.
    const Case cases[] = {
        {"typed at the end", "", 0, {"ab", "c"}, "abc", 3},
        {"typed at the caret", "ad", 0, {"<Left>", "bc"}, "abcd", 3},
        {"backspace takes a whole character", "aЖ€😀", 0, {"<Backspace>", "<Backspace>"}, "aЖ", 3},
        {"delete after the caret", "Жx", 0, {"<Home>", "<Delete>"}, "x", 0},
        {"left and right step over characters", "Ж😀", 0, {"<Left>", "<Left>", "<Right>"}, "Ж😀", 2},
        {"keys at the ends change nothing",
         "ab",
         0,
         {"<Right>", "<Delete>", "<Home>", "<Backspace>", "<Left>"},
         "ab",
         0},
        {"cap counts characters", "", 4, {"ЖЖЖ", "€€"}, "ЖЖЖ€", 9},
        {"full field takes nothing", "abcd", 4, {"<Home>", "x"}, "abcd", 0},
        {"room left after a delete", "abcd", 4, {"<Backspace>", "xyz"}, "abcx", 4},
        {"broken bytes and controls dropped",
         "",
         0,
         {"a\xC3\tb\x80\n\x7F"
          "c\xE2\x82"},
         "abc",
         3},
        {"overlong and surrogate forms dropped", "", 0, {"\xC0\xAFok\xED\xA0\x80"}, "ok", 2},
        {"start text cut to the cap", "Жabcdef", 3, {}, "Жab", 4},
        {"typing replaces the selection", "abcd", 0, {"<ShiftHome>", "<ShiftRight>", "xy"}, "axy", 3},
        {"selection then backspace", "aЖb", 0, {"<ShiftLeft>", "<ShiftLeft>", "<Backspace>"}, "a", 1},
        {"selection then delete, cap room after it",
         "abcd",
         4,
         {"<Home>", "<ShiftRight>", "<Delete>", "xyz"},
         "xbcd",
         1},
        {"left and right collapse a selection", "abcd", 0, {"<ShiftLeft>", "<ShiftLeft>", "<Right>", "!"}, "abcd!", 5},
    };
    for (const Case& c : cases) {
        // The cap already applies to the start text, and the caret begins behind its last
        // character: "Жabcdef" with a cap of 3 becomes "Жab" with the caret at 2 + 1 + 1 = 4.
        LineEdit line(c.start, c.limit);
        // A key by its name, with "Shift" in front for the selecting moves.
        const std::map<std::string, std::function<void()>> keys = {
            {"<Left>", [&] { line.Left(); }},           {"<Right>", [&] { line.Right(); }},
            {"<Home>", [&] { line.Home(); }},           {"<End>", [&] { line.End(); }},
            {"<Backspace>", [&] { line.Backspace(); }}, {"<Delete>", [&] { line.Delete(); }},
            {"<ShiftLeft>", [&] { line.Left(true); }},  {"<ShiftRight>", [&] { line.Right(true); }},
            {"<ShiftHome>", [&] { line.Home(true); }},
        };
        // A step the map doesn't know is typed as it stands, so a misspelt key name shows up as
        // wrong text, not as an unknown key.
        for (const std::string& step : c.steps) {
            auto key = keys.find(step);
            if (key != keys.end()) {
                key->second();
            } else {
                line.Insert(step);
            }
        }
        EXPECT_EQ(line.text(), c.text) << c.what;
        EXPECT_EQ(line.caret(), c.caret) << c.what;
    }
}

namespace {

// A field of 200 x 40 at the lower left of a canvas, with its shown text.
struct FieldFixture {
    World w;
    ScriptedInput input;
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> changes, ends, submits;

    explicit FieldFixture(int limit = 0) {
        w.input().SetSource(&input);
        AddWidgetEvents(w);
        Object& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        Object& o = w.CreateObject("field", &canvas.transform());
        auto* rt = o.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, sizeDelta is the whole size and the field covers x 0
        // to 200 and y 0 to 40, the area the keyboard request is checked against.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.f);
        rt->sizeDelta = {200, 40};
        // The image gives the pointer something to land on; without a visible graphic a press
        // would pass through and the field would never get the focus.
        o.AddComponent<Image>();
        shown = w.CreateObject("shown").AddComponent<Text>();
        field = o.AddComponent<InputField>();
        field->textComponent = Ref<Text>(shown);
        field->characterLimit = limit;
        // The listeners hold this, so the fixture has to stay where it was built.
        field->onValueChanged.listeners.Add([this](const Value& v) { changes.push_back(std::get<std::string>(v)); });
        field->onEndEdit.listeners.Add([this](const Value& v) { ends.push_back(std::get<std::string>(v)); });
        field->onSubmit.listeners.Add([this](const Value& v) { submits.push_back(std::get<std::string>(v)); });
    }
    // Only queues the event; the world sees it at the next Step. The fixed position lies inside
    // the field, so a press aimed elsewhere has to be built by hand.
    void Push(InputEvent::Kind kind, const std::string& key = "", bool repeat = false) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        e.position = {50, 20};
        e.repeat = repeat;
        input.Push(e);
    }
    // A repeat is a KeyDown with no KeyUp after it, as from a key still held down.
    void Key(const std::string& key, bool repeat = false) {
        Push(InputEvent::Kind::KeyDown, key, repeat);
        if (!repeat) Push(InputEvent::Kind::KeyUp, key);
    }
    void ClickIn() {
        Push(InputEvent::Kind::MouseDown);
        w.Step();
        Push(InputEvent::Kind::MouseUp);
        w.Step();
    }
};

}  // namespace

TEST(InputField, FocusTypingInOrderAndReturnSubmits) {
    FieldFixture f(24);
    EXPECT_FALSE(f.w.input().textInputRequest().wanted) << "no keyboard before a field asks for it";
    f.ClickIn();
    ASSERT_TRUE(f.field->isFocused());
    EXPECT_TRUE(f.w.input().textInputRequest().wanted);
    EXPECT_EQ(f.w.input().textInputRequest().area, Rect(0, 0, 200, 40)) << "the input method's place";
    // One frame's typing keeps its order: "ab", Backspace, "ç", Left, "€" → "a€ç".
    f.Push(InputEvent::Kind::Text, "ab");
    f.Key("Backspace");
    f.Push(InputEvent::Kind::Text, "ç");
    f.Key("Left");
    f.Push(InputEvent::Kind::Text, "€");
    f.w.Step();
    EXPECT_EQ(f.field->text, "a€ç");
    // Counted in characters, unlike LineEdit's caret: "a€" is 2 here, though it takes 4 bytes.
    EXPECT_EQ(f.field->caretPosition(), 2u);
    EXPECT_TRUE(KeysTakenByInputField(f.w)) << "menus leave these keys alone";
    // A held Backspace repeats.
    f.Push(InputEvent::Kind::KeyDown, "Backspace");
    // The caret stands behind "a€", so the first press takes the € and the repeat takes the a,
    // leaving "ç".
    f.Push(InputEvent::Kind::KeyDown, "Backspace", true);
    f.w.Step();
    f.Push(InputEvent::Kind::KeyUp, "Backspace");
    EXPECT_EQ(f.field->text, "ç");
    f.Key("Return");
    f.w.Step();
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ends, std::vector<std::string>{"ç"});
    EXPECT_EQ(f.submits, std::vector<std::string>{"ç"});
    // The focus is gone at once, but the keyboard request and the claim on the keys are checked
    // only after one more frame.
    f.w.Step();
    EXPECT_FALSE(f.w.input().textInputRequest().wanted) << "the keyboard goes away with the focus";
    EXPECT_FALSE(KeysTakenByInputField(f.w));
}

TEST(InputField, EscapePutsTheTextBackAndPressingElsewhereEnds) {
    FieldFixture f;
    f.field->SetTextWithoutNotify("old");
    f.ClickIn();
    // After the click the caret stands behind the last character, so "er" continues "old".
    f.Push(InputEvent::Kind::Text, "er");
    f.w.Step();
    EXPECT_EQ(f.field->text, "older");
    // Escape goes back to the text from before this round of typing and still reports the end of
    // editing, once and with the restored text.
    f.Key("Escape");
    f.w.Step();
    EXPECT_EQ(f.field->text, "old");
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_TRUE(f.submits.empty()) << "Escape never submits";
    EXPECT_EQ(f.ends, std::vector<std::string>{"old"});

    // A press outside the field ends the editing without a submit; later typing goes nowhere.
    f.ClickIn();
    f.Push(InputEvent::Kind::Text, "!");
    f.w.Step();
    InputEvent away;
    away.kind = InputEvent::Kind::MouseDown;
    away.position = {600, 500};
    f.input.Push(away);
    f.w.Step();
    // The release is only queued at this point, so the focus check below shows that the press
    // alone ended the editing. The release and the "?" then go through in one Step.
    away.kind = InputEvent::Kind::MouseUp;
    f.input.Push(away);
    EXPECT_FALSE(f.field->isFocused());
    f.Push(InputEvent::Kind::Text, "?");
    f.w.Step();
    EXPECT_EQ(f.field->text, "old!");
    EXPECT_TRUE(f.submits.empty());

    // A phone's back button ends the editing and keeps the text, so the next one goes back.
    f.ClickIn();
    f.Push(InputEvent::Kind::Text, "?");
    // The "?" and this key share a frame, so the character has to be taken in before the key ends
    // the editing.
    f.Key("AC Back");
    f.w.Step();
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.field->text, "old!?");
    EXPECT_TRUE(f.submits.empty());
}

TEST(InputField, CompositionShowsAtTheCaretUntilTyped) {
    FieldFixture f(5);
    f.field->SetTextWithoutNotify("ab");
    f.ClickIn();
    f.Key("Left");
    InputEvent composing;
    composing.kind = InputEvent::Kind::Composition;
    composing.key = "に";
    f.input.Push(composing);
    f.w.Step();
    EXPECT_EQ(f.field->text, "ab") << "composing is not typing yet";
    EXPECT_EQ(f.shown->text, "aにb");
    // The finished text takes the place of the composing one at the caret. Two characters behind
    // the a put the caret at 3, and the total of 4 stays under the cap of 5.
    f.Push(InputEvent::Kind::Text, "日本");
    f.w.Step();
    EXPECT_EQ(f.field->text, "a日本b");
    EXPECT_EQ(f.shown->text, "a日本b");
    EXPECT_EQ(f.field->caretPosition(), 3u);
}

TEST(InputField, ShiftSelectsCtrlASelectsAllAndTypingReplacesTheSelection) {
    FieldFixture f(6);
    f.field->SetTextWithoutNotify("abcЖef");
    f.ClickIn();
    // Shift+Left twice selects "ef"; typing replaces it, under the cap counted after the removal.
    f.Push(InputEvent::Kind::KeyDown, "Left Shift");
    f.Key("Left");
    f.w.Step();
    f.Key("Left", true);
    f.w.Step();
    EXPECT_EQ(f.field->selectionAnchor(), 6u);
    EXPECT_EQ(f.field->caretPosition(), 4u);
    f.Push(InputEvent::Kind::KeyUp, "Left Shift");
    f.Push(InputEvent::Kind::Text, "XYZ");
    f.w.Step();
    EXPECT_EQ(f.field->text, "abcЖXY");
    // Left from a selection lands on its start; Ctrl+A and Backspace empty the field.
    f.Push(InputEvent::Kind::KeyDown, "Left Ctrl");
    f.Key("A");
    f.w.Step();
    EXPECT_EQ(f.field->selectionAnchor(), 0u);
    EXPECT_EQ(f.field->caretPosition(), 6u);
    f.Push(InputEvent::Kind::KeyUp, "Left Ctrl");
    // With everything selected, Left drops the selection and goes to its start at 0; a plain step
    // from 6 would give 5.
    f.Key("Left");
    f.w.Step();
    EXPECT_EQ(f.field->caretPosition(), 0u);
    EXPECT_EQ(f.field->selectionAnchor(), 0u);
    // Left dropped the selection, so it is made again; one Backspace then removes all six
    // characters, and the emptied field keeps its focus.
    f.Push(InputEvent::Kind::KeyDown, "Left Ctrl");
    f.Key("A");
    f.w.Step();
    f.Push(InputEvent::Kind::KeyUp, "Left Ctrl");
    f.Key("Backspace");
    f.w.Step();
    EXPECT_EQ(f.field->text, "");
    EXPECT_TRUE(f.field->isFocused());
}
