/*
 * Turns pointer events and typing into widget state, visuals and bound events. Input from the
 * player passes the interactable check first, while setters called from code work regardless.
 * State is stored before a change event is invoked, so listeners read the new value, and the
 * WithoutNotify setters share the same path minus the event. An input field works in stages: the
 * press remembers a caret place, the click focuses and applies it, each frame's typing is edited
 * in, and finishing reports the text.
 */
#include "platform/engine/components/Selectables.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/LineEdit.h"
#include "platform/engine/components/WidgetEvents.h"

namespace rq {

// ---------------------------------------------------------------------------------------------
// PointerEvents

void PointerEvents::OnPointerDown(const PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // Only the first of several simultaneous presses fires the event; later ones just raise the
    // count.
    if (pressCount_++ == 0) onPointerDown.Invoke(world());
}

void PointerEvents::OnPointerUp(const PointerEventData&) {
    // A release always balances its press, even if the area was switched off meanwhile.
    if (pressCount_ == 0) return;
    // With two fingers down the count goes 2, 1, 0 and the event fires once, at 0. While the area
    // is off, the count still falls but no event runs.
    if (--pressCount_ == 0 && isActiveAndEnabled()) onPointerUp.Invoke(world());
}

void PointerEvents::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled()) onPointerClick.Invoke(world());
}

void PointerEvents::Reflect(TypeInfo<PointerEvents>& t) {
    t.Base<Behaviour>()
        .Field("onPointerDown", &PointerEvents::onPointerDown)
        .Field("onPointerUp", &PointerEvents::onPointerUp)
        .Field("onPointerClick", &PointerEvents::onPointerClick);
}

// ---------------------------------------------------------------------------------------------
// Selectable and Button

void Selectable::Reflect(TypeInfo<Selectable>& t) {
    t.Base<Behaviour>()
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke(world());
}

void Button::Reflect(TypeInfo<Button>& t) { t.Base<Selectable>().Field("onClick", &Button::onClick); }

// ---------------------------------------------------------------------------------------------
// Slider

