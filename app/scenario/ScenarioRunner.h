#pragma once
// Runs a scenario: a text of commands, one per line, against a world.

#include <ostream>
#include <string>

#include "app/scenario/ScenarioCommands.h"

namespace rq {

class World;

struct ScenarioOutcome {
    int exitCode = 0;  // 0 every line held, 1 some line failed, 2 the scenario could not be run
    int checks = 0;    // expect lines run
    int failures = 0;  // lines that failed
};

class ScenarioRunner {
public:
    // Failed lines and prints go to `out`; why a scenario cannot run goes to `err`.
    ScenarioRunner(World& world, const ScenarioCommands& commands, std::ostream& out, std::ostream& err,
                   double frameSeconds);

    // Every line is read and checked against the command list before the first one runs, so a
    // typo at the end never costs a long run.
    ScenarioOutcome RunFile(const std::string& path);
    // `label` stands for the file in messages; relative scene paths resolve from its folder.
    ScenarioOutcome RunText(const std::string& text, const std::string& label);

private:
    World& world_;
    const ScenarioCommands& commands_;
    std::ostream& out_;
    std::ostream& err_;
    double frameSeconds_;
};

}  // namespace rq
