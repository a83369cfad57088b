#pragma once
// Static batching: props that never move are merged, once, into one mesh per material and per
// square cell of the ground. Software rasterisers draw one big mesh about twice as fast per
// triangle as the same triangles instanced, and the cells keep frustum culling useful.
// Rebuild when static props are added, removed or moved; submit Items() in their place.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"

namespace rq::gfx {

struct StaticSource {
    const MeshData* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4 world{1.f};
    std::uint32_t layerMask = 1u;
    bool castShadows = true;
};

class StaticBatch {
public:
    // Merges the sources; `cellSize` is the side of a cell in metres (on X and Z).
    // Needs a current GL context.
    void Build(const std::vector<StaticSource>& sources, float cellSize = 50.f);
    void Clear();
    const std::vector<DrawItem>& Items() const { return items_; }
    size_t MeshCount() const { return meshes_.size(); }

private:
    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    std::vector<DrawItem> items_;
};

}  // namespace rq::gfx
