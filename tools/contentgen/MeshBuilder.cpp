/*
 * Builds triangle meshes out of simple solids: rounded boxes, turned profiles, extruded outlines
 * and flat polygons. The shape methods append vertices to one shared mesh and triangles to the
 * index list of the current slot, and Build joins those lists into sub-meshes. Texture coordinates
 * start out in metres or shape units; those added between BeginChart and EndChart form a chart,
 * and PackCharts later moves the closed charts into one unit square. Slot comes before the
 * triangles it should hold, PackCharts after the last EndChart, and ChartToAtlas after PackCharts.
 * The outline functions at the end serve the extrusion and the polygons.
 */
#include "tools/contentgen/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rq::contentgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Vectors shorter than 1e-8 give the fallback, as dividing by their length would spread infinities
// or NaN through the mesh.
Vector3 SafeNormalize(Vector3 v, Vector3 fallback) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : fallback;
}

// Outward normal of the edge a->b of an outline with the given winding sign.
Point2 EdgeNormal(Point2 a, Point2 b, float winding) {
    Point2 d = b - a;
    const float len = glm::length(d);
    // Repeated points have no direction. The zero vector lets a caller add both neighbours'
    // normals and get just the other one.
    if (len < 1e-8f) return Point2(0.f);
    d /= len;
    // A quarter turn clockwise: the edge (0,0) to (1,0) of a counter-clockwise outline gives
    // (0,-1), away from the inside above it. The winding sign turns it round for clockwise
    // outlines.
    return Point2(d.y, -d.x) * winding;
}

// One place on the rim where ExtrudeProfile lays a ring of vertices across the width.
struct Station {
    Point2 inner;   // the outline moved in by the edge radius
    Point2 normal;  // outward, in the side plane
    // Distance walked along the full outline, not the inset one; it becomes the rim's u
    // coordinate.
    float along = 0.f;
    size_t corner = 0;  // the outline point it stands at
};

}  // namespace

// Lists are only ever added, so returning to an earlier slot continues it. Skipped numbers get
// empty lists: Slot(3) on a builder without lists makes four. The number must not be negative.
void MeshBuilder::Slot(int slot) {
    if (slot >= static_cast<int>(slotIndices_.size())) slotIndices_.resize(slot + 1);
    slot_ = slot;
}

// The three arrays must grow together, since one index addresses all of them. Equal vertices are
// not merged, which is what lets hard edges carry two normals.
std::uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    data_.positions.push_back(p);
    data_.normals.push_back(n);
    data_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(data_.positions.size() - 1);
}

// Callers may pass the corners in either order: the outward direction decides the winding, and b
// and c swap when the face would look the other way. It only needs to lie on the right side of the
// face, not be exact or unit length.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
    const Vector3& pa = data_.positions[a];
    const Vector3 n = glm::cross(data_.positions[b] - pa, data_.positions[c] - pa);
    // The cross product is twice the area long, so this drops triangles below about 5e-8 square
    // units. Shapes count on it for collapsed corners, such as a lathe's tip.
    if (glm::dot(n, n) < 1e-14f) return;  // nothing to see
    auto& out = slotIndices_[slot_];
    if (glm::dot(n, outward) >= 0.f) {
        out.insert(out.end(), {a, b, c});
    } else {
        out.insert(out.end(), {a, c, b});
    }
}

// Corners go round the edge in order, split along a-c. Each half is oriented and dropped on its
// own, so a quad with one collapsed side still leaves a triangle.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

// Charts are numbered in the order of these calls, which is the number ChartToAtlas takes. They
// don't nest, and ExtrudeProfile opens its own, so don't call it inside one.
void MeshBuilder::BeginChart() {
    inChart_ = true;
    charts_.push_back({VertexCount(), VertexCount()});
}

