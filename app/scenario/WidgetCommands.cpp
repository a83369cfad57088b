// click and type: working the widgets the way a player does.

#include <fmt/format.h>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Selectables.h"
#include "platform/engine/components/WidgetEvents.h"

namespace rq {

namespace {

std::string Where(Vector2 p) { return fmt::format("({}, {})", p.x, p.y); }

// A real press and release at the centre of the button (or switch), one frame each, routed by the widget
// events; the line fails when something else would take the click.
StepResult Click(ScenarioContext& ctx, const ScenarioArgs& a) {
    Target t = FindTarget(ctx, a[0].text);
    if (!t) return StepResult::Fail(t.error);
    Object& o = *t.object;
    if (!o.activeInHierarchy()) return StepResult::Fail("'" + a[0].text + "' is inactive");
    if (!o.GetComponent<Button>() && !o.GetComponent<InputField>() && !o.GetComponent<Toggle>())
        return StepResult::Fail("'" + a[0].text + "' has no Button, Toggle or InputField");
    RectTransform* rect = o.GetComponent<RectTransform>();
    if (!rect) return StepResult::Fail("'" + a[0].text + "' has no RectTransform, so it has no place on the screen");
    const Vector2 at = rect->ScreenRect().center();
    Object* top = TopmostWidgetAt(ctx.world(), at);
    Object* handler = top ? PointerHandlerFor(top) : nullptr;
    if (handler != &o) {
        std::string what = !top ? "nothing that takes the pointer" : "'" + (handler ? handler : top)->name() + "'";
        return StepResult::Fail("a click at " + Where(at) + " on '" + a[0].text + "' reaches " + what);
    }
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    e.button = 0;
    e.position = at;
    ctx.SetPointer(at);
    ctx.Push(e);
    ctx.StepFrames(1);
    e.kind = InputEvent::Kind::MouseUp;
    ctx.Push(e);
    ctx.StepFrames(1);
    return StepResult::Ok();
}

// Like typing and pressing Return: onValueChanged, then onEndEdit when the field takes input.
// With the text alone: typed at the keyboard, into whichever field has it, in the next frame.
StepResult Type(ScenarioContext& ctx, const ScenarioArgs& a) {
    if (a.size() == 1) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.key = a[0].text;
        ctx.Push(e);
        ctx.StepFrames(1);
        return StepResult::Ok();
    }
    Target t = FindTarget(ctx, a[0].text);
    if (!t) return StepResult::Fail(t.error);
    if (!t.object->activeInHierarchy()) return StepResult::Fail("'" + a[0].text + "' is inactive");
    InputField* field = t.object->GetComponent<InputField>();
    if (!field) return StepResult::Fail("'" + a[0].text + "' has no InputField");
    field->ActivateInputField();
    field->SetText(a[1].text);
    field->DeactivateInputField();
    return StepResult::Ok();
}

}  // namespace

void RegisterWidgetCommands(ScenarioCommands& c) {
    c.Register(ScenarioCommand{"click", "OBJECT", 1, 1, Click});
    c.Register(ScenarioCommand{"type", "[OBJECT] \"TEXT\"", 1, 2, Type});
}

}  // namespace rq
