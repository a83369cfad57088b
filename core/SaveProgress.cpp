#include "core/SaveProgress.h"

#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"

namespace rq {

void SaveProgress(World& world) {
    ++world.Shared<ProgressSaves>().count;
    world.Prefs().Save();
}

int ProgressSaveCount(World& world) { return world.Shared<ProgressSaves>().count; }

}  // namespace rq
