/*
 * Turns SDL's event queue into the engine's InputEvent list. Poll first applies the text field's
 * current request, then passes what SDL has queued through Translate, which appends events or
 * updates state kept here, such as the quit and full screen flags. Controllers end up as key
 * events under the same names as keyboard keys, so readers need no separate controller path. Mouse
 * and finger positions are flipped with the stored window height, so that size must be current
 * before they are translated.
 */
#include "platform/device/sdl/SdlInputSource.h"

#include <cmath>

namespace rq {

namespace {
// A stick pushed past this counts as the driving key of that direction.
constexpr int kStickThreshold = 12000;
// More than any field takes; the field cuts what it cannot hold.
constexpr size_t kMaxPastedBytes = 4096;

// Ctrl+V (Cmd+V on a Mac) or Shift+Insert.
bool IsPaste(const SDL_Keysym& k) {
    // The modifier masks match the left or the right key. Alt rules out the first chord, so
    // Ctrl+Alt+V passes on as an ordinary key press.
    return (k.sym == SDLK_v && (k.mod & (KMOD_CTRL | KMOD_GUI)) && !(k.mod & KMOD_ALT)) ||
           (k.sym == SDLK_INSERT && (k.mod & KMOD_SHIFT));
}
}  // namespace

// Opens the controllers already plugged in. SDL opens by device index but reports removal by
// instance id, so the map is keyed by instance id.
SdlInputSource::SdlInputSource(Input& input) : input_(input) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    }
    // SDL starts with text input on; it stays off until a field asks for it.
    SDL_StopTextInput();
}

SdlInputSource::~SdlInputSource() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    SDL_StopTextInput();
}

// Updates the height ToScreen flips with and the size Input reports together; if they differed,
// pointer positions would not match the layout.
void SdlInputSource::SetWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
    input_.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

