/*
 * Saves the preferences on demand and counts the requests per world; the count goes up before Save
 * is called.
 */
#include "core/SaveProgress.h"

#include "platform/device/PrefStore.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldShared.h"

namespace rq {

void SaveProgress(World& world) {
    ++SharedOf<ProgressSaves>(world).count;
    PrefsOf(world).Save();
}

int ProgressSaveCount(World& world) { return SharedOf<ProgressSaves>(world).count; }

}  // namespace rq
