#pragma once
// Reading the game's own files (scenes, prefabs, materials, meshes, scenarios) whole. Only
// regular files are read, and only up to a size cap: a path that names a folder, a device, a
// FIFO or an endless file gives an error instead of a hang or an exhausted memory.

#include <cstddef>
#include <string>

namespace rq {

constexpr size_t kMaxContentFileBytes = size_t{256} << 20;

bool ReadRegularFile(const std::string& path, std::string& out, std::string& error,
                     size_t maxBytes = kMaxContentFileBytes);

// Whether `path` names a regular file (following links); false for anything the file system
// refuses, such as names longer than it allows.
bool IsRegularFile(const std::string& path);

}  // namespace rq
