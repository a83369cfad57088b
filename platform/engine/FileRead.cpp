/*
 * Reads a regular file whole into a string, up to a size cap, and tells whether a path names such
 * a file. The file is opened first and then examined through its descriptor, so the checks and the
 * reading concern the same file even if the path is replaced meanwhile. The cap is applied to the
 * reported size and again as bytes arrive, since the two can differ.
 */
#include "platform/engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rq {

namespace {

// Owns the descriptor so that the early returns close it; copying is disabled because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string SizeText(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

// `out` is untouched until the checks have passed; a failure while reading leaves the part read so
// far in it.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return error = "cannot open " + path + ": " + std::strerror(errno), false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return error = "cannot read " + path + ": " + std::strerror(errno), false;
    if (!S_ISREG(st.st_mode)) return error = path + " is not a regular file", false;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return error = path + " is larger than " + SizeText(maxBytes), false;
    out.clear();
    // The cap check above bounds this allocation.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before it delivered data, so it is simply tried again.
            if (errno == EINTR) continue;
            return error = "cannot read " + path + ": " + std::strerror(errno), false;
        }
        if (n == 0) break;
        // A file that grows while it is read (procfs, a writer appending) still stops at the cap.
        if (out.size() + static_cast<size_t>(n) > maxBytes)
            return error = path + " is larger than " + SizeText(maxBytes), false;
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace rq
