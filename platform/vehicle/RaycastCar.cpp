/*
 * Drives a Bullet box body as a car carried by wheel rays. SetInput stores the controls, and
 * FixedUpdate turns them into gear, steering angle, engine revs and boost, then into forces for
 * each wheel, which Bullet's raycast vehicle applies when the world next steps. The stages pass
 * their results on through state_, which is also the readout, so steering and engine come before
 * the wheel forces. Contacts and suspension loads come back from the previous physics step and
 * limit brakes and drive in the next. FixedUpdate belongs ahead of each physics step, with the
 * same dt.
 */
#include "platform/vehicle/RaycastCar.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RayTest.h"

namespace rq {

// Wheel rays see solid bodies on the car's layers, never trigger volumes or the car itself.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld* world, const btCollisionObject* self) : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Ray(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), self(s) {
                m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on large ground boxes
            }
            // Replaces Bullet's own group and mask test. A body on layer 3 is hit only if bit 3
            // (value 8) is set in the car's mask; a chassis without a PhysicsBody hits any solid
            // body.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                const PhysicsBody* body = BodyFromObject(object);
                const PhysicsBody* me = BodyFromObject(self);
                if (object == self || !body || body->isTrigger) return false;
                return !me || ((1u << body->layer) & me->mask);
            }
        } ray(from, to, self_);
        ExactRayTest(*world_, from, to, ray);
        // Null tells btRaycastVehicle that the wheel hangs in the air. After a hit it works out
        // the suspension length from the fraction of the ray travelled.
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld* world_;
    const btCollisionObject* self_;
};

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.2f;
// About 9.55, so a wheel turning at 10 rad/s makes 95.5 rpm.
constexpr float kRadPerSecToRpm = 60.f / (2.f * 3.14159265f);
constexpr float kStandstill = 0.5f;        // m/s
constexpr float kHoldBrakeForce = 2500.f;  // per wheel, keeps a car at rest from creeping
constexpr float kPedalThreshold = 0.1f;

// Wheels 0 and 1 are in front, 2 and 3 at the rear, and even numbers sit at negative x, the left.
// Steering, handbrake and stability control rely on this order.
bool IsFront(int wheel) { return wheel < 2; }

}  // namespace

