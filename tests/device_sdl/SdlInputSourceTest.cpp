/*
 * Feeds hand-built SDL events to an SdlInputSource and checks the engine events that Translate
 * appends to a list. The list is not emptied by Translate, so the tests clear it between steps,
 * and where the resulting state matters they pass its events on to Input::Apply. The source
 * remembers things between calls, such as a held trigger or a pending full-screen toggle, so the
 * order of calls is part of what is tested. The clipboard test also needs SDL's video subsystem
 * and a Poll, which takes up the text field request made on the Input.
 */
#include <gtest/gtest.h>

#include "platform/device/sdl/SdlInputSource.h"

using namespace rq;

namespace {
// The event starts zeroed, so it counts as a fresh press until the caller sets its repeat field.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
}  // namespace

TEST(SdlInput, KeysMouseAndTouchesBecomeEngineEvents) {
    Input input;
    SdlInputSource source(input);
    // Pointer positions depend on this size: it turns y upside down and scales touches to pixels.
    source.SetWindowSize(800, 600);
    std::vector<InputEvent> out;
    source.Translate(Key(SDL_KEYDOWN, SDLK_w), out);
    source.Translate(Key(SDL_KEYDOWN, SDLK_BACKSLASH), out);
    source.Translate(Key(SDL_KEYDOWN, SDLK_LCTRL), out);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_w);
    repeat.key.repeat = 1;
    source.Translate(repeat, out);  // auto-repeat is not a new press, only text editing hears it
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].key, "W");
    EXPECT_EQ(out[1].key, "\\");
    EXPECT_EQ(out[2].key, "Left Ctrl");
    EXPECT_TRUE(out[3].repeat);
    for (const InputEvent& e : out) input.Apply(e);
    EXPECT_TRUE(input.GetKey("Backslash")) << "scenarios spell the key out";
    // Four events were applied but three keys went down: the repeated W is added to typing alone.
    EXPECT_EQ(input.keysDownThisFrame().size(), 3u);
    ASSERT_EQ(input.typing().size(), 4u);
    EXPECT_TRUE(input.typing()[3].repeat);

    out.clear();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 50;
    source.Translate(click, out);
    click.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy SDL makes of a touch
    source.Translate(click, out);
    ASSERT_EQ(out.size(), 1u);
    // SDL counts y from the top, so 50 in a window 600 high becomes 600 - 50 = 550.
    EXPECT_EQ(out[0].position, Vector2(100, 550)) << "origin at the bottom left";

    out.clear();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    source.Translate(finger, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_EQ(out[0].finger, 3);
    // SDL gives touches as fractions of the window from its top left: x is 0.5 * 800 = 400 and y
    // is 600 - 0.25 * 600 = 450.
    EXPECT_EQ(out[0].position, Vector2(400, 450));

    out.clear();
    source.Translate(Key(SDL_KEYDOWN, SDLK_F11), out);
    SDL_Event heldF11 = Key(SDL_KEYDOWN, SDLK_F11);
    heldF11.key.repeat = 1;
    EXPECT_TRUE(out.empty());
    // Taking the toggle also clears it, so the second take below can only be true if the held key
    // had set it again.
    EXPECT_TRUE(source.TakeFullScreenToggle());
    source.Translate(heldF11, out);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(source.TakeFullScreenToggle()) << "a held F11 toggles once";
}

TEST(SdlInput, TypedAndComposedTextReachTheInput) {
    Input input;
    SdlInputSource source(input);
    std::vector<InputEvent> out;
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    // These three bytes are a single character in UTF-8, and the caret of 1 counts characters, not
    // bytes.
    SDL_strlcpy(editing.edit.text, "\xE3\x81\x8B", sizeof(editing.edit.text));  // an input method composes
    editing.edit.start = 1;
    source.Translate(editing, out);
    for (const InputEvent& e : out) input.Apply(e);
    EXPECT_EQ(input.composition(), "\xE3\x81\x8B");
    EXPECT_EQ(input.compositionCaret(), 1);
    // Without this the editing event would be applied a second time and bring the composition
    // back.
    out.clear();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "\xE3\x81\x8B", sizeof(typed.text.text));
    source.Translate(typed, out);
    for (const InputEvent& e : out) input.Apply(e);
    EXPECT_EQ(input.inputString(), "\xE3\x81\x8B");
    EXPECT_EQ(input.composition(), "") << "the composed text is typed now";
}

TEST(SdlInput, ControllerDrivesLikeTheKeyboard) {
    Input input;
    SdlInputSource source(input);
    std::vector<InputEvent> out;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Close to the axis maximum of 32767, so it counts as pressed. The trigger acts as a key:
    // crossing into the pressed range gives one KeyDown, and the return to 0 one KeyUp.
    axis.caxis.value = 30000;
    source.Translate(axis, out);
    source.Translate(axis, out);  // still held: no second press
    axis.caxis.value = 0;
    source.Translate(axis, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(out[0].key, "W");
    EXPECT_EQ(out[1].kind, InputEvent::Kind::KeyUp);
}

TEST(SdlInput, CtrlVTypesTheClipboardWhileAFieldHasTheKeyboard) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display for a clipboard: " << SDL_GetError();
    // Reads the text back because a successful set alone does not prove that this machine's
    // clipboard keeps it. The non-ASCII letter checks UTF-8 as well.
    char* back = SDL_SetClipboardText("CODE-Ж1\n") == 0 ? SDL_GetClipboardText() : nullptr;
    const bool held = back && std::string(back) == "CODE-Ж1\n";
    SDL_free(back);
    if (!held) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no clipboard: " << SDL_GetError();
    }
    Input input;
    SdlInputSource source(input);
    std::vector<InputEvent> out;
    source.Translate(Key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL), out);
    ASSERT_EQ(out.size(), 1u) << "without a field it is a plain key";
    EXPECT_EQ(out[0].kind, InputEvent::Kind::KeyDown);
    out.clear();
    input.RequestTextInput({true, Rect(0, 0, 100, 20)});
    // Until this call the source does not know that a field wants text. Poll may also append
    // events, hence the second clear.
    source.Poll(out);  // applies the request
    out.clear();
    source.Translate(Key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Text);
    // The source hands over the clipboard text unchanged, line break included, as one Text event
    // that replaces the key press.
    EXPECT_EQ(out[0].key, "CODE-Ж1\n") << "the field drops the line break";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