void MeshBuilder::EndChart() {
    if (!inChart_) return;
    inChart_ = false;
    Chart& c = charts_.back();
    c.end = VertexCount();
    Vector2 lo(1e9f), hi(-1e9f);
    for (std::uint32_t i = c.first; i < c.end; ++i) {
        lo = glm::min(lo, data_.uvs[i]);
        hi = glm::max(hi, data_.uvs[i]);
    }
    // An empty chart would otherwise keep the inverted start box, with a size of -2e9, and ruin
    // the area sum in PackCharts.
    if (c.end == c.first) lo = hi = Vector2(0.f);
    c.min = lo;
    c.size = hi - lo;
}

// Lays the charts in rows, tallest first, at one common scale, and shrinks that scale until all
// fit. The return value is atlas units per metre. The square from (reserved, reserved) to (1, 1)
// stays free; reserved = 1 keeps nothing back. Call it once: it overwrites the coordinates, and a
// second pass would subtract the minimum again.
float MeshBuilder::PackCharts(float margin, float reserved) {
    std::vector<int> order(charts_.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so charts of equal height keep their creation order and the layout doesn't depend on
    // the sort.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return charts_[a].size.y > charts_[b].size.y; });
    float area = 0.f;
    for (const Chart& c : charts_) area += (c.size.x + 0.05f) * (c.size.y + 0.05f);
    // First guess: charts with a little padding fill 85 percent of the square. One 2 x 1 chart
    // gives sqrt(0.85 / 2.1525), about 0.63, which is 1.26 wide and too much; with margin 0.01 and
    // reserved 1 the ninth shrink fits, at about 0.48.
    float scale = area > 0.f ? std::sqrt(0.85f / area) : 1.f;
    for (int attempt = 0; attempt < 200; ++attempt, scale *= 0.97f) {
        float x = margin, y = margin, shelf = 0.f;
        bool fits = true;
        for (int i : order) {
            Chart& c = charts_[i];
            const float w = c.size.x * scale, h = c.size.y * scale;
            // How far right a chart may reach, by its top. With margin 0.01 and reserved 0.75, a
            // chart ending at y = 0.6 may run to x = 0.99, one ending at 0.8 must stop at 0.74.
            const auto limit = [&](float top) { return top > reserved - margin ? reserved - margin : 1.f - margin; };
            if (x + w > limit(y + h)) {
                x = margin;
                y += shelf + margin;
                shelf = 0.f;
            }
            // Asked again because the new row has a higher top and perhaps a tighter limit. Still
            // failing means this scale can't work; offsets already set are overwritten by the next
            // attempt.
            if (x + w > limit(y + h) || y + h > 1.f - margin) {
                fits = false;
                break;
            }
            c.offset = {x, y};
            c.scale = scale;
            x += w + margin;
            shelf = std::max(shelf, h);
        }
        if (fits) break;
    }
    // Only vertices inside charts move. Each chart keeps its min in metres, so ChartToAtlas can
    // repeat the same mapping.
    for (const Chart& c : charts_) {
        for (std::uint32_t i = c.first; i < c.end; ++i) data_.uvs[i] = (data_.uvs[i] - c.min) * c.scale + c.offset;
    }
    return scale;
}

Vector2 MeshBuilder::ChartToAtlas(int chart, Vector2 metres) const {
    const Chart& c = charts_[chart];
    return (metres - c.min) * c.scale + c.offset;
}

// Affects everything from firstVertex to the newest vertex, so call it right after the shape,
// before adding others. Inside a chart, call it before EndChart measures the box.
void MeshBuilder::SetUv(std::uint32_t firstVertex, Vector2 uv) {
    for (std::uint32_t i = firstVertex; i < VertexCount(); ++i) data_.uvs[i] = uv;
}

// Lays a grid on each flat face, then pulls every point to the nearest spot of a smaller inner box
// and pushes it out again by the radius. That one step yields flat faces, round edges and round
// corners, with matching positions and normals where two faces meet.
void MeshBuilder::RoundedBox(Vector3 center, Vector3 half, float radius, int segments, float uvScale) {
    radius = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - Vector3(radius);
    const auto samples = [&](float h, float r) {
        std::vector<float> s;
        if (r <= 1e-5f || segments <= 0) return std::vector<float>{-h, h};
        // Tangent spacing makes equal angles on the rounding. Each face covers 45 degrees of an
        // edge, so two segments give offsets of 0.41 and 1 times the radius, at 22.5 and 45
        // degrees.
        for (int k = segments; k >= 1; --k) s.push_back(-(h - r) - r * std::tan(k * 0.25f * kPi / segments));
        s.push_back(-(h - r));
        s.push_back(h - r);
        for (int k = 1; k <= segments; ++k) s.push_back((h - r) + r * std::tan(k * 0.25f * kPi / segments));
        return s;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        const std::vector<float> us = samples(half[ua], radius), vs = samples(half[va], radius);
        for (float sign : {-1.f, 1.f}) {
            Vector3 faceNormal(0.f);
            faceNormal[axis] = sign;
            const std::uint32_t base = VertexCount();
            for (float v : vs) {
                for (float u : us) {
                    Vector3 p(0.f);
                    p[axis] = sign * half[axis];
                    p[ua] = u;
                    p[va] = v;
                    const Vector3 clamped = glm::clamp(p, -inner, inner);
                    // With radius 0 the point already lies on the inner box and the difference is
                    // zero, hence the face normal as fallback.
                    const Vector3 n = SafeNormalize(p - clamped, faceNormal);
                    const Vector3 q = clamped + n * radius;
                    Vertex(center + (radius > 1e-5f ? q : p), n, Vector2(u, v) * uvScale);
                }
            }
            const auto nu = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
                for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                    const std::uint32_t a = base + j * nu + i;
                    Quad(a, a + 1, a + nu + 1, a + nu, faceNormal);
                }
            }
        }
    }
}

