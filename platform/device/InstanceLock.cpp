#include "platform/device/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rq {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataFolder, std::string& error) {
    const std::filesystem::path lockPath = dataFolder / kFileName;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + lockPath.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // flock belongs to the open file description, so a second open in this same process conflicts too,
    // and the kernel drops the lock by itself when the process dies however it ends.
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = "another Road Questa is already running on the data folder " + dataFolder.string();
        } else {
            error = "cannot lock the data folder " + dataFolder.string() + ": " + std::strerror(err);
        }
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    if (fd >= 0) ::close(fd);
}

}  // namespace rq
