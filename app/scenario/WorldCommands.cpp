// scene, frames, seconds, activate, call, send, set, timescale, pref, dump, screenshot.

#include <filesystem>
#include <fstream>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace rq {

namespace fs = std::filesystem;

namespace {

// About two days of game time at 60 frames a second: more is a typo, and would otherwise hang
// the run or, past the range of a frame count, pass without running at all.
constexpr long long kMaxFramesPerLine = 10'000'000;

// A scene named by a relative path is looked for next to the scenario first, so a scenario and
// its fixtures move together.
std::string SceneArgument(const ScenarioContext& ctx, const std::string& which) {
    // An entry the scene list finds wins over a file of the same name, and words without ".json",
    // such as an index, go through unchanged for LoadNow to judge.
    if (ctx.world().scenes().FindEntry(which) || which.find(".json") == std::string::npos) return which;
    fs::path p(which);
    // Absolute paths stay as written, and so does everything when the context has no file. With
    // the file "runs/a.txt", "maps/b.json" is tried as "runs/maps/b.json".
    if (p.is_relative() && !ctx.file().empty()) {
        fs::path beside = fs::path(ctx.file()).parent_path() / p;
        // With an error code, exists reports trouble as false instead of throwing, so an
        // unreadable folder falls back to the path as given.
        std::error_code ec;
        if (fs::exists(beside, ec)) return beside.lexically_normal().string();
    }
    return which;
}

// @OBJECT names in the value become the ids WriteField resolves.
StepResult SetField(ScenarioContext& ctx, Component& component, const std::string& field, Json value) {
    std::string error;
    // Must come before WriteField: the value may still hold {"ref": "@NAME"}, at any depth, and
    // this rewrites our own copy in place.
    if (!ResolveNamedRefs(ctx, value, error)) return StepResult::Fail(error);
    if (!WriteField(component, field, value, error)) return StepResult::Fail(error);
    return StepResult::Ok();
}

// The newest log line, to say why a call by name did nothing.
std::string LastLogLine(World& world, size_t before) {
    const auto& lines = world.log().lines();
    // `before` is the line count taken ahead of the call. Without this comparison, a call that
    // logged nothing would be blamed on an older, unrelated line.
    return lines.size() > before ? lines.back().text : std::string("the call did nothing");
}

// Serves both call (OBJECT COMPONENT OPERATION [ARG [ARG2]]) and send (OBJECT MESSAGE [ARG]).
// Having no COMPONENT word moves everything after the object one place to the left for send, hence
// the two sets of indexes.
StepResult CallOp(ScenarioContext& ctx, const ScenarioArgs& a, bool message) {
    // For send no component is asked for, so t.component may be used only after the message branch
    // has returned.
    Target t = FindTarget(ctx, a[0].text, message ? nullptr : &a[1].text);
    if (!t) return StepResult::Fail(t.error);
    const std::string& op = a[message ? 1 : 2].text;
    Value arg;
    std::string error;
    const size_t argAt = message ? 2 : 3;
    // Without an argument word, `arg` stays a default Value and is passed on like that.
    if (a.size() > argAt && !TokenToValue(ctx, a[argAt], arg, error)) return StepResult::Fail(error);
    World& w = ctx.world();
    // Counted after the arguments are read and just before the call, so that only lines logged
    // from here on can explain a failure.
    const size_t before = w.log().lines().size();
    if (message) {
        if (!w.SendMessage(*t.object, op, arg, true)) return StepResult::Fail(LastLogLine(w, before));
        return StepResult::Ok();
    }
    // Looked up here first so that an unknown name gets its own message, and because the argument
    // count decides which CallOperation is used.
    const OpDesc* desc = t.component->type().FindOperation(op);
    if (!desc) return StepResult::Fail(t.component->type().name + " has no operation '" + op + "'");
    if (desc->ArgCount() == 2) {
        Value arg2;
        // argAt is 3 here, so exactly five words are needed; with four, a[argAt + 1] would be past
        // the end.
        if (a.size() != argAt + 2) return StepResult::Broken("operation '" + op + "' takes two arguments");
        if (!TokenToValue(ctx, a[argAt + 1], arg2, error)) return StepResult::Fail(error);
        if (!w.CallOperation(*t.component, op, arg, arg2)) return StepResult::Fail(LastLogLine(w, before));
        return StepResult::Ok();
    }
    // The command list lets five words through for every operation, so a surplus second argument
    // has to be refused here instead of being dropped.
    if (a.size() > argAt + 1) return StepResult::Broken("operation '" + op + "' takes at most one argument");
    if (!w.CallOperation(*t.component, op, arg)) return StepResult::Fail(LastLogLine(w, before));
    return StepResult::Ok();
}

StepResult SetPref(ScenarioContext& ctx, const ScenarioArgs& a) {
    PrefStore& prefs = ctx.world().Prefs();
    const std::string& kind = a[0].text;
    const std::string& key = a[1].text;
    if (kind == "string") {
        prefs.SetString(key, a[2].text);
        return StepResult::Ok();
    }
    if (kind == "int") {
        long long v = 0;
        // The value is read as a long long, so 3000000000 parses and is then refused here; the
        // cast below would otherwise change it.
        if (!ParseInteger(a[2], v) || v < INT32_MIN || v > INT32_MAX)
            return StepResult::Broken("'" + a[2].text + "' is not a 32-bit integer");
        prefs.SetInt(key, static_cast<int>(v));
        return StepResult::Ok();
    }
    if (kind == "float") {
        double v = 0;
        if (!ParseNumber(a[2], v)) return StepResult::Broken("'" + a[2].text + "' is not a number");
        prefs.SetFloat(key, static_cast<float>(v));
        return StepResult::Ok();
    }
    return StepResult::Broken("pref set needs int, float or string, got '" + kind + "'");
}

StepResult Dump(ScenarioContext& ctx, const ScenarioArgs& a) {
    // The text is complete before the file is opened, so the truncation below happens only once
    // there is something to write.
    const std::string text = DumpWorld(ctx.world()).dump(2);
    if (a.empty()) {
        ctx.out() << text << "\n";
        return StepResult::Ok();
    }
    // Unlike a scene path, this one is not resolved from the scenario's folder: a relative name
    // goes by the working directory of the process.
    std::ofstream file(a[0].text, std::ios::binary | std::ios::trunc);
    file << text << "\n";
    // A failed open shows up here too, since the stream keeps its failed state through the write.
    if (!file) return StepResult::Fail("cannot write " + a[0].text);
    return StepResult::Ok();
}

}  // namespace

