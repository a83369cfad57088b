#include "gameplay/world/destroyAfter.h"

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace rq {

void destroyAfter::Update() {
    timer += world().time().deltaTime;
    if (timer >= destroyTime) world().Destroy(&object());  // a second request in the same frame is ignored
}

}  // namespace rq
