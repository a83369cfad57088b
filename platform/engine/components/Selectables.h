#pragma once
// The widgets the player works: buttons, sliders, toggles and input fields, plus PointerEvents
// for bare press areas (pedals, drag areas). The widget event system finds the handler nearest
// above the widget under the pointer and calls the PointerHandler side of its components.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventBinding.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"

namespace rq {

class Input;
struct InputEvent;

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, otherwise the finger
    Vector2 position{0.f};
    Vector2 pressPosition{0.f};
    Vector2 delta{0.f};
};

// Any component can take pointer events by also deriving from this.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Press and release on the same handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

// Scene bindings for a press area: held while pressed, released wherever the pointer lets go.
class PointerEvents : public Behaviour, public PointerHandler {
public:
    EventBinding onPointerDown;
    EventBinding onPointerUp;
    EventBinding onPointerClick;

    bool pressed() const { return pressCount_ > 0; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

    static void Reflect(TypeInfo<PointerEvents>& t);

private:
    int pressCount_ = 0;  // two fingers on one pedal still hold it
};

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // Takes input only while interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    static void Reflect(TypeInfo<Selectable>& t);

protected:
    Selectable() = default;
};

class Button : public Selectable {
public:
    EventBinding onClick;

    // What a click does: runs onClick when the button takes input.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

    static void Reflect(TypeInfo<Button>& t);
};

class Slider : public Selectable {
public:
    enum Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value = 0.f;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    int direction = LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    EventBinding onValueChanged;    // passes the new value

    // Clamped to the range (and rounded for whole numbers); onValueChanged runs when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

    void OnPointerDown(const PointerEventData& e) override { DragTo(e.position); }
    void OnDrag(const PointerEventData& e) override { DragTo(e.position); }

    static void Reflect(TypeInfo<Slider>& t);

protected:
    void Awake() override;

private:
    float Constrain(float v) const;
    bool Set(float v);
    void DragTo(Vector2 screenPoint);
    void UpdateVisuals();
};

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;         // the check mark, shown while on
    EventBinding onValueChanged;  // passes the new state

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData&) override;

    static void Reflect(TypeInfo<Toggle>& t);

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
};

// A one-line text field. A click or tap focuses it; typing goes in at the caret (Left, Right,
// Home, End move it, with Shift they select, Ctrl+A selects everything; Backspace and Delete remove
// the selection or a character; typing replaces the selection; held keys repeat), Return submits,
// Escape puts back the text from before the editing and ends it. A press anywhere else or a
// phone's back button ends the editing too, keeping the text. The cap counts characters, and only well-formed text
// without control characters gets in.
class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // characters, not bytes; 0: no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;     // shown while the text is empty
    EventBinding onValueChanged;  // passes the text
    EventBinding onEndEdit;       // passes the text
    EventBinding onSubmit;        // Return: passes the text, after onEndEdit

    // Cut to the character limit; onValueChanged runs when the text changed. The caret goes to the end.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    // Focuses the field with the caret at the end; the widget events route the typing to it.
    void ActivateInputField();
    // Ends editing: onEndEdit runs with the text.
    void DeactivateInputField();
    // This frame's typing while focused, in the order it came.
    void ProcessTyping(const Input& input);
    // A press picks the caret place nearest to it (where the text was last drawn); the click focuses.
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData&) override;
    // Screen x of every caret place of `text` (one more than its characters), as last drawn; the
    // renderer fills it, headless runs leave it empty (a click then puts the caret at the end).
    void SetCaretStops(std::vector<float> stops) { caretStops_ = std::move(stops); }

    // The caret, in characters from the start of the text, and the other end of the selection
    // (the caret when nothing is selected).
    size_t caretPosition() const { return caret_; }
    size_t selectionAnchor() const { return anchor_; }
    void SetCaretPosition(size_t characters);
    // What an input method is composing at the caret; shown, not yet part of `text`.
    const std::string& composition() const { return composition_; }
    // The text as shown: `text` with the composition at the caret.
    std::string shownText() const;
    // When the caret last moved or the text changed (unscaled time), so the caret shows while typing.
    double caretMovedAt() const { return caretMovedAt_; }

    static void Reflect(TypeInfo<InputField>& t);

protected:
    void Awake() override { ShowText(); }
    void OnDisable() override;

private:
    std::string Limit(std::string value) const;
    void ShowText();
    void Edit(const InputEvent& e, const Input& input);
    void Finish(bool submitted);
    bool focused_ = false;
    size_t caret_ = 0;         // characters
    size_t anchor_ = 0;        // characters
    std::string textAtFocus_;  // what Escape puts back
    std::string composition_;
    double caretMovedAt_ = 0.0;
    std::vector<float> caretStops_;
    size_t pressedCaret_ = static_cast<size_t>(-1);
};

}  // namespace rq