// The two numbers are the fewest and most arguments. The handlers index `a` without looking at its
// size, so these limits must match the highest index each one uses unconditionally.
void RegisterWorldCommands(ScenarioCommands& c) {
    c.Register(Command("scene", "INDEX|NAME|PATH", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        std::string error;
        if (!ctx.world().scenes().LoadNow(SceneArgument(ctx, a[0].text), error))
            return StepResult::Broken("cannot load scene '" + a[0].text + "': " + error);
        return StepResult::Ok();
    }));
    c.Register(Command("frames", "N", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        long long n = 0;
        if (!ParseInteger(a[0], n) || n < 0) return StepResult::Broken("frames needs a whole number >= 0");
        if (n > kMaxFramesPerLine)
            return StepResult::Broken("frames " + a[0].text + " is more than one line may run (" +
                                      std::to_string(kMaxFramesPerLine) + ")");
        ctx.StepFrames(n);
        return StepResult::Ok();
    }));
    c.Register(Command("seconds", "S", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        double s = 0;
        if (!ParseNumber(a[0], s) || s < 0) return StepResult::Broken("seconds needs a number >= 0");
        // Compared as a double, before any conversion to a frame count. At 1/60 s a frame, 200000
        // seconds is 12,000,000 frames and is refused.
        if (s / ctx.frameSeconds() > static_cast<double>(kMaxFramesPerLine))
            return StepResult::Broken("seconds " + a[0].text + " is more than one line may run (" +
                                      std::to_string(kMaxFramesPerLine) + " frames)");
        ctx.StepSeconds(s);
        return StepResult::Ok();
    }));
    c.Register(Command("activate", "OBJECT true|false", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        bool on = false;
        // Checked before the object is looked up, so a misspelt switch is reported as Broken even
        // when the object is missing too.
        if (!ParseSwitch(a[1], on)) return StepResult::Broken("activate needs true or false");
        Target t = FindTarget(ctx, a[0].text);
        if (!t) return StepResult::Fail(t.error);
        t.object->SetActive(on);
        return StepResult::Ok();
    }));
    c.Register(Command("call", "OBJECT COMPONENT OPERATION [ARG [ARG2]]", 3, 5,
                       [](ScenarioContext& ctx, const ScenarioArgs& a) { return CallOp(ctx, a, false); }));
    c.Register(Command("send", "OBJECT MESSAGE [ARG]", 2, 3,
                       [](ScenarioContext& ctx, const ScenarioArgs& a) { return CallOp(ctx, a, true); }));
    c.Register(Command("set", "OBJECT COMPONENT FIELD VALUE", 4, 4, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        Target t = FindTarget(ctx, a[0].text, &a[1].text);
        if (!t) return StepResult::Fail(t.error);
        // TokenToJson has no context and leaves @NAME as text inside a ref; SetField looks the
        // name up when the line runs, so it can find objects created by earlier lines.
        return SetField(ctx, *t.component, a[2].text, TokenToJson(a[3]));
    }));
    c.Register(Command("timescale", "VALUE", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        double v = 0;
        if (!ParseNumber(a[0], v) || v < 0) return StepResult::Broken("timescale needs a number >= 0");
        ctx.world().time().timeScale = static_cast<float>(v);
        return StepResult::Ok();
    }));
    c.Register(Command("pref set", "int|float|string KEY VALUE", 3, 3, SetPref));
    c.Register(Command("pref save", "", 0, 0, [](ScenarioContext& ctx, const ScenarioArgs&) {
        if (!ctx.world().Prefs().Save())
            return StepResult::Fail("the saved progress could not be written (see the log)");
        return StepResult::Ok();
    }));
    c.Register(Command("pref clear", "", 0, 0, [](ScenarioContext& ctx, const ScenarioArgs&) {
        ctx.world().Prefs().DeleteAll();
        return StepResult::Ok();
    }));
    c.Register(Command("dump", "[FILE]", 0, 1, Dump));
    // A renderer replaces this with a command that writes the picture.
    c.Register(Command("screenshot", "FILE", 1, 1, [](ScenarioContext&, const ScenarioArgs& a) {
        // Fails instead of passing quietly, so a scenario that counts on a picture cannot succeed
        // without one.
        return StepResult::Fail("screenshot " + a[0].text + ": headless runs draw nothing, so there is no picture");
    }));
}

}  // namespace rq
