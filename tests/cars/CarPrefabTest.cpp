/*
 * Loads the car prefabs into a small physics world and checks that their parts sit under the
 * agreed paths and that wheels, lamps, engine sound, plates and camera shake respond as the car is
 * driven. The fixture registers the component types, lays the ground and places the car. A test
 * then sets scripted input on the controller, steps the world and reads the result from the car's
 * objects, so input has to come before the steps and the steps before the expectations. The plate
 * test builds its own world, because the saved text must be stored before the car is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Renderers.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/vehicle/components/CarFeedback.h"
#include "platform/vehicle/components/CarLights.h"
#include "platform/vehicle/components/PlateLettering.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {
namespace {

// Gives each test a new world with one car in it. The parameter is the prefab's file name without
// folder or ending, so "ranger" loads prefabs/cars/ranger.json.
class CarPrefabTest : public ::testing::TestWithParam<const char*> {
protected:
    // The types are registered first because the prefab is built from them. The ground box is 2
    // high and centred at y = -1, which puts its top at y = 0, and the car starts a little above
    // that. Fatal gtest assertions cannot be used in a constructor, so each test checks car for
    // null itself.
    CarPrefabTest() : w(Options()) {
        RegisterPhysicsComponents(w.types());
        RegisterVehicleComponents(w.types());
        RegisterAudioComponents(w.types());
        Solid("Ground", {0.f, -1.f, 0.f}, {200.f, 2.f, 200.f});
        car = w.InstantiatePrefab(std::string("prefabs/cars/") + GetParam() + ".json", {0.f, 0.8f, 0.f},
                                  Quat::Identity());
    }
    // Static because it runs while w is still being built. The fixed clock makes a step 0.02 s
    // whatever the speed of the machine, so 50 steps are one second of driving.
    static WorldOptions Options() {
        WorldOptions o;
        o.clock = std::make_unique<FixedClock>(1.0 / 50.0);
        o.contentDir = RQ_CONTENT_DIR;
        return o;
    }
    // A static box; sized before it joins the physics.
    Object& Solid(const std::string& name, Vector3 at, Vector3 size) {
        Object& o = w.CreateObject(name);
        o.SetActive(false);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>()->size = size;
        o.SetActive(true);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) w.Step();
    }
    // The path is relative to the car's root, with "/" between levels. A missing part gives
    // nullptr instead of a crash, so a test can report the path that failed.
    Object* Part(const std::string& path) const {
        Transform* t = car->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    // Dereferences without a check: use it only after car has been found not null, on a prefab
    // that carries a VehicleController.
    VehicleController& Controller() const { return *car->GetComponent<VehicleController>(); }

    World w;
    Object* car = nullptr;
};

TEST_P(CarPrefabTest, ObjectsAreWhereTheOtherPartsOfTheGameLookForThem) {
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "PlayerCar");
    EXPECT_EQ(car->tag(), "Player");
    struct Expect {
        const char* path;
        const char* tag;  // nullptr: any
    };
    // Paths and tags are compared letter by letter with what the prefab holds, so the spelling of
    // a tag, however odd, is part of the contract. Renaming an object in the prefab means changing
    // it here and wherever it is looked up.
    const Expect objects[] = {
        {"Body", nullptr},
        {"Glass", nullptr},
        {"PlateFront", "number01"},
        {"PlateRear", "number01"},
        {"PlateFront/PlateText", nullptr},
        {"Interior/Dashboard", "tarpeda"},
        {"Interior/Dashboard/KMHNeedle", nullptr},
        {"Interior/Dashboard/RPMNeedle", nullptr},
        {"Interior/Dashboard/TurboGauge/BoostNeedle", nullptr},
        {"Interior/Dashboard/NOSGauge/NoSNeedle", nullptr},
        {"Interior/SteeringWheel", "rul"},
        {"Interior/SteeringWheel/Hands", "hands"},
        {"Interior/RearViewMirror", "zerkalo"},
        {"Interior/CameraIn", "CameraIn"},
        {"Shadow", "Paojector"},
        {"PoliceLights", "policeHorn"},
        {"DustL", "Tupalang"},
        {"MudR", "Tupalang"},
        {"EngineSound", nullptr},
    };
    for (const Expect& e : objects) {
        Object* o = Part(e.path);
        ASSERT_NE(o, nullptr) << e.path;
        if (e.tag) {
            EXPECT_EQ(o->tag(), e.tag) << e.path;
        }
    }
    // Every family: three alternatives, only the first shown.
    const char* families[][2] = {{"FrontBumpers", "FrontBumper"},
                                 {"RearBumpers", "RearBumper"},
                                 {"SideSkirts", "SideSkirt"},
                                 {"Headlights", "Headlight"},
                                 {"TailLights", "TailLight"},
                                 {"Bonnets", "Bonnet"},
                                 {"Roofs", "Roof"},
                                 {"Stickers", "Sticker"},
                                 {"Spoilers", "Spoiler"},
                                 {"Mirrors", "Mirror"}};
    // Each pair gives the parent and the stem of its children: "FrontBumpers" and "FrontBumper"
    // lead to FrontBumpers/FrontBumper0, 1 and 2, of which number 0 alone is active.
    for (const auto& f : families) {
        for (int k = 0; k < 3; ++k) {
            const std::string path = std::string(f[0]) + "/" + f[1] + std::to_string(k);
            Object* o = Part(path);
            ASSERT_NE(o, nullptr) << path;
            EXPECT_EQ(o->activeSelf(), k == 0) << path;
        }
    }
    // Rims follow the same rule as the families, with number 0 shown, but the tyre hangs directly
    // under the wheel and so stays when the rim is changed.
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        for (int k = 0; k < 3; ++k) {
            Object* rim = Part(std::string(wheel) + "/Rim" + std::to_string(k));
            ASSERT_NE(rim, nullptr) << wheel << k;
            EXPECT_EQ(rim->activeSelf(), k == 0);
        }
        EXPECT_NE(Part(std::string(wheel) + "/Tyre"), nullptr);
    }
    // The tyre tracks leave the car for the scene, so they stay where they were laid.
    Steps(2);
    // Part searches below the car, so null here means the object has left it; the tag lookup on
    // the next line proves that it moved and was not simply lost.
    EXPECT_EQ(Part("TyreTracks"), nullptr);
    EXPECT_NE(w.FindWithTag("ShinaIz"), nullptr);
}

TEST_P(CarPrefabTest, WheelsFollowTheCarAndTheSteeringWheelTurns) {
    ASSERT_NE(car, nullptr);
    Steps(50);  // settle on the ground
    Transform* steering = &Part("Interior/SteeringWheel")->transform();
    // Taken before any steering input, so that the later turn can be measured against the wheel's
    // own resting tilt.
    const Quaternion rest = steering->localRotation();
    VehicleInput in;
    in.throttle = 0.6f;
    in.steer = 1.f;
    Controller().SetScriptedInput(in);
    Steps(100);
    RaycastCar* v = Controller().vehicle();
    const char* wheels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        // The drawn wheel must be within 2 cm of where the physics has it, after two seconds of
        // driving and turning.
        const Vector3 drawn = Part(wheels[i])->transform().position();
        EXPECT_LT(glm::length(drawn - v->WheelPosition(i)), 0.02f) << wheels[i];
    }
    EXPECT_GT(Controller().speed(), 5.f);
    // Steering right turns the top of the wheel to the right (+X in the car's frame).
    const Vector3 top = steering->localRotation() * glm::inverse(rest) * Vec3::up;
    // Undoing the rest rotation leaves just the turn made since. For a turn about the forward
    // axis, x is the sine of the angle, so 0.3 asks for about 17 degrees.
    EXPECT_GT(top.x, 0.3f);
    EXPECT_GT(Controller().state().steerAngle, 5.f);
}

TEST_P(CarPrefabTest, LampsSwitchOnThisCarOnly) {
    ASSERT_NE(car, nullptr);
    CarLights* lights = car->GetComponent<CarLights>();
    ASSERT_NE(lights, nullptr);
    Steps(2);
    // OwnCopy takes the shared material and gives this car's copy of it. The same copy is read
    // again after the switch, so the glow has to change in place and not by swapping in another
    // material.
    const auto own = lights->OwnCopy(lights->headlight);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->GetColor("_EmissionColor").r > 0.1f);
    Controller().ToggleLights();
    Steps(2);
    EXPECT_GT(own->GetColor("_EmissionColor").r, 0.5f) << "low beam";
    EXPECT_LT(lights->headlight->GetColor("_EmissionColor").r, 0.1f) << "the shared lamp material stays dark";
    // Every headlight alternative, fitted or not, draws with the car's own lamp.
    for (int k = 0; k < 3; ++k) {
        Object* part = Part("Headlights/Headlight" + std::to_string(k));
        ASSERT_NE(part, nullptr);
        const auto& mats = part->GetComponent<MeshRenderer>()->sharedMaterials;
        // The search is for this very copy; another material that merely looks the same does not
        // count.
        EXPECT_NE(std::find(mats.begin(), mats.end(), own), mats.end()) << k;
    }
    // Braking lights the tail lamps.
    const auto tail = lights->OwnCopy(lights->tailLight);
    // The low beam is still on here and lights the tail as well, so the brake has to add its 0.5
    // on top of that glow.
    const float before = tail->GetColor("_EmissionColor").r;
    VehicleInput brake;
    brake.brake = 1.f;
    Controller().SetScriptedInput(brake);
    Steps(3);
    EXPECT_GT(tail->GetColor("_EmissionColor").r, before + 0.5f);
}

TEST_P(CarPrefabTest, TheEngineIsHeardUntilTheCarIsSwitchedOff) {
    ASSERT_NE(car, nullptr);
    Steps(5);
    AudioSource* engine = Part("EngineSound")->GetComponent<AudioSource>();
    ASSERT_NE(engine, nullptr);
    // Copied into floats because the source itself changes while the world steps.
    const float idle = engine->volume, idlePitch = engine->pitch;
    EXPECT_GT(idle, 0.f);
    VehicleInput in;
    in.throttle = 1.f;
    Controller().SetScriptedInput(in);
    Steps(60);
    EXPECT_GT(engine->volume, idle);
    EXPECT_GT(engine->pitch, idlePitch);
    // No step follows, so switching the component off has to silence the engine at once; a parked
    // car might otherwise keep its last volume.
    car->GetComponent<CarFeedback>()->SetEnabled(false);  // parked
    EXPECT_EQ(engine->volume, 0.f);
}

// Does not use the fixture, whose constructor loads the car before a test could store the plate
// text.
TEST(CarPlateTest, PlatesStartWithTheSavedPlateText) {
    WorldOptions o;
    o.clock = std::make_unique<FixedClock>(1.0 / 50.0);
    o.contentDir = RQ_CONTENT_DIR;
    World w(std::move(o));
    RegisterPhysicsComponents(w.types());
    RegisterVehicleComponents(w.types());
    RegisterAudioComponents(w.types());
    w.Prefs().SetString("saveNom", "01 RQ 777");
    Object* car = w.InstantiatePrefab("prefabs/cars/ranger.json", {0.f, 1.f, 0.f}, Quat::Identity());
    ASSERT_NE(car, nullptr);
    w.Step();
    for (const char* plate : {"PlateFront", "PlateRear"}) {
        Object* o = &car->transform().Find(plate)->object();
        ASSERT_NE(o->GetComponent<PlateLettering>(), nullptr) << plate;
        EXPECT_EQ(o->GetComponent<PlateLettering>()->lettered(), "01 RQ 777") << plate;
    }
    // What the dashboards write into the plate text reaches the plate.
    car->transform().Find("PlateFront/PlateText")->object().GetComponent<Text>()->text = "NEW 1";
    // The new text reaches the plate during a step, not at the moment it is assigned.
    w.Step();
    EXPECT_EQ(car->transform().Find("PlateFront")->object().GetComponent<PlateLettering>()->lettered(), "NEW 1");
}

TEST_P(CarPrefabTest, AHardKnockShakesTheView) {
    ASSERT_NE(car, nullptr);
    Object& cam = w.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.f, 3.f, -8.f});
    // The box is 1 deep and centred at z = 14, so its near face is at 13.5, straight ahead of the
    // car.
    Solid("Wall", {0.f, 1.f, 14.f}, {20.f, 4.f, 1.f});
    Steps(30);
    VehicleInput in;
    in.throttle = 1.f;
    Controller().SetScriptedInput(in);
    float most = 0.f;
    // Stops at the first step that shows any shake, or gives up after 200 steps, four seconds.
    // Waiting for the knock avoids relying on the exact moment of impact, which differs between
    // cars.
    for (int i = 0; i < 200 && most == 0.f; ++i) {
        w.Step();
        most = std::max(most, car->GetComponent<CarFeedback>()->shake());
    }
    EXPECT_GT(most, 0.f);
    // The throttle stays on, so the shake has to fade within 1.2 s even with the car pushing on,
    // and the camera has to return to its place without drift.
    Steps(60);
    EXPECT_EQ(car->GetComponent<CarFeedback>()->shake(), 0.f) << "the shake dies away";
    EXPECT_LT(glm::length(cam.transform().position() - Vector3(0.f, 3.f, -8.f)), 1e-4f) << "and the view comes back";
}

// Runs every TEST_P above once per name. A new car prefab is covered by adding its file name here;
// the plain TEST for the plates is not affected.
INSTANTIATE_TEST_SUITE_P(Cars, CarPrefabTest, ::testing::Values("ranger", "trail"));

}  // namespace
}  // namespace rq
