/*
 * Builds simple solids, flat sheets and terrain as indexed triangles with normals and uvs. The
 * generators add vertices first and then join them through AddTriangle or AddQuad, which settle
 * the winding from the vertex normals, so a corner's normal must be in place before its triangle.
 * Sphere, cylinder and capsule describe their profile as rings for AddRevolution, while the two
 * boxes walk the kFaces table. A generator ends with Finish, which needs the complete geometry to
 * derive tangents and bounds.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace rq::gfx {

namespace {

constexpr float kPi = 3.14159265358979f;

// Grows the three lists together so they stay equally long, and returns the index by which
// triangles refer to the vertex.
std::uint32_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Orders the corners so the triangle faces where its vertex normals point; generators then do
// not have to get every winding right by hand.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const Vector3 wanted = m.normals[a] + m.normals[b] + m.normals[c];
    // A face pointing against the summed normals is turned over by swapping two corners. A
    // triangle with no area gives 0 and keeps its order.
    if (glm::dot(face, wanted) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow one another round the edge, in either direction, as the quad is split
// along a to c.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// Tangents are computed from the indices, normals and uvs, so this must be the last step of a
// generator.
void Finish(MeshData& m, const char* name) {
    m.name = name;
    m.RecalculateTangents();
    m.RecalculateBounds();
}

// Rows of vertices on a surface of revolution about Y, joined into quads. Each row is a ring
// of `segments + 1` vertices (the seam is doubled so uvs wrap cleanly).
struct Ring {
    float radius;
    float y;
    Vector2 normalRY;  // the normal's radial and vertical parts
    float v;
};

// Joins each ring to the next in the list, so the rings must be given in order along the profile.
void AddRevolution(MeshData& m, const std::vector<Ring>& rings, int segments) {
    std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (const Ring& r : rings) {
        for (int j = 0; j <= segments; ++j) {
            // The angle starts at +Z and turns towards +X.
            float phi = 2.f * kPi * j / segments;
            Vector3 radial{std::sin(phi), 0.f, std::cos(phi)};
            Vector3 n = glm::normalize(radial * r.normalRY.x + Vec3::up * r.normalRY.y);
            AddVertex(m, radial * r.radius + Vec3::up * r.y, n, {static_cast<float>(j) / segments, r.v});
        }
    }
    // One more than segments because of the doubled seam: 24 segments give rows of 25 vertices.
    const std::uint32_t stride = segments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + j;
            // a and b are neighbours on this ring; d and c lie below them on the next one.
            std::uint32_t b = a + 1, c = a + stride + 1, d = a + stride;
            // A ring of radius 0 is a single point, so two corners of the quad coincide there. One
            // triangle is enough, and the second would have no area.
            bool topPole = rings[i].radius < 1e-6f, bottomPole = rings[i + 1].radius < 1e-6f;
            if (topPole) {
                AddTriangle(m, a, c, d);
            } else if (bottomPole) {
                AddTriangle(m, a, b, d);
            } else {
                AddQuad(m, a, b, c, d);
            }
        }
    }
}

// facing is 1 or -1: it becomes the normal's y and through AddTriangle also decides the winding.
// The centre vertex comes first, with the rim right after it.
void AddDisc(MeshData& m, float radius, float y, float facing, int segments) {
    Vector3 n{0.f, facing, 0.f};
    std::uint32_t center = AddVertex(m, {0.f, y, 0.f}, n, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        float phi = 2.f * kPi * j / segments;
        Vector3 p{std::sin(phi) * radius, y, std::cos(phi) * radius};
        AddVertex(m, p, n, {0.5f + std::sin(phi) * 0.5f, 0.5f + std::cos(phi) * 0.5f});
    }
    // The last triangle ends on the doubled rim vertex at center + 1 + segments, so no index has
    // to wrap round.
    for (int j = 0; j < segments; ++j) AddTriangle(m, center, center + 1 + j, center + 2 + j);
}

// The six faces of a box: outward normal and the face's up direction.
struct Face {
    Vector3 normal, up;
};
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
};

// How far v reaches along a unit axis, whichever way the axis points: (1, 2, 3) along (0, 0, -1)
// gives 3.
float AxisOf(Vector3 v, Vector3 axis) { return std::fabs(glm::dot(v, axis)); }

}  // namespace

// Uses 24 vertices, four per face. Sharing corners between faces would blend their normals and
// round off the shading.
MeshData MakeBox(Vector3 size) {
    MeshData m;
    const Vector3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        Vector3 right = glm::cross(f.normal, f.up);  // to the right when looking at the face
        // For the face with normal (0, 0, -1) and up (0, 1, 0), right is (1, 0, 0), the centre c
        // is (0, 0, -h.z) and corner a is (-h.x, -h.y, -h.z).
        Vector3 c = f.normal * AxisOf(h, f.normal);
        Vector3 u = right * AxisOf(h, right), v = f.up * AxisOf(h, f.up);
        std::uint32_t a = AddVertex(m, c - u - v, f.normal, {0, 0});
        std::uint32_t b = AddVertex(m, c - u + v, f.normal, {0, 1});
        std::uint32_t cc = AddVertex(m, c + u + v, f.normal, {1, 1});
        std::uint32_t d = AddVertex(m, c + u - v, f.normal, {1, 0});
        AddQuad(m, a, b, cc, d);
    }
    Finish(m, "Box");
    return m;
}

// rings counts the steps from pole to pole, so there is one row more than that. Fewer than 3
// segments or 2 rings could not enclose a volume, so lower values are raised.
MeshData MakeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> rows;
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * i / rings;
        // The sine of a float pi is not exactly 0, and a large radius would lift it over
        // AddRevolution's pole test, so the poles are set to 0 by hand.
        float s = i == 0 || i == rings ? 0.f : std::sin(theta);
        rows.push_back(
            {s * radius, std::cos(theta) * radius, {s, std::cos(theta)}, 1.f - static_cast<float>(i) / rings});
    }
    MeshData m;
    AddRevolution(m, rows, segments);
    Finish(m, "Sphere");
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    float h = height * 0.5f;
    // Two rings are enough for a straight side. The caps bring their own rim vertices, so the edge
    // stays sharp: side normals point outwards, cap normals up or down.
    AddRevolution(m, {{radius, h, {1.f, 0.f}, 1.f}, {radius, -h, {1.f, 0.f}, 0.f}}, segments);
    AddDisc(m, radius, h, 1.f, segments);
    AddDisc(m, radius, -h, -1.f, segments);
    Finish(m, "Cylinder");
    return m;
}

MeshData MakeCapsule(float radius, float height, int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    // height includes both caps, and half is half the straight part: height 2 and radius 0.5 give
    // half 0.5 and total 2. A height below the diameter gives half 0, a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    const float total = 2.f * (half + radius);
    std::vector<Ring> rows;
    // theta runs from the top pole to the bottom one, and offset moves the ring to its cap's
    // centre. v follows the height, so with half 0.5 and radius 0.5 the ring at y = 0.5 gets 1.5 /
    // 2 = 0.75.
    auto push = [&](float theta, float offset) {
        float s = std::sin(theta);
        if (std::fabs(theta) < 1e-6f || std::fabs(theta - kPi) < 1e-6f) s = 0.f;
        float y = std::cos(theta) * radius + offset;
        rows.push_back({s * radius, y, {s, std::cos(theta)}, (y + half + radius) / total});
    };
    for (int i = 0; i <= ringsPerCap; ++i) push(0.5f * kPi * i / ringsPerCap, half);
    // Starts at the equator again, now moved down by half. The strip between the two equator rings
    // is the capsule's straight wall.
    for (int i = 0; i <= ringsPerCap; ++i) push(0.5f * kPi + 0.5f * kPi * i / ringsPerCap, -half);
    MeshData m;
    AddRevolution(m, rows, segments);
    Finish(m, "Capsule");
    return m;
}

MeshData MakePlane(float width, float depth, int divisionsX, int divisionsZ) {
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    MeshData m;
    // Lays out rows along X, one after another towards +Z and centred on the origin, so a + stride
    // is the vertex one step further in Z.
    for (int j = 0; j <= divisionsZ; ++j) {
        for (int i = 0; i <= divisionsX; ++i) {
            float u = static_cast<float>(i) / divisionsX, v = static_cast<float>(j) / divisionsZ;
            AddVertex(m, {(u - 0.5f) * width, 0.f, (v - 0.5f) * depth}, Vec3::up, {u, v});
        }
    }
    const std::uint32_t stride = divisionsX + 1;
    for (int j = 0; j < divisionsZ; ++j) {
        for (int i = 0; i < divisionsX; ++i) {
            std::uint32_t a = j * stride + i;
            AddQuad(m, a, a + stride, a + stride + 1, a + 1);
        }
    }
    Finish(m, "Plane");
    return m;
}

MeshData MakeQuad(float width, float height) {
    MeshData m;
    // Faces -Z, so a viewer looking along +Z sees its front.
    const Vector3 n{0.f, 0.f, -1.f};
    const float w = width * 0.5f, h = height * 0.5f;
    std::uint32_t a = AddVertex(m, {-w, -h, 0.f}, n, {0, 0});
    std::uint32_t b = AddVertex(m, {-w, h, 0.f}, n, {0, 1});
    std::uint32_t c = AddVertex(m, {w, h, 0.f}, n, {1, 1});
    std::uint32_t d = AddVertex(m, {w, -h, 0.f}, n, {1, 0});
    AddQuad(m, a, b, c, d);
    Finish(m, "Quad");
    return m;
}

// Lays a grid on each face of the sharp box and pulls its points on to the rounded surface.
// Neighbouring faces meet because the outermost grid lines lie on the sharp box's edges, so both
// faces pull the same points.
MeshData MakeRoundedBox(Vector3 size, float radius, int segments) {
    segments = std::max(segments, 1);
    const Vector3 h = size * 0.5f;
    // A radius above the smallest half size would make inner negative and turn the clamp limits
    // below the wrong way round.
    radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    const Vector3 inner = h - Vector3(radius);
    // Grid lines across a face: dense where the face bends, so each step turns the normal by the
    // same angle (tan spacing on the flat face projects to equal angles on the rounded edge).
    auto lines = [&](float in) {
        std::vector<float> out;
        // With in = 0.4, radius = 0.1 and 2 segments, the lines fall at -0.5, -0.441, -0.4, 0.4,
        // 0.441 and 0.5.
        for (int k = segments; k >= 1; --k) out.push_back(-in - radius * std::tan(0.25f * kPi * k / segments));
        out.push_back(-in);
        out.push_back(in);
        for (int k = 1; k <= segments; ++k) out.push_back(in + radius * std::tan(0.25f * kPi * k / segments));
        return out;
    };
    MeshData m;
    for (const Face& f : kFaces) {
        Vector3 right = glm::cross(f.normal, f.up);
        std::vector<float> us = lines(AxisOf(inner, right));
        std::vector<float> vs = lines(AxisOf(inner, f.up));
        const float hu = AxisOf(h, right), hv = AxisOf(h, f.up), hn = AxisOf(h, f.normal);
        const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
        for (float b : vs) {
            for (float a : us) {
                Vector3 q = f.normal * hn + right * a + f.up * b;
                // The nearest point of the inner box; the rounded surface lies radius away from
                // it. For a unit box with radius 0.1, the corner (0.5, 0.5, -0.5) gives c = (0.4,
                // 0.4, -0.4) and ends up at about (0.458, 0.458, -0.458).
                Vector3 c = glm::clamp(q, -inner, inner);
                Vector3 d = q - c;
                float len = glm::length(d);
                // With radius 0 the point already lies on the inner box and d has no direction, so
                // the face's own normal is used.
                Vector3 n = len > 1e-6f ? d / len : f.normal;
                Vector3 p = c + n * radius;
                AddVertex(m, p, n, {(a + hu) / (2.f * hu), (b + hv) / (2.f * hv)});
            }
        }
        const std::uint32_t stride = static_cast<std::uint32_t>(us.size());
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
            for (size_t i = 0; i + 1 < us.size(); ++i) {
                std::uint32_t a = first + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
                AddQuad(m, a, a + stride, a + stride + 1, a + 1);
            }
        }
    }
    Finish(m, "RoundedBox");
    return m;
}

// Heights are read row by row, columns along X and rows along Z, and scaled by size.y. The terrain
// starts at the origin instead of being centred like MakePlane. Too small a grid or too few
// heights give an empty, unnamed mesh.
MeshData MakeTerrain(const std::vector<float>& heights, int columns, int rows, Vector3 size) {
    MeshData m;
    if (columns < 2 || rows < 2 || heights.size() < static_cast<size_t>(columns) * rows) return m;
    // There is one cell fewer than there are samples: 5 columns over a width of 8 are 2 apart.
    const float dx = size.x / (columns - 1), dz = size.z / (rows - 1);
    auto at = [&](int i, int j) {
        // Lets the slopes below ask for neighbours beyond the border, which then stand for the
        // border point itself.
        i = std::clamp(i, 0, columns - 1);
        j = std::clamp(j, 0, rows - 1);
        return heights[static_cast<size_t>(j) * columns + i] * size.y;
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Inside the grid the two neighbours are two cells apart, at the border only one.
            // Heights 0, 1, 4 at spacing 1 give slope (4 - 0) / 2 = 2 in the middle and (1 - 0) /
            // 1 = 1 at the left end.
            float slopeX = (at(i + 1, j) - at(i - 1, j)) / (dx * (i == 0 || i == columns - 1 ? 1.f : 2.f));
            float slopeZ = (at(i, j + 1) - at(i, j - 1)) / (dz * (j == 0 || j == rows - 1 ? 1.f : 2.f));
            Vector3 n = glm::normalize(Vector3(-slopeX, 1.f, -slopeZ));
            AddVertex(m, {i * dx, at(i, j), j * dz}, n,
                      {static_cast<float>(i) / (columns - 1), static_cast<float>(j) / (rows - 1)});
        }
    }
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            std::uint32_t a = j * columns + i;
            AddQuad(m, a, a + columns, a + columns + 1, a + 1);
        }
    }
    Finish(m, "Terrain");
    return m;
}

// Names must match exactly, in lower case. An unknown one returns false and leaves the output
// alone.
bool MakePrimitive(const std::string& name, MeshData* out) {
    if (name == "box") {
        *out = MakeBox();
    } else if (name == "sphere") {
        *out = MakeSphere();
    } else if (name == "cylinder") {
        *out = MakeCylinder();
    } else if (name == "capsule") {
        *out = MakeCapsule();
    } else if (name == "plane") {
        *out = MakePlane(10.f, 10.f, 10, 10);
    } else if (name == "quad") {
        *out = MakeQuad();
    } else if (name == "roundedbox") {
        *out = MakeRoundedBox();
    } else {
        return false;
    }
    return true;
}

std::vector<PrimitiveLod> MakePrimitiveLods(const std::string& name) {
    // The full shapes have 24 steps around: an outline with n steps strays from the true circle
    // by r * (1 - cos(pi / n)) pixels, so halving the steps is safe below about 40 pixels and a
    // third of them below about 12. Step counts stay multiples of four so the widest points
    // (and with them the bounds) stay where they were.
    std::vector<PrimitiveLod> lods;
    if (name == "cylinder") {
        lods.push_back({MakeCylinder(0.5f, 2.f, 12), 40.f});
        lods.push_back({MakeCylinder(0.5f, 2.f, 8), 12.f});
    } else if (name == "sphere") {
        lods.push_back({MakeSphere(0.5f, 12, 8), 40.f});
        lods.push_back({MakeSphere(0.5f, 8, 6), 12.f});
    } else if (name == "capsule") {
        lods.push_back({MakeCapsule(0.5f, 2.f, 12, 4), 40.f});
        lods.push_back({MakeCapsule(0.5f, 2.f, 8, 2), 12.f});
    } else if (name == "roundedbox") {
        // Here the last argument counts steps per rounded edge: 2 give 6 grid lines each way and
        // 216 vertices in all, 1 gives 4 lines and 96.
        lods.push_back({MakeRoundedBox(Vec3::one, 0.1f, 2), 40.f});
        lods.push_back({MakeRoundedBox(Vec3::one, 0.1f, 1), 12.f});
    }
    // Empty for other names, such as box, plane and quad.
    return lods;
}

}  // namespace rq::gfx
