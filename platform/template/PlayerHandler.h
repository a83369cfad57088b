#pragma once
// The vehicle template's player handler: one per player car. While the drive runs it measures
// the speed, counts over-speed coins (and near misses on the highway), shows the floating points
// over the car and plays the coin and energy sounds. Energy lives here too; the template itself
// never spends it: a game extends DriveStep and OnPickup with its own rules. The coins of the
// drive go into "PlayerCoins" when the car is removed.

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class GameplayHandler;
class AudioSource;

class PlayerHandler : public Behaviour {
public:
    float speed = 0.f;  // km/h
    float totalEnergy = 200.f;
    float energyConsumption = 2.f;  // per second at full rate
    int totalCoins = 0;
    int overSpeedCoins = 0;
    float overSpeedCoinsFloat = 0.f;
    std::shared_ptr<AudioClip> coinClip;
    std::shared_ptr<AudioClip> energyClip;
    // Highway near misses: passing a "Traffic" car closer than this pays the coins once per car.
    float nearMissDistance = 2.5f;
    float nearMissMinimumSpeed = 80.f;
    int nearMissCoins = 25;

    GameplayHandler* gameplay() const;
    // The gameplay handler exists and reports the drive as started.
    bool DriveRunning() const;

    // Over-speed coins (rounded up) join totalCoins; both counters return to 0.
    void CollectOverSpeedCoins();
    // Drops the over-speed counted so far without paying it (a car put back after a fall).
    void ForfeitOverSpeed();
    // Counts while the car is on its wheels; a car in the air neither earns nor settles.
    void OverSpeedCounting(float dt);
    // Some wheel touches the ground; a body without wheels always counts as on the ground.
    bool OnGround() const;
    void NearMissCheck();
    // "+n" or "-n" rising and fading over the car.
    void ShowFloatingPoints(int amount);
    void PlayCoinSound(float volume = 1.f);
    void PlayEnergySound(float volume = 1.f);

    // The car's velocity: its rigid body's, else the vehicle controller's; none without either.
    bool MeasureVelocity(Vector3& out) const;

    // The trigger volumes the car enters reach OnPickup while the drive runs.
    void OnTriggerEnter(Collider& other) override;

    static PlayerHandler* Find(World& world);
    static void Reflect(TypeInfo<PlayerHandler>& t);

protected:
    void Update() override;
    void OnDestroy() override;

    // One frame of a running drive, after the speed was measured.
    virtual void DriveStep(float dt);
    // A trigger volume the car entered while the drive runs.
    virtual void OnPickup(Object& entered) {}

private:
    AudioSource& Sound();
    void PlayClip(const std::shared_ptr<AudioClip>& clip, float volume);
    std::vector<Ref<Object>> nearMissed_;
};

}  // namespace rq
