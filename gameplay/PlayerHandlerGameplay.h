#pragma once
// The game's player handler: the template's handler with this game's energy rules and the
// reactions to the trigger volumes the car drives into. Driving drains energy in proportion to
// speed; below 20 the refuel buttons come alive, above 20 they go dead again; below 0 the drive
// ends "Out Of Battery". Arena drives use no energy. The pick-ups pay coins, energy or the wallet
// and move the missions of the in-game controller on; a dead zone loses the drive, the magic box
// wins it.

#include "platform/template/PlayerHandler.h"

namespace rq {

class MenuHandlerGameplay;

class PlayerHandlerGameplay : public PlayerHandler {
public:
    static constexpr float kFullRateSpeed = 200.f;  // km/h
    static constexpr float kEnergyCeiling = 170.f;
    static constexpr float kLowEnergy = 20.f;
    static constexpr float kRefill = 170.f;
    static constexpr float kCoinVolume = 0.3f;
    static constexpr float kEnergyVolume = 1.f;

    // One consumption step over this frame's time.
    void EnergyConsumption();
    // A full tank without an advert.
    void Uads() { totalEnergy = kRefill; }

    // Only a drive that is over stops the pick-ups; a scene without the template still gets them.
    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeInfo<PlayerHandlerGameplay>& t);

protected:
    void DriveStep(float dt) override;
    void OnPickup(Object& entered) override;

private:
    // One row of the trigger table per tag.
    using Row = void (PlayerHandlerGameplay::*)(Object& pickup);
    void TwentyFiveCoins(Object& pickup);
    void CoinBonus(Object& pickup);
    void FiftyCoins(Object& pickup);
    void FiftyCoinsOlen(Object& pickup);
    void Olen1(Object& pickup);
    void BoltCoin(Object& pickup);
    void HundredCoins(Object& pickup);
    void FiveHundredCoins(Object& pickup);
    void racing(Object& pickup);
    void Battery(Object& pickup);
    void Battery1(Object& pickup);
    void RacingFinish(Object& pickup);
    void bak(Object& pickup);
    void bakFull(Object& pickup);
    void DeadZone(Object& pickup);
    void MagicBox(Object& pickup);

    // Coins of this drive, shown over the car.
    void Pay(int coins);
    void Advert();
    // The in-game controller's mission step, skipped in a scene without one.
    void Mission(void (MenuHandlerGameplay::*step)());
    // A finished mission puts the free hundreds and the fuel cans back on the map.
    void BringBackPickups();
    void StopCar();
};

}  // namespace rq
