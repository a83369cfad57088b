/*
 * Keeps the scenario commands in a map sorted by name and finds the one a tokenized line starts
 * with. Register adds or replaces an entry and raises the word limit that Match searches up to.
 * Match and All hand out pointers into the map; adding other names leaves them valid, but
 * registering the same name again changes the command behind them.
 */
#include "app/scenario/ScenarioCommands.h"

#include <algorithm>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"

namespace rq {

namespace {
size_t WordCount(const std::string& name) { return static_cast<size_t>(std::count(name.begin(), name.end(), ' ')) + 1; }
}  // namespace

void ScenarioCommands::Register(std::string name, ScenarioHandler handler) {
    ScenarioCommand c;
    c.name = std::move(name);
    c.run = std::move(handler);
    Register(std::move(c));
}

void ScenarioCommands::Register(ScenarioCommand command) {
    longestName_ = std::max(longestName_, WordCount(command.name));
    // The key is copied first because the move on the next line takes the name out of `command`.
    std::string key = command.name;
    commands_[key] = std::move(command);
}

const ScenarioCommand* ScenarioCommands::Match(const std::vector<ScenarioToken>& line, size_t& words) const {
    std::string name;
    const ScenarioCommand* best = nullptr;
    for (size_t i = 0; i < line.size() && i < longestName_; ++i) {
        // A quoted word is an argument even if it spells a command, so the name ends here.
        if (line[i].quoted) break;
        name += (i ? " " : "") + line[i].text;
        auto it = commands_.find(name);
        if (it != commands_.end()) {
            // The search goes on after a hit, so a longer name replaces a shorter one. It also
            // goes on after a miss, since "expect pref" could be registered without "expect".
            // `words` is left untouched when nothing matches.
            best = &it->second;
            words = i + 1;
        }
    }
    return best;
}

std::vector<const ScenarioCommand*> ScenarioCommands::All() const {
    std::vector<const ScenarioCommand*> out;
    for (const auto& [name, c] : commands_) out.push_back(&c);
    return out;
}

Target FindTarget(const ScenarioContext& ctx, const std::string& object, const std::string* componentType) {
    Target t;
    t.object = ctx.FindObject(object, t.error);
    // The component is looked up only on a found object, so `error` keeps the reason of the first
    // lookup that failed.
    if (t.object && componentType) t.component = ctx.FindComponent(*t.object, *componentType, t.error);
    return t;
}

void RegisterBuiltinCommands(ScenarioCommands& commands) {
    RegisterWorldCommands(commands);
    RegisterInputCommands(commands);
    RegisterWidgetCommands(commands);
    RegisterCheckCommands(commands);
    RegisterDriveCommands(commands);
    RegisterNetCommands(commands);
    RegisterNativeCommands(commands);
}

}  // namespace rq
