/*
 * Turns the objects under two balloon tags in opposite directions through one shared helper.
 */
#include "gameplay/world/Props.h"

#include "gameplay/world/WorldTags.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldFind.h"

namespace rq {

namespace {
void TurnTagged(World& world, const char* tag, float degrees) {
    // The turn is relative to the present rotation, so calls add up: two calls with 20 leave an
    // object 40 degrees round.
    for (Object* o : FindGameObjectsWithTag(world, tag)) o->transform().Rotate(Vector3{0.f, degrees, 0.f}, Space::Self);
}
}  // namespace

void balonrotat::Start() {
    TurnTagged(world(), tags::kBaloen, kTurn);
    TurnTagged(world(), tags::kBaloen2, -kTurn);
}

void balonrotatoff::balonofff() {
    TurnTagged(world(), tags::kBaloen, kTurn);
    TurnTagged(world(), tags::kBaloen2, -kTurn);
}

}  // namespace rq
