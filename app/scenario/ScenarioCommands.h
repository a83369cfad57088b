#pragma once
// The commands a scenario may use, by name. The runner knows none of them itself: the built-in
// set registers here, and subsystems (adverts, links, network, a renderer's screenshots) add or
// replace their own.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/scenario/ScenarioTokenizer.h"

namespace rq {

class ScenarioContext;

// What one line did. Failed lines are reported and the scenario goes on (exit 1 at the end);
// a broken line (bad arguments, a scene that cannot be read) stops the scenario with exit 2.
struct StepResult {
    enum class Status { Ok, Failed, Broken };
    Status status = Status::Ok;
    std::string message;

    static StepResult Ok() { return {}; }
    static StepResult Fail(std::string message) { return {Status::Failed, std::move(message)}; }
    static StepResult Broken(std::string message) { return {Status::Broken, std::move(message)}; }
    bool ok() const { return status == Status::Ok; }
};

using ScenarioArgs = std::vector<ScenarioToken>;
using ScenarioHandler = std::function<StepResult(ScenarioContext&, const ScenarioArgs&)>;

struct ScenarioCommand {
    std::string name;   // one or more words: "frames", "expect pref"
    std::string usage;  // its arguments, e.g. "N"; shown when a line gets them wrong
    int minArgs = 0;
    int maxArgs = -1;  // -1: no limit
    ScenarioHandler run;
    // Checks are counted in the report; every name starting with "expect" is one.
    bool IsCheck() const { return name == "expect" || name.rfind("expect ", 0) == 0; }
};

class ScenarioCommands {
public:
    // Adds the command, or replaces one of the same name. The handler checks its own arguments.
    void Register(std::string name, ScenarioHandler handler);
    void Register(ScenarioCommand command);

    // The command a line starts with: the registered name of the most words that the line's
    // first unquoted words spell ("expect pref" before "expect"); `words` gets that count.
    const ScenarioCommand* Match(const std::vector<ScenarioToken>& line, size_t& words) const;

    // Every command in name order (for the documentation check and error hints).
    std::vector<const ScenarioCommand*> All() const;

private:
    std::map<std::string, ScenarioCommand> commands_;
    size_t longestName_ = 1;  // in words
};

// The standard language: scenes, frames and time, input, widgets, fields, operations, saved
// progress, checks, prints and dumps.
void RegisterBuiltinCommands(ScenarioCommands& commands);

}  // namespace rq
