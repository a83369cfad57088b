/*
 * Steps a wandering character through frames and checks its random draws, its turning, its run
 * direction and its fall speed. The fixture supplies the characters and, where a test asks for it,
 * a floor. The turning and running tests let one step make the first draw, then overwrite the
 * state, the goal and the countdown, because a draw made later would replace those values.
 */
#include "ai/Enemy.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/components/Animation.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Colliders.h"
#include "tests/ai/AiWorld.h"

namespace rq::test {
namespace {

class Wanderers : public AiWorld {
protected:
    Enemy& Wanderer(Vector3 at) {
        Object& o = w.CreateObject("Villager");
        o.transform().SetPosition(at);
        auto* anim = o.AddComponent<Animation>();
        anim->AddClip(AnimationClip{"Idle", 1.f, WrapMode::Loop, {}});
        anim->AddClip(AnimationClip{"Run", 1.f, WrapMode::Loop, {}});
        o.AddComponent<CharacterController>();
        return *o.AddComponent<Enemy>();
    }
    // The centre is half a unit down and the height scale is 1, so a unit box has its top face at
    // y = 0.
    void Ground() {
        Object& g = w.CreateObject("Ground");
        g.transform().SetPosition({0, -0.5f, 0});
        g.transform().SetLocalScale({1000, 1, 1000});
        g.AddComponent<BoxCollider>();
    }
};

TEST_F(Wanderers, DrawsGoalIntervalAndStateInOrderCountingFrames) {
    w.random().Seed(7);
    // A second generator with the same seed replays the draws, so the calls below must keep the
    // order Enemy uses: x, z, interval, state. One more or one fewer draw shifts every value after
    // it.
    Random same(7);
    Enemy& e = Wanderer({0, 1, 0});
    w.Step();
    const float x = static_cast<float>(same.Range(-200, 200));
    const float z = static_cast<float>(same.Range(-200, 200));
    const int interval = same.Range(100, 500);
    const int state = same.Range(0, 2);
    EXPECT_EQ(e.targetPosition, (Vector3{x, 0, z}));
    EXPECT_EQ(e.timethink, interval);
    EXPECT_EQ(e.state, state);
    Steps(interval);
    EXPECT_EQ(e.timethink, 0) << "one frame counted down per frame";
    EXPECT_EQ(e.targetPosition, (Vector3{x, 0, z}));
    w.Step();
    EXPECT_NE(e.timethink, 0) << "the next frame draws again";
}

TEST_F(Wanderers, AnIdleCharacterStopsButStillTurnsToItsGoal) {
    Ground();
    Enemy& e = Wanderer({0, 1, 0});
    w.Step();
    e.state = 1;
    e.targetPosition = {100, 0, 0};
    // Longer than the 120 frames that follow, so no new draw replaces the state and goal set
    // above.
    e.timethink = 1000;
    Steps(120);
    EXPECT_EQ(e.moveDirection.x, 0.f);
    EXPECT_EQ(e.moveDirection.z, 0.f);
    EXPECT_GT(e.transform().forward().x, 0.95f);
    EXPECT_TRUE(e.GetComponent<Animation>()->IsPlaying("Idle"));
}

TEST_F(Wanderers, RunDirectionFollowsTheGoalASixthPerFrame) {
    Ground();
    Enemy& e = Wanderer({0, 1, 0});
    w.Step();
    e.state = 0;
    e.targetPosition = {0, 0, 100};
    e.timethink = 1000;
    // Starting from zero makes the expected value plain: the wanted z is 1, and one frame closes a
    // sixth of the gap, 0 + (1 - 0) / 6 = 0.167.
    e.moveDirection = {0, 0, 0};
    w.Step();
    EXPECT_NEAR(e.moveDirection.z, 1.f / 6.f, 1e-3f);
}

TEST_F(Wanderers, FallsOnlyInTheAir) {
    Ground();
    Enemy& grounded = Wanderer({0, 1.05f, 0});
    Enemy& airborne = Wanderer({50, 30, 0});
    for (Enemy* e : {&grounded, &airborne}) {
        e->state = 1;
        // Set before the first step, so the countdown is not at zero, no draw is made and both
        // stay idle.
        e->timethink = 1000;
    }
    Steps(3);
    EXPECT_LT(airborne.fallvelocity, 0.f) << "its own collider is no ground";
    EXPECT_FALSE(airborne.isGrounded);
    Steps(120);
    EXPECT_LT(airborne.transform().position().y, 5.f) << "it came down";
    EXPECT_GT(airborne.transform().position().y, 0.5f) << "onto the ground";
    EXPECT_TRUE(grounded.isGrounded);
    EXPECT_TRUE(airborne.isGrounded);
    const float landed = airborne.fallvelocity;
    Steps(10);
    EXPECT_EQ(airborne.fallvelocity, landed) << "a grounded character keeps its last fall speed";
}

}  // namespace
}  // namespace rq::test