// Profile points are (distance from the axis, height along it). The outward side lies to the right
// of the walking direction, so a wall that faces away from the axis must run upwards; run
// downwards, it faces inwards.
void MeshBuilder::Lathe(Vector3 base, Vector3 axis, const std::vector<Point2>& profile, int sides, bool smooth,
                        float uvScale) {
    axis = SafeNormalize(axis, Vec3::up);
    // The helper must not be near parallel to the axis, or the cross product below shrinks to
    // nothing.
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vec3::up : Vec3::right;
    const Vector3 e1 = glm::normalize(glm::cross(axis, helper));
    const Vector3 e2 = glm::cross(axis, e1);
    const size_t n = profile.size();
    std::vector<Point2> segNormal(n, Point2(0.f));
    std::vector<float> along(n, 0.f);
    for (size_t j = 0; j + 1 < n; ++j) {
        const Point2 t = profile[j + 1] - profile[j];
        const float len = glm::length(t);
        segNormal[j] = len > 1e-7f ? Point2(t.y, -t.x) / len : Point2(0.f);
        along[j + 1] = along[j] + len;
    }
    for (size_t j = 0; j + 1 < n; ++j) {
        // Segment normals have length one or zero, so 0.5 tells them apart. A repeated profile
        // point makes such a zero segment: it draws nothing and stops smoothing across it, which
        // is how a smooth profile gets a hard edge.
        if (glm::length(segNormal[j]) < 0.5f) continue;
        const auto normalAt = [&](size_t k, bool start) {
            Point2 nn = segNormal[j];
            if (smooth) {
                // At its start a segment blends with the one before it, at its end with the one
                // after; both sides compute the same sum, so shading runs on without a crease.
                if (start && k > 0 && glm::length(segNormal[k - 1]) > 0.5f) nn += segNormal[k - 1];
                if (!start && k + 1 < n && glm::length(segNormal[k]) > 0.5f) nn += segNormal[k];
            }
            return glm::normalize(nn);
        };
        const Point2 n0 = normalAt(j, true), n1 = normalAt(j + 1, false);
        const std::uint32_t first = VertexCount();
        // One column more than there are sides: the last stands on the first but has u = 1, so the
        // texture doesn't run backwards across the closing side.
        for (int s = 0; s <= sides; ++s) {
            const float phi = 2.f * kPi * s / sides;
            const Vector3 radial = e1 * std::cos(phi) + e2 * std::sin(phi);
            const float u = static_cast<float>(s) / sides;
            Vertex(base + axis * profile[j].y + radial * profile[j].x, glm::normalize(radial * n0.x + axis * n0.y),
                   Vector2(u, along[j] * uvScale));
            Vertex(base + axis * profile[j + 1].y + radial * profile[j + 1].x,
                   glm::normalize(radial * n1.x + axis * n1.y), Vector2(u, along[j + 1] * uvScale));
        }
        for (int s = 0; s < sides; ++s) {
            const std::uint32_t a = first + s * 2;
            const float phi = 2.f * kPi * (s + 0.5f) / sides;
            const Vector3 radial = e1 * std::cos(phi) + e2 * std::sin(phi);
            const Point2 mid = glm::normalize(n0 + n1);
            Quad(a, a + 2, a + 3, a + 1, radial * mid.x + axis * mid.y);
        }
    }
}

