#pragma once
// Runs a scenario: a text of commands, one per line, against a world.

#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"

namespace rq {

class World;

// One command line of a scenario, checked against the command list.
struct ScenarioLine {
    int number = 0;
    const ScenarioCommand* command = nullptr;
    ScenarioArgs args;
};

// Reads every line of a scenario (UTF-8, known commands, argument counts, values no deeper than
// a field may be) without running any. False, with the file and line on `err`, at the first fault.
bool ParseScenario(const std::string& text, const std::string& label, const ScenarioCommands& commands,
                   std::vector<ScenarioLine>& lines, std::ostream& err);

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
