#pragma once
// Scenario commands that need a renderer: `screenshot FILE` writes the current frame.
// Registered over the headless placeholder only when the world draws (a windowed run).

#include "app/scenario/ScenarioCommands.h"

namespace rq {

void RegisterRenderCommands(ScenarioCommands& commands);

}  // namespace rq
