#pragma once
// A character that roams on its own: every 100 to 499 frames it picks a random point of the
// world's central 400 x 400 square and either runs toward it or stands idle, always turning to
// face it. It moves through its character controller with a gravity of its own and ignores the
// player.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class CharacterController;

class Enemy : public Behaviour {
public:
    static constexpr int kGoalHalfRange = 200;  // goals are whole numbers in [-200, 200)
    static constexpr int kThinkMinFrames = 100;
    static constexpr int kThinkMaxFrames = 500;  // exclusive
    static constexpr float kGravity = -90.f;
    static constexpr float kTurnRate = 5.f;
    static constexpr float kPoseFade = 0.3f;

    float GravityMult = 1.f;
    float Slip = 10.f;
    float fallvelocity = 0.f;
    Vector3 moveDirection{0.f};
    Ref<Transform> Myself;
    float Speed = 3.f;
    std::vector<std::shared_ptr<AudioClip>> footstepSound;  // not played by the character itself
    Vector3 targetPosition{0.f};
    int timethink = 0;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    int state = 0;
    Ref<CharacterController> characterController;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    bool GroundChecking();

    static void Reflect(TypeInfo<Enemy>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void Think();
    void CrossFadeTo(const std::string& pose);
};

}  // namespace rq
