/*
 * Chooses the culture for the timer texts.
 */
#include "gameplay/timers/DisplayCulture.h"

#include "platform/device/Culture.h"
#include "platform/engine/World.h"

namespace rq {

namespace {
struct FallbackCulture {
    Culture culture{"en_US"};
};
}  // namespace

const Culture& DisplayCulture(World& world) {
    if (const Culture* device = world.Service<Culture>()) return *device;
    // Held through the world instead of a local variable, so the returned reference outlives this
    // call.
    return world.Shared<FallbackCulture>().culture;
}

}  // namespace rq
