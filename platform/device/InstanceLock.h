#pragma once
// Keeps a second copy of the game away from a data folder that is in use. Two processes writing the
// same saved progress would silently undo each other's coins and parts.

#include <filesystem>
#include <memory>
#include <string>

namespace rq {

class InstanceLock {
public:
    static constexpr const char* kFileName = "roadquesta.lock";

    // Takes the lock on `dataFolder`/roadquesta.lock. On failure returns null and sets `error` to one
    // line naming the folder.
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& dataFolder, std::string& error);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd(fd) {}
    int fd = -1;
};

}  // namespace rq
