// Fuzzes the scenario reader: any bytes as a scenario, read against the game's command list, and
// every value word read as the commands read theirs. Nothing runs; nothing may crash or hang.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/engine/FieldJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const rq::ScenarioCommands* commands = [] {
        auto* c = new rq::ScenarioCommands();
        rq::RegisterBuiltinCommands(*c);
        return c;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<rq::ScenarioLine> lines;
    std::ostringstream err;
    if (!rq::ParseScenario(text, "fuzz", *commands, lines, err)) return 0;
    for (const rq::ScenarioLine& line : lines) {
        for (const rq::ScenarioToken& token : line.args) {
            long long i = 0;
            double d = 0;
            bool b = false;
            rq::ParseInteger(token, i);
            rq::ParseNumber(token, d);
            rq::ParseSwitch(token, b);
            rq::FieldValue value;
            std::string error;
            rq::FieldFromJson(rq::TokenToJson(token), value, error);
        }
    }
    return 0;
}
