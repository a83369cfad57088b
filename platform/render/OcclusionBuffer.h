#pragma once
// A small depth picture of a view's biggest solid things, drawn on the CPU, that tells which
// other things are wholly behind them before any of their triangles reach the GPU. In a town
// or a forest seen from the road most props stand behind a building or a nearer prop, and a
// software rasteriser pays for every triangle it is handed, hidden or not.
//
// Coverage is sampled at pixel centres and then shrunk by a pixel, and depths are compared
// with the farthest of each pixel's neighbours, so a thing is only reported hidden where the
// occluders cover it with room to spare: nothing that shows is culled, short of a slit
// between two occluders narrower than one of this buffer's pixels.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rq::gfx {

class OcclusionBuffer {
public:
    // Starts a view: `viewProj` maps the world to clip space (OpenGL conventions); the buffer
    // gets `width` columns and the rows that keep the view's aspect.
    void Begin(const Matrix4& viewProj, float viewAspect, int width = 192);
    // Draws the triangles of a sub-mesh moved by `world` as the GPU would keep them: faces the
    // material culls are left out, and so is any triangle that reaches past the near plane.
    void AddOccluder(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices,
                     const SubMesh& range, const Matrix4& world, CullMode cull);
    // Call once after the occluders and before the tests.
    void Finish();
    // Whether every point of the box lies behind what was drawn.
    bool IsHidden(const Bounds& worldBox) const;

private:
    struct ScreenPoint {
        float x, y, z;
    };
    void DrawTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c);

    Matrix4 viewProj_{1.f};
    int width_ = 0, height_ = 0;
    std::vector<float> depth_, eroded_, scratch_;
    std::vector<ScreenPoint> projected_;
    std::vector<char> usable_;
    bool drewAny_ = false;
};

}  // namespace rq::gfx
