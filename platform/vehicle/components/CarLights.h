#pragma once
// The car's lamps: head, tail and brake, reversing, indicators and the police bar glow when the
// vehicle controller says so. Every lamp lens of the car (whichever tuning alternative is
// fitted) uses one of the lamp materials named here; the car swaps them for its own copies, so
// switching its lights never lights another car that shares the materials.

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class VehicleController;
struct VehicleState;

// What each lamp shows for a state of the car at a moment (seconds of game time): pure, so the
// lamps' rules are easy to check.
struct LampGlow {
    Color headlight, tailLight, indicatorLeft, indicatorRight, reverseLight, policeRed, policeBlue;
};
LampGlow LampGlowFor(const VehicleState& state, double time);

class CarLights : public Behaviour {
public:
    std::shared_ptr<Material> headlight, tailLight, indicatorLeft, indicatorRight, reverseLight, policeRed, policeBlue;

    // The car's own copy of a lamp material (null before the car woke or for an unset lamp).
    const std::shared_ptr<Material>& OwnCopy(const std::shared_ptr<Material>& shared) const;
    static void Reflect(TypeInfo<CarLights>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Lamp {
        std::shared_ptr<Material> shared, own;
    };
    Lamp lamps_[7];
    VehicleController* car_ = nullptr;
};

}  // namespace rq
