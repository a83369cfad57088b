#pragma once
// glTF 2.0 binary files from meshes in the game's frame. The game's loader mirrors X and flips
// the winding (glTF is right-handed), so the writer does the same in reverse: a mesh written
// here loads back exactly as it was built. Output is byte-for-byte the same for the same meshes.

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace rq::contentgen {

// Material slots without triangles are left out of the file (each would cost a draw call for
// nothing): the file's sub-meshes are the slots UsedSlots lists, in order.
std::vector<int> UsedSlots(const gfx::MeshData& mesh);

// One file's meshes: the first is the one the game draws; further meshes ride along (the
// cheaper stand-ins of the first, named "lod:N": drawn below N pixels of radius on screen).
bool WriteGlb(const std::string& path, const std::vector<gfx::MeshData>& meshes, std::string* error);
// The same file in memory.
std::vector<unsigned char> EncodeGlb(const std::vector<gfx::MeshData>& meshes);

}  // namespace rq::contentgen
