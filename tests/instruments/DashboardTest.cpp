// The dashboards against a car whose state is pinned: needle angles per unit, gauge groups by
// the car's equipment, the state row, and the car found whatever the scene order.

#include <gtest/gtest.h>

#include <cmath>

#include "instruments/CarDashboardParts.h"
#include "instruments/DashboardInputs.h"
#include "instruments/DashboardReadout.h"
#include "instruments/InstrumentComponents.h"
#include "instruments/NeedleAngles.h"
#include "platform/engine/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {
namespace {

// Pins a vehicle's state, steps a world and checks what the dashboard components make of it:
// needle rotations, gauge visibility, copied fields and readout texts. Most tests build a Dash,
// which wires a car, a dashboard, four needles and two gauges; settings and PinState must come
// before the Step whose result is checked. Angles are compared through Wrapped, which brings a
// rotation into -180 to 180, so that 240 read from a transform matches an expected -120: fmod
// leaves 240, then 360 is taken off.
float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

struct Dash {
    World w;
    VehicleController* car = nullptr;
    DashboardInputs1* dash = nullptr;
    Object *rpm = nullptr, *kmh = nullptr, *boost = nullptr, *nos = nullptr;
    Object *turboGauge = nullptr, *nosGauge = nullptr;

    // carFirst: the car comes before the dashboard in scene order, as in most scene files.
    explicit Dash(bool carFirst = true, bool hasNitro = true, bool hasTurbo = true) {
        RegisterPhysicsComponents(w.types());
        RegisterVehicleComponents(w.types());
        RegisterInstrumentComponents(w.types());
        // Activation waits until the references are set and both objects exist. Otherwise the
        // dashboard could start with empty needle fields, and with carFirst false it would start
        // before there is a car, which is not how a loaded scene behaves.
        w.SuspendActivation();
        if (carFirst) MakeCar(hasNitro, hasTurbo);
        Object& d = w.CreateObject("Dashboard");
        dash = d.AddComponent<DashboardInputs1>();
        // Needle hangs the object under the dashboard and fills the given field, so dash must be
        // set before these calls.
        rpm = Needle("RPM", &dash->RPMNeedle);
        kmh = Needle("KMH", &dash->KMHNeedle);
        boost = Needle("Boost", &dash->BoostNeedle);
        nos = Needle("NoS", &dash->NoSNeedle);
        turboGauge = &w.CreateObject("turbo", &d.transform());
        nosGauge = &w.CreateObject("nos", &d.transform());
        dash->turboGauge = Ref<Object>(turboGauge);
        dash->NOSGauge = Ref<Object>(nosGauge);
        if (!carFirst) MakeCar(hasNitro, hasTurbo);
        w.ResumeActivation();
    }
    void MakeCar(bool hasNitro, bool hasTurbo) {
        Object& c = w.CreateObject("Car");
        c.SetTag("Player");
        c.AddComponent<BoxCollider>()->size = Vector3(1.9f, 0.8f, 4.6f);
        car = c.AddComponent<VehicleController>();
        car->hasNitro = hasNitro;
        car->hasTurbo = hasTurbo;
    }
    Object* Needle(const char* name, Ref<Object>* field) {
        Object& n = w.CreateObject(name, &dash->object().transform());
        // The x and y angles are there to be preserved: a dashboard that overwrote the whole
        // rotation instead of z alone would lose them, and the tilt test would notice.
        n.transform().SetLocalEulerAngles({10.f, 20.f, 0.f});  // tilted into the panel
        *field = Ref<Object>(&n);
        return &n;
    }
    // Reads the local angle, so the result is the needle's own turn, without that of its parents.
    float Z(Object* needle) { return Wrapped(needle->transform().localEulerAngles().z); }
};

TEST(NeedleAngles, UnitsAndValuesToDegrees) {
    struct Case {
        const char* what;
        VehicleState state;
        int unit;
        NeedleAngles want;
    };
    // Sets just the four values the needles depend on; the rest of the state keeps its defaults.
    auto state = [](float rpm, float kmh, float boost, float nitro) {
        VehicleState s;
        s.engineRpm = rpm;
        s.speed = kmh;
        s.turboBoost = boost;
        s.nitro = nitro;
        return s;
    };
    // The expected angles follow fixed scales: 50 rpm a degree (6000 / 50 = 120), one degree per
    // km/h or 0.62 in mph (190 * 0.62 = 117.8), 9 degrees per unit of boost (30 * 9 = 270) and 2.7
    // per unit of nitro (25 * 2.7 = 67.5). Angles are positive here; the dashboard applies the
    // sign when it turns the needle.
    const Case cases[] = {
        {"at rest, empty", state(0, 0, 0, 0), 0, {0, 0, 0, 0}},
        {"6000 rpm, 100 km/h", state(6000, 100, 0, 100), 0, {120, 100, 0, 270}},
        {"the same in mph", state(6000, 100, 0, 100), 1, {120, 62, 0, 270}},
        {"full boost, half nitro", state(800, 190, 30, 50), 0, {16, 190, 270, 135}},
        {"half boost, 190 km/h in mph", state(3000, 190, 15, 25), 1, {60, 117.8f, 135, 67.5f}},
    };
    for (const Case& c : cases) {
        NeedleAngles a = NeedleAnglesFor(c.state, c.unit);
        EXPECT_NEAR(a.rpm, c.want.rpm, 1e-3f) << c.what;
        EXPECT_NEAR(a.speed, c.want.speed, 1e-3f) << c.what;
        EXPECT_NEAR(a.boost, c.want.boost, 1e-3f) << c.what;
        EXPECT_NEAR(a.nitro, c.want.nitro, 1e-3f) << c.what;
    }
}

TEST(Dashboard, NeedlesTurnBackwardsAboutZAndKeepTheirTilt) {
    for (int unit : {0, 1}) {
        Dash d;
        // The setting belongs to the world, so each pass builds a new Dash and sets the unit
        // before its first step.
        Vehicles(d.w).settings.speedUnit = unit;
        VehicleState s;
        s.engineRpm = 6000;
        s.speed = 100;
        s.turboBoost = 10;
        s.nitro = 40;
        d.car->PinState(s);
        d.w.Step();
        EXPECT_NEAR(d.Z(d.rpm), -120.f, 0.05f);
        EXPECT_NEAR(d.Z(d.kmh), unit ? -62.f : -100.f, 0.05f) << "unit " << unit;
        // Boost 10 gives 10 * 9 = 90 degrees and nitro 40 gives 40 * 2.7 = 108, both turned
        // backwards. Neither depends on the speed unit.
        EXPECT_NEAR(d.Z(d.boost), -90.f, 0.05f);
        EXPECT_NEAR(d.Z(d.nos), -108.f, 0.05f);
        // The field keeps the positive angle although the needle itself is turned by its negative.
        EXPECT_NEAR(d.dash->KMHNeedleRotation, unit ? 62.f : 100.f, 1e-3f);
        Vector3 e = d.rpm->transform().localEulerAngles();
        EXPECT_NEAR(Wrapped(e.x), 10.f, 0.05f);
        EXPECT_NEAR(Wrapped(e.y), 20.f, 0.05f);
    }
}

TEST(Dashboard, StateRowCopiesTheCar) {
    Dash d;
    VehicleState s;
    // Gear and direction are separate: the gear stays 3 while the direction is -1, so one must not
    // be derived from the other.
    s.currentGear = 3;
    s.direction = -1;
    s.changingGear = true;
    s.neutralGear = false;
    s.absActing = true;
    s.espActing = true;
    // Park comes from an analogue input rather than a flag: 0.2 counts as parked, and exactly 0.1
    // further down does not.
    s.handbrakeInput = 0.2f;
    s.highBeamOn = true;
    s.indicators = 3;
    d.car->PinState(s);
    d.w.Step();
    EXPECT_EQ(d.dash->Gear, 3.f);
    EXPECT_EQ(d.dash->direction, -1);
    EXPECT_TRUE(d.dash->changingGear);
    EXPECT_FALSE(d.dash->NGear);
    EXPECT_TRUE(d.dash->ABS && d.dash->ESP && d.dash->Park && d.dash->Headlights);
    EXPECT_EQ(d.dash->indicators, 3);
    s.handbrakeInput = 0.1f;  // only above a tenth counts as parked
    s.highBeamOn = false;
    d.car->PinState(s);
    d.w.Step();
    EXPECT_FALSE(d.dash->Park);
    EXPECT_FALSE(d.dash->Headlights);
}

// The first step shows 3000 rpm, a needle at -60. The second state would move it to -100, so both
// the RPM field and the needle prove that the update was passed over. The two flags are tried one
// at a time because either is enough to stop it.
TEST(Dashboard, AnUncontrollableOrAiCarLeavesEverythingAsItWas) {
    for (bool ai : {false, true}) {
        Dash d;
        VehicleState s;
        s.engineRpm = 3000;
        d.car->PinState(s);
        d.w.Step();
        s.engineRpm = 5000;
        if (ai)
            s.aiControlled = true;
        else
            s.canControl = false;
        d.car->PinState(s);
        d.w.Step();
        EXPECT_EQ(d.dash->RPM, 3000.f) << (ai ? "ai" : "uncontrollable");
        EXPECT_NEAR(d.Z(d.rpm), -60.f, 0.05f);
    }
}

TEST(Dashboard, GaugeGroupsFollowTheCarsEquipmentNotWhetherItBurnsNow) {
    struct Case {
        bool hasNitro, hasTurbo;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        Dash d(true, c.hasNitro, c.hasTurbo);
        VehicleState s;
        // Going off, on and off again catches a gauge that appears when burning starts as well as
        // one that vanishes when it ends.
        for (bool burning : {false, true, false}) {
            s.usingNitro = burning;
            s.usingTurbo = burning;
            d.car->PinState(s);
            d.w.Step();
            EXPECT_EQ(d.nosGauge->activeSelf(), c.hasNitro) << c.hasNitro << c.hasTurbo << burning;
            EXPECT_EQ(d.turboGauge->activeSelf(), c.hasTurbo) << c.hasNitro << c.hasTurbo << burning;
        }
    }
}

TEST(Dashboard, FindsTheCarWhicheverComesFirstInTheScene) {
    for (bool carFirst : {true, false}) {
        // With carFirst false the car is created after the dashboard, yet still before activation
        // resumes. The pointer comparison makes sure that the very car built here was found.
        Dash d(carFirst);
        d.w.Step();
        EXPECT_EQ(d.dash->carController.get(), d.car) << (carFirst ? "car first" : "dashboard first");
    }
}

TEST(Dashboard, ANewCarIsFollowedAndTheDashboardButtonsAreToldToRecheck) {
    Dash d;
    int rechecks = 0;
    VehicleController* told = nullptr;
    // The listener counts its calls, so that telling it twice for one change of car would fail as
    // surely as not telling it.
    Vehicles(d.w).recheckDashboardButtons.Add([&](VehicleController* car) {
        ++rechecks;
        told = car;
    });
    // The second car has no Player tag and the first one stays active, so neither the tag nor the
    // loss of the old car can be what makes the dashboard move on.
    Object& second = d.w.CreateObject("Car2");
    second.AddComponent<BoxCollider>();
    auto* car2 = second.AddComponent<VehicleController>();
    d.w.Step();
    EXPECT_EQ(d.dash->carController.get(), car2);
    EXPECT_EQ(rechecks, 1);
    EXPECT_EQ(told, car2);
}

TEST(Dashboard, NoDrivingInterfaceSwitchesTheDashboardOffForGood) {
    Dash d;
    Vehicles(d.w).settings.interfaceType = 2;
    d.w.Step();
    // Both the object and the component end up off, so activating the object again would not by
    // itself bring the dashboard back.
    EXPECT_FALSE(d.dash->object().activeSelf());
    EXPECT_FALSE(d.dash->enabled());
}

TEST(Dashboard, MissingNeedlesAndGaugesAreSkipped) {
    Dash d;
    d.w.Destroy(d.rpm);
    d.w.Destroy(d.nosGauge);
    // This step lets the removal take effect before a state is pinned; the next one then runs with
    // references to objects that are gone. The speed needle at -50 shows that the update carries
    // on past the missing ones.
    d.w.Step();
    VehicleState s;
    s.speed = 50;
    d.car->PinState(s);
    d.w.Step();
    EXPECT_NEAR(d.Z(d.kmh), -50.f, 0.05f);
    EXPECT_FALSE(d.dash->RPMNeedle);
}

// The three variants live side by side in one world, so a single shared instance slot would return
// the wrong object for at least two of them.
TEST(Dashboard, EachVariantHasItsOwnInstance) {
    World w;
    RegisterInstrumentComponents(w.types());
    auto* a = w.CreateObject("a").AddComponent<DashboardInputs1>();
    auto* b = w.CreateObject("b").AddComponent<DashboardInputs2>();
    auto* c = w.CreateObject("c").AddComponent<DashboardInputs4>();
    EXPECT_EQ(DashboardInputs1::Instance(w), a);
    EXPECT_EQ(DashboardInputs2::Instance(w), b);
    EXPECT_EQ(DashboardInputs4::Instance(w), c);
}

// Cars are spawned at run time: the dashboard finds its needles and plates on whichever car drives.
TEST(CarDashboardParts, HangsTheDashboardOnEachNewPlayerCarsParts) {
    World w;
    RegisterPhysicsComponents(w.types());
    RegisterVehicleComponents(w.types());
    RegisterInstrumentComponents(w.types());
    Object& d = w.CreateObject("CarDashboard");
    auto* dash = d.AddComponent<DashboardInputs1>();
    d.AddComponent<CarDashboardParts>()->dashboard = Ref<Object>(&d);
    // Stepping with no car yet lets the components start empty, so the cars below arrive as they
    // do in play.
    w.Step();

    struct Car {
        VehicleController* controller;
        Object *kmh, *nosGauge;
        Text *front, *rear;
    };
    auto makeCar = [&](const char* name) {
        Object& c = w.CreateObject(name);
        c.AddComponent<BoxCollider>();
        Car car{};
        car.controller = c.AddComponent<VehicleController>();
        // The panel sits two levels below the car, so a search of the car's direct children would
        // miss the needle and the gauge.
        Object& panel = w.CreateObject("Dashboard", &w.CreateObject("Interior", &c.transform()).transform());
        car.kmh = &w.CreateObject("KMHNeedle", &panel.transform());
        car.kmh->transform().SetLocalEulerAngles({0, 0, 120});  // resting on the dial's zero
        car.nosGauge = &w.CreateObject("NOSGauge", &panel.transform());
        // Both plates have the same name and tag. Creation order alone tells them apart: the first
        // is expected in txtN and the second in txtN1.
        for (Text** plate : {&car.front, &car.rear}) {
            Object& p = w.CreateObject("Plate", &c.transform());
            p.SetTag("number01");
            *plate = w.CreateObject("PlateText", &p.transform()).AddComponent<Text>();
        }
        return car;
    };
    Car first = makeCar("Car1");
    w.Step();
    w.Step();
    EXPECT_EQ(dash->carController.get(), first.controller);
    EXPECT_EQ(dash->KMHNeedle.get(), first.kmh);
    EXPECT_EQ(dash->NOSGauge.get(), first.nosGauge);
    EXPECT_FALSE(dash->RPMNeedle) << "a part the car lacks stays empty";
    EXPECT_EQ(dash->txtN.get(), first.front);
    EXPECT_EQ(dash->txtN1.get(), first.rear);
    VehicleState s;
    s.speed = 40;
    first.controller->PinState(s);
    w.Step();
    // The local angle counts from the dial's zero while the world angle includes the rest
    // position: 120 - 40 = 80. The 120 degrees must therefore be held by something above the
    // needle, which leaves the dashboard free to write plain angles.
    EXPECT_NEAR(Wrapped(first.kmh->transform().localEulerAngles().z), -40.f, 0.05f);
    EXPECT_NEAR(Wrapped(first.kmh->transform().eulerAngles().z), 80.f, 0.05f) << "40 km/h counted from the zero";

    // The old car is switched off before the new one is made, so there is one active car for the
    // dashboard to follow at a time.
    first.controller->object().SetActive(false);
    Car second = makeCar("Car2");
    w.Step();
    w.Step();
    EXPECT_EQ(dash->KMHNeedle.get(), second.kmh);
    EXPECT_EQ(dash->txtN.get(), second.front);

    // Back to the first car, its needle reading 40: it is not mounted a second time.
    second.controller->object().SetActive(false);
    first.controller->object().SetActive(true);
    first.controller->PinState(s);
    w.RunFrames(3);
    EXPECT_EQ(dash->KMHNeedle.get(), first.kmh);
    // Had the needle been mounted again while it read 40, its present 80 degrees would have become
    // the new zero, and the same speed would show 80 - 40 = 40.
    EXPECT_NEAR(Wrapped(first.kmh->transform().eulerAngles().z), 80.f, 0.05f);
}

TEST(DashboardReadout, GearAndSpeedDigits) {
    struct Case {
        int gear;
        bool neutral;
        int direction;
        float kmh;
        int unit;
        const char *gearText, *speedText, *unitText;
    };
    // Neutral shows N, and a direction of -1 shows R even in gear 2, so the gear number alone does
    // not decide the letter. Speed is shown in whole units: 87.4 becomes 87, and 100 km/h becomes
    // 62 mph.
    const Case cases[] = {
        {0, true, 1, 0, 0, "N", "0", "km/h"},      {3, false, 1, 87.4f, 0, "3", "87", "km/h"},
        {-1, false, -1, 12, 0, "R", "12", "km/h"}, {2, false, -1, 5, 0, "R", "5", "km/h"},
        {5, false, 1, 100, 1, "5", "62", "mph"},
    };
    for (const Case& c : cases) {
        Dash d;
        Vehicles(d.w).settings.speedUnit = c.unit;
        auto* readout = d.dash->object().AddComponent<DashboardReadout>();
        readout->dashboard = Ref<Object>(&d.dash->object());
        Text* texts[3];
        for (Text*& t : texts) t = d.w.CreateObject("digits").AddComponent<Text>();
        readout->gearText = Ref<Text>(texts[0]);
        readout->speedText = Ref<Text>(texts[1]);
        readout->unitText = Ref<Text>(texts[2]);
        VehicleState s;
        s.currentGear = c.gear;
        s.neutralGear = c.neutral;
        s.direction = c.direction;
        s.speed = c.kmh;
        d.car->PinState(s);
        // Two frames are enough even if the readout runs before the dashboard within a frame,
        // since the second sees the values copied in the first.
        d.w.RunFrames(2);
        EXPECT_EQ(texts[0]->text, c.gearText) << c.gear;
        EXPECT_EQ(texts[1]->text, c.speedText) << c.kmh;
        EXPECT_EQ(texts[2]->text, c.unitText) << c.unit;
    }
}

TEST(DashboardReadout, TheUnitFollowsTheLanguage) {
    Dash d;
    auto* readout = d.dash->object().AddComponent<DashboardReadout>();
    Text* unit = d.w.CreateObject("unit").AddComponent<Text>();
    // The gear and speed texts and the readout's dashboard stay unset here, so the unit label has
    // to work without them.
    readout->unitText = Ref<Text>(unit);
    Localisation& loc = Localise(d.w);
    // Each table holds both units, so every label below comes from the language in use. No
    // language is chosen before the first check, which expects English.
    loc.SetTable("English", {{"hud.kmh", "km/h"}, {"hud.mph", "mph"}});
    loc.SetTable("Russian", {{"hud.kmh", "км/ч"}, {"hud.mph", "миль/ч"}});
    d.w.RunFrames(1);
    EXPECT_EQ(unit->text, "km/h");
    // Switched while driving: the label changes without a change of unit.
    ASSERT_TRUE(loc.SetCurrent("Russian"));
    d.w.RunFrames(1);
    EXPECT_EQ(unit->text, "км/ч");
    Vehicles(d.w).settings.speedUnit = 1;
    d.w.RunFrames(1);
    EXPECT_EQ(unit->text, "миль/ч");
}

}  // namespace
}  // namespace rq
