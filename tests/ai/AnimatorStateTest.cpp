/*
 * Checks that an animator state naming a behaviour holds applyRootMotion off while it plays, and
 * that leaving the state brings back the earlier value.
 */
#include "ai/RootMotionOff.h"
#include "platform/engine/Object.h"
#include "tests/ai/AiWorld.h"

namespace rq::test {
namespace {

using AnimatorStates = AiWorld;

TEST_F(AnimatorStates, RootMotionIsOffOnlyWhileItsStatePlays) {
    Object& o = w.CreateObject("Crawler");
    // Kept inactive while it is built, so both states and the flag are set before the animator
    // first runs.
    o.SetActive(false);
    o.AddComponent<RootMotionOff>();
    auto* animator = o.AddComponent<Animator>();
    animator->applyRootMotion = true;
    animator->states = {{"Walk", {}}, {"Attack", {"RootMotionOff"}}};
    o.SetActive(true);
    w.Step();
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_TRUE(animator->applyRootMotion);
    animator->Play("Attack");
    EXPECT_FALSE(animator->applyRootMotion);
    animator->Play("Walk");
    EXPECT_TRUE(animator->applyRootMotion);
    animator->Play("Nope");
    EXPECT_EQ(animator->currentState(), "Walk") << "an unknown state changes nothing";
}

}  // namespace
}  // namespace rq::test
