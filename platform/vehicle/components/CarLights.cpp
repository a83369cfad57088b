/*
 * Turns the state of the car and the game time into lamp colours, and writes them into materials
 * that belong to this car alone. Awake copies each set lamp material and puts the copies into the
 * renderer slots that held the shared ones. Update then asks LampGlowFor for seven colours and
 * stores each in the matching copy. The seven lamps go by position, so the lists in Awake and
 * Update must keep the same order.
 */
#include "platform/vehicle/components/CarLights.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Renderers.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

namespace {

constexpr Color kOff{0.f, 0.f, 0.f, 1.f};
constexpr float kBlinkHz = 1.4f;
constexpr float kPoliceHz = 2.f;

}  // namespace

// Starts with every lamp off, so a branch below needs to name just the lamps it lights. High beam
// wins over low beam, and braking wins over the dimmer tail light.
LampGlow LampGlowFor(const VehicleState& s, double time) {
    LampGlow g{kOff, kOff, kOff, kOff, kOff, kOff, kOff};
    const bool lights = s.lowBeamOn || s.highBeamOn;
    if (s.highBeamOn) {
        g.headlight = {2.6f, 2.55f, 2.3f, 1.f};
    } else if (s.lowBeamOn) {
        g.headlight = {1.6f, 1.55f, 1.4f, 1.f};
    }
    const bool braking = s.brakeInput > 0.1f;
    if (braking) {
        g.tailLight = {2.4f, 0.12f, 0.08f, 1.f};
    } else if (lights) {
        g.tailLight = {0.7f, 0.03f, 0.02f, 1.f};
    }
    if (s.currentGear < 0) g.reverseLight = {1.6f, 1.6f, 1.6f, 1.f};
    // Lit for the first half of each cycle of about 0.71 s: at 0.3 s the fraction is 0.42 and the
    // lamp is on, at 0.5 s it is 0.7 and the lamp is off.
    const bool blinkOn = std::fmod(time * kBlinkHz, 1.0) < 0.5;
    const Color amber{2.2f, 1.1f, 0.1f, 1.f};
    // Indicator value 1 means right, 2 left and 3 both.
    if (blinkOn && (s.indicators == 2 || s.indicators == 3)) g.indicatorLeft = amber;
    if (blinkOn && (s.indicators == 1 || s.indicators == 3)) g.indicatorRight = amber;
    const bool redPhase = std::fmod(time * kPoliceHz, 1.0) < 0.5;
    g.policeRed = redPhase ? Color{3.f, 0.2f, 0.15f, 1.f} : kOff;
    g.policeBlue = redPhase ? kOff : Color{0.2f, 0.5f, 3.f, 1.f};
    return g;
}

void CarLights::Reflect(TypeInfo<CarLights>& t) {
    t.Base<Behaviour>()
        .Field("headlight", &CarLights::headlight)
        .Field("tailLight", &CarLights::tailLight)
        .Field("indicatorLeft", &CarLights::indicatorLeft)
        .Field("indicatorRight", &CarLights::indicatorRight)
        .Field("reverseLight", &CarLights::reverseLight)
        .Field("policeRed", &CarLights::policeRed)
        .Field("policeBlue", &CarLights::policeBlue);
}

// Returns a reference, so the "none" answer is a static null pointer that outlives the call.
const std::shared_ptr<Material>& CarLights::OwnCopy(const std::shared_ptr<Material>& shared) const {
    static const std::shared_ptr<Material> kNone;
    if (!shared) return kNone;
    for (const Lamp& l : lamps_) {
        if (l.shared == shared) return l.own;
    }
    return kNone;
}

void CarLights::Awake() {
    car_ = GetComponent<VehicleController>();
    const std::shared_ptr<Material>* fields[7] = {&headlight,    &tailLight, &indicatorLeft, &indicatorRight,
                                                  &reverseLight, &policeRed, &policeBlue};
    for (int i = 0; i < 7; ++i) {
        lamps_[i].shared = *fields[i];
        if (*fields[i]) lamps_[i].own = std::make_shared<Material>(**fields[i]);
    }
    // Every renderer of the car, fitted or not, so a part fitted later glows too.
    for (Renderer* r : object().GetComponentsInChildren<Renderer>(true)) {
        for (auto& slot : r->sharedMaterials) {
            for (const Lamp& l : lamps_) {
                // Testing l.shared keeps an empty slot from matching an unset lamp.
                if (l.shared && slot == l.shared) slot = l.own;
            }
        }
    }
}

void CarLights::Update() {
    if (!car_) return;
    const LampGlow g = LampGlowFor(car_->state(), TimeOf(world()).time);
    const Color glows[7] = {g.headlight,    g.tailLight, g.indicatorLeft, g.indicatorRight,
                            g.reverseLight, g.policeRed, g.policeBlue};
    for (int i = 0; i < 7; ++i) {
        if (lamps_[i].own) lamps_[i].own->SetColor("_EmissionColor", glows[i]);
    }
}

}  // namespace rq
