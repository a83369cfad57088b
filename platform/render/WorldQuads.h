#pragma once
// Widgets of world-space canvases (number plates, signs) as the cameras draw them: the canvas's
// quads moved into the world once per frame, one panel per canvas. The cameras cull a panel by
// its box, its layer and the side it is seen from, sort it with the transparent things, and draw
// it depth-tested against the scene without writing depth; neighbouring panels that share an
// atlas page go in one call.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace rq::gfx {

class Canvas;
class Texture;

struct WorldVertex {
    Vector3 position;
    Vector2 uv;  // Canvas::kPlainUv for plain colour
    Color color;
    Vector3 normal;  // the side the panel is read from
};

struct WorldRun {
    Texture* texture;  // null: only plain colour
    int first;
    int count;
};

struct WorldPanel {
    int firstRun = 0;
    int runCount = 0;
    Bounds bounds;
    Vector3 normal{0.f, 0.f, -1.f};
    Vector3 center{0.f};  // of the panel's plane: which side the camera is on
    std::uint32_t layerMask = 1u;
    bool lit = true;    // by the sun and the ambient, as paint on a plate or a sign is
    int lodGroup = -1;  // shown only while the group shows its near look (a car's plate text)
};

struct WorldQuads {
    std::vector<WorldVertex> vertices;
    std::vector<WorldRun> runs;
    std::vector<WorldPanel> panels;

    void Clear();
    // Adds the quads of `quads` (drawn in canvas units, x right and y up) as one panel placed by
    // `toWorld`; the panel is read looking along the transformed +z. Nothing is added for an
    // empty canvas or a degenerate transform.
    void AddPanel(const Canvas& quads, const Matrix4& toWorld, std::uint32_t layerMask, bool lit);
};

}  // namespace rq::gfx
