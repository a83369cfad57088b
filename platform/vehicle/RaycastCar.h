#pragma once
// A car on Bullet's raycast vehicle, tuned by default as a heavy four-wheel-drive SUV: engine with a torque
// curve, automatic gearbox, brakes with anti-lock, stability control, speed-sensitive steering, nitro, turbo,
// lights and indicators. Call FixedUpdate before every PhysicsScene::Step.

#include <array>
#include <memory>

#include "platform/physics/PhysicsScene.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleInput.h"

class btRaycastVehicle;

namespace rq {

class VehicleRaycaster;

struct VehicleTuning {
    float mass = 2000.f;
    // Collision box of the body, centred on the centre of mass.
    Vector3 chassisSize{1.9f, 0.8f, 4.6f};
    // Wheels, relative to the centre of mass: half the track, axle positions along Z, mount height.
    float wheelRadius = 0.4f;
    float halfTrack = 0.82f;
    float frontAxleZ = 1.42f;
    float rearAxleZ = -1.38f;
    float wheelMountY = -0.05f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 24.f;  // per kilogram of car, as Bullet counts it
    float suspensionCompression = 4.4f;
    float suspensionDamping = 2.6f;
    float maxSuspensionTravelCm = 30.f;
    float maxSuspensionForce = 40000.f;
    float tyreGrip = 1.05f;  // friction coefficient of the tyres
    float rollInfluence = 0.08f;

    EngineSpec engine;
    GearboxSpec gearbox;
    float dragArea = 1.25f;  // drag coefficient times frontal area, m²
    float rollingResistance = 0.015f;
    float maxSpeedKmh = 190.f;
    float maxReverseKmh = 35.f;

    float maxBrakeForce = 24000.f;  // all four wheels together, N
    float frontBrakeShare = 0.6f;
    float handbrakeForce = 9000.f;    // rear wheels together
    float maxSteerAngle = 36.f;       // degrees at a standstill
    float highSpeedSteerAngle = 9.f;  // degrees from `steerFadeKmh` on
    float steerFadeKmh = 140.f;
    float steerSpeed = 160.f;  // degrees per second the front wheels turn

    bool absEnabled = true;
    bool espEnabled = true;
    bool usesNitro = true;
    bool usesTurbo = true;
    float nitroUsePerSecond = 20.f;
    float nitroRefillPerSecond = 2.f;
    float nitroTorqueBoost = 0.6f;  // extra fraction of engine torque while nitro burns
    float turboMaxTorqueBoost = 0.08f;
};

// What the car does now. The dashboards, the HUD and the AI read these.
struct VehicleState {
    float engineRpm = 0.f;
    float speed = 0.f;    // km/h, never negative
    int direction = 1;    // 1 forward, -1 in reverse
    int currentGear = 0;  // -1 reverse, 0 neutral, 1.. forward
    bool changingGear = false;
    bool neutralGear = true;
    bool absActing = false;
    bool espActing = false;
    float throttleInput = 0.f;
    float brakeInput = 0.f;
    float steerInput = 0.f;
    float handbrakeInput = 0.f;
    float steerAngle = 0.f;  // degrees of the front wheels, positive to the right
    bool engineRunning = true;
    bool canControl = true;
    bool aiControlled = false;
    float nitro = 100.f;  // 0..100
    bool usingNitro = false;
    float turboBoost = 0.f;  // 0..30
    bool usingTurbo = false;
    bool lowBeamOn = false;
    bool highBeamOn = false;
    int indicators = 0;  // 0 off, 1 right, 2 left, 3 all
    int wheelsOnGround = 0;
};

class RaycastCar {
public:
    static constexpr int kWheels = 4;  // front left, front right, rear left, rear right

    RaycastCar(PhysicsScene& scene, Vector3 position, Quaternion rotation, const VehicleTuning& tuning = {},
               uint64_t userHandle = 0);
    ~RaycastCar();
    RaycastCar(const RaycastCar&) = delete;
    RaycastCar& operator=(const RaycastCar&) = delete;

    // The driver's wish for the coming steps; ignored while the car cannot be controlled.
    void SetInput(const VehicleInput& input);
    const VehicleInput& Input() const { return input_; }
    void FixedUpdate(float dt);

    // Back to a place at rest: velocities, suspension, gear and engine speed start over.
    void Reset(Vector3 position, Quaternion rotation);
    // The car stops listening to its driver: no throttle, brake or steering until EnableController.
    void DisableController();
    void EnableController();
    // Engine off: no drive and the revolutions run down; brakes and steering still work.
    void DisableEngine();
    void StartEngine();
    void SetAiControlled(bool ai) { state_.aiControlled = ai; }
    // Off, low beam, low and high beam, off again.
    void ToggleLights();
    void SetLights(bool lowBeam, bool highBeam);
    void SetIndicators(int indicators);
    // 1 right or 2 left: switches that side on, or off when it is already on.
    void ToggleIndicator(int side);
    // The lights and indicator keys of the keyboard layout.
    void ApplyLightKeys(const DrivingKeys& keys);

    const VehicleState& State() const { return state_; }
    const VehicleTuning& Tuning() const { return tuning_; }
    BodyId Chassis() const { return chassis_; }
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 Velocity() const;
    Vector3 Forward() const;
    // Wheel centre and turn, for drawing the wheels.
    Vector3 WheelPosition(int wheel) const;
    Quaternion WheelRotation(int wheel) const;
    bool WheelOnGround(int wheel) const;
    // How much a wheel slides, 0 (gripping) to 1 (sliding freely); 0 in the air.
    float WheelSkid(int wheel) const;
    // Removes the car from the world (and the action from the step) or puts it back.
    void SetEnabled(bool enabled);

private:
    void UpdateSteering(float dt, float speedKmh, float steerInput);
    void UpdateEngine(float dt, float forwardSpeed, float drive);
    float DriveForce(float drive) const;
    void ApplyWheelForces(float dt, float forwardSpeed, float drive, float brake, float handbrake);
    void ApplyStabilityControl(float forwardSpeed, std::array<float, kWheels>& brakeForce, float& drive);
    void ApplyResistance();
    float WheelLoad(int wheel) const;

    PhysicsScene& scene_;
    VehicleTuning tuning_;
    BodyId chassis_;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    AutomaticGearbox gearbox_;
    VehicleInput input_;
    VehicleState state_;
    bool enabled_ = true;
    bool nitroEmptied_ = false;
};

}  // namespace rq
