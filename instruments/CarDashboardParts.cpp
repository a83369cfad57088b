#include "instruments/CarDashboardParts.h"

#include "instruments/DashboardInputs.h"
#include "platform/engine/World.h"

namespace rq {

namespace {

Object* FindByName(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->object().name() == name) return &c->object();
        if (Object* deeper = FindByName(*c, name)) return deeper;
    }
    return nullptr;
}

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
    hungOn_ = Ref<VehicleController>(car);
    Hang(*car);
}

void CarDashboardParts::Hang(VehicleController& car) {
    DashboardGauges* d = dashboard ? dashboard->GetComponent<DashboardGauges>() : nullptr;
    if (!d) return;
    Transform& root = car.transform();
    auto part = [&](const std::string& name) { return Ref<Object>(name.empty() ? nullptr : FindByName(root, name)); };
    d->RPMNeedle = part(rpmNeedle);
    d->KMHNeedle = part(kmhNeedle);
    d->BoostNeedle = part(boostNeedle);
    d->NoSNeedle = part(nosNeedle);
    d->turboGauge = part(turboGauge);
    d->NOSGauge = part(nosGauge);
    Text* first = nullptr;
    Text* second = nullptr;
    if (!plateTag.empty()) FindPlates(root, plateTag, first, second);
    d->txtN = Ref<Text>(first);
    d->txtN1 = Ref<Text>(second);
    d->GetVehicle(&car);
}

}  // namespace rq
