#pragma once
// An animator state hook: root motion off while the state that names it plays, on again after.

#include "platform/engine/components/Animator.h"

namespace rq {

class RootMotionOff : public StateMachineBehaviour {
public:
    float ColliderTestTime = 0.f;  // kept for the scenes that set it; nothing reads it

    void OnStateEnter(Animator& animator, const std::string& state) override { animator.applyRootMotion = false; }
    void OnStateExit(Animator& animator, const std::string& state) override { animator.applyRootMotion = true; }

    static void Reflect(TypeInfo<RootMotionOff>& t) {
        t.Base<StateMachineBehaviour>().Field("ColliderTestTime", &RootMotionOff::ColliderTestTime);
    }
};

}  // namespace rq
