/*
 * Loads the content folder's scenes, prefabs and packed configuration and reports what is wrong
 * with them. The scenes of the build list are all checked against one scratch world, while each
 * prefab is built in a fresh one. Errors from every stage collect as text in one vector and are
 * printed at the end, so one bad file does not hide the next, and whether that vector is empty
 * decides the return value.
 */
#include "app/Validate.h"

#include <algorithm>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Assets.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "services/ConfigDocument.h"

namespace rq {

namespace fs = std::filesystem;

namespace {

// The game's component types are registered before the world is handed out, so both callers can
// build documents that name them.
std::unique_ptr<World> ScratchWorld(const fs::path& contentDir) {
    WorldOptions options;
    options.contentDir = contentDir.string();
    auto world = std::make_unique<World>(std::move(options));
    RegisterGameComponents(world->types());
    return world;
}

// A missing folder gives an empty list, not an error. Directory iteration has no fixed order, so
// the paths are sorted to keep the report the same from run to run.
std::vector<fs::path> PrefabFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// A prefab is built for real, woken and all, into a world of its own: its components' Awake
// may log errors of their own (a missing reference they need), and those count too.
void ValidatePrefab(const fs::path& contentDir, const fs::path& file, std::vector<std::string>& errors) {
    auto world = ScratchWorld(contentDir);
    const std::string label = file.string();
    Json doc;
    std::string error;
    if (!ReadJsonFile(file.string(), doc, error)) return errors.push_back(error);
    if (!BuildDocument(*world, doc, label, nullptr, error)) return errors.push_back(error);
    // The log belongs to this prefab's own world, so an error line found here can be put down to
    // this file. It is read only after a successful build; a failed one has already reported its
    // own error.
    for (const Log::Line& l : world->log().lines())
        if (l.level == LogLevel::Error) errors.push_back(label + ": " + l.text);
}

}  // namespace

int ValidateContent(const fs::path& contentDir, std::ostream& out) {
    std::vector<std::string> errors;
    auto world = ScratchWorld(contentDir);
    std::string error;
    const fs::path buildList = contentDir / "build.json";
    int scenes = 0;
    // An unreadable build list costs one error and leaves scenes at 0; the prefabs and the
    // configuration are still checked.
    if (!world->scenes().LoadBuildList(buildList.string(), error)) {
        errors.push_back(error);
    } else {
        for (const BuildEntry& entry : world->scenes().buildList()) {
            // Counted before the path is resolved, so the summary includes scenes whose file was
            // not found.
            ++scenes;
            std::string pathError;
            std::string file = world->assets().Resolve(entry.path, pathError);
            if (file.empty()) {
                errors.push_back(buildList.string() + ": scene " + std::to_string(entry.index) + " '" + entry.name +
                                 "': " + pathError);
                continue;
            }
            for (std::string& e : ValidateSceneFile(*world, file)) errors.push_back(std::move(e));
        }
    }
    const std::vector<fs::path> prefabs = PrefabFiles(contentDir / "prefabs");
    for (const fs::path& p : prefabs) ValidatePrefab(contentDir, p, errors);
    // The configuration copy packed with the game, used when no web location answers.
    CheckPackedConfiguration(contentDir.string(), "allcommon", errors);

    for (const std::string& e : errors) out << e << "\n";
    const std::string counted =
        std::to_string(scenes) + " scene(s) and " + std::to_string(prefabs.size()) + " prefab(s)";
    if (errors.empty()) {
        out << "validated " << counted << " in " << contentDir.string() << ": no errors\n";
        return 0;
    }
    out << errors.size() << " error(s) in " << counted << " of " << contentDir.string() << "\n";
    return 1;
}

}  // namespace rq
