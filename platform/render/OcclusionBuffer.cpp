#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

namespace rq::gfx {

namespace {
// Screen coordinates of points near the eye can be huge; they are clamped before becoming ints.
int PixelIndex(float v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
}
}  // namespace

void OcclusionBuffer::Begin(const Matrix4& viewProj, float viewAspect, int width) {
    viewProj_ = viewProj;
    width_ = std::max(width, 4);
    height_ = std::clamp(static_cast<int>(std::lround(width_ / std::max(viewAspect, 1e-3f))), 4, 4 * width_);
    depth_.assign(static_cast<size_t>(width_) * height_, 1.f);
    drewAny_ = false;
}

void OcclusionBuffer::AddOccluder(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices,
                                  const SubMesh& range, const Matrix4& world, CullMode cull) {
    const Matrix4 toClip = viewProj_ * world;
    // Each vertex is projected once; the GPU clips what lies before the near plane away, so
    // a vertex there marks its triangles as hiding nothing.
    projected_.resize(positions.size());
    usable_.resize(positions.size());
    for (size_t v = 0; v < positions.size(); ++v) {
        const Vector4 c = toClip * Vector4(positions[v], 1.f);
        usable_[v] = c.w > 1e-6f && c.z >= -c.w;
        const float invW = usable_[v] ? 1.f / c.w : 0.f;
        projected_[v] = {(c.x * invW * 0.5f + 0.5f) * width_, (c.y * invW * 0.5f + 0.5f) * height_, c.z * invW};
    }
    const std::uint32_t end =
        std::min<std::uint32_t>(range.indexStart + range.indexCount, static_cast<std::uint32_t>(indices.size()));
    for (std::uint32_t i = range.indexStart; i + 2 < end; i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) return;  // a broken mesh
        if (!usable_[a] || !usable_[b] || !usable_[c]) continue;
        ScreenPoint p[3] = {projected_[a], projected_[b], projected_[c]};
        // Fronts wind clockwise on screen (y up): a negative signed area.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (area == 0.f || (cull == CullMode::Back && area > 0.f) || (cull == CullMode::Front && area < 0.f)) continue;
        if (area < 0.f) std::swap(p[1], p[2]);
        DrawTriangle(p[0], p[1], p[2]);
    }
}

void OcclusionBuffer::DrawTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c) {
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const int y0 = PixelIndex(std::ceil(minY - 0.5f), 0, height_);
    const int y1 = PixelIndex(std::floor(maxY - 0.5f), -1, height_ - 1);
    const int bx0 = PixelIndex(std::ceil(minX - 0.5f), 0, width_);
    const int bx1 = PixelIndex(std::floor(maxX - 0.5f), -1, width_ - 1);
    if (y0 > y1 || bx0 > bx1) return;
    // Edge functions, positive inside (the corners are counter-clockwise now); each is
    // linear in the pixel centre (x + 0.5, y + 0.5).
    struct Edge {
        float dx, dy, at0;  // value at the centre of pixel (0, 0), and its steps
    };
    auto edge = [](const ScreenPoint& p, const ScreenPoint& q) {
        Edge e;
        e.dx = -(q.y - p.y);
        e.dy = q.x - p.x;
        e.at0 = (q.x - p.x) * (0.5f - p.y) - (q.y - p.y) * (0.5f - p.x);
        return e;
    };
    const Edge edges[3] = {edge(b, c), edge(c, a), edge(a, b)};
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area <= 0.f) return;
    // Depth is linear across the screen: its value at pixel (0, 0) and steps.
    const float inv = 1.f / area;
    const float zdx = (edges[0].dx * a.z + edges[1].dx * b.z + edges[2].dx * c.z) * inv;
    const float zdy = (edges[0].dy * a.z + edges[1].dy * b.z + edges[2].dy * c.z) * inv;
    const float z0 = (edges[0].at0 * a.z + edges[1].at0 * b.z + edges[2].at0 * c.z) * inv;
    drewAny_ = true;
    for (int y = y0; y <= y1; ++y) {
        // The row's span: where all three edge functions are >= 0.
        float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1);
        for (const Edge& e : edges) {
            const float v = e.at0 + e.dy * static_cast<float>(y);  // at x = 0
            if (e.dx > 0.f) {
                lo = std::max(lo, std::ceil(-v / e.dx));
            } else if (e.dx < 0.f) {
                hi = std::min(hi, std::floor(v / -e.dx));
            } else if (v < 0.f) {
                hi = -1.f;
            }
        }
        if (lo > hi) continue;
        const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
        float* row = depth_.data() + static_cast<size_t>(y) * width_;
        const float zRow = z0 + zdy * static_cast<float>(y);
        for (int x = x0; x <= x1; ++x) row[x] = std::min(row[x], zRow + zdx * static_cast<float>(x));
    }
}

void OcclusionBuffer::Finish() {
    // Each pixel takes the farthest depth of its 3x3 neighbourhood (within the buffer): a
    // pixel counts as covered only when its neighbours' centres are covered too, and at the
    // farthest depth found around it, which bounds the occluder's depth over the whole pixel.
    if (!drewAny_) return;  // nothing is hidden, and the tests say so without looking
    eroded_.resize(depth_.size());
    scratch_.resize(depth_.size());
    for (int y = 0; y < height_; ++y) {
        const float* in = depth_.data() + static_cast<size_t>(y) * width_;
        float* out = scratch_.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            float m = in[x];
            if (x > 0) m = std::max(m, in[x - 1]);
            if (x + 1 < width_) m = std::max(m, in[x + 1]);
            out[x] = m;
        }
    }
    for (int y = 0; y < height_; ++y) {
        float* out = eroded_.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            float m = scratch_[static_cast<size_t>(y) * width_ + x];
            if (y > 0) m = std::max(m, scratch_[static_cast<size_t>(y - 1) * width_ + x]);
            if (y + 1 < height_) m = std::max(m, scratch_[static_cast<size_t>(y + 1) * width_ + x]);
            out[x] = m;
        }
    }
}

bool OcclusionBuffer::IsHidden(const Bounds& box) const {
    if (!drewAny_ || eroded_.empty()) return false;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, nearZ = 1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            box.center + box.extents * Vector3((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        const Vector4 c = viewProj_ * Vector4(corner, 1.f);
        if (c.w <= 1e-6f || c.z < -c.w) return false;  // reaches the eye's side of the near plane
        const float x = (c.x / c.w * 0.5f + 0.5f) * width_, y = (c.y / c.w * 0.5f + 0.5f) * height_;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        nearZ = std::min(nearZ, c.z / c.w);
    }
    // Every pixel the box's screen rectangle touches must hold something nearer than the box.
    const int x0 = PixelIndex(std::floor(minX), 0, width_);
    const int x1 = PixelIndex(std::floor(maxX), -1, width_ - 1);
    const int y0 = PixelIndex(std::floor(minY), 0, height_);
    const int y1 = PixelIndex(std::floor(maxY), -1, height_ - 1);
    if (x0 > x1 || y0 > y1) return false;
    for (int y = y0; y <= y1; ++y) {
        const float* row = eroded_.data() + static_cast<size_t>(y) * width_;
        for (int x = x0; x <= x1; ++x) {
            if (!(row[x] < nearZ)) return false;
        }
    }
    return true;
}

}  // namespace rq::gfx