void MeshBuilder::Tube(Vector3 a, Vector3 b, float radius, int sides) {
    const float len = glm::length(b - a);
    // The points at both rims are doubled on purpose, to keep the caps flat and sharp against the
    // smooth wall.
    Lathe(a, b - a, {{0.f, 0.f}, {radius, 0.f}, {radius, 0.f}, {radius, len}, {radius, len}, {0.f, len}}, sides, true);
}

// Outline x becomes z and outline y stays y; the width runs along x. Charts are made in a fixed
// order: the rim's pieces, then the side at negative x, then the one at positive x.
void MeshBuilder::ExtrudeProfile(const std::vector<Point2>& outline, float halfWidth, float tumble, float radius,
                                 int segments, const std::function<bool(Point2 a, Point2 b)>& open) {
    const size_t n = outline.size();
    if (n < 3) return;
    const float winding = SignedArea(outline) >= 0.f ? 1.f : -1.f;
    float yMin = 1e9f, yMax = -1e9f;
    for (const Point2& p : outline) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // The half width shrinks evenly with height: 0.9 with tumble 0.1 is 0.85 halfway up. The lower
    // bound avoids dividing by zero for an outline without height.
    const auto halfAt = [&](float y) { return halfWidth - tumble * (y - yMin) / std::max(yMax - yMin, 1e-4f); };
    const std::vector<Point2> inner = Inset(outline, radius);

    // Stations round the rim: one per corner, two at a sharp corner (one per side).
    std::vector<Station> stations;
    float along = 0.f;
    // Visits the first corner twice, so the closing piece ends at the full length and not back at
    // 0.
    for (size_t i = 0; i <= n; ++i) {
        const size_t k = i % n;
        const Point2 prev = outline[(k + n - 1) % n], cur = outline[k], next = outline[(k + 1) % n];
        if (i > 0) along += glm::length(cur - outline[(k + n - 1) % n]);
        const Point2 np = EdgeNormal(prev, cur, winding), nn = EdgeNormal(cur, next, winding);
        // Directions more than 35 degrees apart count as a sharp corner and keep separate normals;
        // a right angle has dot 0, below the 0.82 limit. The first visit to the start corner adds
        // only its leaving side, the last only its arriving side.
        if (glm::dot(np, nn) < std::cos(35.f / 180.f * kPi)) {
            if (i > 0) stations.push_back({inner[k], np, along, k});
            if (i < n) stations.push_back({inner[k], nn, along, k});
        } else {
            const Point2 sum = np + nn;
            const float len = glm::length(sum);
            stations.push_back({inner[k], len > 1e-6f ? sum / len : np, along, k});
        }
    }
    // The ring across the car at one station: left side up over the rim to the right side.
    const int ringCount = 2 * (segments + 1);
    const auto ring = [&](const Station& st, int j, Vector3* pos, Vector3* nor, float* v) {
        const bool right = j > segments;
        const int k = right ? j - (segments + 1) : segments - j;  // 0 on the rim's middle, segments at the side
        const float theta = 0.5f * kPi * k / std::max(segments, 1);
        const float side = right ? 1.f : -1.f;
        const Point2 p = st.inner + st.normal * (radius * std::cos(theta));
        // The width is taken at the moved point's own height. At the side, theta is 90 degrees and
        // the point is back on the inset outline, so it meets the flat side's edge even with
        // tumble.
        const float hw = halfAt(p.y);
        *pos = Vector3(side * (hw - radius + radius * std::sin(theta)), p.y, p.x);
        *nor = glm::normalize(
            Vector3(side * std::sin(theta), st.normal.y * std::cos(theta), st.normal.x * std::cos(theta)));
        // Adding the arc length keeps v in true distance over the rounding, so the texture isn't
        // squeezed there.
        const float arc = radius * theta;
        *v = right ? (hw - radius) + arc : -(hw - radius) - arc;
    };
    // Rim, in charts of at most about 2.5 m of outline each.
    size_t s = 0;
    while (s + 1 < stations.size()) {
        BeginChart();
        const float chartStart = stations[s].along;
        size_t e = s;
        while (e + 1 < stations.size() && (e == s || stations[e].along - chartStart < 2.5f)) ++e;
        for (size_t q = s; q < e; ++q) {
            const Station &a = stations[q], &b = stations[q + 1];
            if (glm::length(a.inner - b.inner) < 1e-6f && a.along == b.along) continue;
            // Lets the caller leave out parts of the rim. It gets the points of the original
            // outline, not the inset ones, and an empty function means a closed rim. The flat
            // sides are not affected.
            if (open && a.corner != b.corner && open(outline[a.corner], outline[b.corner])) continue;
            const std::uint32_t base = VertexCount();
            for (const Station* st : {&a, &b}) {
                for (int j = 0; j < ringCount; ++j) {
                    Vector3 p, nn;
                    float v;
                    ring(*st, j, &p, &nn, &v);
                    Vertex(p, nn, Vector2(st->along, v));
                }
            }
            for (int j = 0; j + 1 < ringCount; ++j) {
                Vector3 p, nn;
                float v;
                ring(a, j, &p, &nn, &v);
                Vector3 p2, n2;
                ring(b, j + 1, &p2, &n2, &v);
                const auto i0 = base + static_cast<std::uint32_t>(j);
                const auto i1 = base + static_cast<std::uint32_t>(ringCount + j);
                // The outward hint averages the normals at two opposite corners of the quad, taken
                // from ring a and ring b.
                Quad(i0, i1, i1 + 1, i0 + 1, glm::normalize(nn + n2));
            }
        }
        EndChart();
        // The next chart starts at the station where this one ended, so no strip between charts is
        // lost.
        s = e;
    }
    // The two flat sides.
    const std::vector<std::uint32_t> tris = Triangulate(inner);
    for (float side : {-1.f, 1.f}) {
        BeginChart();
        const std::uint32_t base = VertexCount();
        for (const Point2& p : inner) {
            Vertex(Vector3(side * halfAt(p.y), p.y, p.x), Vector3(side, 0.f, 0.f), Vector2(p.x * side, p.y));
        }
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            Triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2], Vector3(side, 0.f, 0.f));
        }
        EndChart();
    }
}

