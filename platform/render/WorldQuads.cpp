/*
 * Bakes a canvas's quads into world space as one panel. Vertices and runs of the panels share two
 * arrays, and a panel finds its own through a range of runs, so Clear has to empty the three
 * arrays together.
 */
#include "platform/render/WorldQuads.h"

#include <cmath>
#include <limits>

#include "platform/render/Canvas.h"

namespace rq::gfx {

void WorldQuads::Clear() {
    vertices.clear();
    runs.clear();
    panels.clear();
}

void WorldQuads::AddPanel(const Canvas& quads, const Matrix4& toWorld, std::uint32_t layerMask, bool lit) {
    const std::vector<ScreenVertex>& source = quads.Vertices();
    if (source.empty()) return;
    // Read looking along +z, so the readable side faces -z.
    const Vector3 facing = -Vector3(toWorld[2]);
    const float length = glm::length(facing);
    // Written as a negated comparison so that a NaN length is turned away as well as a zero one.
    if (!(length > 1e-12f) || !std::isfinite(length)) return;
    WorldPanel panel;
    panel.normal = facing / length;
    panel.center = Vector3(toWorld[3]);
    panel.layerMask = layerMask;
    panel.lit = lit;
    panel.firstRun = static_cast<int>(runs.size());
    const int base = static_cast<int>(vertices.size());
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const ScreenVertex& v : source) {
        const Vector3 p = Vector3(toWorld * Vector4(v.position, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        vertices.push_back({p, v.uv, v.color, panel.normal});
    }
    // One non-finite term spoils the sum. No run has been added yet, so cutting the vertices back
    // undoes everything.
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
        vertices.resize(static_cast<size_t>(base));
        return;
    }
    // A run starting at 6, in a canvas added after 40 vertices, starts at 46 here.
    for (const Canvas::Run& r : quads.Runs())
        runs.push_back({r.texture, base + static_cast<int>(r.first), static_cast<int>(r.count)});
    panel.runCount = static_cast<int>(runs.size()) - panel.firstRun;
    panel.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    panels.push_back(panel);
}

}  // namespace rq::gfx
