/*
 * Counts what the player earns during a drive. While the GameplayHandler says the drive runs,
 * Update measures the speed and DriveStep pays for fast driving and, on a highway, for close
 * passes of traffic. Over-speed coins gather in their own counters until the car slows down, then
 * move into totalCoins; near misses go there directly. OnDestroy adds totalCoins to the saved
 * balance that the menu shows.
 */
#include "platform/template/PlayerHandler.h"

#include <cmath>

#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/template/FloatingPoints.h"
#include "platform/template/GameplayHandler.h"
#include "platform/template/TemplateKeys.h"
#include "platform/template/TemplateProperties.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

namespace {
constexpr char kTrafficTag[] = "Traffic";
}

GameplayHandler* PlayerHandler::gameplay() const { return GameplayHandler::Instance(world()); }

bool PlayerHandler::DriveRunning() const {
    GameplayHandler* g = gameplay();
    return g && g->gameStarted();
}

// The gameplay handler's own player comes first; the search through the world covers scenes
// without that handler and the time before it has a player.
PlayerHandler* PlayerHandler::Find(World& world) {
    if (GameplayHandler* g = GameplayHandler::Instance(world))
        if (PlayerHandler* p = g->player()) return p;
    return FindObjectOfType<PlayerHandler>(world);
}

// A Rigidbody is preferred, then the vehicle simulation. On false, out is left untouched, and
// Update keeps the previous speed.
bool PlayerHandler::MeasureVelocity(Vector3& out) const {
    if (auto* body = GetComponent<Rigidbody>()) {
        out = body->velocity();
        return true;
    }
    if (auto* car = GetComponent<VehicleController>()) {
        if (RaycastCar* v = car->vehicle()) {
            out = v->Velocity();
            return true;
        }
    }
    return false;
}

void PlayerHandler::Update() {
    if (!DriveRunning()) return;
    Vector3 v;
    // Metres a second to km/h: 25 m/s becomes 90.
    if (MeasureVelocity(v)) speed = glm::length(v) * 3.6f;
    DriveStep(TimeOf(world()).deltaTime);
}

// Arena drives earn nothing here, free roam pays for over-speed, and a highway pays for near
// misses as well.
void PlayerHandler::DriveStep(float dt) {
    GameplayHandler* g = gameplay();
    if (!g || g->driveMode() == DriveMode::Arena) return;
    OverSpeedCounting(dt);
    if (g->driveMode() == DriveMode::Highway) NearMissCheck();
}

void PlayerHandler::CollectOverSpeedCoins() {
    totalCoins = SaturatingAdd(totalCoins, SaturatingCeil(static_cast<float>(overSpeedCoins)));
    overSpeedCoins = 0;
    overSpeedCoinsFloat = 0.f;
}

// Drops the pending coins without paying. Both counters must be cleared: a leftover float would
// bring the old amount back on the next fast frame.
void PlayerHandler::ForfeitOverSpeed() {
    overSpeedCoins = 0;
    overSpeedCoinsFloat = 0.f;
}

bool PlayerHandler::OnGround() const {
    auto* car = GetComponent<VehicleController>();
    // A car without a vehicle simulation counts as grounded, so it can still earn.
    return !car || !car->vehicle() || car->state().wheelsOnGround > 0;
}

void PlayerHandler::OverSpeedCounting(float dt) {
    // Falling off the world is fast too; only driving pays.
    if (!OnGround()) return;
    if (speed >= TemplateProperties::Get(world()).minimumSpeedForOverSpeed) {
        // Ten coins a second, rounded up: 2.34 s gives 23.4 and shows 24. The float keeps the
        // fraction that short frames would otherwise lose.
        overSpeedCoinsFloat += dt * 10.f;
        overSpeedCoins = static_cast<int>(std::ceil(overSpeedCoinsFloat));
    } else if (overSpeedCoins != 0) {
        // Copied first, because collecting resets the counter that the floating text needs.
        int amount = overSpeedCoins;
        CollectOverSpeedCoins();
        ShowFloatingPoints(amount);
    }
}

