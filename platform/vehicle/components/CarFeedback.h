#pragma once
// What the driver feels of the car beyond its lights: the steering wheel turning with the front
// wheels, the engine's note following the revolutions and the throttle, tyres that squeal and
// leave tracks when they slide, dust and mud off the road, and a thump with a camera shake on a
// hard knock.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/components/TyreTracks.h"

namespace rq {

class AudioSource;
class MeshFilter;
class ParticleSystem;
class Transform;
class VehicleController;
struct Mesh;

// The engine note for the revolutions and the throttle: pitch and volume of the loop.
struct EngineNote {
    float pitch = 1.f;
    float volume = 0.f;
};
EngineNote EngineNoteFor(float rpm, float throttle, bool running);

class CarFeedback : public Behaviour {
public:
    Ref<Transform> steeringWheel;
    float steeringRatio = 7.5f;  // steering wheel degrees per degree of the front wheels
    Ref<AudioSource> engineSound, skidSound, impactSound;
    std::vector<Ref<ParticleSystem>> dust, mud;  // behind the rear wheels, left and right
    Ref<MeshFilter> tyreTracks;
    float hardImpactSpeed = 6.f;  // m/s of closing speed from which a knock thumps and shakes
    float shakeMetres = 0.25f;    // camera shake of the hardest knock

    // The camera shake now, metres (decays to 0 within half a second of a knock).
    float shake() const { return shake_; }
    // The car's slide this step, 0 (gripping) to 1.
    float skid() const { return skid_; }
    const TyreTracks& tracks() const { return tracks_; }
    static void Reflect(TypeInfo<CarFeedback>& t);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool Paved(Vector3 from);
    void RebuildTracks();

    VehicleController* car_ = nullptr;
    Quaternion wheelRest_ = Quat::Identity();
    TyreTracks tracks_;
    std::uint64_t builtRevision_ = 0;
    std::shared_ptr<Mesh> tracksMesh_;
    float skid_ = 0.f;
    float shake_ = 0.f;
    float surfaceTimer_ = 0.f;
    bool paved_[2] = {true, true};
    Vector3 shakeOffset_{0.f};
    Vector3 shakenCameraAt_{0.f};
    Ref<Transform> shakenCamera_;
};

}  // namespace rq
