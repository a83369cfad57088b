#pragma once
// The game's player handler: the template's handler with this game's energy rules and the
// reactions to the trigger volumes the car drives into. Driving drains energy in proportion to
// speed; below 20 the refuel buttons come alive, above 20 they go dead again; below 0 the drive
// ends "Out Of Battery". Arena drives use no energy.

#include "platform/template/PlayerHandler.h"

namespace rq {

class PlayerHandlerGameplay : public PlayerHandler {
public:
    static constexpr float kFullRateSpeed = 200.f;  // km/h
    static constexpr float kEnergyCeiling = 170.f;
    static constexpr float kLowEnergy = 20.f;
    static constexpr float kRefill = 170.f;

    // One consumption step over this frame's time.
    void EnergyConsumption();
    // A full tank without an advert.
    void Uads() { totalEnergy = kRefill; }

    static void Reflect(TypeInfo<PlayerHandlerGameplay>& t);

protected:
    void DriveStep(float dt) override;
    void OnPickup(Object& entered) override;

private:
    // One row of the trigger table per tag.
    using Row = void (PlayerHandlerGameplay::*)(Object& pickup);
    void bak(Object& pickup);
    void bakFull(Object& pickup);
};

}  // namespace rq