// Flat and one-sided, with the winding taken from the normal. No chart is opened here, so wrap the
// call in BeginChart and EndChart if it should be packed.
void MeshBuilder::Polygon(const std::vector<Point2>& outline, Vector3 origin, Vector3 axisU, Vector3 axisV,
                          Vector3 normal, float uvScale) {
    const std::vector<std::uint32_t> tris = Triangulate(outline);
    const std::uint32_t base = VertexCount();
    for (const Point2& p : outline) Vertex(origin + axisU * p.x + axisV * p.y, normal, p * uvScale);
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        Triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2], normal);
}

void MeshBuilder::TransformFrom(std::uint32_t firstVertex, const Matrix4& m) {
    // The inverse transpose keeps normals square to the surface under uneven scaling, so the
    // matrix must be invertible. Index order isn't touched: a mirroring matrix would leave the
    // faces wound the other way.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (std::uint32_t i = firstVertex; i < VertexCount(); ++i) {
        data_.positions[i] = Vector3(m * Vector4(data_.positions[i], 1.f));
        data_.normals[i] = SafeNormalize(nm * data_.normals[i], Vec3::up);
    }
}

// Works on a copy, so building can go on afterwards. Every slot gets a sub-mesh, empty ones too,
// which keeps sub-mesh numbers equal to slot numbers.
gfx::MeshData MeshBuilder::Build() const {
    gfx::MeshData out = data_;
    out.indices.clear();
    out.subMeshes.clear();
    for (const auto& slot : slotIndices_) {
        gfx::SubMesh sm;
        sm.indexStart = static_cast<std::uint32_t>(out.indices.size());
        sm.indexCount = static_cast<std::uint32_t>(slot.size());
        out.indices.insert(out.indices.end(), slot.begin(), slot.end());
        out.subMeshes.push_back(sm);
    }
    // Needs the finished indices and coordinates, so PackCharts has to run before Build.
    out.RecalculateTangents();
    out.RecalculateBounds();
    return out;
}