RaycastCar::RaycastCar(PhysicsScene& scene, Vector3 position, Quaternion rotation, const VehicleTuning& tuning,
                       uint64_t userHandle)
    : scene_(scene), tuning_(tuning), gearbox_(tuning.gearbox) {
    BodyDesc body;
    body.shape = ShapeDesc::Box(tuning_.chassisSize);
    body.motion = Motion::Dynamic;
    body.mass = tuning_.mass;
    body.position = position;
    body.rotation = rotation;
    // Zero because ApplyResistance works out air and rolling resistance itself.
    body.drag = 0.f;
    body.angularDrag = 0.05f;
    body.friction = 0.5f;
    body.userHandle = userHandle;
    chassis_ = scene_.CreateBody(body);
    btRigidBody* rigid = scene_.BulletRigidBody(chassis_);
    // Wheel forces do not wake a sleeping body, so a parked car that fell asleep could not pull
    // away.
    rigid->forceActivationState(DISABLE_DEACTIVATION);

    raycaster_ = std::make_unique<VehicleRaycaster>(scene_.BulletWorld(), rigid);
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = tuning_.suspensionStiffness;
    t.m_suspensionCompression = tuning_.suspensionCompression;
    t.m_suspensionDamping = tuning_.suspensionDamping;
    t.m_maxSuspensionTravelCm = tuning_.maxSuspensionTravelCm;
    t.m_frictionSlip = tuning_.tyreGrip;
    t.m_maxSuspensionForce = tuning_.maxSuspensionForce;
    vehicle_ = std::make_unique<btRaycastVehicle>(t, rigid, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    // Bullet takes a wheel's forward as up cross axle, so an axle along -x makes the wheels face
    // +z.
    const btVector3 down(0.f, -1.f, 0.f), axle(-1.f, 0.f, 0.f);
    for (int i = 0; i < kWheels; ++i) {
        float x = (i % 2 == 0) ? -tuning_.halfTrack : tuning_.halfTrack;
        float z = IsFront(i) ? tuning_.frontAxleZ : tuning_.rearAxleZ;
        btWheelInfo& w = vehicle_->addWheel(btVector3(x, tuning_.wheelMountY, z), down, axle,
                                            tuning_.suspensionRestLength, tuning_.wheelRadius, t, IsFront(i));
        w.m_rollInfluence = tuning_.rollInfluence;
    }
    // From here on the vehicle runs inside each world step, casting the wheel rays and applying
    // suspension, drive and brakes.
    scene_.BulletWorld()->addAction(vehicle_.get());
    gearbox_.Engage(0);
    state_.engineRpm = tuning_.engine.idleRpm;
}

// The world has to drop its plain pointer to the vehicle before the vehicle goes, and the vehicle
// refers to the chassis, so the body goes last. For a disabled car SetEnabled has already removed
// the action.
RaycastCar::~RaycastCar() {
    if (enabled_) scene_.BulletWorld()->removeAction(vehicle_.get());
    vehicle_.reset();
    scene_.DestroyBody(chassis_);
}

// The values stay in force on every step until the next call, so a pedal remains pressed without
// being sent again.
void RaycastCar::SetInput(const VehicleInput& input) {
    input_.throttle = Clamp01(input.throttle);
    input_.brake = Clamp01(input.brake);
    input_.steer = Clamp(input.steer, -1.f, 1.f);
    input_.handbrake = Clamp01(input.handbrake);
    input_.nitro = input.nitro;
}

Vector3 RaycastCar::Position() const { return scene_.Position(chassis_); }
Quaternion RaycastCar::Rotation() const { return scene_.Rotation(chassis_); }
Vector3 RaycastCar::Velocity() const { return scene_.Velocity(chassis_); }
Vector3 RaycastCar::Forward() const { return Rotation() * Vec3::forward; }

Vector3 RaycastCar::WheelPosition(int wheel) const {
    if (wheel < 0 || wheel >= kWheels) return Position();
    return ToRq(vehicle_->getWheelTransformWS(wheel).getOrigin());
}

Quaternion RaycastCar::WheelRotation(int wheel) const {
    if (wheel < 0 || wheel >= kWheels) return Rotation();
    return ToRq(vehicle_->getWheelTransformWS(wheel).getRotation());
}

// Bullet's skid value is 1 at full grip and falls as the tyre slides; turned round, 0.3 reads as a
// skid of 0.7. WheelOnGround also rejects a bad index here.
float RaycastCar::WheelSkid(int wheel) const {
    if (!WheelOnGround(wheel)) return 0.f;
    const btWheelInfo& w = vehicle_->getWheelInfo(wheel);
    return 1.f - Clamp(static_cast<float>(w.m_skidInfo), 0.f, 1.f);
}

bool RaycastCar::WheelOnGround(int wheel) const {
    return wheel >= 0 && wheel < kWheels && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

// The suspension force of the last physics step, which the grip limits are multiplied from; zero
// in the air. The index must be within 0 to kWheels - 1.
float RaycastCar::WheelLoad(int wheel) const {
    const btWheelInfo& w = vehicle_->getWheelInfo(wheel);
    return w.m_raycastInfo.m_isInContact ? std::max(float(w.m_wheelsSuspensionForce), 0.f) : 0.f;
}

void RaycastCar::SetEnabled(bool enabled) {
    // Leaving early on no change keeps the action from being added to the world twice.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    scene_.SetEnabled(chassis_, enabled);
    if (enabled) {
        scene_.BulletWorld()->addAction(vehicle_.get());
        scene_.BulletRigidBody(chassis_)->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        scene_.BulletWorld()->removeAction(vehicle_.get());
    }
}

// Puts the car down at rest in neutral. Nitro charge, lights, the running state of the engine and
// the stored input carry over.
void RaycastCar::Reset(Vector3 position, Quaternion rotation) {
    scene_.SetPose(chassis_, position, rotation);
    btRigidBody* rigid = scene_.BulletRigidBody(chassis_);
    rigid->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    rigid->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    rigid->clearForces();
    vehicle_->resetSuspension();
    for (int i = 0; i < kWheels; ++i) {
        vehicle_->setSteeringValue(0.f, i);
        vehicle_->applyEngineForce(0.f, i);
        vehicle_->setBrake(0.f, i);
        // Moves the wheel poses along at once; otherwise WheelPosition would give the old place
        // until the next physics step.
        vehicle_->updateWheelTransform(i, false);
    }
    gearbox_.Engage(0);
    state_.currentGear = 0;
    state_.neutralGear = true;
    state_.changingGear = false;
    state_.direction = 1;
    state_.steerAngle = 0.f;
    state_.engineRpm = state_.engineRunning ? tuning_.engine.idleRpm : 0.f;
    state_.turboBoost = 0.f;
    state_.speed = 0.f;
}

// Without control FixedUpdate uses a default VehicleInput, but the stored input is kept and acts
// again once control returns.
void RaycastCar::DisableController() { state_.canControl = false; }
void RaycastCar::EnableController() { state_.canControl = true; }
void RaycastCar::DisableEngine() { state_.engineRunning = false; }
void RaycastCar::StartEngine() { state_.engineRunning = true; }

// Cycles from off to low beam, to low and high together, and back to off.
void RaycastCar::ToggleLights() {
    if (!state_.lowBeamOn) {
        SetLights(true, false);
    } else if (!state_.highBeamOn) {
        SetLights(true, true);
    } else {
        SetLights(false, false);
    }
}

void RaycastCar::SetLights(bool lowBeam, bool highBeam) {
    state_.lowBeamOn = lowBeam;
    state_.highBeamOn = highBeam;
}

void RaycastCar::SetIndicators(int indicators) { state_.indicators = std::clamp(indicators, 0, 3); }

// Side 1 is right and 2 is left. The same side again switches it off; the other side, or a start
// from 3, leaves just the new side on.
void RaycastCar::ToggleIndicator(int side) {
    if (side != 1 && side != 2) return;
    state_.indicators = state_.indicators == side ? 0 : side;
}

void RaycastCar::ApplyLightKeys(const DrivingKeys& keys) {
    if (!state_.canControl) return;
    if (keys.lightsPressed) ToggleLights();
    if (keys.leftIndicatorPressed) ToggleIndicator(2);
    if (keys.rightIndicatorPressed) ToggleIndicator(1);
}

void RaycastCar::FixedUpdate(float dt) {
    if (!enabled_ || dt <= 0.f) return;
    // Bullet leaves the suspension's push against gravity in the velocity between steps; adding this step's
    // gravity gives the velocity the car really moves with, so a parked car reads 0 km/h.
    Vector3 velocity = Velocity() + scene_.Gravity() * dt;
    // With no wheel down there is no suspension push to make up for. At 0.02 s and a gravity of
    // 9.81 the correction is 0.196 m/s, about 0.7 km/h.
    if (state_.wheelsOnGround == 0) velocity = Velocity();
    float forwardSpeed = glm::dot(velocity, Forward());
    float speedKmh = glm::length(velocity) * 3.6f;

    VehicleInput in = state_.canControl ? input_ : VehicleInput{};
    state_.throttleInput = in.throttle;
    state_.brakeInput = in.brake;
    state_.steerInput = in.steer;
    state_.handbrakeInput = in.handbrake;

    // Two pedals for both directions: holding brake at a standstill selects reverse, where the pedals swap.
    int gear = gearbox_.Gear();
    bool gas = in.throttle > kPedalThreshold, brakePedal = in.brake > kPedalThreshold;
    if (gear >= 0) {
        if (brakePedal && !gas && forwardSpeed < kStandstill) {
            gearbox_.Engage(-1);
        } else if (gear == 0 && gas) {
            gearbox_.Engage(1);
        }
    } else if (gas && !brakePedal && forwardSpeed > -kStandstill) {
        // In reverse at -5 m/s the throttle first brakes; once the speed rises above -0.5 m/s it
        // selects first gear.
        gearbox_.Engage(1);
    }
    bool reverse = gearbox_.Gear() < 0;
    // Drive stays positive in both directions, as the sign comes from the gear ratio: in reverse a
    // brake pedal at 0.8 gives drive 0.8.
    float drive = reverse ? in.brake : in.throttle;
    float brake = reverse ? in.throttle : in.brake;
    if (!state_.engineRunning) drive = 0.f;

    // Stability control needs the new steering angle, and the wheel forces need the new gear, revs
    // and boost. The gearbox judges by the revs of the previous step.
    UpdateSteering(dt, speedKmh, in.steer);
    gearbox_.Update(dt, state_.engineRpm);
    UpdateEngine(dt, forwardSpeed, drive);
    state_.usingNitro = state_.usingNitro && in.nitro;
    ApplyWheelForces(dt, forwardSpeed, drive, brake, in.handbrake);
    ApplyResistance();

    state_.speed = speedKmh;
    state_.currentGear = gearbox_.Gear();
    state_.changingGear = gearbox_.Changing();
    state_.neutralGear = gearbox_.Gear() == 0;
    state_.direction = reverse ? -1 : 1;
    // These contacts date from the last physics step, and the count is first used by the next
    // call.
    int onGround = 0;
    for (int i = 0; i < kWheels; ++i) onGround += WheelOnGround(i);
    state_.wheelsOnGround = onGround;
}

void RaycastCar::UpdateSteering(float dt, float speedKmh, float steerInput) {
    // The lock shrinks evenly with speed: with 35 degrees at rest, 10 at speed and a fade over 100
    // km/h, 50 km/h allows 22.5. The floor of 1 prevents a division by zero.
    float fade = Clamp01(speedKmh / std::max(tuning_.steerFadeKmh, 1.f));
    float lock = tuning_.maxSteerAngle + (tuning_.highSpeedSteerAngle - tuning_.maxSteerAngle) * fade;
    state_.steerAngle = MoveTowards(state_.steerAngle, steerInput * lock, tuning_.steerSpeed * dt);
    for (int i = 0; i < 2; ++i) vehicle_->setSteeringValue(state_.steerAngle * kDeg2Rad, i);
}

void RaycastCar::UpdateEngine(float dt, float forwardSpeed, float drive) {
    const EngineSpec& e = tuning_.engine;
    int gear = gearbox_.Gear();
    float target;
    if (!state_.engineRunning) {
        target = 0.f;
    } else if (gear == 0) {
        target = e.idleRpm + drive * (e.maxRpm * 0.9f - e.idleRpm);  // free revving in neutral
    } else {
        // The target gear lets the revs head for their new value while a change still runs. With
        // 0.35 m wheels, 20 m/s is about 546 wheel rpm, or 5370 engine rpm at a total ratio of
        // 9.84.
        float ratio = std::fabs(gearbox_.Ratio(gearbox_.TargetGear()));
        float wheelRpm = std::fabs(forwardSpeed) / tuning_.wheelRadius * kRadPerSecToRpm;
        target = std::max(e.idleRpm, wheelRpm * ratio);
        // Lets the clutch slip in first and reverse, since a standing wheel would hold the engine
        // at idle: half drive with idle 800 and launch 3000 gives 1900 rpm.
        if (std::abs(gear) == 1) target = std::max(target, e.idleRpm + drive * (e.launchRpm - e.idleRpm));
    }
    // The engine follows the wheels quickly but not in one step, which smooths shifts on the rev needle.
    state_.engineRpm += (target - state_.engineRpm) * Clamp01(dt * 12.f);
    // The margin above maxRpm lets the revs reach the fuel cut in DriveForce.
    state_.engineRpm = Clamp(state_.engineRpm, 0.f, e.maxRpm + 250.f);

    // Boost runs from 0 to 30, starting at 1800 rpm and full from 4300; full drive at 3050 rpm
    // aims for 15. It takes 1.2 s to build and half a second to fall.
    float boostTarget = 0.f;
    if (tuning_.usesTurbo && state_.engineRunning)
        boostTarget = 30.f * drive * Clamp01((state_.engineRpm - 1800.f) / 2500.f);
    float rate = boostTarget > state_.turboBoost ? 25.f : 60.f;
    state_.turboBoost = MoveTowards(state_.turboBoost, boostTarget, rate * dt);
    state_.usingTurbo = state_.turboBoost > 1.f;

    // An emptied bottle waits for the button to be let go, so it does not stutter on what refills meanwhile.
    bool held = input_.nitro && state_.canControl;
    // Losing control counts as letting go of the button too.
    if (!held) nitroEmptied_ = false;
    bool burn = held && !nitroEmptied_ && tuning_.usesNitro && state_.nitro > 0.f && drive > kPedalThreshold &&
                state_.engineRunning && gear != 0;
    state_.usingNitro = burn;
    // The charge stays within 0 to 100 and refills on every step that does not burn, even with the
    // button held on an emptied bottle.
    state_.nitro =
        Clamp(state_.nitro + (burn ? -tuning_.nitroUsePerSecond : tuning_.nitroRefillPerSecond) * dt, 0.f, 100.f);
    if (burn && state_.nitro <= 0.f) nitroEmptied_ = true;
}

// Total force at the wheels in newtons, negative in reverse, and zero in neutral or during a gear
// change. An engine torque of 250 at a ratio of 17.63, efficiency 0.9 and 0.35 m wheels gives
// about 11,330 N.
float RaycastCar::DriveForce(float drive) const {
    const EngineSpec& e = tuning_.engine;
    float ratio = gearbox_.DriveRatio();
    if (ratio == 0.f || drive <= 0.f || !state_.engineRunning) return 0.f;
    if (state_.engineRpm >= e.maxRpm) return 0.f;  // fuel cut
    float speedKmh = glm::length(Velocity()) * 3.6f;
    if (ratio > 0.f && speedKmh >= tuning_.maxSpeedKmh) return 0.f;
    if (ratio < 0.f && speedKmh >= tuning_.maxReverseKmh) return 0.f;
    float torque = e.Torque(state_.engineRpm) * drive;
    torque *= 1.f + tuning_.turboMaxTorqueBoost * state_.turboBoost / 30.f;
    if (state_.usingNitro) torque *= 1.f + tuning_.nitroTorqueBoost;
    return torque * ratio * tuning_.gearbox.efficiency / tuning_.wheelRadius;
}

// Compares the measured yaw rate with the one the steering asks for and brakes a single wheel to
// close the gap. It adds to brakeForce and lowers the caller's drive, so it has to run before
// DriveForce.
void RaycastCar::ApplyStabilityControl(float forwardSpeed, std::array<float, kWheels>& brakeForce, float& drive) {
    state_.espActing = false;
    if (!tuning_.espEnabled || forwardSpeed * 3.6f < 15.f || state_.wheelsOnGround < 3) return;
    float wheelbase = tuning_.frontAxleZ - tuning_.rearAxleZ;
    float yawRate = glm::dot(scene_.AngularVelocity(chassis_), Rotation() * Vec3::up);
    float desired = forwardSpeed * std::tan(state_.steerAngle * kDeg2Rad) / wheelbase;
    // No tyre can turn the car faster than grip allows: at 20 m/s and grip 1 that is 0.49 rad/s,
    // even if the steering geometry asks for 0.7.
    float gripLimit = tuning_.tyreGrip * kGravity / std::max(forwardSpeed, 1.f);
    desired = Clamp(desired, -gripLimit, gripLimit);
    float error = yawRate - desired;
    bool oversteer = std::fabs(yawRate) > std::fabs(desired);
    // Some understeer is how a heavy car tells its driver it is at the limit; only a lot of it is corrected.
    float threshold = oversteer ? 0.15f : 0.35f;
    if (std::fabs(error) < threshold) return;
    state_.espActing = true;
    // Only the part beyond the threshold counts, so the force starts from zero: an oversteer error
    // of 0.45 gives 2700 N.
    float force = std::min(9000.f * (std::fabs(error) - threshold), 5000.f);
    // Positive yaw turns towards +x, the right. With hardly any yaw the wanted direction decides
    // instead.
    bool turningRight = (std::fabs(yawRate) > 1e-3f ? yawRate : desired) > 0.f;
    if (oversteer) {
        brakeForce[turningRight ? 0 : 1] += force;  // oversteer: the outer front wheel pulls the nose out
    } else {
        brakeForce[turningRight ? 3 : 2] += force;  // understeer: the inner rear wheel pulls it in
    }
    drive *= 0.6f;
}

void RaycastCar::ApplyWheelForces(float dt, float forwardSpeed, float drive, float brake, float handbrake) {
    std::array<float, kWheels> brakeForce{};
    for (int i = 0; i < kWheels; ++i) {
        float share = IsFront(i) ? tuning_.frontBrakeShare : 1.f - tuning_.frontBrakeShare;
        // Half of the axle's share goes to each side: 12,000 N with 0.6 in front is 3600 N per
        // front wheel and 2400 N per rear one.
        brakeForce[i] = brake * tuning_.maxBrakeForce * share * 0.5f;
    }
    // Anti-lock: the service brakes never ask more of a tyre than its grip gives.
    state_.absActing = false;
    // Left out at walking pace, so the brakes can bring the car to a full stop.
    if (tuning_.absEnabled && std::fabs(forwardSpeed) > 1.5f) {
        for (int i = 0; i < kWheels; ++i) {
            float limit = tuning_.tyreGrip * WheelLoad(i) * 0.95f;
            if (brakeForce[i] > limit && WheelOnGround(i)) {
                brakeForce[i] = limit;
                state_.absActing = true;
            }
        }
    }
    ApplyStabilityControl(forwardSpeed, brakeForce, drive);
    // Added after the anti-lock limit on purpose of order: capped there, the handbrake could not
    // lock the rear wheels.
    for (int i = 2; i < kWheels; ++i) brakeForce[i] += handbrake * tuning_.handbrakeForce * 0.5f;
    if (drive < 0.05f && brake < 0.05f && std::fabs(forwardSpeed) < kStandstill && handbrake < 0.05f) {
        for (float& b : brakeForce) b = std::max(b, kHoldBrakeForce);
    }

    // All wheels share the drive equally.
    float wheelForce = DriveForce(drive) / float(kWheels);
    for (int i = 0; i < kWheels; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        // Locked rear wheels slide: the handbrake lets the tail step out.
        w.m_frictionSlip = (!IsFront(i) && handbrake > 0.5f) ? tuning_.tyreGrip * 0.6f : tuning_.tyreGrip;
        float limit = tuning_.tyreGrip * WheelLoad(i);
        // A lifted wheel carries no load, so its limit and its drive are zero.
        float f = Clamp(wheelForce, -limit, limit);  // traction control
        // Bullet ignores the brake on a wheel whose engine force is not zero, so a braked wheel
        // gets no drive. A brake of 3600 N over 0.02 s becomes an impulse of 72.
        if (brakeForce[i] > 0.f) {
            // Bullet reads the brake as the largest impulse the rolling friction may use in one step.
            vehicle_->applyEngineForce(0.f, i);
            vehicle_->setBrake(brakeForce[i] * dt, i);
        } else {
            vehicle_->applyEngineForce(f, i);
            vehicle_->setBrake(0.f, i);
        }
    }
}

void RaycastCar::ApplyResistance() {
    btRigidBody* rigid = scene_.BulletRigidBody(chassis_);
    btVector3 v = rigid->getLinearVelocity();
    float speed = v.length();
    // Below this there is nothing to slow down, and the division by speed further on would break
    // down at zero.
    if (speed < 1e-3f) return;
    // Grows with the square of speed: a drag area of 0.7 at 30 m/s gives 378 N.
    btVector3 force = -v * (0.5f * kAirDensity * tuning_.dragArea * speed);
    if (state_.wheelsOnGround > 0) {
        // Rolling resistance needs a wheel on the ground and fades out below kStandstill, so its
        // full force does not push a nearly resting car back and forth.
        force -= v / speed * (tuning_.rollingResistance * tuning_.mass * kGravity * std::min(1.f, speed / kStandstill));
    }
    rigid->applyCentralForce(force);
}

}  // namespace rq
