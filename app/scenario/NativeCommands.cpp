// Scenario commands of the native side: scripted answers, and checks on the calls, toasts and
// the full-screen switch.
#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/engine/World.h"
#include "platform/template/GameServices.h"

namespace rq {

namespace {
// Quotes each argument and puts one space between them, so the arguments a and b c give "a" "b c".
// An empty first argument still leaves two quotes in the result, so the next one gets its space;
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) out += (out.empty() ? "\"" : " \"") + a + "\"";
    return out;
}
}  // namespace

void RegisterNativeCommands(ScenarioCommands& c) {
    c.Register(Command("native answer", "METHOD \"TEXT\"", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        Native(ctx.world()).SetAnswer(a[0].text, a[1].text);
        return StepResult::Ok();
    }));
    c.Register(Command("expect native", "METHOD [\"ARG\" ...]", 1, -1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        // Holds what follows METHOD, and stays empty when the line names only the method.
        std::vector<std::string> want;
        for (size_t i = 1; i < a.size(); ++i) want.push_back(a[i].text);
        const auto& calls = Native(ctx.world()).calls();
        const NativeCall* last = nullptr;
        for (const NativeCall& call : calls) {
            if (call.method != a[0].text) continue;
            // Remembers the newest call of this method even when its arguments differ, so the
            // failure message can tell a wrong argument from a call that never came.
            last = &call;
            // METHOD alone accepts a call with whatever arguments. Otherwise the full list must
            // agree in count and order: wanting "a" does not match a call with "a" "b".
            if (a.size() == 1 || call.args == want) return StepResult::Ok();
        }
        std::string actual = last ? "called with " + Joined(last->args) : "never called";
        return StepResult::Fail("native " + a[0].text + ": expected a call" +
                                (a.size() > 1 ? " with " + Joined(want) : "") + ", actual " + actual);
    }));
    c.Register(Command("expect toast", "\"TEXT\"", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        const auto& shown = GameToasts(ctx.world()).shown();
        // Searches the whole list of shown toasts, so an earlier toast still passes after newer
        // ones; the message below names just the last.
        for (const std::string& t : shown)
            if (t == a[0].text) return StepResult::Ok();
        return StepResult::Fail("toast: expected \"" + a[0].text + "\", actual " +
                                (shown.empty() ? std::string("none") : "\"" + shown.back() + "\" (the last)"));
    }));
    c.Register(Command("expect fullscreen", "true|false", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        bool want = false;
        if (!ParseSwitch(a[0], want)) return StepResult::Broken("expect fullscreen needs true or false");
        // Reads the state at this moment, unlike the toast and call checks, which look back
        // through a record.
        bool on = Display(ctx.world()).fullScreen();
        if (on == want) return StepResult::Ok();
        // The explicit std::string is needed because the next operand is a plain character
        // pointer, and two of those cannot be joined with +.
        return StepResult::Fail(std::string("full screen: expected ") + (want ? "on" : "off") + ", actual " +
                                (on ? "on" : "off"));
    }));
}

}  // namespace rq
