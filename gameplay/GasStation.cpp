/*
 * Runs a simple fuel gauge. One component drains the number held by the gauge on the same object,
 * and the gauge copies that number to a slider and shows a notice when it is low. Trigger volumes
 * react only to objects tagged Player: the pump volume adds fuel and disables the drain, and the
 * exit volume fills the gauge and enables the drain again. Both reach gauge and drain through
 * their zaprav reference.
 */
#include "gameplay/GasStation.h"

#include "core/PrefKeys.h"
#include "core/SaveProgress.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Selectables.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

namespace {

bool IsPlayer(const Collider& other) { return other.object().CompareTag("Player"); }
}  // namespace

void HealsPlayer::Update() {
    if (Slider* s = slider.get()) s->SetValue(health);
    // Runs again each frame while the gauge is at 2 or below, so hiding the notice elsewhere lasts
    // only until the next update.
    if (health <= 2.f) SetShown(toplivotrue, true);
}

void HealsPlayer::StoreHighScore() {
    // The bound slider's value wins; health is the fallback when no slider is set.
    float value = slider ? slider->value : health;
    PrefStore& prefs = PrefsOf(world());
    prefs.SetFloat(keys::kHealth, value);
    LogOf(world()).Info("stored fuel: " + std::to_string(prefs.GetFloat(keys::kHealth, value)));
    SaveProgress(world());
}

void HealsPlayer::Reflect(TypeInfo<HealsPlayer>& t) {
    t.Base<Behaviour>()
        .Field("health", &HealsPlayer::health)
        .Field("slider", &HealsPlayer::slider)
        .Field("toplivotrue", &HealsPlayer::toplivotrue)
        .Operation("StoreHighScore", &HealsPlayer::StoreHighScore);
}

void Helswals::Update() {
    // No delta time is involved: a pluDown of 0.01 takes 0.6 a second at 60 frames and 0.3 at 30.
    if (auto* gauge = GetComponent<HealsPlayer>()) gauge->health -= pluDown;
}

void Helswals::Reflect(TypeInfo<Helswals>& t) {
    t.Base<Behaviour>().Field("valueDown", &Helswals::valueDown).Field("pluDown", &Helswals::pluDown);
}

void zapravka::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    if (Object* station = zaprav.get()) {
        if (auto* gauge = station->GetComponent<HealsPlayer>()) gauge->health += 10.f;
        // The fuel then holds still until the exit volume enables this component again.
        if (auto* drain = station->GetComponent<Helswals>()) drain->SetEnabled(false);
    }
    SetShown(zapravout, true);
}

void zapravka::Reflect(TypeInfo<zapravka>& t) {
    t.Base<Behaviour>()
        .Field("zaprav", &zapravka::zaprav)
        .Field("valueDown", &zapravka::valueDown)
        .Field("zapravout", &zapravka::zapravout);
}

void zapravkaon::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    SetShown(zapravoutt, true);
    SetShown(zapravon, true);
}

void zapravkaon::Reflect(TypeInfo<zapravkaon>& t) {
    t.Base<Behaviour>().Field("zapravoutt", &zapravkaon::zapravoutt).Field("zapravon", &zapravkaon::zapravon);
}

void zapravkaout::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    Object* station = zaprav.get();
    // Only the gauge and the drain need a station; the objects below are switched without one too.
    if (station)
        if (auto* gauge = station->GetComponent<HealsPlayer>()) gauge->health = 100.f;
    SetShown(zapravout, true);
    SetShown(rew, false);
    SetShown(reww, true);
    SetShown(zapravoutt, false);
    if (station)
        if (auto* drain = station->GetComponent<Helswals>()) drain->SetEnabled(true);
}

void zapravkaout::Reflect(TypeInfo<zapravkaout>& t) {
    t.Base<Behaviour>()
        .Field("zaprav", &zapravkaout::zaprav)
        .Field("zapravout", &zapravkaout::zapravout)
        .Field("zapravoutt", &zapravkaout::zapravoutt)
        .Field("rew", &zapravkaout::rew)
        .Field("reww", &zapravkaout::reww)
        .Field("valueDown", &zapravkaout::valueDown);
}

void zapravReset::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    SetShown(zapr1, true);
    SetShown(zapr2, true);
}

void zapravReset::Reflect(TypeInfo<zapravReset>& t) {
    t.Base<Behaviour>().Field("zapr1", &zapravReset::zapr1).Field("zapr2", &zapravReset::zapr2);
}

}  // namespace rq
