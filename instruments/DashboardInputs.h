#pragma once
// The dashboards: needles for revolutions, speed, boost and nitro, the turbo and nitro gauge
// groups shown only on cars that have them, the state row other widgets read (gear, neutral,
// ABS, ESP, handbrake, lights, indicators) and the two number-plate texts. Three types behave
// the same so that one scene can hold one of each, each with its own Instance.

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Object.h"
#include "platform/engine/components/Graphics.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

class DashboardGauges : public Behaviour {
public:
    Ref<VehicleController> carController;
    Ref<Object> RPMNeedle, KMHNeedle, BoostNeedle, NoSNeedle;
    Ref<Object> turboGauge, NOSGauge;
    Ref<Text> txtN, txtN1;

    float RPMNeedleRotation = 0.f;
    float KMHNeedleRotation = 0.f;
    float BoostNeedleRotation = 0.f;
    float NoSNeedleRotation = 0.f;
    float RPM = 0.f;
    float KMH = 0.f;
    int direction = 1;
    float Gear = 0.f;
    bool changingGear = false;
    bool NGear = false;
    bool ABS = false;
    bool ESP = false;
    bool Park = false;
    bool Headlights = false;
    int indicators = 0;

    // Follow this car from now on; the package's dashboard buttons read their state again.
    void GetVehicle(VehicleController* car);
    // One refresh from the car.
    void GetValues();

    template <class T>
    static void ReflectGauges(TypeInfo<T>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VehicleShared& Shared();
    VehicleShared* shared_ = nullptr;  // looked up on first use and kept
    uint64_t spawnedToken_ = 0;
};

class DashboardInputs1 : public DashboardGauges {
public:
    static DashboardInputs1* Instance(World& world);
    static void Reflect(TypeInfo<DashboardInputs1>& t) { ReflectGauges(t); }
};

class DashboardInputs2 : public DashboardGauges {
public:
    static DashboardInputs2* Instance(World& world);
    static void Reflect(TypeInfo<DashboardInputs2>& t) { ReflectGauges(t); }
};

class DashboardInputs4 : public DashboardGauges {
public:
    static DashboardInputs4* Instance(World& world);
    static void Reflect(TypeInfo<DashboardInputs4>& t) { ReflectGauges(t); }
};

template <class T>
void DashboardGauges::ReflectGauges(TypeInfo<T>& t) {
    t.template Base<Behaviour>()
        .Field("carController", &T::carController)
        .Field("RPMNeedle", &T::RPMNeedle)
        .Field("KMHNeedle", &T::KMHNeedle)
        .Field("BoostNeedle", &T::BoostNeedle)
        .Field("NoSNeedle", &T::NoSNeedle)
        .Field("turboGauge", &T::turboGauge)
        .Field("NOSGauge", &T::NOSGauge)
        .Field("txtN", &T::txtN)
        .Field("txtN1", &T::txtN1)
        .Field("RPMNeedleRotation", &T::RPMNeedleRotation)
        .Field("KMHNeedleRotation", &T::KMHNeedleRotation)
        .Field("BoostNeedleRotation", &T::BoostNeedleRotation)
        .Field("NoSNeedleRotation", &T::NoSNeedleRotation)
        .Field("RPM", &T::RPM)
        .Field("KMH", &T::KMH)
        .Field("direction", &T::direction)
        .Field("Gear", &T::Gear)
        .Field("changingGear", &T::changingGear)
        .Field("NGear", &T::NGear)
        .Field("ABS", &T::ABS)
        .Field("ESP", &T::ESP)
        .Field("Park", &T::Park)
        .Field("Headlights", &T::Headlights)
        .Field("indicators", &T::indicators)
        .Operation("GetValues", &T::GetValues);
}

}  // namespace rq
