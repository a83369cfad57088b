/*
 * Checks what rays and overlap volumes find in a PhysicsScene: which bodies, how far away and at
 * what height. The row tests share a fixture of five boxes told apart by their handles; the others
 * build a scene around one ground box, height field or mesh. Most run without a simulation step,
 * so queries have to see a body as soon as it is created or changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/physics/PhysicsTestUtil.h"

namespace rq {
namespace {

using test::AddBox;

struct RowOfBoxes : ::testing::Test {
    PhysicsScene scene;
    std::vector<BodyId> boxes;
    RowOfBoxes() {
        // Five boxes along +Z, every other one on layer 3, the middle one a trigger.
        for (int i = 0; i < 5; ++i) {
            // Centres are at z 3, 5, 7, 9 and 11 with handles 100 to 104 in that order, so a
            // handle gives its box's position.
            BodyId b = AddBox(scene, Motion::Static, {0.f, 0.f, 3.f + 2.f * float(i)}, {1.f, 1.f, 1.f},
                              uint64_t(100 + i), i == 2);
            if (i % 2 == 1) scene.SetLayer(b, 3);
            boxes.push_back(b);
        }
    }
    // A set makes the comparison independent of the order of the hits; it also merges a body
    // reported twice.
    std::set<uint64_t> Handles(const std::vector<RayHit>& hits) {
        std::set<uint64_t> s;
        for (const RayHit& h : hits) s.insert(h.userHandle);
        return s;
    }
};

TEST_F(RowOfBoxes, RaycastAllReturnsEveryBodyOnTheLine) {
    auto hits = scene.RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f);
    EXPECT_EQ(Handles(hits), (std::set<uint64_t>{100, 101, 102, 103, 104}));
    for (const RayHit& h : hits) {
        // Works back from the handle: 102 gives 3 + 4 - 0.5 = 6.5. The ray starts at z 0 with a
        // direction of length 1, so the distance and the z of the hit are the same number.
        float nearFace = 3.f + 2.f * float(h.userHandle - 100) - 0.5f;
        EXPECT_NEAR(h.distance, nearFace, 1e-3f);
        EXPECT_NEAR(h.point.z, nearFace, 1e-3f);
        EXPECT_NEAR(h.normal.z, -1.f, 1e-3f);
    }
}

TEST_F(RowOfBoxes, MasksTriggersLengthAndDisabledBodiesFilterHits) {
    struct Case {
        const char* name;
        uint32_t mask;
        TriggerQuery triggers;
        float length;
        std::set<uint64_t> expected;
    };
    // Bit n of a mask stands for layer n, so 1u is layer 0. The 5 m ray reaches the faces at 2.5
    // and 4.5 but not the one at 6.5.
    const Case cases[] = {
        {"all", kAllLayers, TriggerQuery::Collide, 100.f, {100, 101, 102, 103, 104}},
        {"layer 3 only", 1u << 3, TriggerQuery::Collide, 100.f, {101, 103}},
        {"default layer only", 1u, TriggerQuery::Collide, 100.f, {100, 102, 104}},
        {"no triggers", kAllLayers, TriggerQuery::Ignore, 100.f, {100, 101, 103, 104}},
        {"short ray", kAllLayers, TriggerQuery::Collide, 5.f, {100, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Handles(scene.RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, c.length, c.mask, c.triggers)),
                  c.expected);
    }
    // Done after the cases, which all expect the first box to be hit.
    scene.SetEnabled(boxes[0], false);
    EXPECT_EQ(Handles(scene.RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f)),
              (std::set<uint64_t>{101, 102, 103, 104}));
}

TEST_F(RowOfBoxes, ClosestHitIsTheNearestVisibleBody) {
    RayHit hit;
    ASSERT_TRUE(scene.Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, hit));
    EXPECT_EQ(hit.userHandle, 100u);
    EXPECT_EQ(hit.body, boxes[0]);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // With only layer 3 visible the ray passes through box 100 and stops at 101.
    ASSERT_TRUE(scene.Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, hit, 1u << 3));
    EXPECT_EQ(hit.userHandle, 101u);
    // Backwards along the row from the far end.
    ASSERT_TRUE(scene.Raycast({0.f, 0.f, 20.f}, {0.f, 0.f, -1.f}, 100.f, hit));
    EXPECT_EQ(hit.userHandle, 104u);
    // At y 5 the ray runs well above the boxes, which end at y 0.5.
    EXPECT_FALSE(scene.Raycast({0.f, 5.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, hit));
}

// Regression: Bullet's default ray test misses or lands high on a large ground slab.
TEST(Raycast, LandsExactlyOnALargeGroundBox) {
    PhysicsScene scene;
    BodyDesc d;
    d.shape = ShapeDesc::Box({4000.f, 2.f, 4000.f}, {0.f, -1.f, 0.f});
    scene.CreateBody(d);
    for (float x : {-0.82f, 0.82f, -3.f, 100.f, -1500.f}) {
        RayHit hit;
        // The ray starts 0.6 above the surface and ends 0.15 below it, so there is little room for
        // error in finding the hit.
        ASSERT_TRUE(scene.Raycast({x, 0.6f, 1.42f}, {0.f, -1.f, 0.f}, 0.75f, hit)) << x;
        EXPECT_NEAR(hit.point.y, 0.f, 1e-3f) << x;
    }
}

TEST_F(RowOfBoxes, OverlapsFindTheBodiesInsideTheVolume) {
    // The sphere spans z 2.8 to 5.2. That touches box 100, which ends at 3.5, and box 101, which
    // starts at 4.5, but not the next one at 6.5.
    auto sphere = scene.OverlapSphere({0.f, 0.f, 4.f}, 1.2f);
    std::set<uint64_t> s;
    for (BodyId id : sphere) s.insert(scene.UserHandle(id));
    EXPECT_EQ(s, (std::set<uint64_t>{100, 101}));

    auto box =
        scene.OverlapBox({0.f, 0.f, 7.f}, {0.5f, 0.5f, 2.2f}, Quat::Identity(), kAllLayers, TriggerQuery::Ignore);
    s.clear();
    for (BodyId id : box) s.insert(scene.UserHandle(id));
    EXPECT_EQ(s, (std::set<uint64_t>{101, 103}));

    EXPECT_TRUE(scene.OverlapSphere({0.f, 0.f, 4.f}, 1.2f, 1u << 7).empty());
}

// The height field starts at the body origin, rows run along +Z and samples along +X.
TEST(HeightField, RaysLandOnTheSampledHeights) {
    PhysicsScene scene;
    const int nx = 4, nz = 3;
    std::vector<float> heights(nx * nz);
    // Along X the heights rise by at most 1.5, less than the 2 between rows, so no two samples are
    // equal and swapped axes would show.
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) heights[size_t(z * nx + x)] = float(x) * 0.5f + float(z) * 2.f;
    BodyDesc d;
    d.shape = ShapeDesc::HeightField(nx, nz, heights, {2.f, 3.f});
    d.position = {10.f, 1.f, 20.f};
    d.userHandle = 9;
    scene.CreateBody(d);
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            RayHit hit;
            // Just inside the outer samples, so the ray does not graze the field's edge.
            float ix = x == 0 ? 1e-3f : x == nx - 1 ? -1e-3f : 0.f, iz = z == 0 ? 1e-3f : z == nz - 1 ? -1e-3f : 0.f;
            // For x 3 and z 2 the ray falls at about (16, 26) onto height 1.5 + 4, and the body's
            // own y of 1 makes that 6.5.
            Vector3 top{10.f + 2.f * float(x) + ix, 50.f, 20.f + 3.f * float(z) + iz};
            ASSERT_TRUE(scene.Raycast(top, {0.f, -1.f, 0.f}, 100.f, hit)) << x << "," << z;
            EXPECT_NEAR(hit.point.y, 1.f + heights[size_t(z * nx + x)], 2e-3f) << x << "," << z;
        }
    }
    // Relies on the first body of a fresh scene getting this id, since the one returned by
    // CreateBody was not kept.
    Bounds b = scene.WorldBounds(BodyId{1, 1});
    EXPECT_NEAR(b.min().x, 10.f, 1e-3f);
    EXPECT_NEAR(b.max().z, 26.f, 1e-3f);
}

TEST(HeightField, BadDataGivesAnEmptyShapeInsteadOfACrash) {
    PhysicsScene scene;
    BodyDesc d;
    // Three heights are given where 4 by 4 samples need 16.
    d.shape = ShapeDesc::HeightField(4, 4, std::vector<float>(3, 0.f), {1.f, 1.f});
    BodyId id = scene.CreateBody(d);
    // The triangle refers to vertices 1 and 2, but there is only vertex 0.
    d.shape = ShapeDesc::Mesh({{0.f, 0.f, 0.f}}, {0, 1, 2});
    scene.CreateBody(d);
    scene.Step(0.02f);
    RayHit hit;
    EXPECT_FALSE(scene.Raycast({1.f, 5.f, 1.f}, {0.f, -1.f, 0.f}, 10.f, hit));
    EXPECT_TRUE(scene.IsValid(id));
}

TEST(MeshCollider, RaysHitTheTriangles) {
    PhysicsScene scene;
    BodyDesc d;
    // Two triangles form a 10 by 10 square at y 0, wound so that their normals point up towards
    // the ray. The body's position lifts it to y 2, 8 m below the ray's start.
    d.shape =
        ShapeDesc::Mesh({{-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}}, {0, 2, 1, 0, 3, 2});
    d.position = {0.f, 2.f, 0.f};
    scene.CreateBody(d);
    RayHit hit;
    ASSERT_TRUE(scene.Raycast({1.f, 10.f, -3.f}, {0.f, -1.f, 0.f}, 20.f, hit));
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
}

}  // namespace
}  // namespace rq
