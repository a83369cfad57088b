#pragma once
// The build list and scene loading: by build index, by name or by file path. A load is applied
// at the end of the frame; objects marked to survive loads stay. A scene that fails to load
// leaves the previous one as it was.

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class World;

struct BuildEntry {
    int index = 0;
    std::string name;
    std::string path;  // relative to the content folder
};

// The handle of a non-blocking load.
struct SceneLoadHandle {
    float progress = 0.f;
    bool isDone = false;
    bool failed = false;
    bool IsDone() const { return isDone; }
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Reads content/build.json: {"scenes": [{"name": "...", "path": "scenes/x.json"}, ...]} in build order.
    bool LoadBuildList(const std::string& file, std::string& error);
    const std::vector<BuildEntry>& buildList() const { return build_; }
    const BuildEntry* FindEntry(std::string_view nameOrPath) const;
    const BuildEntry* FindEntry(int index) const;

    // Applied at the end of the frame. Unknown scenes are logged and change nothing. Game code
    // names scenes of the build list only: a name that is not on it (a file path, a value read
    // from saved progress) is refused, never read from disk.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadHandle> LoadSceneAsync(int index);
    std::shared_ptr<SceneLoadHandle> LoadSceneAsync(std::string_view name);
    // Loads the active scene again, also one loaded from a file.
    bool ReloadActiveScene();
    // Loads at once (start-up, tests, the scenario runner's "scene" command); also takes a scene file.
    bool LoadNow(std::string_view indexNameOrPath, std::string& error);

    const std::string& activeSceneName() const { return activeName_; }
    const std::string& activeScenePath() const { return activePath_; }
    int activeSceneIndex() const { return activeIndex_; }
    bool loadPending() const { return pending_.has; }

    // Step 9 of the frame.
    void ApplyPending();

    // Whether a load without blocking waits for its file's read at the frame it is due (so
    // fixed-step runs repeat exactly), or lets frames go on until the read is done (the window's
    // wall-clock runs, where the loading screen keeps moving meanwhile).
    void SetWaitForReads(bool wait) { waitForReads_ = wait; }

private:
    struct ReadResult;
    struct Pending {
        bool has = false;
        std::string path;
        std::string name;
        int index = -1;
        std::shared_ptr<SceneLoadHandle> handle;
        int framesToWait = 0;
        // A load without blocking reads and parses its file on a worker meanwhile.
        std::shared_ptr<std::future<ReadResult>> reading;
    };
    bool Resolve(std::string_view what, bool filesToo, std::string& path, std::string& name, int& index,
                 std::string& error) const;
    bool Request(std::string_view what, bool filesToo, std::shared_ptr<SceneLoadHandle> handle, int framesToWait);
    bool LoadFile(const std::string& path, const std::string& name, int index, std::string& error);

    World& world_;
    std::vector<BuildEntry> build_;
    std::string activeName_;
    std::string activePath_;
    int activeIndex_ = -1;
    bool waitForReads_ = true;
    Pending pending_;
};

}  // namespace rq
