/*
 * Runs a scenario text against the world and turns the result into an exit code: 0 passed, 1 some
 * lines failed, 2 the text or a line was broken. The whole text is parsed first, into lines that
 * point at their registered commands, and only then are the lines run in order on one
 * ScenarioContext. Those pointers lead into the command table, so it must stay in place and keep
 * its entries until the run ends.
 */
#include "app/scenario/ScenarioRunner.h"

#include <algorithm>
#include <sstream>

#include "app/scenario/ScenarioContext.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/FieldJson.h"
#include "platform/engine/FileRead.h"
#include "platform/engine/World.h"

namespace rq {

namespace {

// A negative maximum means no limit: with a minimum of 1 and a maximum of -1, both one and five
// arguments fit.
bool ArgCountFits(const ScenarioCommand& c, size_t n) {
    return static_cast<int>(n) >= c.minArgs && (c.maxArgs < 0 || static_cast<int>(n) <= c.maxArgs);
}

// Scenarios are short texts; anything near this size is a wrong file.
constexpr size_t kMaxScenarioBytes = size_t{16} << 20;

// The byte offset of the first byte that is not well-formed UTF-8, or npos.
size_t FirstBadUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        // The length test also catches a sequence cut off by the end of the text, and keeps the
        // loop below from reading past it.
        if (n == 0 || i + n > s.size()) return i;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1fu) : n == 3 ? (c & 0x0fu) : (c & 0x07u);
        for (size_t k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return i;
            // Each continuation byte adds six bits. The bytes c3 a9 start with 3 and become 3 * 64
            // + 0x29 = 0xe9.
            cp = (cp << 6) | (cc & 0x3fu);
        }
        // A code point must use its shortest form: c0 af would decode to 0x2f, which fits in one
        // byte, so it is refused. The next line also refuses surrogates and values above 0x10ffff.
        const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return i;
        i += n;
    }
    return std::string_view::npos;
}

// Brackets nested deeper than any field value may be: refused before anything parses them.
bool NestedTooDeep(std::string_view word) {
    int depth = 0;
    // Brackets inside a quoted text are plain characters and do not count towards the depth.
    bool inText = false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (inText) {
            // Skips the character after a backslash, so an escaped quote does not end the text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // Exactly kMaxFieldDepth levels are still accepted; the next opening bracket is
            // refused.
            if (++depth > kMaxFieldDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

ScenarioRunner::ScenarioRunner(World& world, const ScenarioCommands& commands, std::ostream& out, std::ostream& err,
                               double frameSeconds)
    : world_(world), commands_(commands), out_(out), err_(err), frameSeconds_(frameSeconds) {}

ScenarioOutcome ScenarioRunner::RunFile(const std::string& path) {
    std::string text, error;
    // An unreadable file ends with exit 2 and zero counts, the same outcome as a text that does
    // not parse.
    if (!ReadRegularFile(path, text, error, kMaxScenarioBytes)) {
        err_ << path << ": cannot read the scenario file: " << error << "\n";
        return {2, 0, 0};
    }
    return RunText(text, path);
}

// Checks every line before a single one runs, so a misspelled command at the end is reported
// before the scenario has touched the world. It stops at the first error and returns false;
// `lines` may then hold the lines accepted so far and should not be run.
bool ParseScenario(const std::string& text, const std::string& label, const ScenarioCommands& commands,
                   std::vector<ScenarioLine>& lines, std::ostream& err) {
    lines.clear();
    if (size_t bad = FirstBadUtf8(text); bad != std::string::npos) {
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(bad), '\n');
        err << label << ":" << line << ": the text is not UTF-8 (byte " << bad << ")\n";
        return false;
    }
    std::istringstream in(text);
    std::string raw;
    std::vector<ScenarioToken> tokens;
    // The number goes up in the loop header, so lines skipped for having no tokens still count and
    // messages match the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string error;
        if (!TokenizeScenarioLine(raw, tokens, error)) {
            err << label << ":" << number << ": " << error << "\n";
            return false;
        }
        if (tokens.empty()) continue;
        size_t words = 0;
        const ScenarioCommand* command = commands.Match(tokens, words);
        if (!command) {
            err << label << ":" << number << ": unknown command '" << tokens[0].text << "'\n";
            return false;
        }
        // Drops the words of the command's name: for expect log "x" Match gives 2, and "x" is the
        // only argument left.
        ScenarioArgs args(tokens.begin() + static_cast<long>(words), tokens.end());
        for (const ScenarioToken& t : args) {
            if (NestedTooDeep(t.text)) {
                err << label << ":" << number << ": a value nested deeper than " << kMaxFieldDepth << " levels\n";
                return false;
            }
        }
        if (!ArgCountFits(*command, args.size())) {
            err << label << ":" << number << ": usage: " << command->name
                << (command->usage.empty() ? "" : " " + command->usage) << "\n";
            return false;
        }
        lines.push_back({number, command, std::move(args)});
    }
    if (lines.empty()) {
        // An empty file proves nothing; passing it would hide a wrong path or a lost file.
        err << label << ": the scenario has no commands\n";
        return false;
    }
    return true;
}

ScenarioOutcome ScenarioRunner::RunText(const std::string& text, const std::string& label) {
    ScenarioOutcome outcome;
    std::vector<ScenarioLine> lines;
    if (!ParseScenario(text, label, commands_, lines, err_)) return {2, 0, 0};
    // Scenario input always comes from the script, whatever source the world had.
    ScriptedInput& input = world_.Shared<ScriptedInput>();
    world_.input().SetSource(&input);
    ScenarioContext ctx(world_, input, out_, frameSeconds_);
    // The texts of all log checks are gathered before the first line runs, so a check at the end
    // still finds a line logged at the start that the world log has since dropped.
    std::vector<std::string> logTexts;
    for (const ScenarioLine& line : lines)
        if ((line.command->name == "expect log" || line.command->name == "expect nolog") && !line.args.empty())
            logTexts.push_back(line.args[0].text);
    ctx.WatchLog(logTexts);
    for (const ScenarioLine& line : lines) {
        ctx.SetPosition(label, line.number);
        // Counted before the command runs, so a check that fails or breaks is in the total too.
        if (line.command->IsCheck()) ++outcome.checks;
        StepResult r = line.command->run(ctx, line.args);
        // A broken line returns at once without the summary, but keeps the checks and failures
        // counted up to here.
        if (r.status == StepResult::Status::Broken) {
            err_ << label << ":" << line.number << ": " << r.message << "\n";
            outcome.exitCode = 2;
            return outcome;
        }
        if (r.status == StepResult::Status::Failed) {
            ++outcome.failures;
            out_ << label << ":" << line.number << ": " << r.message << "\n";
        }
        // Tested after the line's own result is handled, so the line during which the game quit
        // still has its failure reported. Quitting is not a failure in itself: the exit code below
        // depends on the failures counted so far.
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