// Positive for counter-clockwise outlines, with x to the right and y up: the unit square gives 1,
// walked the other way -1. Fewer than three points give 0.
float SignedArea(const std::vector<Point2>& outline) {
    float a = 0.f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point2& p = outline[i];
        const Point2& q = outline[(i + 1) % outline.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Keeps the number and order of points, so out[i] belongs to outline[i]; ExtrudeProfile depends on
// that. Nothing stops edges from crossing, so the distance must stay small against the narrowest
// part.
std::vector<Point2> Inset(const std::vector<Point2>& outline, float distance) {
    const size_t n = outline.size();
    const float winding = SignedArea(outline) >= 0.f ? 1.f : -1.f;
    std::vector<Point2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Point2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
        const Point2 a = EdgeNormal(prev, cur, winding), b = EdgeNormal(cur, next, winding);
        Point2 m = a + b;
        const float len = glm::length(m);
        if (len < 1e-6f) {
            m = a;
        } else {
            m /= len;
            // Moving by 1/cos of the half angle keeps the distance to both edges: a right angle
            // has 0.707, so the point moves 1.41 times as far. The floor of 0.35 caps this at
            // about 2.86 times for needle-sharp corners.
            const float c = std::max(glm::dot(m, a), 0.35f);
            m /= c;
        }
        out[i] = cur - m * distance;
    }
    return out;
}

// Cuts off one corner at a time whose triangle holds no other point. The result indexes the
// outline in threes; a simple outline of five corners gives three triangles.
std::vector<std::uint32_t> Triangulate(const std::vector<Point2>& outline) {
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0u);
    const float winding = SignedArea(outline) >= 0.f ? 1.f : -1.f;
    const auto cross = [](Point2 a, Point2 b, Point2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    size_t guard = 0;
    // Each pass removes one point, so the loop ends by itself; the guard is only a backstop.
    while (left.size() > 3 && guard++ < outline.size() * outline.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                                ic = left[(i + 1) % left.size()];
            const Point2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (cross(a, b, c) * winding <= 1e-9f) continue;  // reflex or flat corner
            bool inside = false;
            for (std::uint32_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                const Point2 p = outline[j];
                // Points on the triangle's border count as inside, so a corner touching another
                // part of the outline isn't cut yet.
                if (cross(a, b, p) * winding >= 0.f && cross(b, c, p) * winding >= 0.f &&
                    cross(c, a, p) * winding >= 0.f) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            // The search starts over after a cut, because both neighbours now have a different
            // angle.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // A flat or self-touching run: drop its middle point and go on.
            left.erase(left.begin());
        }
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

// Angles are in degrees and both ends are included: 0 to 90 in 2 steps adds points at 0, 45 and
// 90. With a1 below a0 the arc runs clockwise. Steps must be at least 1, as it is a divisor.
void AppendArc(std::vector<Point2>* outline, Point2 center, float radius, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * i / steps) * kPi / 180.f;
        outline->push_back(center + Point2(std::cos(a), std::sin(a)) * radius);
    }
}

}  // namespace rq::contentgen
