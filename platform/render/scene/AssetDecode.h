#pragma once
// Assets that were loaded before the renderer was installed (or by the headless loaders) carry
// sizes only. These give them their pixels and geometry on first draw, once: a file that will
// not decode is reported one time and then drawn as untextured rather than retried every frame.

#include <string>
#include <unordered_set>

#include "platform/engine/Assets.h"
#include "platform/render/AssetBridge.h"

namespace rq {

class World;

class AssetDecoder {
public:
    explicit AssetDecoder(World& world) : world_(world) {}

    // The drawable texture of an asset, decoding its file first when it has no pixels yet.
    gfx::Texture* TextureOf(Texture& asset);
    // Decodes every texture a material names, so its conversion finds pixels.
    void PrepareMaterial(const Material& asset);
    // The geometry of a mesh asset: a primitive, attached data, or its glTF file.
    const gfx::GpuMesh* MeshOf(Mesh& asset);

private:
    bool Decode(Texture& asset);
    World& world_;
    std::unordered_set<std::string> failed_;
};

// Pixels and triangles on the CPU for tools that edit or read them (painting, scenario checks),
// headless or not: the file is decoded once, on first ask. False / null with the reason in `error`.
bool EnsureTexturePixels(World& world, Texture& asset, std::string& error);
const gfx::MeshData* EnsureMeshData(World& world, Mesh& asset, std::string& error);

// Replaces the world's texture and mesh loaders with ones that decode for real, and lets sprites
// come from a sprite file ("sprites/panel.json": {"texture": path, "rect": [x, y, w, h],
// "border": [left, bottom, right, top], "pivot": [x, y], "pixelsPerUnit": n}) as well as from a
// picture.
void InstallDecodingLoaders(World& world);

}  // namespace rq
