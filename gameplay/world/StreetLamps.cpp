/*
 * Reacts to the player's car touching a lamp by switching off parts of the lamp, at once or after
 * a delay. For the delayed kind, LightPlaerTrue enables the lightOff on its own object, and that
 * component's Update counts down and finally disables itself.
 */
#include "gameplay/world/StreetLamps.h"

#include "gameplay/world/WorldTags.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Renderers.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

void streetlight::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(tags::kPlayer)) return;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void LightPlaerTrue::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag(tags::kPlayer)) return;
    // A second touch finds the countdown already running and leaves it alone.
    if (auto* off = GetComponent<lightOff>()) off->SetEnabled(true);
}

void lightOff::Update() {
    myCoolTimer -= TimeOf(world()).deltaTime;
    if (myCoolTimer >= 0.f) return;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
    // Ends the per-frame work. The count stays below zero, so enabling the component again would
    // switch the lamp off on its first update.
    SetEnabled(false);
}

void lightOff::Reflect(TypeInfo<lightOff>& t) { t.Base<Behaviour>().Field("myCoolTimer", &lightOff::myCoolTimer); }

}  // namespace rq
