#pragma once
// What a scenario command works on: the world, its scripted input, the frame clock and the
// object lookups every command shares.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace rq {

class World;
class Object;
class Component;

class ScenarioContext {
public:
    ScenarioContext(World& world, ScriptedInput& input, std::ostream& out, double frameSeconds);
    ~ScenarioContext();
    ScenarioContext(const ScenarioContext&) = delete;
    ScenarioContext& operator=(const ScenarioContext&) = delete;

    // The world log keeps its newest lines only; lines holding one of `texts` are kept here for
    // the whole run (with those the log already has), so "expect log" sees every line of the run.
    void WatchLog(const std::vector<std::string>& texts);
    // Every line seen with `text`, watched or still in the world log; null when none.
    const Log::Line* FindLogLine(std::string_view text) const;

    World& world() const { return world_; }
    std::ostream& out() const { return out_; }
    double frameSeconds() const { return frameSeconds_; }

    // The line being run, for prints and messages.
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    void SetPosition(std::string file, int line) {
        file_ = std::move(file);
        line_ = line;
    }

    // Frames of the world's clock. Events queued "after the next frame" (the release half of a
    // tap or click) are handed to the input source as soon as one frame has run.
    void StepFrames(long long count);
    // Frames until `seconds` of unscaled frame time have passed.
    void StepSeconds(double seconds);
    // Lands in the next frame.
    void Push(InputEvent event);
    void PushAfterNextFrame(InputEvent event);

    // Where the scripted pointer is (the last position a mouse command named).
    Vector2 pointer() const { return pointer_; }
    void SetPointer(Vector2 p) { pointer_ = p; }

    // An object by name: the first active match, else the first match among all objects;
    // "a/b" walks from an object named a to its child named b. Null with `error` set.
    Object* FindObject(std::string_view path, std::string& error) const;
    // The component of that type name (or a type derived from it) on the object.
    Component* FindComponent(Object& object, std::string_view typeName, std::string& error) const;

private:
    World& world_;
    ScriptedInput& input_;
    std::ostream& out_;
    double frameSeconds_;
    std::string file_;
    int line_ = 0;
    std::vector<InputEvent> afterNextFrame_;
    Vector2 pointer_{0.f};
    std::vector<std::string> watchedTexts_;
    std::vector<Log::Line> watchedLines_;
    Notification<const Log::Line&>::Token logToken_ = 0;
};

}  // namespace rq
