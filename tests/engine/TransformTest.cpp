/*
 * Pins down the rotation conventions and the parent and child arithmetic of transforms. Rotations
 * are judged by where they carry the forward and up axes, or by comparing quaternions, since
 * different angles can describe the same turn. The later tests build objects in a World and check
 * that positions, directions and reparenting follow the same conventions.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"

using namespace rq;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Transform, EulerOrderIsZThenXThenYAboutWorldAxes) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // where +Z ends up
        Vector3 up;       // where +Y ends up
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch first, then yaw
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // roll first, then yaw
    };
    // For {90, 90, 0} the pitch sends up to +Z and the yaw carries it on to +X; in the other order
    // it would stop at +Z.
    for (const Case& c : cases) {
        Quaternion q = Quat::Euler(c.euler);
        ExpectNear(q * Vec3::forward, c.forward);
        ExpectNear(q * Vec3::up, c.up);
    }
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 5, 0}, Vector3{0, 270, 45}, Vector3{80, 120, 200}}) {
        Quaternion q = Quat::Euler(e);
        Quaternion back = Quat::Euler(Quat::ToEuler(q));
        // q and -q are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-5f);
    }
}

TEST(Transform, HierarchyWorldAndLocalValues) {
    World w;
    Object& parent = w.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    Object& child = w.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's
    // 10.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});

    // Reparenting keeps the world placement by default.
    Object& other = w.CreateObject("o");
    // The new parent sits unturned at the origin, so local and world position must agree.
    child.transform().SetParent(&other.transform());
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().localPosition(), {12, 0, 0});
}

TEST(Transform, RotateLookAtAndRotateAround) {
    World w;
    Transform& t = w.CreateObject("t").transform();
    t.Rotate({0, 90, 0});
    t.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (now world -Z)
    ExpectNear(t.forward(), {0, -1, 0});
    t.SetRotation(Quat::Identity());
    t.Rotate({90, 0, 0}, Space::World);
    t.Rotate({0, 90, 0}, Space::World);
    ExpectNear(t.up(), {1, 0, 0});

    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    t.SetPosition({1, 0, 0});
    // The same quarter turn that takes +Z to +X takes +X to -Z.
    t.RotateAround({0, 0, 0}, Vec3::up, 90.f);
    ExpectNear(t.position(), {0, 0, -1});
}
