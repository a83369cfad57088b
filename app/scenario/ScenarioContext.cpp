/*
 * Gives the scenario commands their hold on the running world: it steps frames, feeds scripted
 * input, keeps watched log lines and finds objects and components. Input goes straight to the
 * scripted source or waits in a queue that StepFrames empties after the next frame. WatchLog has
 * to run before the commands whose log lines matter, because the world log drops old lines. The
 * world, input and output stream are held by reference and must outlive the context.
 */
#include "app/scenario/ScenarioContext.h"

#include <cmath>

#include "platform/engine/AppQuit.h"
#include "platform/engine/World.h"

namespace rq {

ScenarioContext::ScenarioContext(World& world, ScriptedInput& input, std::ostream& out, double frameSeconds)
    : world_(world), input_(input), out_(out), frameSeconds_(frameSeconds) {}

ScenarioContext::~ScenarioContext() {
    // The log handler captures `this`, so it must be removed before the context goes away.
    if (logToken_) world_.log().written.Remove(logToken_);
}

void ScenarioContext::WatchLog(const std::vector<std::string>& texts) {
    watchedTexts_ = texts;
    // The handler is added once. It reads watchedTexts_ through `this`, so a later call changes
    // what it looks for without a second subscription that would store lines twice.
    if (texts.empty() || logToken_) return;
    auto wanted = [this](const std::string& line) {
        for (const std::string& t : watchedTexts_)
            if (line.find(t) != std::string::npos) return true;
        return false;
    };
    // Lines already in the log are taken before subscribing; later ones arrive through the
    // handler, so each line is kept once.
    for (const Log::Line& l : world_.log().lines())
        if (wanted(l.text)) watchedLines_.push_back(l);
    logToken_ = world_.log().written.Add([this, wanted](const Log::Line& l) {
        if (wanted(l.text)) watchedLines_.push_back(l);
    });
}

const Log::Line* ScenarioContext::FindLogLine(std::string_view text) const {
    // Watched lines come first because they include ones the world log may have dropped.
    for (const Log::Line& l : watchedLines_)
        if (l.text.find(text) != std::string::npos) return &l;
    for (const Log::Line& l : world_.log().lines())
        if (l.text.find(text) != std::string::npos) return &l;
    return nullptr;
}

void ScenarioContext::StepFrames(long long count) {
    // A quit request ends the loop before another frame runs, even in the middle of a long wait.
    for (long long i = 0; i < count && !world_.Shared<AppQuit>().requested; ++i) {
        world_.Step();
        // Pushed only after the step, so a press and its release fall into different frames and
        // the game sees the button held for one.
        for (InputEvent& e : afterNextFrame_) input_.Push(std::move(e));
        afterNextFrame_.clear();
    }
}

void ScenarioContext::StepSeconds(double seconds) {
    const double start = world_.time().unscaledTime;
    // The cap keeps a clock that stands still (a zero frame time) from hanging the run.
    const long long cap = static_cast<long long>(std::ceil(seconds / frameSeconds_)) + 2;
    // The tolerance absorbs rounding: ten frames of 0.1 may add up to slightly less than 1, and
    // without it an eleventh would run. For that wait the cap is 12 frames, which also ends the
    // loop once a quit makes StepFrames do nothing.
    for (long long i = 0; i < cap && world_.time().unscaledTime - start < seconds - 1e-9; ++i) StepFrames(1);
}

void ScenarioContext::Push(InputEvent event) { input_.Push(std::move(event)); }

void ScenarioContext::PushAfterNextFrame(InputEvent event) { afterNextFrame_.push_back(std::move(event)); }

namespace {

// "a/b" gives a and b, and a path without a slash gives one part, so the result is never empty.
// The parts are views into `path` and live only as long as its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Every object at the end of `parts`, starting from any object named parts[0].
void Collect(const std::vector<Object*>& all, const std::vector<std::string_view>& parts, std::vector<Object*>& out) {
    for (Object* o : all) {
        if (o->destroyPending() || o->name() != parts[0]) continue;
        // `level` holds every object that matches the path so far. If a has two children named b,
        // both stay in it and both are searched for the next part; an empty level ends the walk.
        std::vector<Object*> level{o};
        for (size_t i = 1; i < parts.size() && !level.empty(); ++i) {
            std::vector<Object*> next;
            for (Object* p : level)
                for (Transform* t : p->transform().children())
                    if (t->object().name() == parts[i] && !t->object().destroyPending()) next.push_back(&t->object());
            level = std::move(next);
        }
        out.insert(out.end(), level.begin(), level.end());
    }
}

}  // namespace

Object* ScenarioContext::FindObject(std::string_view path, std::string& error) const {
    const std::vector<Object*> all = world_.AllObjects();
    std::vector<Object*> matches;
    // An object whose own name holds a slash is taken whole before the path is walked.
    Collect(all, {path}, matches);
    if (matches.empty() && path.find('/') != std::string_view::npos) Collect(all, SplitPath(path), matches);
    // Active matches win, so an inactive object with the same name does not hide the one in use.
    for (Object* o : matches)
        if (o->activeInHierarchy()) return o;
    if (!matches.empty()) return matches.front();
    error = "no object named '" + std::string(path) + "'";
    return nullptr;
}

Component* ScenarioContext::FindComponent(Object& object, std::string_view typeName, std::string& error) const {
    const TypeDesc* type = world_.types().Find(typeName);
    if (!type) {
        error = "no component type '" + std::string(typeName) + "'";
        return nullptr;
    }
    // An unknown type name and a missing component give different messages, so a misspelled type
    // can be told from an object that lacks it.
    if (Component* c = object.GetComponent(*type)) return c;
    error = "object '" + object.name() + "' has no " + std::string(typeName) + " component";
    return nullptr;
}

}  // namespace rq
