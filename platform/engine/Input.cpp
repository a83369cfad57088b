/*
 * Turns the events polled from a source into the input state that game code queries. BeginFrame
 * starts each frame: it clears the one-frame marks, settles the touches, polls and applies the
 * events in order, then derives the mouse movement and steps the key axes from the keys now held.
 * Held keys and buttons carry over between frames, while down and up marks last one frame. Key
 * names are made canonical both when stored and when queried, so either spelling of an aliased key
 * works.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace rq {

namespace {
// Key axes ramp like a gamepad stick so steering on keys is not all-or-nothing.
constexpr float kAxisSensitivity = 3.f;
// Rate of the return to zero when neither direction or both are held; a dt of 0.1 moves the axis
// back by at most 0.3.
constexpr float kAxisGravity = 3.f;
// Mouse axes are pixels scaled to the conventional units of the axis.
constexpr float kMouseAxisScale = 0.1f;

// Moves an axis one frame towards its target. From -0.6 with target 1 and dt 0.1, the value is
// first reset to 0 and then moves to 0.3 in the same call. Comparing with exactly zero works
// because RawKeyAxis yields just -1, 0 or 1.
float StepAxis(float current, float target, float dt) {
    if (target == 0.f) return MoveTowards(current, 0.f, kAxisGravity * dt);
    // Pressing the other way snaps through zero first.
    if ((target > 0.f && current < 0.f) || (target < 0.f && current > 0.f)) current = 0.f;
    return MoveTowards(current, target, kAxisSensitivity * dt);
}
}  // namespace

// Translates spelled-out names to SDL's key names. The match is exact, including case, and a name
// not in the table is returned unchanged.
std::string CanonicalKeyName(std::string_view key) {
    struct Alias {
        const char* spelled;
        const char* sdl;
    };
    static const Alias kAliases[] = {
        {"Backslash", "\\"},
        {"Slash", "/"},
        {"Minus", "-"},
        {"Equals", "="},
        {"Comma", ","},
        {"Period", "."},
        {"Semicolon", ";"},
        {"Quote", "'"},
        {"LeftBracket", "["},
        {"RightBracket", "]"},
        {"Backquote", "`"},
        {"Enter", "Return"},
        {"Esc", "Escape"},
        {"LeftControl", "Left Ctrl"},
        {"LeftShift", "Left Shift"},
    };
    for (const Alias& a : kAliases)
        if (key == a.spelled) return a.sdl;
    return std::string(key);
}

Input::Input() = default;

void Input::BeginFrame(float unscaledDt) {
    downThisFrame_.clear();
    upThisFrame_.clear();
    text_.clear();
    typing_.clear();
    mouseDown_ = {};
    mouseUp_ = {};
    wheel_ = 0.f;
    // Taken before the events are applied, so the delta spans the whole frame: moves from x 10 to
    // 14 to 20 give 10.
    lastMousePosition_ = mousePosition_;

    // Touches that ended last frame are gone; the rest are stationary until they move.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.f);
    }

    events_.clear();
    if (source_) source_->Poll(events_);
    for (const InputEvent& e : events_) Apply(e);
    mouseDelta_ = mousePosition_ - lastMousePosition_;

    // Stepped after the events, so a key pressed this frame already moves its axis.
    horizontal_ = StepAxis(horizontal_, RawKeyAxis("A", "Left", "D", "Right"), unscaledDt);
    vertical_ = StepAxis(vertical_, RawKeyAxis("S", "Down", "W", "Up"), unscaledDt);
}

void Input::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: {
            std::string key = CanonicalKeyName(e.key);
            // typing_ receives repeats as well as first presses, while downThisFrame_ takes the
            // first press alone. Holding a key thus yields many typed events but one GetKeyDown.
            // This test must come before held_ is set below, or first presses would be missed.
            if (e.repeat || !held_[key]) {
                InputEvent typed = e;
                typed.key = key;
                typing_.push_back(std::move(typed));
            }
            if (e.repeat) break;
            if (!held_[key]) {
                held_[key] = true;
                downThisFrame_.push_back(key);
            }
            break;
        }
        case K::KeyUp: {
            std::string key = CanonicalKeyName(e.key);
            // A release without a recorded press is ignored, so GetKeyUp reports keys that were
            // really held.
            if (held_[key]) {
                held_[key] = false;
                upThisFrame_.push_back(key);
            }
            break;
        }
        case K::Text:
            text_ += e.key;
            typing_.push_back(e);
            composition_.clear();  // what was composed is typed now
            compositionCaret_ = 0;
            break;
        case K::Composition:
            composition_ = e.key;
            // Composition events carry the caret in the button field.
            compositionCaret_ = e.button;
            break;
        case K::MouseMove:
            mousePosition_ = e.position;
            break;
        case K::MouseDown:
            mousePosition_ = e.position;
            if (e.button >= 0 && e.button < 3) {
                // The mark is set on the change from up to down, so a second down event for a held
                // button adds none. A press and release within one frame leaves both marks set
                // although the button ends up not held.
                if (!mouse_[e.button]) mouseDown_[e.button] = true;
                mouse_[e.button] = true;
            }
            break;
        case K::MouseUp:
            mousePosition_ = e.position;
            if (e.button >= 0 && e.button < 3) {
                if (mouse_[e.button]) mouseUp_[e.button] = true;
                mouse_[e.button] = false;
            }
            break;
        case K::Wheel:
            wheel_ += e.wheel;
            break;
        case K::TouchDown: {
            Touch t;
            t.fingerId = e.finger;
            t.phase = TouchPhase::Began;
            t.position = e.position;
            touches_.push_back(t);
            break;
        }
        case K::TouchMove:
            for (Touch& t : touches_) {
                if (t.fingerId != e.finger) continue;
                // Movement adds up over the frame's events, and the old position must be read
                // before it is overwritten: x going 10, 13, 18 gives 3 + 5 = 8.
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // A touch that moves in its first frame stays Began, so its start is not hidden by
                // the movement.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            }
            break;
        case K::TouchUp:
            for (Touch& t : touches_) {
                if (t.fingerId != e.finger) continue;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // The touch stays in the list until the next BeginFrame, which gives game code one
                // frame to see that it ended.
                t.phase = TouchPhase::Ended;
            }
            break;
    }
}

bool Input::GetKey(std::string_view key) const {
    // Uses find, not the index operator, so asking about a key that was never pressed adds no
    // entry.
    auto it = held_.find(CanonicalKeyName(key));
    return it != held_.end() && it->second;
}
bool Input::GetKeyDown(std::string_view key) const {
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), CanonicalKeyName(key)) != downThisFrame_.end();
}
bool Input::GetKeyUp(std::string_view key) const {
    return std::find(upThisFrame_.begin(), upThisFrame_.end(), CanonicalKeyName(key)) != upThisFrame_.end();
}

// Two keys of the same side count once, and opposite sides cancel: A with Left gives -1, A with D
// gives 0.
float Input::RawKeyAxis(std::string_view negA, std::string_view negB, std::string_view posA,
                        std::string_view posB) const {
    float v = 0.f;
    if (GetKey(negA) || GetKey(negB)) v -= 1.f;
    if (GetKey(posA) || GetKey(posB)) v += 1.f;
    return v;
}

// An unknown axis name reads as 0.
float Input::GetAxis(std::string_view axis) const {
    if (axis == "Horizontal") return horizontal_;
    if (axis == "Vertical") return vertical_;
    if (axis == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (axis == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    if (axis == "Mouse ScrollWheel") return wheel_ * 0.1f;
    return 0.f;
}

// Key axes skip the ramp and jump straight to -1, 0 or 1; the mouse axes have no ramp, so they
// share GetAxis.
float Input::GetAxisRaw(std::string_view axis) const {
    if (axis == "Horizontal") return RawKeyAxis("A", "Left", "D", "Right");
    if (axis == "Vertical") return RawKeyAxis("S", "Down", "W", "Up");
    return GetAxis(axis);
}

}  // namespace rq
