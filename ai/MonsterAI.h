#pragma once
// A monster that stands at its home point, walks to the player who comes within its reaction
// distance, attacks when close and walks home once the player has gone. The state is decided
// afresh every frame from two distances; the monster moves itself (no physics, no paths) and
// drives its clip animation by clip name.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Animation;
class Object;

class MonsterAI : public Behaviour {
public:
    enum class MonsterStat { idle = 0, walkPlayer = 1, walkPoint = 2, attack = 3 };

    // Within this distance of its home point the monster counts as home.
    static constexpr float kHomeRadius = 1.f;

    Ref<Transform> target;
    int moveSpeed = 0;
    int rotationSpeed = 0;
    float maxDistance = 0.f;
    float curDistance = 0.f;
    int ReactionDistance = 0;
    float PointDistance = 0.f;
    Ref<Object> ObjPoint;
    Ref<Transform> Point;
    Ref<Transform> myTransform;
    std::string a_Idle;
    std::string a_Walk;
    std::string a_Attack;
    float a_IdleSpeed = 1.f;
    float a_WalkSpeed = 1.f;
    float a_AttackSpeed = 1.f;
    MonsterStat _monsterStat = MonsterStat::idle;

    // The rule of one frame: first match wins.
    static MonsterStat Decide(float curDistance, float pointDistance, float maxDistance, float reactionDistance);

    static void Reflect(TypeInfo<MonsterAI>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindTarget();
    void TurnToward(Vector3 goal, float dt);
    void Walk(float dt);
    void CrossFadeTo(const std::string& clip);
    Animation* animation() const;
};

}  // namespace rq
