/*
 * Checks the generated meshes. One parameterised test runs over a table of shapes and compares
 * counts, bounds, normals, tangents and winding with the expected values; separate tests cover
 * terrain slopes, rounded corners, refused input and the cheaper versions used at small sizes.
 * Shapes are built inside the test body from the function stored in the table, so a new shape
 * needs only a new row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/MeshPrimitives.h"

namespace rq::gfx {
namespace {

struct PrimitiveCase {
    const char* name;
    std::function<MeshData()> make;
    size_t vertices;
    size_t indices;
    Vector3 size;  // expected bounds size
    // False for the flat plane, where the offset from the centre is at right angles to the normal
    // and gives 0, and for the open terrain surface.
    bool convex;   // normals point away from the centre
};

// Found by GoogleTest through argument lookup, so a failing case is shown by its name instead of
// as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsBoundsAndNormalsHoldTogether) {
    const PrimitiveCase& c = GetParam();
    MeshData m = c.make();
    EXPECT_EQ(m.VertexCount(), c.vertices);
    EXPECT_EQ(m.indices.size(), c.indices);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.tangents.size(), m.positions.size());
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(m.bounds.size()[axis], c.size[axis], 1e-4f) << "axis " << axis;

    for (size_t v = 0; v < m.positions.size(); ++v) {
        ASSERT_NEAR(glm::length(m.normals[v]), 1.f, 1e-4f) << "vertex " << v;
        ASSERT_NEAR(glm::length(Vector3(m.tangents[v])), 1.f, 1e-3f) << "vertex " << v;
        // Normal mapping needs the tangent to lie in the surface, so it must be at right angles to
        // the normal. The fourth component is left out of these checks.
        ASSERT_NEAR(glm::dot(Vector3(m.tangents[v]), m.normals[v]), 0.f, 1e-3f) << "vertex " << v;
        if (c.convex) {
            ASSERT_GT(glm::dot(m.normals[v], m.positions[v] - m.bounds.center), 0.f) << "vertex " << v;
        }
    }
    // Front faces wind clockwise, which makes cross(b - a, c - a) point along the normals.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.VertexCount());
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      d = m.positions[m.indices[i + 2]];
        const Vector3 face = glm::cross(b - a, d - a);
        // Triangles without area, such as those that can collapse at a pole, have no direction to
        // compare.
        if (glm::length(face) < 1e-9f) continue;
        // The sum of the three corner normals stands for the side the triangle should face, which
        // also works where the normals vary across a curved surface.
        const Vector3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_GT(glm::dot(face, n), 0.f) << "triangle " << i / 3;
    }
}

MeshData Hill() {
    // A ramp rising along +X: normals must lean back towards -X.
    return MakeTerrain({0.f, 0.5f, 1.f, 0.f, 0.5f, 1.f, 0.f, 0.5f, 1.f}, 3, 3, {10.f, 4.f, 10.f});
}

// The counts follow from the segment numbers. A sphere of 24 by 16 has 25 * 17 = 425 vertices, as
// the seam column is doubled to give it two u values; its 24 * 16 * 6 = 2304 indices lose 144 for
// the triangles that would collapse at the poles, leaving 2160. Changing a segment number means
// working out both counts again.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [] {
                          return MakeBox({2.f, 1.f, 3.f});
                      },
                      24,
                      36,
                      {2.f, 1.f, 3.f},
                      true},
        PrimitiveCase{"Sphere", [] { return MakeSphere(0.5f, 24, 16); }, 425, 2160, {1.f, 1.f, 1.f}, true},
        PrimitiveCase{"Cylinder", [] { return MakeCylinder(0.5f, 2.f, 24); }, 102, 288, {1.f, 2.f, 1.f}, true},
        PrimitiveCase{"Capsule", [] { return MakeCapsule(0.5f, 3.f, 24, 8); }, 450, 2304, {1.f, 3.f, 1.f}, true},
        PrimitiveCase{"Plane", [] { return MakePlane(4.f, 6.f, 2, 3); }, 12, 36, {4.f, 0.f, 6.f}, false},
        PrimitiveCase{"RoundedBox",
                      [] {
                          // 600 vertices match six faces of 10 by 10, and 2916 indices match 9 * 9
                          // cells of 6 on each of them.
                          return MakeRoundedBox({2.f, 1.f, 1.f}, 0.2f, 4);
                      },
                      600,
                      2916,
                      {2.f, 1.f, 1.f},
                      true},
        PrimitiveCase{"Terrain", Hill, 9, 24, {10.f, 4.f, 10.f}, false}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(MeshTest, TerrainNormalsFollowTheSlope) {
    MeshData m = Hill();
    // The hill climbs 4 over a length of 10, so the normal is (-4, 10, 0) scaled to length 1,
    // about (-0.37, 0.93, 0). The limits check the direction with plenty of room.
    for (const Vector3& n : m.normals) {
        EXPECT_LT(n.x, -0.1f);
        EXPECT_GT(n.y, 0.5f);
        EXPECT_NEAR(n.z, 0.f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(m.positions[2].y, 4.f);  // height 1 scaled by size.y
}

TEST(MeshTest, RoundedBoxCornersAreRounded) {
    MeshData m = MakeRoundedBox(Vector3(2.f), 0.5f, 4);
    // No vertex sits at the sharp corner; the farthest ones are on the corner sphere.
    float farthest = 0.f;
    for (const Vector3& p : m.positions) farthest = std::max(farthest, glm::length(p));
    // With half size 1 and radius 0.5 the corner spheres are centred at 0.5 on each axis, so the
    // farthest point is 0.866 + 0.5 = 1.366 away; a sharp corner would be at 1.732.
    EXPECT_NEAR(farthest, std::sqrt(3.f) * 0.5f + 0.5f, 1e-3f);
}

TEST(MeshTest, BadTerrainInputGivesAnEmptyMesh) {
    // A 3 by 3 grid needs nine heights and gets two. The next case has enough data, but a single
    // sample cannot form a cell.
    EXPECT_EQ(MakeTerrain({1.f, 2.f}, 3, 3, Vec3::one).VertexCount(), 0u);
    EXPECT_EQ(MakeTerrain({1.f}, 1, 1, Vec3::one).VertexCount(), 0u);
}

// A cheaper version must keep the shape's size (culling and layout use the full mesh's bounds)
// and sub-meshes, cost fewer triangles than the one before it, and be used at smaller sizes.
TEST(MeshTest, PrimitiveLodsKeepTheShapeAndGetCheaper) {
    for (const char* name : {"cylinder", "sphere", "capsule", "roundedbox"}) {
        MeshData full;
        ASSERT_TRUE(MakePrimitive(name, &full)) << name;
        const std::vector<PrimitiveLod> lods = MakePrimitiveLods(name);
        ASSERT_FALSE(lods.empty()) << name;
        size_t triangles = full.TriangleCount();
        // Starts far above a real pixel size so that the first version passes; after that each
        // threshold must be below the one before it.
        float below = 1e9f;
        for (const PrimitiveLod& lod : lods) {
            EXPECT_LT(lod.data.TriangleCount(), triangles) << name;
            EXPECT_LT(lod.belowPixels, below) << name;
            EXPECT_GT(lod.belowPixels, 1.f) << name;
            EXPECT_EQ(lod.data.SubMeshCount(), full.SubMeshCount()) << name;
            for (int axis = 0; axis < 3; ++axis) {
                // The tolerance is wider than for the full shapes, because with fewer segments a
                // round shape may not have a vertex at its outermost points.
                EXPECT_NEAR(lod.data.bounds.size()[axis], full.bounds.size()[axis], 0.02f) << name << " axis " << axis;
            }
            triangles = lod.data.TriangleCount();
            below = lod.belowPixels;
        }
    }
    // An empty list means there is no cheaper version, and an unknown name gives the same result
    // rather than an error.
    for (const char* name : {"box", "plane", "quad", "no such shape"}) EXPECT_TRUE(MakePrimitiveLods(name).empty());
}

}  // namespace
}  // namespace rq::gfx
