#pragma once
// A simple health record: clamped into range once a frame, hurt by swords on contact. A hit can
// leave the health below zero until the next frame's clamp.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class PlayerStats : public Behaviour {
public:
    static constexpr int kSwordDamage = 10;

    int MaxHealth = 100;
    int CurHealth = 100;
    int MaxMana = 100;
    int CurMana = 100;
    bool AttackStats = false;

    void OnCollisionEnter(const Collision& collision) override;
    static void Reflect(TypeInfo<PlayerStats>& t);

protected:
    void Update() override;
};

}  // namespace rq
