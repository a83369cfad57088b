/*
 * Tests the monster's choice of state first as a plain function of distances, then as behaviour in
 * a stepped world. The world tests place a monster, its home point and an object tagged Player,
 * run some frames, and read the state, the distances, the clip and the transform. Moving the
 * player or the home point is what drives the changes of state.
 */
#include <cmath>

#include "ai/MonsterAI.h"
#include "ai/tf.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/components/Animation.h"
#include "tests/ai/AiWorld.h"

namespace rq::test {
namespace {

using Stat = MonsterAI::MonsterStat;

// The rows agree with this order of choice: beyond r and more than 1.0 from home walks home;
// otherwise cur below m attacks; otherwise cur up to r walks to the player; otherwise it idles.
// The order matters when m exceeds r: with cur 12, m 15 and r 10, a home distance of 9 gives
// walkPoint, while 0.5 gives attack.
TEST(MonsterDecision, DistanceBoundaries) {
    struct Case {
        float cur, point, m, r;
        Stat expected;
        const char* what;
    };
    const Case cases[] = {
        {5.f, 0.f, 5.f, 20.f, Stat::walkPlayer, "at M walks, not attacks"},
        {20.f, 0.f, 5.f, 20.f, Stat::walkPlayer, "at R still walks to the player"},
        {20.01f, 3.f, 5.f, 20.f, Stat::walkPoint, "just past R, away from home: goes home"},
        {20.01f, 1.f, 5.f, 20.f, Stat::idle, "just past R, home within 1.0: idles"},
        {4.99f, 9.f, 5.f, 20.f, Stat::attack, "inside M attacks"},
        {12.f, 9.f, 15.f, 10.f, Stat::walkPoint, "M > R, between R and M, away from home"},
        {12.f, 0.5f, 15.f, 10.f, Stat::attack, "M > R, between R and M, at home"},
        {8.f, 0.5f, 15.f, 10.f, Stat::attack, "M > R, inside both"},
    };
    for (const Case& c : cases) EXPECT_EQ(MonsterAI::Decide(c.cur, c.point, c.m, c.r), c.expected) << c.what;
}

class Monsters : public AiWorld {
protected:
    // A monster at `at` with its home point at `home`, facing +Z, with the three clips.
    MonsterAI& Monster(Vector3 at, Vector3 home, float m = 3.f, int r = 20) {
        Object& point = w.CreateObject("Home");
        point.transform().SetPosition(home);
        Object& body = w.CreateObject("Ogre");
        body.transform().SetPosition(at);
        auto* anim = body.AddComponent<Animation>();
        for (const char* name : {"Idle", "Walk", "Attack"}) anim->AddClip(AnimationClip{name, 1.f, WrapMode::Loop, {}});
        auto* ai = body.AddComponent<MonsterAI>();
        ai->moveSpeed = 4;
        ai->rotationSpeed = 5;
        ai->maxDistance = m;
        ai->ReactionDistance = r;
        ai->ObjPoint = &point;
        ai->a_Idle = "Idle";
        ai->a_Walk = "Walk";
        ai->a_Attack = "Attack";
        ai->a_WalkSpeed = 1.5f;
        return *ai;
    }
    Object& Player(Vector3 at) {
        Object& car = w.CreateObject("Car");
        car.SetTag("Player");
        car.transform().SetPosition(at);
        return car;
    }
};

TEST_F(Monsters, FindsACarSpawnedAfterItStartedAndChasesIt) {
    MonsterAI& ai = Monster({0, 0, 0}, {0, 0, 0});
    // Frames without a player come first, so the test fails if the monster looks for one only when
    // it starts.
    Steps(5);
    EXPECT_EQ(ai._monsterStat, Stat::idle) << "no car yet: at home, idle";
    Player({0, 0, 15});
    Steps(1);
    EXPECT_EQ(ai._monsterStat, Stat::walkPlayer);
    EXPECT_GT(ai.transform().position().z, 0.f);
    EXPECT_TRUE(ai.GetComponent<Animation>()->IsPlaying("Walk"));
    EXPECT_FLOAT_EQ(ai.GetComponent<Animation>()->GetSpeed("Walk"), 1.5f);
}

TEST_F(Monsters, ChasesAttacksAndWalksHomeKeepingItsHeading) {
    MonsterAI& ai = Monster({0, 0, 0}, {0, 0, 0});
    Object& car = Player({10, 0, 0});
    Steps(200);
    EXPECT_EQ(ai._monsterStat, Stat::attack) << "caught up and stands attacking";
    EXPECT_LE(ai.curDistance, 3.f);
    EXPECT_TRUE(ai.GetComponent<Animation>()->IsPlaying("Attack"));

    // At 200 the car is far beyond the reaction distance of 20. The monster stopped some 7 units
    // from home, more than 1.0, so it walks back instead of idling.
    car.transform().SetPosition({200, 0, 0});
    Steps(1);
    EXPECT_EQ(ai._monsterStat, Stat::walkPoint);
    Steps(300);
    EXPECT_EQ(ai._monsterStat, Stat::idle);
    EXPECT_LE(ai.PointDistance, 1.f);
    const Quaternion arrived = ai.transform().rotation();
    Steps(30);
    // q and -q are the same rotation, hence the absolute value. For unit quaternions it cannot
    // pass 1 except by rounding, and above 0.99999 the two headings differ by about half a degree
    // at most.
    EXPECT_LE(std::fabs(glm::dot(arrived, ai.transform().rotation())), 1.f + 1e-5f);
    EXPECT_GT(std::fabs(glm::dot(arrived, ai.transform().rotation())), 0.99999f) << "idle keeps the heading";
}

TEST_F(Monsters, PitchesTowardARaisedTarget) {
    // The small attack distance keeps the monster walking for longer, and the reaction distance of
    // 50 covers the 14.1 units to the target. The direction there is (0, 0.71, 0.71), which is why
    // forward().y can pass 0.5.
    MonsterAI& ai = Monster({0, 0, 0}, {0, 0, 0}, 1.f, 50);
    Player({0, 10, 10});
    Steps(120);
    EXPECT_GT(ai.transform().forward().y, 0.5f) << "looks up the full 3D direction";
    EXPECT_GT(ai.transform().position().y, 1.f) << "and walks up it";
}

TEST_F(Monsters, AGoalAtItsOwnPositionKeepsTheOrientation) {
    MonsterAI& ai = Monster({0, 0, 0}, {0, 0, 0}, 3.f, 20);
    // The direction to the goal has zero length here, and normalising it would put NaN into the
    // rotation. A distance of 0 is still inside the attack distance of 3.
    Player({0, 0, 0});
    Steps(10);
    const Quaternion q = ai.transform().rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_EQ(ai._monsterStat, Stat::attack);
}

TEST_F(Monsters, SwitchedOffItFreezesAndSwitchedOnItResumes) {
    MonsterAI& ai = Monster({0, 0, 0}, {0, 0, 0});
    auto* brain = ai.object().AddComponent<tf>();
    // At 15 the car is between the attack distance of 3 and the reaction distance of 20, so the
    // monster is in walkPlayer.
    Player({0, 0, 15});
    Steps(10);
    brain->intfq();
    const Vector3 frozen = ai.transform().position();
    Steps(30);
    EXPECT_EQ(ai.transform().position(), frozen);
    EXPECT_EQ(ai._monsterStat, Stat::walkPlayer) << "keeps its last state";
    brain->tfq();
    Steps(5);
    EXPECT_GT(ai.transform().position().z, frozen.z);
}

}  // namespace
}  // namespace rq::test
