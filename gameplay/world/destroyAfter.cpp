#include "gameplay/world/destroyAfter.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldTime.h"

namespace rq {

void destroyAfter::Update() {
    timer += TimeOf(world()).deltaTime;
    if (timer >= destroyTime) Destroy(world(), &object());  // a second request in the same frame is ignored
}

}  // namespace rq
