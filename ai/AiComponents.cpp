/*
 * Puts the four AI components into the given registry, each under a string equal to its class
 * name.
 */
#include "ai/AiComponents.h"

#include "ai/Enemy.h"
#include "ai/MonsterAI.h"
#include "ai/RootMotionOff.h"
#include "ai/tf.h"

namespace rq {

void RegisterAiComponents(TypeRegistry& registry) {
    registry.Register<MonsterAI>("MonsterAI");
    registry.Register<tf>("tf");
    registry.Register<RootMotionOff>("RootMotionOff");
    registry.Register<Enemy>("Enemy");
}

}  // namespace rq
