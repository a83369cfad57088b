/*
 * Connects the dashboard to the needles, gauges and plate texts found on the player's current car.
 * Update watches for a change of car and calls Hang once for each change. Hang searches the car's
 * hierarchy by the configured names and tag, fills the DashboardGauges references and then hands
 * over the vehicle.
 */
#include "instruments/CarDashboardParts.h"

#include <cmath>

#include "instruments/DashboardInputs.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"

namespace rq {

namespace {

// Searches depth-first and returns the first match, so a deep object under an earlier child wins
// over a later direct child. The starting transform itself isn't tested.
Object* FindByName(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->object().name() == name) return &c->object();
        if (Object* deeper = FindByName(*c, name)) return deeper;
    }
    return nullptr;
}

// Both pointers must come in null, since an already filled first sends the next text to second.
void FindPlates(Transform& t, const std::string& tag, Text*& first, Text*& second) {
    for (Transform* c : t.children()) {
        if (c->object().tag() == tag) {
            if (Text* text = c->object().GetComponentInChildren<Text>(true)) {
                if (!first)
                    first = text;
                else
                    second = text;
            }
        }
        if (second) return;
        FindPlates(*c, tag, first, second);
    }
}

// A car's needle that rests turned about z marks its dial's zero that way, while the dashboard
// writes the needle's whole z angle. Mount it on a pivot that keeps the resting pose, so the
// dashboard's angles count from the dial's zero.
Object* MountOnZero(World& world, Object* needle) {
    if (!needle) return nullptr;
    Transform& t = needle->transform();
    const std::string zeroName = needle->name() + "Zero";
    // Without this test, returning to a car would take the needle's current angle for its rest and
    // nest another pivot.
    if (t.parent() && t.parent()->object().name() == zeroName) return needle;  // mounted on an earlier drive
    const Quaternion rest = t.localRotation();
    if (std::fabs(Quat::ToEuler(rest).z) < 1e-3f) return needle;
    // The pivot takes over the needle's place and resting turn, and the needle is reset beneath
    // it, so nothing moves visibly. For a needle resting at z = 30, a written z of -90 then ends
    // at -60 in the dial's frame.
    Object& zero = CreateObject(world, zeroName, t.parent());
    zero.transform().SetLocalPosition(t.localPosition());
    zero.transform().SetLocalRotation(rest);
    t.SetParent(&zero.transform(), false);
    t.SetLocalPosition(Vector3(0.f));
    t.SetLocalRotation(Quat::Identity());
    return needle;
}

}  // namespace

void CarDashboardParts::Reflect(TypeInfo<CarDashboardParts>& t) {
    t.Base<Behaviour>()
        .Field("dashboard", &CarDashboardParts::dashboard)
        .Field("rpmNeedle", &CarDashboardParts::rpmNeedle)
        .Field("kmhNeedle", &CarDashboardParts::kmhNeedle)
        .Field("boostNeedle", &CarDashboardParts::boostNeedle)
        .Field("nosNeedle", &CarDashboardParts::nosNeedle)
        .Field("turboGauge", &CarDashboardParts::turboGauge)
        .Field("nosGauge", &CarDashboardParts::nosGauge)
        .Field("plateTag", &CarDashboardParts::plateTag);
}

void CarDashboardParts::Update() {
    VehicleController* car = Vehicles(world()).playerCar.get();
    if (!car || car == hungOn_.get()) return;
    // Recorded before hanging, so a car is tried once even if the dashboard has no gauges
    // component.
    hungOn_ = Ref<VehicleController>(car);
    Hang(*car);
}

void CarDashboardParts::Hang(VehicleController& car) {
    DashboardGauges* d = dashboard ? dashboard->GetComponent<DashboardGauges>() : nullptr;
    if (!d) return;
    Transform& root = car.transform();
    // An empty or unmatched name gives a null reference, which also clears the previous car's
    // part.
    auto part = [&](const std::string& name) { return Ref<Object>(name.empty() ? nullptr : FindByName(root, name)); };
    auto needle = [&](const std::string& name) {
        return Ref<Object>(MountOnZero(world(), name.empty() ? nullptr : FindByName(root, name)));
    };
    d->RPMNeedle = needle(rpmNeedle);
    d->KMHNeedle = needle(kmhNeedle);
    d->BoostNeedle = needle(boostNeedle);
    d->NoSNeedle = needle(nosNeedle);
    d->turboGauge = part(turboGauge);
    d->NOSGauge = part(nosGauge);
    Text* first = nullptr;
    Text* second = nullptr;
    if (!plateTag.empty()) FindPlates(root, plateTag, first, second);
    d->txtN = Ref<Text>(first);
    d->txtN1 = Ref<Text>(second);
    // Comes last, when the references already point at the new car's parts.
    d->GetVehicle(&car);
}

}  // namespace rq
