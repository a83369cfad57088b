#include "ai/MonsterAI.h"

#include <limits>

#include "ai/Steering.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Animation.h"

namespace rq {

namespace {
constexpr const char* kPlayerTag = "Player";
}

// Both ends of the walking band are inclusive and tested first. With m = 2 and r = 10, a player at
// 2 is walked to and one at 1.9 is attacked; at 11 the monster goes home if its point is 5 away
// and idles if it is 0.5 away.
MonsterAI::MonsterStat MonsterAI::Decide(float cur, float point, float m, float r) {
    if (m <= cur && cur <= r) return MonsterStat::walkPlayer;
    if (point > kHomeRadius && cur > r) return MonsterStat::walkPoint;
    if (cur <= m) return MonsterStat::attack;
    return MonsterStat::idle;
}

void MonsterAI::Awake() { myTransform = &transform(); }

void MonsterAI::Start() {
    // Runs even if the scene has set a target: a tagged player replaces it, while finding none
    // leaves it as it was.
    FindTarget();
    if (ObjPoint) Point = &ObjPoint->transform();
    if (Animation* anim = animation()) {
        if (!a_Idle.empty()) anim->SetSpeed(a_Idle, a_IdleSpeed);
        if (!a_Walk.empty()) anim->SetSpeed(a_Walk, a_WalkSpeed);
        if (!a_Attack.empty()) anim->SetSpeed(a_Attack, a_AttackSpeed);
    }
}

// Driving scenes spawn the car after their monsters have started, so a monster keeps looking
// for its target while it has none (and only then: no search once it has one).
void MonsterAI::FindTarget() {
    if (Object* player = FindWithTag(world(), kPlayerTag)) target = &player->transform();
}

void MonsterAI::Update() {
    if (!target) FindTarget();
    Transform& self = transform();
    const Vector3 here = self.position();
    const float dt = TimeOf(world()).deltaTime;

    // Without a target the player counts as out of reach: the monster goes home and idles.
    curDistance = target ? glm::distance(target->position(), here) : std::numeric_limits<float>::infinity();
    // Without a home point the distance is 0, which is below kHomeRadius, so walkPoint is never
    // chosen and Point is not dereferenced.
    PointDistance = Point ? glm::distance(Point->position(), here) : 0.f;
    _monsterStat = Decide(curDistance, PointDistance, maxDistance, static_cast<float>(ReactionDistance));

    switch (_monsterStat) {
        case MonsterStat::walkPlayer:
            TurnToward(target->position(), dt);
            Walk(dt);
            CrossFadeTo(a_Walk);
            break;
        case MonsterStat::walkPoint:
            TurnToward(Point->position(), dt);
            Walk(dt);
            CrossFadeTo(a_Walk);
            break;
        case MonsterStat::attack:
            TurnToward(target->position(), dt);
            CrossFadeTo(a_Attack);
            break;
        case MonsterStat::idle:
            CrossFadeTo(a_Idle);
            break;
    }
}

// The height difference stays in the direction, so the monster also pitches toward a higher or
// lower goal. With rotationSpeed 3 and dt 1/60 it covers 0.05 of the remaining turn per frame.
void MonsterAI::TurnToward(Vector3 goal, float dt) {
    Transform& self = transform();
    self.SetRotation(steering::SlerpToward(self.rotation(), goal - self.position(), dt * rotationSpeed));
}

// Follows the heading TurnToward has just set, so a monster still turning walks a curve, and a
// pitched one climbs or sinks.
void MonsterAI::Walk(float dt) {
    Transform& self = transform();
    self.SetPosition(self.position() + self.forward() * (static_cast<float>(moveSpeed) * dt));
}

void MonsterAI::CrossFadeTo(const std::string& clip) {
    if (clip.empty()) return;
    if (Animation* anim = animation()) anim->CrossFade(clip);
}

Animation* MonsterAI::animation() const { return object().GetComponentInChildren<Animation>(); }

void MonsterAI::Reflect(TypeInfo<MonsterAI>& t) {
    t.Base<Behaviour>()
        .Field("target", &MonsterAI::target)
        .Field("moveSpeed", &MonsterAI::moveSpeed)
        .Field("rotationSpeed", &MonsterAI::rotationSpeed)
        .Field("maxDistance", &MonsterAI::maxDistance)
        .Field("curDistance", &MonsterAI::curDistance)
        .Field("ReactionDistance", &MonsterAI::ReactionDistance)
        .Field("PointDistance", &MonsterAI::PointDistance)
        .Field("ObjPoint", &MonsterAI::ObjPoint)
        .Field("Point", &MonsterAI::Point)
        .Field("myTransform", &MonsterAI::myTransform)
        .Field("a_Idle", &MonsterAI::a_Idle)
        .Field("a_Walk", &MonsterAI::a_Walk)
        .Field("a_Attack", &MonsterAI::a_Attack)
        .Field("a_IdleSpeed", &MonsterAI::a_IdleSpeed)
        .Field("a_WalkSpeed", &MonsterAI::a_WalkSpeed)
        .Field("a_AttackSpeed", &MonsterAI::a_AttackSpeed)
        .Field("_monsterStat", &MonsterAI::_monsterStat);
}

}  // namespace rq
