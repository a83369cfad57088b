#pragma once
// The input model of a frame: keys, mouse buttons, the pointer, wheel, touches and the named
// axes. Events come from an input source: SDL2 in the game, a scripted source in tests.

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

namespace rq {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.f};       // screen pixels, origin bottom left
    Vector2 deltaPosition{0.f};  // motion since the last frame
};

// One raw event, as a backend reports it. Keys are named as SDL names them ("W", "Return",
// "Space", "Left Ctrl", "Escape", ...).
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Text,
        Composition
    };
    Kind kind = Kind::KeyDown;
    // KeyDown/KeyUp: the key; Text: the typed UTF-8 text; Composition: the text an input method
    // is still composing ("" when it ended), not yet typed
    std::string key;
    int button = 0;  // 0 left, 1 right, 2 middle; Composition: the composing caret, in characters
    int finger = 0;
    Vector2 position{0.f};  // pixels, origin bottom left
    float wheel = 0.f;
    bool repeat = false;  // KeyDown: the key is held and repeats (only text editing hears it)
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last poll.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    virtual bool QuitRequested() const { return false; }
};

// Where the game wants typed text: on a phone this brings up the on-screen keyboard, on a
// desktop it turns text input and the input method on, with its candidates near `area`.
struct TextInputRequest {
    bool wanted = false;
    Rect area;  // screen pixels, origin bottom left: the field being typed into
    bool operator==(const TextInputRequest&) const = default;
};

// Events queued by a test or a scenario; each Push lands in the next frame's poll.
class ScriptedInput : public InputSource {
public:
    void Push(InputEvent e) { pending_.push_back(std::move(e)); }
    void Poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

private:
    std::vector<InputEvent> pending_;
};

// SDL's name for a key, also taking the spelled-out names scenarios use ("Backslash" is "\\").
std::string CanonicalKeyName(std::string_view key);

class Input {
public:
    Input();
    void SetSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }
    // Step 1 of the frame: poll the source and update this frame's state.
    void BeginFrame(float unscaledDt);
    // Feeds one event directly (used by BeginFrame and by tests).
    void Apply(const InputEvent& e);

    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    bool anyKeyDown() const { return !downThisFrame_.empty(); }
    const std::vector<std::string>& keysDownThisFrame() const { return downThisFrame_; }
    // Text typed this frame (for input fields and the cheat console).
    const std::string& inputString() const { return text_; }
    // This frame's typing in the order it came: Text events and key presses, repeats included.
    const std::vector<InputEvent>& typing() const { return typing_; }
    // What an input method is composing (kept until it changes), and its caret in characters.
    const std::string& composition() const { return composition_; }
    int compositionCaret() const { return compositionCaret_; }

    // Set by the widget that has the keyboard each frame; the window's input source applies it.
    void RequestTextInput(const TextInputRequest& request) { textInput_ = request; }
    const TextInputRequest& textInputRequest() const { return textInput_; }

    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouse_[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    float mouseScrollDelta() const { return wheel_; }

    // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical".
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // The screen the pointer lives on, in pixels (set by the window or the headless renderer).
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

private:
    float RawKeyAxis(std::string_view negA, std::string_view negB, std::string_view posA, std::string_view posB) const;
    InputSource* source_ = nullptr;
    std::vector<InputEvent> events_;
    std::unordered_map<std::string, bool> held_;
    std::vector<std::string> downThisFrame_;
    std::vector<std::string> upThisFrame_;
    std::string text_;
    std::vector<InputEvent> typing_;
    std::string composition_;
    int compositionCaret_ = 0;
    TextInputRequest textInput_;
    std::array<bool, 3> mouse_{}, mouseDown_{}, mouseUp_{};
    Vector2 mousePosition_{0.f};
    Vector2 lastMousePosition_{0.f};
    Vector2 mouseDelta_{0.f};
    float wheel_ = 0.f;
    std::vector<Touch> touches_;
    std::unordered_map<int, Vector2> fingerLast_;
    float horizontal_ = 0.f, vertical_ = 0.f;  // smoothed key axes
    Vector2 screenSize_{1280.f, 720.f};
};

}  // namespace rq
