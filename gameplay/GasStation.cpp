#include "gameplay/GasStation.h"

#include "core/PrefKeys.h"
#include "core/SaveProgress.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Selectables.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* p = o.get()) p->SetActive(shown);
}

bool IsPlayer(const Collider& other) { return other.object().CompareTag("Player"); }
}  // namespace

void HealsPlayer::Update() {
    if (Slider* s = slider.get()) s->SetValue(health);
    if (health <= 2.f) Show(toplivotrue, true);
}

void HealsPlayer::StoreHighScore() {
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
    if (auto* gauge = GetComponent<HealsPlayer>()) gauge->health -= pluDown;
}

void Helswals::Reflect(TypeInfo<Helswals>& t) {
    t.Base<Behaviour>().Field("valueDown", &Helswals::valueDown).Field("pluDown", &Helswals::pluDown);
}

void zapravka::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    if (Object* station = zaprav.get()) {
        if (auto* gauge = station->GetComponent<HealsPlayer>()) gauge->health += 10.f;
        if (auto* drain = station->GetComponent<Helswals>()) drain->SetEnabled(false);
    }
    Show(zapravout, true);
}

void zapravka::Reflect(TypeInfo<zapravka>& t) {
    t.Base<Behaviour>()
        .Field("zaprav", &zapravka::zaprav)
        .Field("valueDown", &zapravka::valueDown)
        .Field("zapravout", &zapravka::zapravout);
}

void zapravkaon::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    Show(zapravoutt, true);
    Show(zapravon, true);
}

void zapravkaon::Reflect(TypeInfo<zapravkaon>& t) {
    t.Base<Behaviour>().Field("zapravoutt", &zapravkaon::zapravoutt).Field("zapravon", &zapravkaon::zapravon);
}

void zapravkaout::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    Object* station = zaprav.get();
    if (station)
        if (auto* gauge = station->GetComponent<HealsPlayer>()) gauge->health = 100.f;
    Show(zapravout, true);
    Show(rew, false);
    Show(reww, true);
    Show(zapravoutt, false);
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
    Show(zapr1, true);
    Show(zapr2, true);
}

void zapravReset::Reflect(TypeInfo<zapravReset>& t) {
    t.Base<Behaviour>().Field("zapr1", &zapravReset::zapr1).Field("zapr2", &zapravReset::zapr2);
}

}  // namespace rq
