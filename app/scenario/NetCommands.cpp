// Scenario commands of web requests: answers of the offline backend, the wall-clock hold, and
// checks on what the game asked for.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/engine/World.h"
#include "platform/net/NetService.h"
#include "platform/net/OfflineNetBackend.h"

namespace rq {

namespace {
namespace fs = std::filesystem;

// The result can be null, so the commands that script answers test it before they do anything
// else.
OfflineNetBackend* OfflineOf(ScenarioContext& ctx) { return Net(ctx.world()).offline(); }

// Reads the optional SECONDS at `index`. With two arguments and index 2 nothing is there, so the
// delay is 0 and the call succeeds; "1.5" gives 1.5, while "-1" is a number but is refused.
bool ReadDelay(const ScenarioArgs& a, size_t index, double& delay) {
    delay = 0.0;
    if (a.size() <= index) return true;
    return ParseNumber(a[index], delay) && delay >= 0.0;
}

// A file named relative to the scenario is looked for next to it first.
bool ReadFileBeside(const ScenarioContext& ctx, const std::string& name, std::string& bytes) {
    fs::path p(name);
    if (p.is_relative()) {
        // For a scenario tests/a.txt and the name data.json this tries tests/data.json. If that
        // does not exist, p keeps the given name, which then resolves against the working
        // directory.
        fs::path beside = fs::path(ctx.file()).parent_path() / p;
        if (fs::exists(beside)) p = beside;
    }
    // Binary mode keeps line ends and other bytes as they are in the file, so the answer's body is
    // not altered on platforms that translate text.
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file adds nothing to the stream, and the function still returns true with empty
    // bytes, so an empty body is a valid answer.
    s << in.rdbuf();
    bytes = s.str();
    return true;
}
}  // namespace

void RegisterNetCommands(ScenarioCommands& c) {
    c.Register(Command("net answer", "URL \"TEXT\" [SECONDS]", 2, 3, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        OfflineNetBackend* offline = OfflineOf(ctx);
        if (!offline) return StepResult::Broken("net answer needs the offline backend (net.backend=offline)");
        OfflineAnswer answer;
        answer.body = a[1].text;
        if (!ReadDelay(a, 2, answer.delaySeconds)) return StepResult::Broken("net answer: SECONDS must be >= 0");
        // The answer is stored only after every argument has been accepted, so a broken line
        // leaves the backend as it was.
        offline->SetAnswer(a[0].text, answer);
        return StepResult::Ok();
    }));
    c.Register(Command("net answer file", "URL FILE [SECONDS]", 2, 3, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        OfflineNetBackend* offline = OfflineOf(ctx);
        if (!offline) return StepResult::Broken("net answer file needs the offline backend (net.backend=offline)");
        OfflineAnswer answer;
        // The file is read when this line runs, not when the request arrives, so later changes to
        // the file do not affect the stored answer.
        if (!ReadFileBeside(ctx, a[1].text, answer.body))
            return StepResult::Broken("net answer file: cannot read '" + a[1].text + "'");
        if (!ReadDelay(a, 2, answer.delaySeconds)) return StepResult::Broken("net answer file: SECONDS must be >= 0");
        offline->SetAnswer(a[0].text, answer);
        return StepResult::Ok();
    }));
    c.Register(Command("net fail", "URL \"ERROR\" [SECONDS]", 2, 3, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        OfflineNetBackend* offline = OfflineOf(ctx);
        if (!offline) return StepResult::Broken("net fail needs the offline backend (net.backend=offline)");
        OfflineAnswer answer;
        // An empty ERROR is replaced by "failed", so the answer handed to the backend has a
        // non-empty error text in every case.
        answer.error = a[1].text.empty() ? "failed" : a[1].text;
        if (!ReadDelay(a, 2, answer.delaySeconds)) return StepResult::Broken("net fail: SECONDS must be >= 0");
        offline->SetAnswer(a[0].text, answer);
        return StepResult::Ok();
    }));
    c.Register(Command("net wallclock", "true|false", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        bool on = false;
        if (!ParseSwitch(a[0], on)) return StepResult::Broken("net wallclock needs true or false");
        Net(ctx.world()).SetHoldToWallTime(on);
        return StepResult::Ok();
    }));
    c.Register(Command("expect request", "\"URL\" [OP N]", 1, 3, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        // Without OP N the check means "asked for at least once".
        CompareOp op = CompareOp::GreaterEqual;
        long long n = 1;
        // OP and N come only as a pair. The registered range of 1 to 3 arguments lets two through,
        // so that case is refused by hand below.
        if (a.size() == 3) {
            if (!ParseCompareOp(a[1].text, op) || !ParseInteger(a[2], n))
                return StepResult::Broken("expect request needs \"URL\" [OP N]");
        } else if (a.size() == 2) {
            return StepResult::Broken("expect request needs \"URL\" [OP N]");
        }
        // Counts repeated requests one by one: if the game asked for A, B and A, checking A gives
        // 2, which passes the default of at least 1.
        long long count = 0;
        for (const std::string& url : Net(ctx.world()).requested())
            if (url == a[0].text) ++count;
        bool holds = false;
        std::string error;
        if (!CompareJson(Json(count), op, Json(n), holds, error)) return StepResult::Broken(error);
        if (holds) return StepResult::Ok();
        // The message names the newest request of any URL, which helps to spot an address that
        // differs slightly from the expected one.
        const auto& all = Net(ctx.world()).requested();
        std::string last = all.empty() ? "none asked for" : "last asked for \"" + all.back() + "\"";
        return StepResult::Fail("requests of \"" + a[0].text + "\": expected " + CompareOpText(op) + " " +
                                std::to_string(n) + ", actual " + std::to_string(count) + " (" + last + ")");
    }));
}

}  // namespace rq
