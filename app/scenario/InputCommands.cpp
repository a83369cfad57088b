// key, mouse, wheel, touch: events through the world's input source, as a device would send them.

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/engine/Object.h"

namespace rq {

namespace {

using K = InputEvent::Kind;

// Writes `out` only when both numbers parse, so a caller's point is never half changed.
bool ParsePoint(const ScenarioToken& x, const ScenarioToken& y, Vector2& out) {
    double px = 0, py = 0;
    if (!ParseNumber(x, px) || !ParseNumber(y, py)) return false;
    out = Vector2(static_cast<float>(px), static_cast<float>(py));
    return true;
}

InputEvent KeyEvent(K kind, const std::string& key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

// down and up land in the next frame; tap presses in the next frame and releases in the one after.
ScenarioHandler Key(K kind, bool tap) {
    // The handler outlives this call, so both settings are captured by value; one body serves key
    // down, key up and key tap.
    return [kind, tap](ScenarioContext& ctx, const ScenarioArgs& a) {
        ctx.Push(KeyEvent(kind, a[0].text));
        // Pushing both halves now would put press and release into the same frame. Held back, the
        // release is handed over once a frame has run, so the key is down for one frame. The line
        // itself runs no frame: two must follow for the game to receive both.
        if (tap) ctx.PushAfterNextFrame(KeyEvent(K::KeyUp, a[0].text));
        return StepResult::Ok();
    };
}

ScenarioHandler Mouse(K kind, bool click) {
    return [kind, click](ScenarioContext& ctx, const ScenarioArgs& a) {
        long long button = 0;
        // The range is checked while the number is still a long long, so the cast to int below
        // cannot lose anything.
        if (!ParseInteger(a[0], button) || button < 0 || button > 2)
            return StepResult::Broken("BUTTON is 0 (left), 1 (right) or 2 (middle)");
        // The registration accepts one to three arguments, so a lone X gets this far and has to be
        // refused here.
        if (a.size() == 2) return StepResult::Broken("give both X and Y, or neither");
        // Without coordinates the event happens where the pointer was last put: after `mouse move
        // 100 50`, `mouse click 0` presses at 100, 50.
        Vector2 at = ctx.pointer();
        if (a.size() == 3 && !ParsePoint(a[1], a[2], at)) return StepResult::Broken("X and Y are pixel numbers");
        // Remembered for later lines too; a wheel or button line without coordinates then uses
        // this point.
        ctx.SetPointer(at);
        InputEvent e;
        e.kind = kind;
        e.button = static_cast<int>(button);
        e.position = at;
        ctx.Push(e);
        if (click) {
            // The press was already pushed as a copy, so the same event can be reused for the
            // release, with button and position unchanged.
            e.kind = K::MouseUp;
            ctx.PushAfterNextFrame(e);
        }
        return StepResult::Ok();
    };
}

ScenarioHandler TouchHandler(K kind) {
    return [kind](ScenarioContext& ctx, const ScenarioArgs& a) {
        long long finger = 0;
        // The upper bound keeps the cast to int exact. Whether a finger is already down is not
        // tracked, so the script itself has to put down, move and up in order.
        if (!ParseInteger(a[0], finger) || finger < 0 || finger > 1000)
            return StepResult::Broken("FINGER is 0, 1, ...");
        InputEvent e;
        e.kind = kind;
        e.finger = static_cast<int>(finger);
        // Parsed before the push, so a bad coordinate sends no event. Touches leave the scripted
        // mouse pointer where it was.
        if (!ParsePoint(a[1], a[2], e.position)) return StepResult::Broken("X and Y are pixel numbers");
        ctx.Push(e);
        return StepResult::Ok();
    };
}

}  // namespace

void RegisterInputCommands(ScenarioCommands& c) {
    c.Register(Command("key down", "KEY", 1, 1, Key(K::KeyDown, false)));
    c.Register(Command("key up", "KEY", 1, 1, Key(K::KeyUp, false)));
    c.Register(Command("key tap", "KEY", 1, 1, Key(K::KeyDown, true)));
    c.Register(Command("mouse move", "X Y", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        InputEvent e;
        e.kind = K::MouseMove;
        if (!ParsePoint(a[0], a[1], e.position)) return StepResult::Broken("X and Y are pixel numbers");
        // Keeps the context's pointer in step with the event, for the later lines that give no
        // position.
        ctx.SetPointer(e.position);
        ctx.Push(e);
        return StepResult::Ok();
    }));
    c.Register(Command("mouse down", "BUTTON [X Y]", 1, 3, Mouse(K::MouseDown, false)));
    c.Register(Command("mouse up", "BUTTON [X Y]", 1, 3, Mouse(K::MouseUp, false)));
    c.Register(Command("mouse click", "BUTTON [X Y]", 1, 3, Mouse(K::MouseDown, true)));
    c.Register(Command("wheel", "DY", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        double dy = 0;
        if (!ParseNumber(a[0], dy)) return StepResult::Broken("wheel needs a number");
        InputEvent e;
        e.kind = K::Wheel;
        e.wheel = static_cast<float>(dy);
        // A wheel line names no point of its own, so it scrolls at the last pointer position.
        e.position = ctx.pointer();
        ctx.Push(e);
        return StepResult::Ok();
    }));
    c.Register(Command("touch down", "FINGER X Y", 3, 3, TouchHandler(K::TouchDown)));
    c.Register(Command("touch move", "FINGER X Y", 3, 3, TouchHandler(K::TouchMove)));
    c.Register(Command("touch up", "FINGER X Y", 3, 3, TouchHandler(K::TouchUp)));
}

}  // namespace rq
