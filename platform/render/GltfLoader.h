#pragma once
// glTF 2.0 models (.gltf with its buffers, or .glb) turned into mesh data in the game's frame.
// glTF is right-handed; the loader mirrors X (positions, normals, node placements) and flips
// the winding, so a model faces +Z in the game as it faced +Z in the modelling tool.

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace rq::gfx {

struct GltfMaterial {
    std::string name;
    Color baseColor = Color::White();
    std::string baseColorTexture;  // image file name relative to the model, empty when none or embedded
    float metallic = 0.f;
    float glossiness = 0.5f;  // 1 - roughness
    Color emission = Color::Black();
    bool transparent = false;
    bool cutout = false;
    float alphaCutoff = 0.5f;
};

struct GltfNode {
    std::string name;
    int parent = -1;
    int mesh = -1;  // index into GltfModel::meshes, or -1 for an empty node
    Vector3 position{0.f};
    Quaternion rotation = Quat::Identity();
    Vector3 scale{1.f};
};

struct GltfModel {
    // One mesh per glTF mesh; each triangle primitive becomes a sub-mesh.
    std::vector<MeshData> meshes;
    // Material index of each sub-mesh of each mesh (-1 = default material).
    std::vector<std::vector<int>> subMeshMaterials;
    std::vector<GltfMaterial> materials;
    std::vector<GltfNode> nodes;
};

// False with a reason (file, mesh, accessor) on a missing or malformed model.
bool LoadGltf(const std::string& path, GltfModel* out, std::string* error);

}  // namespace rq::gfx
