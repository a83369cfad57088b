#pragma once
// A night level: every car of the scene, the player's included (it arrives from the garage after
// the scene loads), drives with its low beams on. Each car is switched once, so the light key
// still works afterwards.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace rq {

class VehicleController;

class NightLights : public Behaviour {
public:
    static void Reflect(TypeInfo<NightLights>& t) { t.Base<Behaviour>(); }

protected:
    void Update() override;

private:
    // Cars already switched; a destroyed car drops out, so a new car in its place is lit too.
    std::vector<Ref<VehicleController>> switched_;
};

}  // namespace rq