float Slider::Constrain(float v) const {
    // The limits may be given in either order, so they are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

bool Slider::Set(float v) {
    v = Constrain(v);
    bool changed = v != value;
    value = v;
    // Runs even when the value is unchanged; Awake relies on this to place the fill and the handle
    // for a loaded value.
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged.Invoke(world(), Value(value));
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

float Slider::normalizedValue() const {
    if (Approximately(minValue, maxValue)) return 0.f;
    // Also holds for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal
    // limits are caught above, as they would divide by zero.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::Awake() { SetValueWithoutNotify(value); }

// Shared by press and drag, so a press moves the value to the pointer at once.
void Slider::DragTo(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    RectTransform* area = rectTransform();
    if (!area) return;
    Rect r = area->ScreenRect();
    bool vertical = direction == BottomToTop || direction == TopToBottom;
    float length = vertical ? r.height : r.width;
    if (length <= 0.f) return;
    // Both the pointer and the rectangle are in screen pixels: a pointer at 150 over an area from
    // 100, 200 wide, gives 0.25, or 0.75 for RightToLeft. Past the ends the result leaves 0..1,
    // and SetNormalizedValue clamps it.
    float t = vertical ? (screenPoint.y - r.y) / length : (screenPoint.x - r.x) / length;
    if (direction == RightToLeft || direction == TopToBottom) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    // The fill and the handle follow the value through their anchors, as a layout would.
    float t = normalizedValue();
    int axis = (direction == BottomToTop || direction == TopToBottom) ? 1 : 0;
    bool reversed = direction == RightToLeft || direction == TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        // Only the anchors along the slider's axis change. At 0.25 the fill spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
        fill->anchorMax[axis] = reversed ? 1.f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1.f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::Reflect(TypeInfo<Slider>& t) {
    t.Base<Selectable>()
        .Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

// ---------------------------------------------------------------------------------------------
// Toggle

void Toggle::SetIsOn(bool on) {
    // Setting the current state again neither refreshes the graphic nor runs the event.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(world(), Value(isOn));
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    UpdateVisuals();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::Reflect(TypeInfo<Toggle>& t) {
    t.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn)
        .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// ---------------------------------------------------------------------------------------------
// InputField

std::string InputField::Limit(std::string value) const {
    // The limit counts characters while resize takes bytes, so Utf8Prefix finds the cut: "éa"
    // limited to 1 keeps the two bytes of "é".
    if (characterLimit > 0 && Utf8Length(value) > static_cast<size_t>(characterLimit))
        value.resize(Utf8Prefix(value, static_cast<size_t>(characterLimit)));
    return value;
}

std::string InputField::shownText() const {
    if (composition_.empty()) return text;
    std::string shown = text;
    // caret_ counts characters and insert wants a byte offset: in "éa" caret 1 means byte 2.
    shown.insert(Utf8Prefix(shown, caret_), composition_);
    return shown;
}

void InputField::ShowText() {
    if (Text* shown = textComponent.get()) shown->text = shownText();
    // The placeholder also hides while something is being composed, although `text` is still empty
    // then.
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty() && composition_.empty());
}

void InputField::SetText(std::string value) {
    value = Limit(std::move(value));
    // Measured before the move below empties `value`, and done even when the text is the same, so
    // the caret goes to the end in either case.
    caret_ = anchor_ = Utf8Length(value);
    if (value == text) return;
    text = std::move(value);
    ShowText();
    onValueChanged.Invoke(world(), Value(text));
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limit(std::move(value));
    caret_ = anchor_ = Utf8Length(text);
    ShowText();
}

void InputField::SetCaretPosition(size_t characters) {
    caret_ = anchor_ = std::min(characters, Utf8Length(text));
    caretMovedAt_ = TimeOf(world()).unscaledTime;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // A field already being edited keeps its caret and the text that Escape restores, so another
    // click does not make half-typed text the new starting point.
    if (!focused_) {
        focused_ = true;
        textAtFocus_ = text;
        caret_ = anchor_ = Utf8Length(text);
        caretMovedAt_ = TimeOf(world()).unscaledTime;
    }
    if (WidgetEvents* events = ServiceOf<WidgetEvents>(world())) events->SetFocus(this);
}

void InputField::DeactivateInputField() { Finish(false); }

void InputField::Finish(bool submitted) {
    if (!focused_) return;
    // Cleared before the events run, so a listener that calls DeactivateInputField again returns
    // at the check above instead of running onEndEdit twice. An unfinished composition is dropped,
    // not added to the text.
    focused_ = false;
    composition_.clear();
    ShowText();
    onEndEdit.Invoke(world(), Value(text));
    if (submitted) onSubmit.Invoke(world(), Value(text));
}

void InputField::OnDisable() {
    // Hidden while typing: the editing ends quietly, with the text as it is.
    focused_ = false;
    composition_.clear();
}

// Applies one event through a temporary LineEdit built from the field's text, limit and selection,
// then copies the outcome back. The field counts positions in characters and LineEdit in bytes, so
// they are converted on the way in and out.
void InputField::Edit(const InputEvent& e, const Input& input) {
    const bool shift = input.GetKey("Left Shift") || input.GetKey("Right Shift");
    const bool command = input.GetKey("Left Ctrl") || input.GetKey("Right Ctrl") || input.GetKey("Left GUI") ||
                         input.GetKey("Right GUI");
    LineEdit line(text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0);
    line.SetSelectionCharacters(anchor_, caret_);
    if (e.kind == InputEvent::Kind::Text) {
        line.Insert(e.key);
    } else if (e.key == "Backspace") {
        line.Backspace();
    } else if (e.key == "Delete") {
        line.Delete();
    } else if (e.key == "Left") {
        line.Left(shift);
    } else if (e.key == "Right") {
        line.Right(shift);
    } else if (e.key == "Home") {
        line.Home(shift);
    } else if (e.key == "End") {
        line.End(shift);
    } else if (e.key == "A" && command) {
        line.SelectAll();
    } else {
        // Other keys leave everything alone, including the caret's time; the characters they type
        // come as Text events.
        return;
    }
    const std::string_view edited = line.text();
    // The characters before the byte position are counted: byte 2 in "éa" becomes caret 1. Both
    // ends are stored before onValueChanged, so a listener sees them matching the text.
    caret_ = Utf8Length(edited.substr(0, line.caret()));
    anchor_ = Utf8Length(edited.substr(0, line.anchor()));
    caretMovedAt_ = TimeOf(world()).unscaledTime;
    // Caret moves, and deletions with nothing to delete, run no event.
    if (line.text() != text) {
        text = line.text();
        ShowText();
        onValueChanged.Invoke(world(), Value(text));
    }
}

void InputField::ProcessTyping(const Input& input) {
    if (!focused_ || !IsInteractable()) return;
    for (const InputEvent& e : input.typing()) {
        // A held Return or Escape acts only on its first press; its repeats fall through to Edit,
        // which ignores them, while a held Backspace goes on deleting.
        if (e.kind == InputEvent::Kind::KeyDown && !e.repeat) {
            if (e.key == "Return" || e.key == "Keypad Enter") return Finish(true);
            // A phone's back button puts the keyboard away and keeps what was typed.
            if (e.key == "AC Back") return Finish(false);
            if (e.key == "Escape") {
                // Back to the text from before the editing, as if nothing had been typed.
                if (text != textAtFocus_) {
                    text = textAtFocus_;
                    caret_ = anchor_ = Utf8Length(text);
                    // The event runs only if the text really differed; the shown text is refreshed
                    // by Finish.
                    onValueChanged.Invoke(world(), Value(text));
                }
                return Finish(false);
            }
        }
        Edit(e, input);
        if (!focused_) return;  // a listener ended the editing
    }
    // Checked after the typed events, so the composition is shown at the caret they left. When it
    // becomes empty, this also takes it off the display.
    if (input.composition() != composition_) {
        composition_ = input.composition();
        caretMovedAt_ = TimeOf(world()).unscaledTime;
        ShowText();
    }
}

void InputField::OnPointerDown(const PointerEventData& e) {
    pressedCaret_ = static_cast<size_t>(-1);
    // A text of 3 characters has 4 caret places. With no stops or a different count, no place is
    // picked and the click leaves the caret where activation has it.
    if (caretStops_.size() != Utf8Length(text) + 1) return;  // drawn before the text last changed
    float best = 0.f;
    for (size_t i = 0; i < caretStops_.size(); ++i) {
        const float d = std::fabs(caretStops_[i] - e.position.x);
        // The nearest stop wins, and a tie goes to the earlier one: with stops at 10, 18 and 26 a
        // press at 21 picks place 1.
        if (i == 0 || d < best) {
            best = d;
            pressedCaret_ = i;
        }
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
    // Must follow the activation, which moves the caret to the end on a new focus and would
    // overwrite the picked place. A field that takes no input stays unfocused, and its caret is
    // left alone.
    if (focused_ && pressedCaret_ != static_cast<size_t>(-1)) SetCaretPosition(pressedCaret_);
    pressedCaret_ = static_cast<size_t>(-1);
}

void InputField::Reflect(TypeInfo<InputField>& t) {
    t.Base<Selectable>()
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Operation("SetText", &InputField::SetText)
        .Operation("ActivateInputField", &InputField::ActivateInputField)
        .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace rq
