#pragma once
// Builds meshes in the game's frame (+X right, +Y up, +Z forward) from shapes: boxes with
// rounded edges, lathes, tubes, profiles extruded across the car with rounded edges, flat
// polygons. Triangles are given with an outward direction and wound to face it, so shapes never
// come out inside-out. Sub-meshes (one per material slot) and texture charts are tracked as the
// shapes are added; charts can be packed into one atlas without overlaps.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace rq::contentgen {

// A point of a 2D outline in the (z, y) side plane of a car or a (radius, height) lathe profile.
using Point2 = Vector2;

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = "mesh") { data_.name = std::move(name); }

    // Starts (or returns to) material slot `slot`; triangles go to the current slot.
    void Slot(int slot);
    int SlotCount() const { return static_cast<int>(slotIndices_.size()); }

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv);
    // A triangle facing `outward` (its winding is chosen so that its normal points that way).
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward);
    // A quad a-b-c-d around its edge, split along a-c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 outward);

    // Charts: vertices added between BeginChart and EndChart carry texture coordinates in
    // metres; PackCharts moves every chart into its own place in [0, 1]².
    void BeginChart();
    void EndChart();
    // Packs the charts with `margin` (in atlas units) between them, keeping one texel density;
    // keeps the square [reserved, 1]² in the top right corner free. Returns the scale used.
    float PackCharts(float margin, float reserved);
    // Where a point of chart `chart`'s metre coordinates ended up in the atlas.
    Vector2 ChartToAtlas(int chart, Vector2 metres) const;
    int ChartCount() const { return static_cast<int>(charts_.size()); }
    // Gives every vertex from `firstVertex` on the same texture coordinate.
    void SetUv(std::uint32_t firstVertex, Vector2 uv);

    // ---- shapes; `uvScale` turns metres into texture coordinates for unpacked shapes
    // A box with edges rounded by `radius`, `segments` steps per rounded edge.
    void RoundedBox(Vector3 center, Vector3 half, float radius, int segments, float uvScale = 1.f);
    // A lathe about the axis from `base` along `axis`: profile points (radius, distance along the
    // axis), `sides` around; sharp corners where the profile repeats a point. The faces look to
    // the profile's right as it runs (radius across, axis up): going up the outside of a
    // cylinder faces outwards, going inwards along a disc at its top faces up the axis.
    void Lathe(Vector3 base, Vector3 axis, const std::vector<Point2>& profile, int sides, bool smooth,
               float uvScale = 1.f);
    // A round tube from a to b with closed ends.
    void Tube(Vector3 a, Vector3 b, float radius, int sides);
    // An outline in the (z, y) plane (either winding), extruded from x = -halfWidth(y) to
    // +halfWidth(y) with edges rounded by `radius` in `segments` steps; the half width shrinks by
    // `tumble` from the outline's bottom to its top. The two flat sides are a chart each, the rim
    // a chart per 2.5 m or so. Edges for which `open` says true get no rim (a tub open at the
    // top, a cabin open at its foot).
    void ExtrudeProfile(const std::vector<Point2>& outline, float halfWidth, float tumble, float radius, int segments,
                        const std::function<bool(Point2 a, Point2 b)>& open = nullptr);
    // A flat polygon (convex or not) in a plane given by a point, the outline's 2D axes and its
    // outward normal; texture coordinates are the 2D coordinates times `uvScale`.
    void Polygon(const std::vector<Point2>& outline, Vector3 origin, Vector3 axisU, Vector3 axisV, Vector3 normal,
                 float uvScale = 1.f);

    // Applies a placement to the vertices from `firstVertex` on.
    void TransformFrom(std::uint32_t firstVertex, const Matrix4& m);
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(data_.positions.size()); }

    // The finished mesh: sub-meshes in slot order, bounds and tangents computed.
    gfx::MeshData Build() const;

private:
    struct Chart {
        std::uint32_t first = 0, end = 0;
        Vector2 min{0.f}, size{0.f};
        Vector2 offset{0.f};
        float scale = 1.f;
    };
    gfx::MeshData data_;
    std::vector<std::vector<std::uint32_t>> slotIndices_{1};
    int slot_ = 0;
    std::vector<Chart> charts_;
    bool inChart_ = false;
};

// Ear clipping of a simple polygon (either winding); triangles as index triples into `outline`.
std::vector<std::uint32_t> Triangulate(const std::vector<Point2>& outline);
// The outline moved inwards by `distance` along its corner bisectors.
std::vector<Point2> Inset(const std::vector<Point2>& outline, float distance);
// Signed area, positive for counter-clockwise outlines.
float SignedArea(const std::vector<Point2>& outline);
// An arc of points around `center` from angle a0 to a1 (degrees, 0 along +z, 90 along +y).
void AppendArc(std::vector<Point2>* outline, Point2 center, float radius, float a0, float a1, int steps);

}  // namespace rq::contentgen
