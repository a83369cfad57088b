/*
 * Connects a simulated RaycastCar to the scene: inputs go in before each physics step, and poses
 * come out after it. FixedUpdate picks the input and advances the vehicle, then the physics
 * world's afterStep notification calls AfterStep, which copies the simulated pose to the car and
 * its wheel models. Awake must have built the vehicle first, so the other methods test vehicle_
 * before using it. The cars of a world share settings and the current player car through
 * VehicleShared, and the component types are registered at the end.
 */
#include "platform/vehicle/components/VehicleController.h"

#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/vehicle/components/CarFeedback.h"
#include "platform/vehicle/components/CarLights.h"
#include "platform/vehicle/components/PlateLettering.h"
#include "platform/vehicle/components/VehicleTouchButton.h"
#include "platform/vehicle/components/WaypointDriver.h"

namespace rq {

VehicleShared& Vehicles(World& world) { return SharedOf<VehicleShared>(world); }

void VehicleSettingsHolder::Reflect(TypeInfo<VehicleSettingsHolder>& t) {
    t.Base<Component>()
        .Field("interfaceType", &VehicleSettingsHolder::interfaceType)
        .Field("speedUnit", &VehicleSettingsHolder::speedUnit)
        .Field("useSteeringWheel", &VehicleSettingsHolder::useSteeringWheel)
        .Field("useTiltSteering", &VehicleSettingsHolder::useTiltSteering)
        .Field("touchButtonSensitivity", &VehicleSettingsHolder::touchButtonSensitivity)
        .Field("touchButtonGravity", &VehicleSettingsHolder::touchButtonGravity)
        .Field("touchControls", &VehicleSettingsHolder::touchControls)
        .Operation("SetTouchControls", &VehicleSettingsHolder::SetTouchControls);
}

// Writes both the field and the shared settings, because Awake's copy has already been made by the
// time an options screen calls this.
void VehicleSettingsHolder::SetTouchControls(bool on) {
    touchControls = on;
    Vehicles(world()).settings.touchControls = on;
}

// Copies the scene's values once. Assigning a field later does not by itself reach the shared
// settings, and with several holders in a world the last to wake wins.
void VehicleSettingsHolder::Awake() {
    VehicleSettings& s = Vehicles(world()).settings;
    s.interfaceType = interfaceType;
    s.speedUnit = speedUnit;
    s.useSteeringWheel = useSteeringWheel;
    s.useTiltSteering = useTiltSteering;
    s.touchButtonSensitivity = touchButtonSensitivity;
    s.touchButtonGravity = touchButtonGravity;
    s.touchControls = touchControls;
}

void VehicleController::Reflect(TypeInfo<VehicleController>& t) {
    t.Base<Behaviour>()
        .Field("mass", &VehicleController::mass)
        .Field("maxSpeedKmh", &VehicleController::maxSpeedKmh)
        .Field("wheelRadius", &VehicleController::wheelRadius)
        .Field("halfTrack", &VehicleController::halfTrack)
        .Field("frontAxleZ", &VehicleController::frontAxleZ)
        .Field("rearAxleZ", &VehicleController::rearAxleZ)
        .Field("aiControlled", &VehicleController::aiControlled)
        .Field("canControl", &VehicleController::canControl)
        .Field("hasNitro", &VehicleController::hasNitro)
        .Field("hasTurbo", &VehicleController::hasTurbo)
        .Field("chassisCollider", &VehicleController::chassisCollider)
        .Field("wheelFL", &VehicleController::wheelFL)
        .Field("wheelFR", &VehicleController::wheelFR)
        .Field("wheelRL", &VehicleController::wheelRL)
        .Field("wheelRR", &VehicleController::wheelRR)
        .Getter("speed", &VehicleController::speed)
        .Getter("engineRPM", &VehicleController::engineRPM)
        .Getter("currentGear", &VehicleController::currentGear)
        .Getter("NoS", &VehicleController::NoS)
        .Getter("distanceDriven", &VehicleController::distanceDriven)
        .Getter("tilt", &VehicleController::tilt)
        .Getter("altitude", &VehicleController::altitude)
        .Operation("ResetOdometer", &VehicleController::ResetOdometer)
        .Operation("DisableController", &VehicleController::DisableController)
        .Operation("EnableController", &VehicleController::EnableController)
        .Operation("DisableEngine", &VehicleController::DisableEngine)
        .Operation("StartEngine", &VehicleController::StartEngine)
        .Operation("ToggleLights", &VehicleController::ToggleLights)
        .Operation("PressTouchButton", &VehicleController::PressTouchButton)
        .Operation("ReleaseTouchButton", &VehicleController::ReleaseTouchButton);
}

// A pinned state comes first, then the simulation's. The static idle state keeps the returned
// reference valid before Awake and after OnDestroy, when there is no vehicle.
const VehicleState& VehicleController::state() const {
    static const VehicleState kIdle{};
    if (pinned_) return *pinned_;
    return vehicle_ ? vehicle_->State() : kIdle;
}

// Builds the simulated car from the fields as they stand now; the tuning is a copy, so changing a
// field such as mass afterwards does not alter it.
void VehicleController::Awake() {
    if (!chassisCollider) chassisCollider = Ref<BoxCollider>(object().GetComponent<BoxCollider>());
    VehicleTuning tuning;
    tuning.mass = mass;
    tuning.maxSpeedKmh = maxSpeedKmh;
    tuning.wheelRadius = wheelRadius;
    tuning.halfTrack = halfTrack;
    tuning.frontAxleZ = frontAxleZ;
    tuning.rearAxleZ = rearAxleZ;
    if (chassisCollider) tuning.chassisSize = chassisCollider->size;
    tuning.usesNitro = hasNitro;
    tuning.usesTurbo = hasTurbo;
    PhysicsWorld& physics = Physics(world());
    // Handle 0 stands for having no chassis collider.
    uint64_t handle = chassisCollider ? PhysicsWorld::HandleOf(*chassisCollider) : 0;
    vehicle_ =
        std::make_unique<RaycastCar>(physics.scene(), transform().position(), transform().rotation(), tuning, handle);
    // The chassis body stands for the collider in trigger and collision callbacks.
    if (chassisCollider) physics.AttachExternal(*chassisCollider, vehicle_->Chassis());
    vehicle_->SetAiControlled(aiControlled);
    // Carries over a canControl that was switched off in the scene or before the vehicle existed.
    if (!canControl) vehicle_->DisableController();
}

// Restarts the simulation from the transform, so a car moved while disabled resumes where it was
// put. lastPosition_ moves along, which keeps that jump out of the odometer.
void VehicleController::OnEnable() {
    if (!vehicle_) return;
    vehicle_->Reset(transform().position(), transform().rotation());
    lastPosition_ = transform().position();
    vehicle_->SetEnabled(true);
    afterStepToken_ = Physics(world()).afterStep.Add([this] { AfterStep(); });
    if (!aiControlled) {
        VehicleShared& shared = Vehicles(world());
        // Set before the notification is raised, so a listener that looks up playerCar already
        // finds this car.
        shared.playerCar = Ref<VehicleController>(this);
        shared.playerCarSpawned.Raise(this);
    }
}

void VehicleController::OnDisable() {
    VehicleShared& shared = Vehicles(world());
    // Another car may have become the player car since, and its entry must stay.
    if (shared.playerCar == this) shared.playerCar = nullptr;
    // The callback captures this, so it has to be gone before the component is. The physics
    // service is looked up as a pointer and skipped when null.
    if (auto* p = ServiceOf<PhysicsWorld>(world())) p->afterStep.Remove(afterStepToken_);
    if (vehicle_) vehicle_->SetEnabled(false);
}

void VehicleController::OnDestroy() { vehicle_.reset(); }

// Chooses one source in order of rank: scripted input, then the AI, then the player. The keyboard
// and touch smoothing do not advance while a higher source is in charge.
VehicleInput VehicleController::ReadInput(float dt) {
    if (hasScripted_) return scripted_;
    if (aiControlled) {
        // Until SetAiTarget has been called there is nothing to steer for, so the car gets this
        // constant input.
        if (!hasAiTarget_) return VehicleInput{0.f, 1.f, 0.f, 0.f, false};
        AiView view{transform().position(), transform().forward(), transform().right(), speed()};
        return AiDrive(view, aiTarget_, aiSpeed_);
    }
    Input& in = InputOf(world());
    DrivingKeys keys;
    keys.up = in.GetKey("W") || in.GetKey("Up");
    keys.down = in.GetKey("S") || in.GetKey("Down");
    keys.left = in.GetKey("A") || in.GetKey("Left");
    keys.right = in.GetKey("D") || in.GetKey("Right");
    keys.handbrake = in.GetKey("Space");
    keys.nitro = in.GetKey("Left Shift");
    // Both sources are stepped every time, even when idle, so each keeps its own progress over dt.
    VehicleInput fromKeys = keyboard_.Step(keys, dt);
    VehicleInput fromTouch = touchDriving_.Step(touch_, Vehicles(world()).settings, dt);
    // Whichever the player uses right now wins.
    VehicleInput out = fromKeys;
    out.throttle = std::max(fromKeys.throttle, fromTouch.throttle);
    out.brake = std::max(fromKeys.brake, fromTouch.brake);
    // Steering is signed, so the larger magnitude wins: keys at 0.4 and touch at -0.7 give -0.7.
    // On a tie the keys win.
    out.steer = std::fabs(fromTouch.steer) > std::fabs(fromKeys.steer) ? fromTouch.steer : fromKeys.steer;
    out.handbrake = std::max(fromKeys.handbrake, fromTouch.handbrake);
    out.nitro = fromKeys.nitro || fromTouch.nitro;
    return out;
}

void VehicleController::FixedUpdate() {
    if (!vehicle_) return;
    float dt = TimeOf(world()).fixedDeltaTime;
    // The input must be set before the step below, or the vehicle would move on the previous
    // step's input.
    vehicle_->SetInput(ReadInput(dt));
    vehicle_->FixedUpdate(dt);
}

// Light keys are read per frame and not in FixedUpdate, because a frame can hold no fixed step or
// several, which would lose a press or count it twice.
void VehicleController::Update() {
    if (!vehicle_ || aiControlled) return;
    Input& in = InputOf(world());
    DrivingKeys keys;
    keys.lightsPressed = in.GetKeyDown("L");
    keys.leftIndicatorPressed = in.GetKeyDown("Q");
    keys.rightIndicatorPressed = in.GetKeyDown("E");
    vehicle_->ApplyLightKeys(keys);
}

float VehicleController::tilt() const {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN. A
    // dot product of 0.5 gives 60 degrees, and a car on its roof gives 180.
    float c = Clamp(glm::dot(transform().up(), Vec3::up), -1.f, 1.f);
    return std::acos(c) * kRad2Deg;
}

// The simulation owns the pose, so a transform changed without Reset is overwritten here after the
// next step.
void VehicleController::AfterStep() {
    if (!vehicle_) return;
    Vector3 p = vehicle_->Position();
    // Adds the straight distance since the last step, whatever its direction: reversing and
    // falling count too. At 20 m/s with steps of 0.02 s, each adds 0.4 m.
    odometer_ += glm::length(p - lastPosition_);
    lastPosition_ = p;
    transform().SetPositionAndRotation(p, vehicle_->Rotation());
    // The order must match the vehicle's wheel indices. Wheels are placed after the body, since
    // moving the body would carry child wheels with it; unset models are skipped.
    Ref<Transform>* wheels[RaycastCar::kWheels] = {&wheelFL, &wheelFR, &wheelRL, &wheelRR};
    for (int i = 0; i < RaycastCar::kWheels; ++i) {
        if (Transform* w = wheels[i]->get())
            w->SetPositionAndRotation(vehicle_->WheelPosition(i), vehicle_->WheelRotation(i));
    }
}

// Remembers the choice in canControl, so a call before Awake still takes effect there. The engine
// and light operations below keep no such record and do nothing without a vehicle.
void VehicleController::DisableController() {
    canControl = false;
    if (vehicle_) vehicle_->DisableController();
}
void VehicleController::EnableController() {
    canControl = true;
    if (vehicle_) vehicle_->EnableController();
}
void VehicleController::DisableEngine() {
    if (vehicle_) vehicle_->DisableEngine();
}
void VehicleController::StartEngine() {
    if (vehicle_) vehicle_->StartEngine();
}
void VehicleController::ToggleLights() {
    if (vehicle_) vehicle_->ToggleLights();
}

// Moves the transform, the odometer's reference point and the simulation together. If
// lastPosition_ stayed behind, a move of 100 m would show up as 100 m driven. Held touch buttons,
// scripted input and the AI target are left as they are.
void VehicleController::Reset(Vector3 position, Quaternion rotation) {
    transform().SetPositionAndRotation(position, rotation);
    lastPosition_ = position;
    odometer_ = 0.f;
    if (vehicle_) vehicle_->Reset(position, rotation);
}

// Names match exactly, and an unknown one is ignored without notice. The held state lasts until a
// matching release.
void VehicleController::SetTouchButton(const std::string& button, bool held) {
    if (button == "gas")
        touch_.gas = held;
    else if (button == "brake")
        touch_.brake = held;
    else if (button == "left")
        touch_.left = held;
    else if (button == "right")
        touch_.right = held;
    else if (button == "handbrake")
        touch_.handbrake = held;
    else if (button == "nitro")
        touch_.nitro = held;
}

// The target stays in force until the next call, and matters just for a car with aiControlled set
// and no scripted input.
void VehicleController::SetAiTarget(Vector3 target, float speedKmh) {
    aiTarget_ = target;
    aiSpeed_ = speedKmh;
    hasAiTarget_ = true;
}

// These strings are the registered type names; the settings holder goes by "VehicleSettings",
// which differs from its class name.
void RegisterVehicleComponents(TypeRegistry& registry) {
    registry.Register<VehicleSettingsHolder>("VehicleSettings");
    registry.Register<VehicleController>("VehicleController");
    registry.Register<CarLights>("CarLights");
    registry.Register<CarFeedback>("CarFeedback");
    registry.Register<PlateLettering>("PlateLettering");
    registry.Register<VehicleTouchButton>("VehicleTouchButton");
    registry.Register<VehicleTouchPanel>("VehicleTouchPanel");
    registry.Register<WaypointDriver>("WaypointDriver");
}

}  // namespace rq