// nearMissed_ remembers the cars already paid for, so one pass pays once although the car stays
// close for many frames. Entries whose car is gone are removed first.
void PlayerHandler::NearMissCheck() {
    std::erase_if(nearMissed_, [](const Ref<Object>& r) { return !r; });
    Vector3 here = transform().position();
    for (Object* car : FindGameObjectsWithTag(world(), kTrafficTag)) {
        bool close = glm::length(car->transform().position() - here) < nearMissDistance;
        auto seen = std::find(nearMissed_.begin(), nearMissed_.end(), Ref<Object>(car));
        if (!close) {
            // Driving away again lets the same car count on the next pass.
            if (seen != nearMissed_.end() && glm::length(car->transform().position() - here) > nearMissDistance * 4.f)
                nearMissed_.erase(seen);
            continue;
        }
        // A close car passed too slowly is not remembered, so it can still pay if the speed rises
        // while it is near.
        if (seen != nearMissed_.end() || speed < nearMissMinimumSpeed) continue;
        nearMissed_.emplace_back(car);
        totalCoins = SaturatingAdd(totalCoins, nearMissCoins);
        ShowFloatingPoints(nearMissCoins);
        PlayCoinSound();
    }
}

void PlayerHandler::ShowFloatingPoints(int amount) {
    // to_string already writes the minus, so only the plus is added: 5 gives "+5", -20 gives
    // "-20".
    std::string text = amount < 0 ? std::to_string(amount) : "+" + std::to_string(amount);
    FloatingPoints::Spawn(world(), object(), text);
}

// The source is added on first use, with playOnAwake off so that adding it makes no sound.
AudioSource& PlayerHandler::Sound() {
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        source = object().AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    return *source;
}

void PlayerHandler::PlayClip(const std::shared_ptr<AudioClip>& clip, float volume) {
    // Without a clip nothing happens, and no AudioSource is created.
    if (clip) Sound().PlayOneShot(clip, volume);
}

void PlayerHandler::PlayCoinSound(float volume) { PlayClip(coinClip, volume); }
void PlayerHandler::PlayEnergySound(float volume) { PlayClip(energyClip, volume); }

void PlayerHandler::OnTriggerEnter(Collider& other) {
    // Triggers touched before the start or after the end of a drive are ignored, so a car still
    // rolling at the end collects nothing.
    if (!DriveRunning()) return;
    OnPickup(other.object());
}

// Banks the coins whichever way the scene is left, and does so once per handler. It reads
// totalCoins alone, so a pending over-speed amount has to go through CollectOverSpeedCoins
// beforehand to be kept.
void PlayerHandler::OnDestroy() {
    PrefStore& prefs = PrefsOf(world());
    prefs.SetInt(keys::kPlayerCoins, SaturatingAdd(prefs.GetInt(keys::kPlayerCoins, 0), totalCoins));
}

void PlayerHandler::Reflect(TypeInfo<PlayerHandler>& t) {
    t.Base<Behaviour>()
        .Field("speed", &PlayerHandler::speed)
        .Field("totalEnergy", &PlayerHandler::totalEnergy)
        .Field("energyConsumption", &PlayerHandler::energyConsumption)
        .Field("totalCoins", &PlayerHandler::totalCoins)
        .Field("overSpeedCoins", &PlayerHandler::overSpeedCoins)
        .Field("overSpeedCoinsFloat", &PlayerHandler::overSpeedCoinsFloat)
        .Field("coinClip", &PlayerHandler::coinClip)
        .Field("energyClip", &PlayerHandler::energyClip)
        .Field("nearMissDistance", &PlayerHandler::nearMissDistance)
        .Field("nearMissMinimumSpeed", &PlayerHandler::nearMissMinimumSpeed)
        .Field("nearMissCoins", &PlayerHandler::nearMissCoins);
}

}  // namespace rq
