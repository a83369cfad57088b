/*
 * Adds the five level behaviours to the given type registry, each under a string equal to its
 * class name. A new level behaviour needs its own line here.
 */
#include "gameplay/levels/LevelComponents.h"

#include "gameplay/levels/LevelContinue.h"
#include "gameplay/levels/LevelGoal.h"
#include "gameplay/levels/LevelNavigation.h"
#include "gameplay/levels/NightLights.h"
#include "gameplay/levels/RaceJudge.h"

namespace rq {

void RegisterLevelComponents(TypeRegistry& registry) {
    registry.Register<LevelGoal>("LevelGoal");
    registry.Register<RaceJudge>("RaceJudge");
    registry.Register<LevelNavigation>("LevelNavigation");
    registry.Register<LevelContinue>("LevelContinue");
    registry.Register<NightLights>("NightLights");
}

}  // namespace rq
