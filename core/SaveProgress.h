#pragma once
// The game's explicit saves: the few moments that must reach the disk at once (the social
// reward flags, the stored fuel gauge). Counted per world so a run can tell how often it saved.

#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"

namespace rq {

struct ProgressSaves {
    int count = 0;
};

inline void SaveProgress(World& world) {
    ++world.Shared<ProgressSaves>().count;
    world.Prefs().Save();
}

inline int ProgressSaveCount(World& world) { return world.Shared<ProgressSaves>().count; }

}  // namespace rq