// Runs on each Poll, so an unchanged request returns early instead of calling SDL again. The
// stored copy also decides in Translate whether a paste chord is taken.
void SdlInputSource::ApplyTextInput(const TextInputRequest& request) {
    if (request == textInput_) return;
    textInput_ = request;
    if (!request.wanted) {
        SDL_StopTextInput();
        return;
    }
    // The input method puts its candidates next to the field (window pixels, origin top left).
    SDL_Rect area{static_cast<int>(request.area.x), static_cast<int>(static_cast<float>(height_) - request.area.yMax()),
                  static_cast<int>(request.area.width), static_cast<int>(request.area.height)};
    // The field's upper edge is yMax because the engine's y grows upwards: in a 720 pixel high
    // window, a field with yMax 140 gets a rectangle whose top is 580.
    SDL_SetTextInputRect(&area);
    // When just the field's area moved, text input is already running and is left alone.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

// Sends the clipboard as one Text event, the same kind typing produces. SDL allocates the returned
// string, so it is copied first and then released with SDL_free. An empty clipboard adds no event.
void SdlInputSource::Paste(std::vector<InputEvent>& out) {
    char* clip = SDL_GetClipboardText();
    if (!clip) return;
    InputEvent ev;
    ev.kind = InputEvent::Kind::Text;
    ev.key = std::string(clip).substr(0, kMaxPastedBytes);  // a cut character is dropped by the field
    SDL_free(clip);
    if (!ev.key.empty()) out.push_back(std::move(ev));
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    // Applied before the queue is drained, so a paste chord in this batch is judged by the present
    // request and not by the last frame's.
    ApplyTextInput(input_.textInputRequest());
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

void SdlInputSource::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            // Stays set once raised; QuitRequested reads it without clearing it.
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Held keys repeat for text editing only; a held F11 or Return does not toggle again.
            if (e.key.repeat && (!down || e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_RETURN)) break;
            // Just the press is consumed here. The release of F11 or Return still goes out as
            // KeyUp, so a KeyUp can arrive without a KeyDown before it.
            if (down &&
                (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                fullScreenToggle_ = true;
                break;
            }
            // Repeats reach this test, so holding the chord pastes again and again. With no field
            // wanting text, the chord goes out as a normal key.
            if (down && textInput_.wanted && IsPaste(e.key.keysym)) {
                Paste(out);
                break;
            }
            ev.kind = down ? K::KeyDown : K::KeyUp;
            ev.repeat = e.key.repeat != 0;
            ev.key = SDL_GetKeyName(e.key.keysym.sym);
            // SDL returns an empty name for keys it cannot name, and an event without a name could
            // not be matched to anything.
            if (ev.key.empty()) break;
            out.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT:
            ev.kind = K::Text;
            ev.key = e.text.text;
            out.push_back(ev);
            break;
        case SDL_TEXTEDITING:
            ev.kind = K::Composition;
            ev.key = e.edit.text;
            // For a composition, `button` carries SDL's start position in the edited text, not a
            // mouse button.
            ev.button = e.edit.start;
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers below
            ev.kind = K::MouseMove;
            ev.position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Left is 0 and right is 1; the middle and side buttons all become 2.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            ev.button = button;
            ev.position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            ev.kind = K::Wheel;
            // With flipped scrolling SDL reports the opposite sign, so it is negated back: a
            // flipped -1 becomes 1.
            ev.wheel = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.kind = e.type == SDL_FINGERDOWN ? K::TouchDown : e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            ev.finger = static_cast<int>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window. They are scaled to pixels
            // before the flip: (0.25, 0.25) in 1280 by 720 is (320, 180) from the top, so (320,
            // 540) here.
            ev.position = ToScreen(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
            out.push_back(ev);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal event it is the instance id,
            // which is why the removal can look it up directly.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(e.caxis, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            ControllerButton(e.cbutton, true, out);
            break;
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton, false, out);
            break;
        default:
            break;
    }
}

// A controller drives like the keyboard: sticks and triggers press the driving keys.
void SdlInputSource::ControllerAxis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out) {
    // Axis events arrive for every small movement, so a key event is sent just when the held state
    // changes. A new entry starts as false, so a resting stick sends nothing. Right trigger values
    // 5000, 13000, 20000, 8000 give W down at 13000 and W up at 8000.
    auto press = [&](const std::string& key, bool on) {
        bool& held = stickKeys_[key];
        if (held == on) return;
        held = on;
        InputEvent ev;
        ev.kind = on ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        ev.key = key;
        out.push_back(ev);
    };
    int v = e.value;
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            // Both directions are checked on each reading, so a jump from full left to full right
            // releases A before it presses D. A value of exactly 12000 counts as released.
            press("A", v < -kStickThreshold);
            press("D", v > kStickThreshold);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            press("W", v > kStickThreshold);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            press("S", v > kStickThreshold);
            break;
        default:
            break;
    }
}

// Needs no held state, unlike the axes, because SDL reports a button once per change. The names
// must be spelled as SDL_GetKeyName spells them, or the button would stop matching its keyboard
// key.
void SdlInputSource::ControllerButton(const SDL_ControllerButtonEvent& e, bool down, std::vector<InputEvent>& out) {
    const char* key = nullptr;
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_A:
            key = "Space";
            break;  // handbrake
        case SDL_CONTROLLER_BUTTON_X:
            key = "Left Shift";
            break;  // nitro
        case SDL_CONTROLLER_BUTTON_Y:
            key = "L";
            break;  // lights
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            key = "Q";
            break;  // left indicator
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            key = "E";
            break;  // right indicator
        case SDL_CONTROLLER_BUTTON_START:
            key = "Escape";
            break;
        case SDL_CONTROLLER_BUTTON_B:
            key = "Backspace";
            break;  // back, in the menus
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = "Up";
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = "Down";
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = "Left";
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = "Right";
            break;
        default:
            break;
    }
    // Buttons without a mapping, such as the stick clicks, are dropped.
    if (!key) return;
    InputEvent ev;
    ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    ev.key = key;
    out.push_back(ev);
}

}  // namespace rq
