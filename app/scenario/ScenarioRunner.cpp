/*
 * Runs a scenario in two passes. The first turns each line into a command with its arguments and
 * returns exit code 2 at the first line that cannot be understood, so a typo near the end is found
 * before the world has moved. The second runs the commands in order against one shared context,
 * counting checks and failures. It stops early at a broken line or when the game asks to quit.
 */
#include "app/scenario/ScenarioRunner.h"

#include <fstream>
#include <sstream>

#include "app/scenario/ScenarioContext.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/World.h"

namespace rq {

namespace {

// A parsed line waiting for the second pass. `command` points into the command table, so that
// table must stay alive while the lines run.
struct Line {
    int number = 0;
    const ScenarioCommand* command = nullptr;
    ScenarioArgs args;
};

bool ArgCountFits(const ScenarioCommand& c, size_t n) {
    // The count is made signed first, because maxArgs may be -1 for no limit.
    return static_cast<int>(n) >= c.minArgs && (c.maxArgs < 0 || static_cast<int>(n) <= c.maxArgs);
}

}  // namespace

ScenarioRunner::ScenarioRunner(World& world, const ScenarioCommands& commands, std::ostream& out, std::ostream& err,
                               double frameSeconds)
    : world_(world), commands_(commands), out_(out), err_(err), frameSeconds_(frameSeconds) {}

ScenarioOutcome ScenarioRunner::RunFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err_ << path << ": cannot read the scenario file\n";
        return {2, 0, 0};
    }
    std::stringstream text;
    text << file.rdbuf();
    return RunText(text.str(), path);
}

ScenarioOutcome ScenarioRunner::RunText(const std::string& text, const std::string& label) {
    ScenarioOutcome outcome;
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    std::vector<ScenarioToken> tokens;
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string error;
        if (!TokenizeScenarioLine(raw, tokens, error)) {
            err_ << label << ":" << number << ": " << error << "\n";
            return {2, 0, 0};
        }
        // Lines without tokens are skipped but still counted, so messages keep the file's own line
        // numbers.
        if (tokens.empty()) continue;
        size_t words = 0;
        const ScenarioCommand* command = commands_.Match(tokens, words);
        if (!command) {
            err_ << label << ":" << number << ": unknown command '" << tokens[0].text << "'\n";
            return {2, 0, 0};
        }
        // The words of the name are cut off: `expect pref int score == 5` matches two words and
        // leaves four arguments.
        ScenarioArgs args(tokens.begin() + static_cast<long>(words), tokens.end());
        if (!ArgCountFits(*command, args.size())) {
            err_ << label << ":" << number << ": usage: " << command->name
                 << (command->usage.empty() ? "" : " " + command->usage) << "\n";
            return {2, 0, 0};
        }
        lines.push_back({number, command, std::move(args)});
    }

    // Scenario input always comes from the script, whatever source the world had.
    ScriptedInput& input = world_.Shared<ScriptedInput>();
    // Set before the first command runs, so that events pushed by the script reach the game.
    world_.input().SetSource(&input);
    ScenarioContext ctx(world_, input, out_, frameSeconds_);
    for (const Line& line : lines) {
        ctx.SetPosition(label, line.number);
        // Counted before the run, so a check that fails or breaks is included. "until field" does
        // not count as a check by its name, yet its failure still raises the failure count.
        if (line.command->IsCheck()) ++outcome.checks;
        StepResult r = line.command->run(ctx, line.args);
        if (r.status == StepResult::Status::Broken) {
            err_ << label << ":" << line.number << ": " << r.message << "\n";
            outcome.exitCode = 2;
            return outcome;
        }
        if (r.status == StepResult::Status::Failed) {
            ++outcome.failures;
            out_ << label << ":" << line.number << ": " << r.message << "\n";
        }
        // Looked at after the line's own result is recorded, so a failure on the quitting line
        // still counts. Quitting is no failure in itself: the exit code depends on the lines run
        // so far.
        if (world_.Shared<AppQuit>().requested) {
            out_ << label << ":" << line.number << ": the game quit; the lines after this one did not run\n";
            break;
        }
    }
    outcome.exitCode = outcome.failures ? 1 : 0;
    if (outcome.failures)
        out_ << label << ": " << outcome.failures << " failed line(s), " << outcome.checks << " check(s) run\n";
    else
        out_ << label << ": passed, " << outcome.checks << " check(s)\n";
    return outcome;
}

}  // namespace rq
