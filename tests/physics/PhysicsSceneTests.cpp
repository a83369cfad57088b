/*
 * Checks how single bodies in a PhysicsScene move, sleep, turn and report their bounds, and how
 * their ids behave once a body is gone. Each test builds its own scene, adds bodies, advances time
 * in steps of 0.02 s and compares the result with a value worked out by hand. Changes made through
 * the scene's setters between steps take part in the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsTestUtil.h"

namespace rq {
namespace {

using test::AddBox;
using test::StepN;

TEST(PhysicsScene, FreeFallFollowsGravity) {
    PhysicsScene scene;
    EXPECT_FLOAT_EQ(scene.Gravity().y, -9.81f);
    BodyId ball = AddBox(scene, Motion::Dynamic, {0.f, 100.f, 0.f}, {1.f, 1.f, 1.f});
    // 50 steps of 0.02 s make one second, so the speed equals the gravity figure.
    StepN(scene, 50);
    EXPECT_NEAR(scene.Velocity(ball).y, -9.81f, 0.01f);
    // Stepping falls 9.81 * 0.0004 * 1275 = 5.00 m against the exact 4.91 m, which is why the
    // tolerance is 0.15.
    EXPECT_NEAR(scene.Position(ball).y, 100.f - 0.5f * 9.81f, 0.15f);  // semi-implicit Euler runs a bit ahead
}

TEST(PhysicsScene, DragScalesVelocityEveryStep) {
    PhysicsScene scene;
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.motion = Motion::Dynamic;
    d.useGravity = false;
    d.drag = 2.f;
    d.angularDrag = 1.f;
    BodyId b = scene.CreateBody(d);
    scene.SetVelocity(b, {10.f, 0.f, 0.f});
    scene.SetAngularVelocity(b, {0.f, 4.f, 0.f});
    StepN(scene, 25);
    // Each step divides the speed by 1 + drag * dt. With drag 2 that is 1.04, and after 25 steps
    // 10 m/s is down to about 3.75; the spin, divided by 1.02, falls from 4 to about 2.44.
    EXPECT_NEAR(scene.Velocity(b).x, 10.f * std::pow(1.f / (1.f + 2.f * 0.02f), 25.f), 1e-3f);
    EXPECT_NEAR(scene.AngularVelocity(b).y, 4.f * std::pow(1.f / (1.f + 1.f * 0.02f), 25.f), 1e-3f);
}

TEST(PhysicsScene, FrozenAxesDoNotTurn) {
    PhysicsScene scene;
    BodyDesc d;
    d.shape = ShapeDesc::Box({1.f, 2.f, 3.f});
    d.motion = Motion::Dynamic;
    d.useGravity = false;
    d.angularDrag = 0.f;
    d.freezeRotationX = d.freezeRotationZ = true;
    BodyId b = scene.CreateBody(d);
    scene.SetAngularVelocity(b, {3.f, 2.f, 1.f});
    scene.AddImpulse(b, {0.f, 0.f, 1.f});
    StepN(scene, 20);
    Vector3 w = scene.AngularVelocity(b);
    // Compared exactly, since even a tiny spin left on a frozen axis would tilt the body over
    // time.
    EXPECT_EQ(w.x, 0.f);
    EXPECT_EQ(w.z, 0.f);
    EXPECT_NEAR(w.y, 2.f, 1e-3f);
    Vector3 up = scene.Rotation(b) * Vec3::up;
    EXPECT_NEAR(up.y, 1.f, 1e-4f);

    // The body is still turning at 2 rad/s here, so freezing the last axis has to stop a spin
    // under way, not just prevent a new one.
    scene.SetFreezeRotation(b, true, true, true);
    Quaternion before = scene.Rotation(b);
    StepN(scene, 5);
    // A quaternion and its negative are the same rotation, hence the absolute value. Five more
    // steps at 2 rad/s would turn 0.2 rad and give 0.995, well outside the tolerance.
    EXPECT_NEAR(std::fabs(glm::dot(before, scene.Rotation(b))), 1.f, 1e-5f);
}

TEST(PhysicsScene, KinematicBodiesIgnoreGravityAndVelocityWrites) {
    PhysicsScene scene;
    BodyId b = AddBox(scene, Motion::Kinematic, {0.f, 5.f, 0.f}, {1.f, 1.f, 1.f});
    // If this write counted, ten steps would carry the body 0.2 m along X.
    scene.SetVelocity(b, {1.f, 0.f, 0.f});
    StepN(scene, 10);
    EXPECT_NEAR(scene.Position(b).y, 5.f, 1e-5f);
    EXPECT_NEAR(scene.Position(b).x, 0.f, 1e-5f);
    // Once dynamic, the body falls about 0.2 m in ten steps, enough to pass below 4.9.
    scene.SetKinematic(b, false);
    StepN(scene, 10);
    EXPECT_LT(scene.Position(b).y, 4.9f);
}

// A kinematic body moved step by step carries its speed into what it hits; a teleport carries none.
TEST(PhysicsScene, MovedKinematicBodiesPushButTeleportsDoNot) {
    for (bool teleport : {false, true}) {
        SCOPED_TRACE(teleport ? "teleport" : "move");
        PhysicsScene scene;
        test::AddGround(scene);
        BodyId pusher = AddBox(scene, Motion::Kinematic, {-2.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
        // The faces start 0.02 m apart, so the first 0.05 m move already reaches the box.
        BodyId box = AddBox(scene, Motion::Dynamic, {-0.98f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
        StepN(scene, 10);
        for (int i = 1; i <= 10; ++i) {
            Vector3 p{-2.f + 0.05f * float(i), 0.5f, 0.f};
            if (teleport)
                scene.SetPose(pusher, p, Quat::Identity());
            else
                scene.MoveKinematic(pusher, p, Quat::Identity());
            scene.Step(0.02f);
        }
        if (teleport)
            EXPECT_LT(scene.Velocity(box).x, 1.f);
        else
            EXPECT_GT(scene.Velocity(box).x, 1.5f);  // the pusher moves at 2.5 m/s
        // The box gives way in both cases, because a teleport still leaves an overlap to be pushed
        // apart. The pusher's face ends at x -1, which puts the box near -0.5.
        EXPECT_GT(scene.Position(box).x, -0.98f + 0.3f);
    }
}

TEST(PhysicsScene, RestingBodiesFallAsleepAndWakeUp) {
    PhysicsScene scene;
    test::AddGround(scene);
    BodyId b = AddBox(scene, Motion::Dynamic, {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
    EXPECT_FALSE(scene.IsSleeping(b));
    StepN(scene, 200);
    EXPECT_TRUE(scene.IsSleeping(b));
    scene.WakeUp(b);
    EXPECT_FALSE(scene.IsSleeping(b));
    scene.Sleep(b);
    EXPECT_TRUE(scene.IsSleeping(b));
    // Setting a velocity has to wake the body, or it would stay asleep and not move.
    scene.SetVelocity(b, {0.f, 5.f, 0.f});
    EXPECT_FALSE(scene.IsSleeping(b));
}

TEST(PhysicsScene, CentreOffsetMovesTheShapeNotTheBody) {
    PhysicsScene scene;
    BodyDesc d;
    d.shape = ShapeDesc::Box({2.f, 4.f, 6.f}, {0.f, 1.f, 0.f});
    d.position = {5.f, 0.f, 0.f};
    BodyId b = scene.CreateBody(d);
    // The bounds follow the shape, so their centre is at y 1, while Position below still reports
    // the body origin at 0.
    Bounds bounds = scene.WorldBounds(b);
    EXPECT_NEAR(bounds.center.x, 5.f, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 1.f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 3.f, 1e-4f);
    EXPECT_NEAR(scene.Position(b).y, 0.f, 1e-5f);

    // A quarter turn about Y swaps the X and Z extents.
    scene.SetPose(b, {5.f, 0.f, 0.f}, Quat::Euler(0.f, 90.f, 0.f));
    bounds = scene.WorldBounds(b);
    EXPECT_NEAR(bounds.extents.x, 3.f, 1e-3f);
    EXPECT_NEAR(bounds.extents.z, 1.f, 1e-3f);
    EXPECT_NEAR(glm::dot(scene.Rotation(b), Quat::Euler(0.f, 90.f, 0.f)), 1.f, 1e-5f);

    // The new shape takes over the turned pose, so its offset of 2 along the body's Z ends up at x
    // 5 + 2 = 7.
    scene.SetShape(b, ShapeDesc::Sphere(0.5f, {0.f, 0.f, 2.f}));
    bounds = scene.WorldBounds(b);
    EXPECT_NEAR(bounds.center.x, 7.f, 1e-3f);  // +Z of the body faces world +X after the turn
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-3f);
}

TEST(PhysicsScene, StaleIdsAreIgnored) {
    PhysicsScene scene;
    BodyId a = AddBox(scene, Motion::Dynamic, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 11);
    scene.DestroyBody(a);
    EXPECT_FALSE(scene.IsValid(a));
    BodyId b = AddBox(scene, Motion::Dynamic, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 12);
    // The slot is used again but the ids differ, which is how an old id is told from the new body.
    EXPECT_EQ(a.index, b.index);
    EXPECT_NE(a, b);
    // Writing to or destroying through the old id must not reach the body that now has the slot.
    scene.SetVelocity(a, {1.f, 0.f, 0.f});
    scene.DestroyBody(a);
    EXPECT_TRUE(scene.IsValid(b));
    EXPECT_EQ(scene.UserHandle(b), 12u);
    EXPECT_EQ(scene.UserHandle(a), 0u);
    EXPECT_EQ(scene.Velocity(b).x, 0.f);
    EXPECT_EQ(scene.BodyCount(), 1u);
}

}  // namespace
}  // namespace rq
