/*
 * Caps health and mana at their maximums each frame, stops health at zero, and takes health off on
 * sword contact while AttackStats is on.
 */
#include "gameplay/world/PlayerStats.h"

#include "gameplay/world/WorldTags.h"
#include "platform/engine/Object.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

void PlayerStats::Update() {
    if (CurHealth > MaxHealth) CurHealth = MaxHealth;
    if (CurMana > MaxMana) CurMana = MaxMana;
    // Runs after the cap, so a negative MaxHealth still ends at 0; a hit at 5 gives -5, then 0
    // here.
    if (CurHealth < 0) CurHealth = 0;
}

void PlayerStats::OnCollisionEnter(const Collision& collision) {
    if (AttackStats && collision.collider && collision.gameObject().CompareTag(tags::kSword)) CurHealth -= kSwordDamage;
}

void PlayerStats::Reflect(TypeInfo<PlayerStats>& t) {
    t.Base<Behaviour>()
        .Field("MaxHealth", &PlayerStats::MaxHealth)
        .Field("CurHealth", &PlayerStats::CurHealth)
        .Field("MaxMana", &PlayerStats::MaxMana)
        .Field("CurMana", &PlayerStats::CurMana)
        .Field("AttackStats", &PlayerStats::AttackStats);
}

}  // namespace rq
