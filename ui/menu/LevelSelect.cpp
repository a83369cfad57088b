/*
 * Reads stored progress once, at Start, and shows or hides scene objects to match. LevelLoader
 * activates the chosen group of its list; LevelSelectManager pairs tags and locks by position and
 * hides the lock of each level whose key is set. Neither writes to the preferences.
 */
#include "ui/menu/LevelSelect.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"

namespace rq {

// With five objects, 7 gives 4 and -2 gives 0.
int LevelLoader::Selected(int levelId, int count) {
    if (count <= 0) return -1;
    if (levelId < 0) return 0;
    return levelId >= count ? count - 1 : levelId;
}

void LevelLoader::Start() {
    // All are hidden first, so a group left active in the scene does not show beside the chosen
    // one.
    for (const Ref<Object>& level : Levels)
        if (Object* o = level.get()) o->SetActive(false);
    int shown = Selected(PrefsOf(world()).GetInt(keys::kLevelID, 0), static_cast<int>(Levels.size()));
    if (shown < 0) return;
    if (Object* o = Levels[static_cast<size_t>(shown)].get()) o->SetActive(true);
}

void LevelLoader::Reflect(TypeInfo<LevelLoader>& t) { t.Base<Behaviour>().Field("Levels", &LevelLoader::Levels); }

std::string LevelSelectManager::ContentProblem() const {
    // Spare locks are accepted; only a shortage is reported.
    if (locks.size() >= levelTags.size()) return {};
    return "LevelSelectManager has " + std::to_string(levelTags.size()) + " level tag(s) but " +
           std::to_string(locks.size()) + " lock(s)";
}

void LevelSelectManager::Start() {
    if (std::string problem = ContentProblem(); !problem.empty())
        LogOf(world()).Warning(object().name() + ": " + problem + "; levels without a lock are left as shown");
    const PrefStore& prefs = PrefsOf(world());
    levelUnlocked.assign(levelTags.size(), false);
    for (size_t i = 0; i < levelTags.size(); ++i) {
        levelUnlocked[i] = prefs.GetInt(levelTags[i], 0) != 0;
        // The flag is already recorded by now, so a level without a lock still gets its entry. A
        // locked level's lock stays as the scene has it.
        if (!levelUnlocked[i] || i >= locks.size()) continue;
        if (Object* lock = locks[i].get()) lock->SetActive(false);
    }
}

void LevelSelectManager::Reflect(TypeInfo<LevelSelectManager>& t) {
    t.Base<Behaviour>()
        .Field("levelTags", &LevelSelectManager::levelTags)
        .Field("locks", &LevelSelectManager::locks)
        .Field("levelUnlocked", &LevelSelectManager::levelUnlocked);
}

}  // namespace rq
