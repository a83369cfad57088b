#pragma once
// Between the engine's assets (named shader properties, textures with a revision counter, mesh
// names) and the drawing layer's plain data. Each asset keeps its GPU side in its `gpu` / `data`
// slot, created on first use and refreshed when the asset changes.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"  // Assets.h needs the full Object for its Ref fields
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace rq::gfx {

// The drawable texture of a texture asset, re-uploaded whenever its revision moved on.
// Null for an asset without pixels. Needs a current GL context when first drawn.
Texture* TextureOf(rq::Texture& asset);

// The geometry of a mesh asset: a built-in primitive by name, or data attached by a loader.
// Null when the mesh has neither. Needs a current GL context.
const GpuMesh* GpuMeshOf(rq::Mesh& asset);
// The CPU geometry of a mesh asset (a primitive's is made on first ask); null when it has none.
// Needs no GL context: painting tools and headless runs read the same triangles the renderer draws.
const MeshData* MeshDataOf(rq::Mesh& asset);
// The CPU geometry of the mesh's cheapest stand-in (a model's own "lod:N"), else MeshDataOf.
const MeshData* CheapestMeshDataOf(rq::Mesh& asset);
// Drops the CPU copy of a mesh's geometry once it is on the GPU, for models made at run time that
// nothing reads back (MeshDataOf then gives an empty mesh); false while it is not uploaded yet.
bool ReleaseMeshData(rq::Mesh& asset);
// Gives a mesh asset its geometry (for models loaded from files) and sets its bounds.
// `lods` are cheaper stand-ins, most detailed first (see GpuMesh::SetLod).
void AttachMeshData(rq::Mesh& asset, MeshData data, std::vector<PrimitiveLod> lods = {});

// Decodes a PNG or JPEG into a texture asset (rows from the top, as the asset keeps them).
// Matches the engine's asset loader signature once bound to a World.
std::shared_ptr<rq::Texture> LoadTextureAsset(const std::string& fullPath, std::string& error);
// Loads the first mesh of a glTF model (all its primitives as sub-meshes), with the model's
// later meshes named "lod:N" as its stand-ins below N pixels of radius on screen.
std::shared_ptr<rq::Mesh> LoadMeshAsset(const std::string& fullPath, std::string& error);

// Reads the conventional shader properties ("_Color", "_MainTex", "_BumpMap", "_BumpScale",
// "_Metallic", "_Glossiness", "_EmissionColor", "_Cutoff", "_Mode") and the shader name.
void ToMaterial(const rq::Material& asset, Material* out);

// A projector's material: "_ShadowTex" (else "_MainTex"), "_FalloffTex" and "_Color"; shaders named for light
// ("Projector/Light", anything "Additive") add, the others multiply.
void ApplyProjectorMaterial(const rq::Material& asset, ProjectorDesc* out);

// Converted materials for one frame's draw items: each asset converted once per frame, at a
// stable address so items that share an asset batch together.
class MaterialTable {
public:
    // Call once per frame before Get; forgets materials not used in the previous frame.
    void NewFrame();
    const Material* Get(const rq::Material& asset);
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Material material;
        unsigned frame = 0;
    };
    std::unordered_map<const rq::Material*, Entry> entries_;
    unsigned frame_ = 1;
};

}  // namespace rq::gfx
