/*
 * Follows the contact events a PhysicsScene reports as bodies meet, stay together and part. Most
 * tests move a body in or out of a trigger, step the scene and drain the events, comparing their
 * types with the expected sequence. Draining empties the queue, so each check sees just what
 * happened since the one before, and leftover events have to be drained before the next check. The
 * last test does the same for a solid landing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsTestUtil.h"

namespace rq {
namespace {

using test::AddBox;
using test::Count;
using test::StepN;
using test::TypesFor;
using T = ContactEventType;

constexpr uint64_t kTrigger = 1, kMover = 2, kWall = 3;

// A trigger of side 2 at the origin and a kinematic mover of side 1 parked 10 m away. Members are
// built in the order they are declared, so scene has to stay above the two bodies created in it.
struct TriggerFixture : ::testing::Test {
    PhysicsScene scene;
    BodyId trigger = AddBox(scene, Motion::Static, {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, kTrigger, true);
    BodyId mover = AddBox(scene, Motion::Kinematic, {0.f, 0.f, -10.f}, {1.f, 1.f, 1.f}, kMover);

    std::vector<T> StepTypes(int steps = 1) {
        StepN(scene, steps);
        return TypesFor(scene.DrainEvents(), kTrigger, kMover);
    }
    // Only sets the pose; the overlap is noticed in the next step.
    void PutMoverInside() { scene.SetPose(mover, {0.f, 0.f, 0.f}, Quat::Identity()); }
};

TEST_F(TriggerFixture, EnterStayExitFollowTheOverlap) {
    EXPECT_TRUE(StepTypes(3).empty());
    PutMoverInside();
    EXPECT_EQ(StepTypes(), (std::vector<T>{T::TriggerEnter}));
    // After the enter, each step reports one stay.
    EXPECT_EQ(StepTypes(3), (std::vector<T>{T::TriggerStay, T::TriggerStay, T::TriggerStay}));
    scene.SetPose(mover, {0.f, 0.f, 10.f}, Quat::Identity());
    EXPECT_EQ(StepTypes(), (std::vector<T>{T::TriggerExit}));
    EXPECT_TRUE(StepTypes(3).empty());
}

TEST_F(TriggerFixture, EventsNameTheTriggerFirst) {
    PutMoverInside();
    StepN(scene, 1);
    auto events = scene.DrainEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a, trigger);
    EXPECT_EQ(events[0].b, mover);
    EXPECT_EQ(events[0].handleA, kTrigger);
    EXPECT_EQ(events[0].handleB, kMover);
}

// Disabling either side ends the overlap at once; enabling it again starts a new one on the next step.
TEST_F(TriggerFixture, DisableEndsAndEnableRestartsTheOverlap) {
    // Both rounds use the same scene, so each has to leave it as it found it.
    for (bool disableTrigger : {true, false}) {
        SCOPED_TRACE(disableTrigger ? "trigger disabled" : "mover disabled");
        BodyId target = disableTrigger ? trigger : mover;
        PutMoverInside();
        // Uses up the enter and the stay, so that the drain below can hold nothing but the exit.
        StepTypes(2);
        scene.SetEnabled(target, false);
        // No step lies between the disabling and this drain: the exit is queued right away.
        EXPECT_EQ(TypesFor(scene.DrainEvents(), kTrigger, kMover), (std::vector<T>{T::TriggerExit}));
        EXPECT_TRUE(StepTypes(2).empty());
        scene.SetEnabled(target, true);
        EXPECT_EQ(StepTypes(), (std::vector<T>{T::TriggerEnter}));
        // Parks the mover outside again and drains the exit, so the second round starts with no
        // overlap.
        scene.SetPose(mover, {0.f, 0.f, -10.f}, Quat::Identity());
        StepTypes();
    }
}

TEST_F(TriggerFixture, DestroyDuringOverlapReportsExit) {
    PutMoverInside();
    StepTypes(2);
    scene.DestroyBody(mover);
    // The exit still carries the mover's handle although the body is already gone.
    EXPECT_EQ(TypesFor(scene.DrainEvents(), kTrigger, kMover), (std::vector<T>{T::TriggerExit}));
    EXPECT_TRUE(StepTypes(2).empty());
    // A new body in the reused slot starts its own overlap.
    BodyId again = AddBox(scene, Motion::Kinematic, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, kMover);
    EXPECT_NE(again, mover);
    EXPECT_EQ(StepTypes(), (std::vector<T>{T::TriggerEnter}));
}

TEST_F(TriggerFixture, StaticCollidersNeverTouchATrigger) {
    // This box spans x 0 to 1 and the mesh below cuts through the trigger's middle at y 0, so both
    // overlap it. They share one handle, so a single check covers both.
    AddBox(scene, Motion::Static, {0.5f, 0.f, 0.f}, {1.f, 1.f, 1.f}, kWall);
    BodyDesc mesh;
    mesh.shape = ShapeDesc::Mesh({{-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {0.f, 0.f, 5.f}}, {0, 1, 2});
    mesh.userHandle = kWall;
    scene.CreateBody(mesh);
    StepN(scene, 5);
    EXPECT_TRUE(TypesFor(scene.DrainEvents(), kTrigger, kWall).empty());
}

TEST_F(TriggerFixture, AFallingBodyPassesThroughAndIsReportedInOrder) {
    BodyDesc ball;
    ball.shape = ShapeDesc::Sphere(0.25f);
    ball.motion = Motion::Dynamic;
    ball.position = {0.f, 3.f, 0.f};
    ball.userHandle = 7;
    // With a radius of 0.25 the ball touches the trigger after falling 1.75 m and leaves it after
    // 4.25 m, at about 0.6 and 0.93 s. The 100 steps cover 2 s, enough for the whole pass.
    scene.CreateBody(ball);
    std::vector<T> seen;
    for (int i = 0; i < 100; ++i) {
        scene.Step(0.02f);
        for (T t : TypesFor(scene.DrainEvents(), kTrigger, 7)) seen.push_back(t);
    }
    // Guards front and back below, which need a list that is not empty.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), T::TriggerEnter);
    EXPECT_EQ(seen.back(), T::TriggerExit);
    EXPECT_EQ(Count(seen, T::TriggerEnter), 1);
    EXPECT_EQ(Count(seen, T::TriggerExit), 1);
    EXPECT_EQ(Count(seen, T::TriggerStay), int(seen.size()) - 2);
}

TEST_F(TriggerFixture, LayerMaskHidesTheMover) {
    // The mask has every layer but 5, the one the mover is put on next.
    scene.SetLayer(trigger, 0, ~(1u << 5));
    scene.SetLayer(mover, 5);
    PutMoverInside();
    EXPECT_TRUE(StepTypes(2).empty());
    // Called without a mask this lets layer 5 through again, and the overlap starts although
    // nothing has moved.
    scene.SetLayer(trigger, 0);
    EXPECT_EQ(StepTypes(), (std::vector<T>{T::TriggerEnter}));
}

TEST(Collision, LandingReportsEnterWithContactsAndLiftingReportsExit) {
    PhysicsScene scene;
    test::AddGround(scene, kWall);
    BodyId box = AddBox(scene, Motion::Dynamic, {0.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, kMover);
    std::vector<ContactEvent> enters;
    for (int i = 0; i < 60; ++i) {
        scene.Step(0.02f);
        for (ContactEvent& e : scene.DrainEvents()) {
            EXPECT_NE(e.type, T::CollisionExit) << "a resting box must not flicker";
            if (e.type == T::CollisionEnter) enters.push_back(e);
        }
    }
    ASSERT_EQ(enters.size(), 1u);
    const ContactEvent& e = enters[0];
    ASSERT_FALSE(e.contacts.empty());
    // The test accepts the pair in either order, so the signs of the normal and the velocity
    // depend on which side the box is. It falls 0.5 m, which gives an impact speed of sqrt(2 *
    // 9.81 * 0.5) = 3.13 m/s.
    bool boxIsA = e.handleA == kMover;
    for (const ContactPoint& c : e.contacts) {
        EXPECT_NEAR(c.point.y, 0.f, 0.05f);
        EXPECT_NEAR(c.normal.y, boxIsA ? 1.f : -1.f, 1e-3f);  // towards body a
    }
    // The speed of the impact, not what is left after the solver stopped the box.
    EXPECT_NEAR(boxIsA ? e.relativeVelocity.y : -e.relativeVelocity.y, -std::sqrt(2.f * 9.81f * 0.5f), 0.4f);

    scene.SetPose(box, {0.f, 5.f, 0.f}, Quat::Identity());
    scene.SetVelocity(box, {0.f, 0.f, 0.f});
    // Unlike disabling or destroying a body, moving one away needs a step before the exit is
    // reported.
    scene.Step(0.02f);
    EXPECT_EQ(TypesFor(scene.DrainEvents(), kWall, kMover), (std::vector<T>{T::CollisionExit}));
}

}  // namespace
}  // namespace rq
