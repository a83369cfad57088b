/*
 * Turns a build index, a name or a file path into a scene and puts it in place of the current one.
 * Game requests go through Resolve into one pending slot, which ApplyPending empties at its step
 * of the frame; LoadNow skips the slot and loads on the spot. A request with a handle also starts
 * a worker that reads and parses the file, while building the scene stays with the thread that
 * calls ApplyPending. The active name, path and index are written after a load succeeded, so after
 * a failure they still describe the scene that stayed.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>

#include "platform/engine/Assets.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

namespace rq {

namespace fs = std::filesystem;

// What the worker hands back through the future; `error` has meaning only while `ok` is false.
struct SceneManager::ReadResult {
    Json doc;
    std::string error;
    bool ok = false;
};

bool SceneManager::LoadBuildList(const std::string& file, std::string& error) {
    Json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = file + ": expected {\"scenes\": [{\"name\": ..., \"path\": ...}, ...]}";
        return false;
    }
    // Filled aside and moved in at the end, so a bad entry leaves the previous build list whole.
    std::vector<BuildEntry> list;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& s = doc["scenes"][i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("path") ||
            !s["path"].is_string()) {
            error = file + ": scene " + std::to_string(i) + " needs \"name\" and \"path\"";
            return false;
        }
        // The index is the position in the array, which lets FindEntry(int) use it directly as a
        // subscript.
        list.push_back({static_cast<int>(i), s["name"].get<std::string>(), s["path"].get<std::string>()});
    }
    build_ = std::move(list);
    return true;
}

// The first match in build order wins. The pointer leads into build_ and holds until the list is
// loaded again.
const BuildEntry* SceneManager::FindEntry(std::string_view nameOrPath) const {
    for (const BuildEntry& e : build_)
        if (e.name == nameOrPath || e.path == nameOrPath) return &e;
    return nullptr;
}

const BuildEntry* SceneManager::FindEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(build_.size())) return nullptr;
    return &build_[static_cast<size_t>(index)];
}

bool SceneManager::Resolve(std::string_view what, bool filesToo, std::string& path, std::string& name, int& index,
                           std::string& error) const {
    int asIndex = -1;
    auto [ptr, ec] = std::from_chars(what.data(), what.data() + what.size(), asIndex);
    const BuildEntry* e = nullptr;
    // The number must take up the whole text: "3" means build index 3, while "3rd" goes on to the
    // name lookup. "-1" parses too and is refused by FindEntry, and a number too large for int is
    // treated as a name.
    if (ec == std::errc() && ptr == what.data() + what.size()) {
        e = FindEntry(asIndex);
        if (!e) {
            error = "no scene with build index " + std::string(what) + " (the build list has " +
                    std::to_string(build_.size()) + ")";
            return false;
        }
    } else {
        e = FindEntry(what);
        if (e && !filesToo && e->name != what) e = nullptr;  // game code names scenes, not files
    }
    if (e) {
        std::string err;
        path = world_.assets().Resolve(e->path, err);
        if (path.empty()) return error = err, false;
        name = e->name;
        index = e->index;
        return true;
    }
    // A scene file from anywhere (the scenario runner, tools): allowed only as a path that exists.
    std::error_code fsError;  // a name too long for the file system is simply not there
    if (filesToo && what.find(".json") != std::string_view::npos && fs::exists(fs::path(what), fsError)) {
        path = std::string(what);
        name = fs::path(what).stem().string();
        // Minus one marks a scene outside the build list; ReloadActiveScene then goes by path
        // instead of by index.
        index = -1;
        return true;
    }
    error = "no scene named '" + std::string(what) + "' in the build list";
    return false;
}

bool SceneManager::Request(std::string_view what, bool filesToo, std::shared_ptr<SceneLoadHandle> handle,
                           int framesToWait) {
    std::string path, name, error;
    int index = -1;
    if (!Resolve(what, filesToo, path, name, index, error)) {
        world_.log().Error("LoadScene: " + error);
        if (handle) {
            handle->failed = true;
            handle->isDone = true;
        }
        return false;
    }
    // There is one slot, so a newer request replaces an older one. The older handle is marked
    // done, without `failed`, so that code waiting on it does not wait forever.
    if (pending_.handle && pending_.handle != handle) pending_.handle->isDone = true;  // superseded
    std::shared_ptr<std::future<ReadResult>> reading;
    if (handle) {
        // Reading and parsing touch nothing of the world: they run beside the frames.
        reading = std::make_shared<std::future<ReadResult>>(std::async(std::launch::async, [path] {
            ReadResult r;
            r.ok = ReadJsonFile(path, r.doc, r.error);
            return r;
        }));
    }
    // The handle is moved last because the test above still needs it. Overwriting the slot drops a
    // superseded future, and a std::async future waits for its worker when its last owner goes.
    pending_ = Pending{true, path, name, index, std::move(handle), framesToWait, std::move(reading)};
    return true;
}

bool SceneManager::LoadScene(int index) { return Request(std::to_string(index), false, nullptr, 0); }
bool SceneManager::LoadScene(std::string_view name) { return Request(name, false, nullptr, 0); }

bool SceneManager::ReloadActiveScene() {
    // A scene of the build list is resolved afresh by its index; one loaded from a file has just
    // its path, which Request accepts because filesToo is true.
    if (activeIndex_ >= 0) return LoadScene(activeIndex_);
    if (activePath_.empty()) {
        world_.log().Error("LoadScene: no scene is loaded to load again");
        return false;
    }
    return Request(activePath_, true, nullptr, 0);
}

std::shared_ptr<SceneLoadHandle> SceneManager::LoadSceneAsync(int index) {
    return LoadSceneAsync(std::to_string(index));
}

// The handle comes back even when the request is refused; it is then already both done and failed.
std::shared_ptr<SceneLoadHandle> SceneManager::LoadSceneAsync(std::string_view name) {
    auto h = std::make_shared<SceneLoadHandle>();
    // A background load takes a frame before it is applied, so progress can be shown.
    Request(name, false, h, 1);
    return h;
}

// Leaves the pending slot alone: a load requested earlier is still applied at its own time, over
// this one.
bool SceneManager::LoadNow(std::string_view what, std::string& error) {
    std::string path, name;
    int index = -1;
    if (!Resolve(what, true, path, name, index, error)) return false;
    return LoadFile(path, name, index, error);
}

bool SceneManager::LoadFile(const std::string& path, const std::string& name, int index, std::string& error) {
    if (!LoadSceneFile(world_, path, error)) return false;
    activeName_ = name;
    activePath_ = path;
    activeIndex_ = index;
    return true;
}

void SceneManager::ApplyPending() {
    if (!pending_.has) return;
    // Polls without blocking. When waitForReads_ is set this stays false, and the get() further
    // down blocks until the worker is done.
    const bool stillReading = !waitForReads_ && pending_.reading &&
                              pending_.reading->wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    // With framesToWait at 1, the first call lowers it to 0 and returns, and the second may apply
    // the load. The bar gains 0.05 a call, so it stops at 0.8 after about 16 calls however long
    // the read takes.
    if (pending_.framesToWait > 0 || stillReading) {
        if (pending_.framesToWait > 0) --pending_.framesToWait;
        // The file is being read: the bar creeps on towards the part the build takes.
        if (pending_.handle) pending_.handle->progress = std::min(0.8f, pending_.handle->progress + 0.05f);
        return;
    }
    if (pending_.handle) pending_.handle->progress = 0.9f;
    // The slot is emptied before the load because waking the new scene can run game code that
    // requests another one; that request then lands in a fresh slot and is not wiped afterwards.
    Pending p = std::move(pending_);
    pending_ = Pending{};
    std::string error;
    bool ok = false;
    if (p.reading) {
        ReadResult read = p.reading->get();
        // A failed read skips the build, so the message is taken from the read; otherwise `error`
        // holds what the build reported.
        ok = read.ok && LoadSceneDocument(world_, read.doc, p.path, error);
        if (!read.ok) error = read.error;
        if (ok) {
            activeName_ = p.name;
            activePath_ = p.path;
            activeIndex_ = p.index;
        }
    } else {
        ok = LoadFile(p.path, p.name, p.index, error);
    }
    if (!ok) world_.log().Error("LoadScene: " + error + " (the current scene stays)");
    // A failed load also ends with full progress and isDone, so the caller has to look at `failed`
    // to tell the two apart.
    if (p.handle) {
        p.handle->progress = 1.f;
        p.handle->failed = !ok;
        p.handle->isDone = true;
    }
}

}  // namespace rq
