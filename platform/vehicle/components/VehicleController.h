#pragma once
// The car component: a RaycastCar in the world's physics, driven by the keyboard, the
// on-screen touch buttons or the AI, with the values the dashboards and the HUD read.

#include <memory>
#include <optional>

#include "platform/engine/Notification.h"
#include "platform/engine/Object.h"
#include "platform/vehicle/RaycastCar.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace rq {

class World;

class BoxCollider;
class VehicleController;

// What every car of a world shares: the package settings and the "player car spawned" notification.
struct VehicleShared {
    VehicleSettings settings;
    Notification<VehicleController*> playerCarSpawned;
    // The last player car announced, for listeners that become active after the announcement
    // (a dashboard placed after the car in a scene file).
    Ref<VehicleController> playerCar;
    // The package's dashboard buttons listen here and read their state from the car again.
    Notification<VehicleController*> recheckDashboardButtons;
};
VehicleShared& Vehicles(World& world);

// Keeps the package settings editable from a scene (the options screens write them).
class VehicleSettingsHolder : public Component {
public:
    int interfaceType = 0;
    int speedUnit = 0;
    bool useSteeringWheel = false;
    bool useTiltSteering = false;
    float touchButtonSensitivity = 3.f;
    float touchButtonGravity = 5.f;
    bool touchControls = false;
    // The options screen's touch-interface toggle.
    void SetTouchControls(bool on);
    static void Reflect(TypeInfo<VehicleSettingsHolder>& t);

protected:
    void Awake() override;
};

class VehicleController : public Behaviour {
public:
    // Tuning from the scene file; the rest of the SUV's tuning keeps its defaults.
    float mass = 2000.f;
    float maxSpeedKmh = 190.f;
    // Where the wheels sit (centre of mass frame) and how big they are; the SUV's by default.
    float wheelRadius = 0.4f;
    float halfTrack = 0.82f;
    float frontAxleZ = 1.42f;
    float rearAxleZ = -1.38f;
    bool aiControlled = false;
    bool canControl = true;
    // Whether this car has a nitro bottle and a turbo at all (the dashboards show their gauges by it).
    bool hasNitro = true;
    bool hasTurbo = true;
    // The object whose BoxCollider stands for the chassis in trigger callbacks (default: this one).
    Ref<BoxCollider> chassisCollider;
    // Wheel models moved with the simulated wheels: front left, front right, rear left, rear right.
    Ref<Transform> wheelFL, wheelFR, wheelRL, wheelRR;

    // ---- what the dashboards read
    float speed() const { return state().speed; }
    float engineRPM() const { return state().engineRpm; }
    int direction() const { return state().direction; }
    int currentGear() const { return state().currentGear; }
    bool changingGear() const { return state().changingGear; }
    bool NGear() const { return state().neutralGear; }
    bool ABSAct() const { return state().absActing; }
    bool ESPAct() const { return state().espActing; }
    float handbrakeInput() const { return state().handbrakeInput; }
    bool lowBeamHeadLightsOn() const { return state().lowBeamOn; }
    bool highBeamHeadLightsOn() const { return state().highBeamOn; }
    int indicatorsOn() const { return state().indicators; }
    float turboBoost() const { return state().turboBoost; }
    float NoS() const { return state().nitro; }
    // Burning nitro / the turbo building boost right now.
    bool useNOS() const { return state().usingNitro; }
    bool useTurbo() const { return state().usingTurbo; }
    bool controllable() const { return state().canControl; }
    bool engineRunning() const { return state().engineRunning; }
    // Metres driven since the car was placed, and how far it leans from upright, in degrees.
    float distanceDriven() const { return odometer_; }
    float tilt() const;
    float altitude() const { return transform().position().y; }
    void ResetOdometer() { odometer_ = 0.f; }
    const VehicleState& state() const;
    RaycastCar* vehicle() const { return vehicle_.get(); }

    // ---- operations (also reachable as messages by name)
    void DisableController();
    void EnableController();
    void DisableEngine();
    void StartEngine();
    void ToggleLights();
    // Back to a place at rest.
    void Reset(Vector3 position, Quaternion rotation);
    // On-screen buttons ("gas", "brake", "left", "right", "handbrake", "nitro").
    void SetTouchButton(const std::string& button, bool held);
    // The same for widget bindings (a pointer-down and a pointer-up binding per on-screen button).
    void PressTouchButton(std::string button) { SetTouchButton(button, true); }
    void ReleaseTouchButton(std::string button) { SetTouchButton(button, false); }
    TouchButtons& touchButtons() { return touch_; }
    // The AI's goal: drive towards `target` at `speedKmh`.
    void SetAiTarget(Vector3 target, float speedKmh);
    // Inputs set directly each step (tests, scripted drivers); overrides keys while set.
    void SetScriptedInput(const VehicleInput& input) {
        scripted_ = input;
        hasScripted_ = true;
    }
    void ClearScriptedInput() { hasScripted_ = false; }
    // Tests: the car reports exactly this state (revolutions, boost, nitro, gear, lights, ...)
    // until unpinned, whatever its physics does.
    void PinState(const VehicleState& state) { pinned_ = state; }
    void UnpinState() { pinned_.reset(); }

    static void Reflect(TypeInfo<VehicleController>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void AfterStep();
    VehicleInput ReadInput(float dt);

    std::unique_ptr<RaycastCar> vehicle_;
    Notification<>::Token afterStepToken_ = 0;
    KeyboardDriving keyboard_;
    TouchDriving touchDriving_;
    TouchButtons touch_;
    VehicleInput scripted_;
    bool hasScripted_ = false;
    Vector3 aiTarget_{0.f};
    float aiSpeed_ = 0.f;
    bool hasAiTarget_ = false;
    float odometer_ = 0.f;
    Vector3 lastPosition_{0.f};
    std::optional<VehicleState> pinned_;
};

void RegisterVehicleComponents(TypeRegistry& registry);

}  // namespace rq
