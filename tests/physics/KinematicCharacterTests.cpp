/*
 * Walks a KinematicCharacter through small scenes and checks where it ends up, whether it is
 * grounded and what it touched. Each test builds its own PhysicsScene and drives the character
 * with Walker, which turns a velocity into one displacement per step. Move alone shifts the
 * character, so only the trigger test also steps the scene, to get its events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/KinematicCharacter.h"
#include "tests/physics/PhysicsTestUtil.h"

namespace rq {
namespace {

constexpr float kDt = 0.02f;
constexpr float kGravity = -9.81f;

// Walks like a game character: horizontal speed plus a fall speed that builds up while airborne.
struct Walker {
    KinematicCharacter& cc;
    float fall = 0.f;
    void Step(Vector3 horizontalVelocity) {
        // On the ground a steady 1 m/s downwards, 0.02 m a step, keeps pressing the character onto
        // the surface, so slopes do not leave it in the air. While airborne each step adds 9.81 *
        // 0.02 = 0.196 m/s.
        fall = cc.IsGrounded() ? -1.f : fall + kGravity * kDt;
        cc.Move((horizontalVelocity + Vector3{0.f, fall, 0.f}) * kDt);
    }
};

TEST(KinematicCharacter, StandsOnTheGround) {
    PhysicsScene scene;
    test::AddGround(scene);
    KinematicCharacter cc(scene, {0.f, 3.f, 0.f});  // capsule centred on its position, 2 m tall
    Walker w{cc};
    // The feet start 2 m up and land after about 0.64 s; 100 steps are 2 s.
    for (int i = 0; i < 100; ++i) w.Step({0.f, 0.f, 0.f});
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_TRUE(cc.CollisionFlags() & kCollidedBelow);
    EXPECT_NEAR(cc.Position().y, 1.f, 0.05f);
    float y = cc.Position().y;
    for (int i = 0; i < 50; ++i) w.Step({0.f, 0.f, 0.f});
    EXPECT_NEAR(cc.Position().y, y, 1e-3f) << "must not sink or bounce while standing";
    EXPECT_TRUE(cc.IsGrounded());
}

TEST(KinematicCharacter, WalksDownASlopeStayingOnIt) {
    PhysicsScene scene;
    const float slope = 20.f;
    // A long ramp falling towards +Z, its top surface through the origin.
    BodyDesc ramp;
    // An offset of half the thickness puts the top face through the body origin, where it stays at
    // any tilt.
    ramp.shape = ShapeDesc::Box({10.f, 1.f, 60.f}, {0.f, -0.5f, 0.f});
    ramp.rotation = Quat::Euler(slope, 0.f, 0.f);
    scene.CreateBody(ramp);
    // At z -15 the ramp is 15 * tan(20) = 5.46 m high, and the extra 1.3 m starts the character
    // just above it.
    KinematicCharacter cc(scene, {0.f, 15.f * std::tan(slope * kDeg2Rad) + 1.3f, -15.f});
    Walker w{cc};
    for (int i = 0; i < 30; ++i) w.Step({0.f, 0.f, 0.f});
    ASSERT_TRUE(cc.IsGrounded());
    float startZ = cc.Position().z;
    int groundedSteps = 0;
    for (int i = 0; i < 150; ++i) {
        w.Step({0.f, 0.f, 3.f});
        groundedSteps += cc.IsGrounded();
    }
    Vector3 p = cc.Position();
    EXPECT_NEAR(p.z - startZ, 3.f * 150 * kDt, 0.3f);
    // Distance from the capsule's lowest point to the ramp surface (y = -z tan(slope)).
    float surfaceY = -p.z * std::tan(slope * kDeg2Rad);
    // The cosine turns the vertical gap into the distance square to the ramp. The lower cap's
    // centre is really 0.5 * cos(20) = 0.47 closer, not 0.5, a difference the tolerance below
    // covers.
    float bottomAboveSurface = (p.y - surfaceY) * std::cos(slope * kDeg2Rad) - 0.5f;
    EXPECT_NEAR(bottomAboveSurface, 0.5f, 0.06f);  // the lower cap's centre rests one radius off the ramp
    EXPECT_GE(groundedSteps, 145);
}

TEST(KinematicCharacter, SlidesAlongWallsAndClimbsOnlyLowSteps) {
    PhysicsScene scene;
    test::AddGround(scene);
    test::AddBox(scene, Motion::Static, {0.f, 2.f, 3.f}, {20.f, 4.f, 1.f});    // wall across +Z
    test::AddBox(scene, Motion::Static, {-5.f, 0.1f, 0.f}, {2.f, 0.2f, 4.f});  // low step, left
    test::AddBox(scene, Motion::Static, {5.f, 0.4f, 0.f}, {2.f, 0.8f, 4.f});   // high step, right

    struct Case {
        const char* name;
        Vector3 velocity;
        float expectX, expectY, expectZ;
        bool sides;
    };
    // Stops are a box face less the 0.5 radius and a 0.02 gap: the wall's face at z 2.5 gives
    // 1.98, the high step's at x 4 gives 3.48. The low step's top at 0.2 lifts the centre from 1
    // to 1.2.
    const Case cases[] = {
        // Diagonal into the wall: stopped in Z, keeps going in X.
        {"wall", {1.f, 0.f, 3.f}, 1.f, 1.f, 2.5f - 0.5f - 0.02f, true},
        {"low step", {-3.f, 0.f, 0.f}, -5.f, 1.2f, 0.f, false},
        {"high step", {3.f, 0.f, 0.f}, 4.f - 0.5f - 0.02f, 1.f, 0.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinematicCharacter cc(scene, {0.f, 1.05f, 0.f});
        Walker w{cc};
        bool touchedSide = false;
        for (int i = 0; i < 100; ++i) {
            Vector3 v = c.velocity;
            // Near its goal the character stops moving in X, or it would walk on past it. The high
            // step has to do the stopping itself, so that case keeps pushing; it is picked by the
            // first letter of its name.
            if (std::fabs(cc.Position().x - c.expectX) < 0.05f && c.name[0] != 'h') v.x = 0.f;
            w.Step(v);
            touchedSide |= (cc.CollisionFlags() & kCollidedSides) != 0;
        }
        EXPECT_NEAR(cc.Position().x, c.expectX, 0.1f);
        EXPECT_NEAR(cc.Position().y, c.expectY, 0.05f);
        EXPECT_NEAR(cc.Position().z, c.expectZ, 0.05f);
        EXPECT_EQ(touchedSide, c.sides);
    }
}

TEST(KinematicCharacter, EntersTriggersAndIsSeenByRays) {
    PhysicsScene scene;
    test::AddGround(scene);
    test::AddBox(scene, Motion::Static, {0.f, 1.f, 5.f}, {4.f, 2.f, 2.f}, 50, true);
    CharacterDesc desc;
    desc.userHandle = 60;
    KinematicCharacter cc(scene, {0.f, 1.02f, 0.f}, desc);
    Walker w{cc};
    int enters = 0;
    for (int i = 0; i < 60; ++i) {
        // 60 steps of 0.08 m end at z 4.8, still inside the trigger at z 4 to 6, so one enter is
        // due.
        w.Step({0.f, 0.f, 4.f});
        scene.Step(kDt);
        for (const ContactEvent& e : scene.DrainEvents())
            enters += e.type == ContactEventType::TriggerEnter && e.handleA == 50 && e.handleB == 60;
    }
    EXPECT_EQ(enters, 1);
    RayHit hit;
    // The ray starts at z -0.2 and would meet the trigger's face at z 4 before the character's
    // back at about 4.3, so triggers are ignored.
    ASSERT_TRUE(scene.Raycast(cc.Position() + Vector3{0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}, 10.f, hit, kAllLayers,
                              TriggerQuery::Ignore));
    EXPECT_EQ(hit.userHandle, 60u);
}

}  // namespace
}  // namespace rq
