/*
 * Turns a car's simulation state into what the player hears and sees: engine and tyre sound, dust
 * and mud, tyre marks, a turning steering wheel and camera shake. FixedUpdate measures how far the
 * wheels slide and lays the tracks; Update reads that slide with the car's state to set sounds and
 * emission, and rebuilds the track mesh when it has changed. Collisions raise a shake amplitude
 * that Update fades and LateUpdate adds to the main camera.
 */
#include "platform/vehicle/components/CarFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioComponents.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/ParticleSystem.h"
#include "platform/engine/components/Renderers.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/render/AssetBridge.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

namespace {

// Engine speeds at which the load in EngineNoteFor reaches 0 and 1; they must differ, since their
// difference is the divisor.
constexpr float kIdleRpm = 800.f;
constexpr float kRedlineRpm = 6000.f;
constexpr float kShakeSeconds = 0.5f;
constexpr float kSurfaceCheckSeconds = 0.25f;
constexpr float kSkidSound = 0.3f;   // slide from which the tyres squeal
constexpr float kSkidTracks = 0.4f;  // slide from which they mark the ground

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// Pitch follows engine speed alone, volume both speed and throttle. At 3400 rpm and half throttle
// the load is 0.5, giving pitch 1.35 and volume 0.6; the volume tops out at 0.9. A stopped engine
// is silent.
EngineNote EngineNoteFor(float rpm, float throttle, bool running) {
    if (!running) return {1.f, 0.f};
    const float load = std::clamp((rpm - kIdleRpm) / (kRedlineRpm - kIdleRpm), 0.f, 1.f);
    throttle = std::clamp(throttle, 0.f, 1.f);
    return {0.7f + 1.3f * load, 0.3f + 0.35f * throttle + 0.25f * load};
}

void CarFeedback::Reflect(TypeInfo<CarFeedback>& t) {
    t.Base<Behaviour>()
        .Field("steeringWheel", &CarFeedback::steeringWheel)
        .Field("steeringRatio", &CarFeedback::steeringRatio)
        .Field("engineSound", &CarFeedback::engineSound)
        .Field("skidSound", &CarFeedback::skidSound)
        .Field("impactSound", &CarFeedback::impactSound)
        .Field("dust", &CarFeedback::dust)
        .Field("mud", &CarFeedback::mud)
        .Field("tyreTracks", &CarFeedback::tyreTracks)
        .Field("hardImpactSpeed", &CarFeedback::hardImpactSpeed)
        .Field("shakeMetres", &CarFeedback::shakeMetres)
        .Getter("shake", &CarFeedback::shake)
        .Getter("skid", &CarFeedback::skid);
}

void CarFeedback::Awake() {
    car_ = GetComponent<VehicleController>();
    // Update turns the wheel from this rest pose each frame, so the steering angle never
    // accumulates.
    if (steeringWheel) wheelRest_ = steeringWheel->localRotation();
}

void CarFeedback::Start() {
    // Tracks stay where they were laid: their object leaves the car for the scene's root.
    if (tyreTracks) {
        Transform& t = tyreTracks->transform();
        // With no parent and an identity transform, local space is world space, which the mesh
        // needs because FixedUpdate records contacts in world coordinates.
        t.SetParent(nullptr, false);
        t.SetLocalPosition(Vector3(0.f));
        t.SetLocalRotation(Quat::Identity());
        t.SetLocalScale(Vector3(1.f));
    }
}

// A car switched off (parked, shown in the garage) falls silent; its loops keep their voices
// but play at no volume.
void CarFeedback::OnDisable() {
    for (AudioSource* s : {engineSound.get(), skidSound.get()}) {
        if (!s) continue;
        s->volume = 0.f;
        s->Apply();
    }
    for (auto& list : {&dust, &mud}) {
        for (auto& p : *list) {
            if (p) p->emissionRate = 0.f;
        }
    }
}

void CarFeedback::OnDestroy() {
    // Start took the tracks out of the car's hierarchy, so they have to be destroyed separately.
    if (tyreTracks) Destroy(world(), &tyreTracks->object());
}

// Roads, pavements and yards make no dust: the ground under a wheel is paved when what it hits
// is drawn with a paved material or is named or tagged as a road.
bool CarFeedback::Paved(Vector3 from) {
    RaycastHit hit;
    // Finding no ground within 1.5 m counts as paved, so the doubtful case raises no dust. So does
    // hitting the car itself, below.
    if (!physics::Raycast(world(), from, -Vec3::up, hit, 1.5f)) return true;
    Object& ground = hit.collider->object();
    if (&ground == &object()) return true;
    if (ground.tag() == "Road" || Contains(ground.name(), "Road")) return true;
    if (const Renderer* r = ground.GetComponent<Renderer>()) {
        for (const auto& m : r->sharedMaterials) {
            if (!m) continue;
            for (const char* word : {"asphalt", "road", "concrete", "brick", "paved"}) {
                // The match is case-sensitive: lower-case words in the material path, but "Road"
                // with a capital in the object's name.
                if (Contains(m->path, word)) return true;
            }
        }
    }
    return false;
}

void CarFeedback::FixedUpdate() {
    RaycastCar* v = car_ ? car_->vehicle() : nullptr;
    if (!v) return;
    const Vector3 velocity = v->Velocity();
    const Quaternion rot = v->Rotation();
    const Vector3 right = rot * Vec3::right;
    const float lateral = std::abs(glm::dot(velocity, right));
    float slide = 0.f;
    for (int i = 0; i < RaycastCar::kWheels; ++i) {
        if (!v->WheelOnGround(i)) {
            tracks_.Step(i, Vector3(0.f), Vec3::up, right, false);
            continue;
        }
        // Sideways speed beyond a gentle drift, or the tyre's own report of sliding.
        const float wheelSlide = std::max(v->WheelSkid(i), std::clamp((lateral - 2.f) / 4.f, 0.f, 1.f));
        slide = std::max(slide, wheelSlide);
        const Vector3 contact = v->WheelPosition(i) - (rot * Vec3::up) * v->Tuning().wheelRadius;
        tracks_.Step(i, contact, rot * Vec3::up, right, wheelSlide > kSkidTracks && glm::length(velocity) > 2.f);
    }
    // The worst wheel on the ground decides; with all four in the air this is 0.
    skid_ = slide;
}

void CarFeedback::Update() {
    if (!car_) return;
    const VehicleState& s = car_->state();
    const float dt = TimeOf(world()).deltaTime;
    if (steeringWheel) {
        steeringWheel->SetLocalRotation(wheelRest_ * Quat::AngleAxis(s.steerAngle * steeringRatio, Vec3::forward));
    }
    if (engineSound) {
        const EngineNote note = EngineNoteFor(s.engineRpm, s.throttleInput, s.engineRunning);
        engineSound->pitch = note.pitch;
        engineSound->volume = note.volume;
        engineSound->Apply();
    }
    const float speedKmh = s.speed;
    if (skidSound) {
        // The squeal fades in above the threshold: a slide of 0.55 plays at half volume, 0.8 and
        // more at full.
        skidSound->volume = skid_ > kSkidSound && speedKmh > 8.f ? std::min(1.f, (skid_ - kSkidSound) * 2.f) : 0.f;
        skidSound->Apply();
    }
    // Dust and mud from the rear wheels off the road.
    RaycastCar* v = car_->vehicle();
    surfaceTimer_ -= dt;
    if (v && surfaceTimer_ <= 0.f) {
        surfaceTimer_ = kSurfaceCheckSeconds;
        // Wheels 2 and 3 are the rear pair, so entry 0 of paved_, dust and mud is rear left and
        // entry 1 rear right. The answer is kept between checks to save raycasts.
        for (int i = 0; i < 2; ++i) paved_[i] = Paved(v->WheelPosition(2 + i));
    }
    for (int i = 0; i < 2; ++i) {
        const bool grounded = v && v->WheelOnGround(2 + i);
        const bool offRoad = grounded && !paved_[i];
        if (i < static_cast<int>(dust.size()) && dust[i]) {
            // Dust grows with speed: 30 at 50 km/h, capped at 40 from about 67 km/h.
            dust[i]->emissionRate = offRoad && speedKmh > 12.f ? std::min(40.f, speedKmh * 0.6f) : 0.f;
        }
        if (i < static_cast<int>(mud.size()) && mud[i]) {
            mud[i]->emissionRate = offRoad && skid_ > kSkidSound ? 80.f * skid_ : 0.f;
        }
    }
    // The fade is linear, so a full shake lasts half a second and one of strength 0.2 a tenth.
    shake_ = std::max(0.f, shake_ - shakeMetres * dt / kShakeSeconds);
    if (builtRevision_ != tracks_.Revision()) RebuildTracks();
}

void CarFeedback::RebuildTracks() {
    // Noted before the early return, so a car without a track renderer doesn't come back here
    // every frame for the same revision.
    builtRevision_ = tracks_.Revision();
    if (!tyreTracks) return;
    gfx::MeshData data;
    data.name = "tyre tracks";
    tracks_.BuildMesh(&data.positions, &data.normals, &data.uvs, &data.indices);
    tracksMesh_ = std::make_shared<Mesh>();
    gfx::AttachMeshData(*tracksMesh_, std::move(data));
    tyreTracks->mesh = tracksMesh_;
}

void CarFeedback::LateUpdate() {
    // The shake moves the view's camera after whatever steers it this frame; a camera nobody
    // steers gets last frame's offset back first, so it never wanders.
    Object* camObject = FindWithTag(world(), "MainCamera");
    Transform* cam = camObject ? &camObject->transform() : nullptr;
    // An unchanged position means nothing has moved the camera since the last shake, so the old
    // offset is still in it. If it has moved, subtracting would push it off its new place.
    if (shakenCamera_ && shakenCamera_.get() == cam && cam->position() == shakenCameraAt_) {
        cam->SetPosition(cam->position() - shakeOffset_);
    }
    // Cleared before the early return, so once the shake is over a later match subtracts nothing.
    shakeOffset_ = Vector3(0.f);
    shakenCamera_ = Ref<Transform>(cam);
    if (!cam || shake_ <= 0.f) return;
    const double t = TimeOf(world()).time;
    shakeOffset_ = Vector3(std::sin(t * 61.0), std::sin(t * 47.0 + 1.3), std::sin(t * 53.0 + 2.1)) * shake_;
    cam->SetPosition(cam->position() + shakeOffset_);
    // Read back rather than computed, because the next frame compares it exactly.
    shakenCameraAt_ = cam->position();
}

void CarFeedback::OnCollisionEnter(const Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < hardImpactSpeed) return;
    // A hit right at the threshold has strength 0.2, one 3 m/s above it 0.5, and from 8 m/s above
    // it is full.
    const float strength = std::clamp((speed - hardImpactSpeed) / 10.f + 0.2f, 0.f, 1.f);
    // Taking the larger value keeps a light knock from cutting short a stronger shake.
    shake_ = std::max(shake_, shakeMetres * strength);
    if (impactSound && impactSound->clip) impactSound->PlayOneShot(impactSound->clip, strength);
}

}  // namespace rq
