#pragma once
// The built-in command families, one file each; RegisterBuiltinCommands calls them all.

#include <string>

#include "app/scenario/ScenarioCommands.h"

namespace rq {

class Object;
class Component;

void RegisterWorldCommands(ScenarioCommands& commands);   // scenes, frames, objects, fields, prefs, dumps
void RegisterInputCommands(ScenarioCommands& commands);   // keys, mouse, wheel, touches
void RegisterWidgetCommands(ScenarioCommands& commands);  // click, type
void RegisterCheckCommands(ScenarioCommands& commands);   // expect and print
void RegisterDriveCommands(ScenarioCommands& commands);   // adverts, network, opened links
void RegisterNetCommands(ScenarioCommands& commands);     // web request answers and checks
void RegisterNativeCommands(ScenarioCommands& commands);  // native answers, calls, toasts, full screen

inline ScenarioCommand Command(std::string name, std::string usage, int minArgs, int maxArgs, ScenarioHandler run) {
    return ScenarioCommand{std::move(name), std::move(usage), minArgs, maxArgs, std::move(run)};
}

// Shared by the families: OBJECT, then COMPONENT on it; a failed lookup fails the line.
struct Target {
    Object* object = nullptr;
    Component* component = nullptr;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};
Target FindTarget(const ScenarioContext& ctx, const std::string& object, const std::string* componentType = nullptr);

}  // namespace rq
