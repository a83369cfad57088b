#pragma once
// The texel work of one stamp or restore: the mesh's triangles that face the spot and fall in
// its footprint are drawn in UV space, each texel taking the decal at the point of the surface
// it covers. Triangles are culled in decal space first, and each is only walked over the part of
// its UV box that the footprint maps to, so the cost follows the footprint, not the texture.

#include <cstdint>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace rq::texpaint {

enum class PaintBlend {
    Stamp,    // blend the decal, tinted, into the texture
    Restore,  // blend the saved texture back in under the decal's shape
};

// Where and how big: the footprint is `size` wide and high around the spot, turned by `angle`
// degrees about the spot's forward axis, and reaches from the spot forwards.
struct PaintSpot {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    float size = 1.f;
    float angle = 0.f;
};

struct PaintJob {
    const gfx::MeshData* mesh = nullptr;
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    Matrix4 objectToWorld{1.f};
    PaintSpot spot;
    const Texture* decal = nullptr;  // pixels on the CPU, rows from the top
    Texture* target = nullptr;       // painted in place
    const Texture* saved = nullptr;  // the state a restore brings back; same size as target
    PaintBlend blend = PaintBlend::Stamp;
    Color color = Color::White();  // components 0..1
    float alpha = 1.f;
};

struct PaintResult {
    Texture::ChangedArea area;  // texels touched, rows from the top
    int triangles = 0;          // triangles drawn into
};

// Buffers kept between calls, so painting every frame allocates nothing once they have grown.
struct PaintScratch {
    std::vector<Vector3> decalSpace;        // per vertex: decal x, y (0..1 across) and depth
    std::vector<std::uint32_t> candidates;  // triangles (first index) in the footprint, facing the spot
    std::vector<float> nearDepth;
};

// Paints into job.target and marks the changed rectangle on it. Nothing happens for a job
// without mesh, decal pixels or target pixels, or a size that is not above 0.
PaintResult PaintUv(const PaintJob& job, PaintScratch& scratch);

}  // namespace rq::texpaint
