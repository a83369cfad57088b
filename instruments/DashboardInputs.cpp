/*
 * Mirrors the followed car's state into plain fields once a frame and turns the needles to match.
 * The car comes from the spawn notification or, if it was there already, from the shared player
 * car, and both ways end in GetVehicle. Update then pulls the values through GetValues, so widgets
 * reading the fields see the state as of this dashboard's last refresh.
 */
#include "instruments/DashboardInputs.h"

#include "instruments/NeedleAngles.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/Showing.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

namespace {

// Needles turn about their own z axis and keep the x and y angles the scene gave them.
void TurnNeedle(const Ref<Object>& needle, float degrees) {
    Object* o = needle.get();
    // An unassigned needle is skipped, so a dashboard need not have all four.
    if (!o) return;
    Transform& t = o->transform();
    Vector3 e = t.localEulerAngles();
    // The angle is set outright, not added, so repeated frames do not accumulate: 60 degrees gives
    // z = -60 each time.
    t.SetLocalEulerAngles({e.x, e.y, -degrees});
}

}  // namespace

VehicleShared& DashboardGauges::Shared() {
    if (!shared_) shared_ = &Vehicles(world());
    return *shared_;
}

void DashboardGauges::OnEnable() {
    // The listener captures this, so the token must be kept for OnDisable to remove it; otherwise
    // a spawn would still call into a disabled dashboard.
    spawnedToken_ = Shared().playerCarSpawned.Add([this](VehicleController* car) { GetVehicle(car); });
    // A car placed before us in the scene was announced before we listened.
    if (VehicleController* car = Shared().playerCar.get(); car && car != carController.get()) GetVehicle(car);
}

void DashboardGauges::OnDisable() { Shared().playerCarSpawned.Remove(spawnedToken_); }

void DashboardGauges::GetVehicle(VehicleController* car) {
    // Stored before the notification goes out, so a listener that looks at carController finds the
    // new car.
    carController = Ref<VehicleController>(car);
    Shared().recheckDashboardButtons.Raise(car);
}

void DashboardGauges::Update() {
    if (Shared().settings.interfaceType == 2) {
        // No driving interface at all: switch off for good.
        object().SetActive(false);
        // Disabling the component too keeps Update from resuming if the object is activated again.
        SetEnabled(false);
        return;
    }
    GetValues();
}

void DashboardGauges::GetValues() {
    VehicleController* car = carController.get();
    if (!car) return;
    const VehicleState& s = car->state();
    // For a car that cannot be driven or drives itself nothing is written: fields, gauge groups
    // and needles hold their last values instead of dropping to zero.
    if (!s.canControl || s.aiControlled) return;

    SetShown(NOSGauge, car->hasNitro);
    SetShown(turboGauge, car->hasTurbo);

    RPM = s.engineRpm;
    KMH = s.speed;
    direction = s.direction;
    Gear = static_cast<float>(s.currentGear);
    changingGear = s.changingGear;
    NGear = s.neutralGear;
    ABS = s.absActing;
    ESP = s.espActing;
    // An input of exactly 0.1 or less still counts as released.
    Park = s.handbrakeInput > 0.1f;
    Headlights = s.lowBeamOn || s.highBeamOn;
    indicators = s.indicators;

    // The fields keep the positive angles and only TurnNeedle flips the sign; DashboardReadout
    // relies on this when it prints the speed from KMHNeedleRotation.
    const NeedleAngles a = NeedleAnglesFor(s, Shared().settings.speedUnit);
    RPMNeedleRotation = a.rpm;
    KMHNeedleRotation = a.speed;
    BoostNeedleRotation = a.boost;
    NoSNeedleRotation = a.nitro;
    TurnNeedle(RPMNeedle, RPMNeedleRotation);
    TurnNeedle(KMHNeedle, KMHNeedleRotation);
    TurnNeedle(BoostNeedle, BoostNeedleRotation);
    TurnNeedle(NoSNeedle, NoSNeedleRotation);
}

DashboardInputs1* DashboardInputs1::Instance(World& world) { return InstanceAccessor<DashboardInputs1>::Get(world); }
DashboardInputs2* DashboardInputs2::Instance(World& world) { return InstanceAccessor<DashboardInputs2>::Get(world); }
DashboardInputs4* DashboardInputs4::Instance(World& world) { return InstanceAccessor<DashboardInputs4>::Get(world); }

}  // namespace rq
