#include <gtest/gtest.h>

#include "cameras/CameraController.h"
#include "platform/engine/World.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"

using namespace rq;

namespace {

struct Chase {
    World w;
    Object* rig = nullptr;
    Object* camera = nullptr;
    CameraController* controller = nullptr;

    Chase() {
        w.types().Register<CameraController>("CameraController");
        RegisterPhysicsComponents(w.types());
        rig = &w.CreateObject("rig");
        controller = rig->AddComponent<CameraController>();
        camera = &w.CreateObject("camera", &rig->transform());
        camera->transform().SetLocalPosition({0.f, 2.5f, -7.f});  // behind and above the car
    }
    Object& Car(Vector3 at, float yaw) {
        Object& car = w.CreateObject("car");
        car.SetTag("Player");
        car.transform().SetPosition(at);
        car.transform().SetEulerAngles({0.f, yaw, 0.f});
        return car;
    }
};

void Box(Object& o, Vector3 size) {
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    box->Refresh();
}

}  // namespace

TEST(CameraController, GlidesAfterThePlayerAndTurnsBehindIt) {
    Chase c;
    World& w = c.w;
    w.Step();  // no player yet: the rig stays
    EXPECT_EQ(c.rig->transform().position(), Vector3(0.f));
    EXPECT_FALSE(c.controller->Target);

    Object& car = c.Car({10, 0, 0}, 90.f);  // heading along +X
    w.Step();
    // One 1/60 s frame at 3 per second closes a twentieth of the gap.
    EXPECT_NEAR(c.rig->transform().position().x, 0.5f, 1e-4f);
    EXPECT_EQ(c.controller->Target.get(), &car.transform());
    w.RunFrames(300);
    EXPECT_NEAR(c.rig->transform().position().x, 10.f, 1e-3f);
    EXPECT_NEAR(glm::dot(c.rig->transform().forward(), Vec3::right), 1.f, 1e-3f) << "the rig faces the car's way";
    // So the camera is behind the car (to its -X) and the car is ahead in its view.
    EXPECT_NEAR(c.camera->transform().position().x, 3.f, 1e-2f);

    car.transform().SetEulerAngles({0.f, -90.f, 0.f});  // turned round: the rig swings the short way
    w.RunFrames(400);
    EXPECT_NEAR(glm::dot(c.rig->transform().forward(), -Vec3::right), 1.f, 1e-3f);

    w.time().timeScale = 0.f;
    car.transform().SetPosition({20, 0, 0});
    w.RunFrames(30);
    EXPECT_NEAR(c.rig->transform().position().x, 10.f, 1e-3f) << "a frozen game freezes the rig";
}

TEST(CameraController, StaysOnTheCarsSideOfWallsAndOverTheGround) {
    Chase c;
    World& w = c.w;
    Physics(w);
    Object& ground = w.CreateObject("ground");
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    Box(ground, {200.f, 1.f, 200.f});
    Object& car = c.Car({0, 0, 0}, 0.f);
    Box(car, {2.f, 1.5f, 4.5f});  // its own body never blocks the view
    w.RunFrames(120);
    EXPECT_NEAR(c.camera->transform().position().z, -7.f, 1e-2f) << "nothing in the way: the camera keeps its place";

    Object& wall = w.CreateObject("wall");
    wall.transform().SetPosition({0.f, 2.f, -4.f});
    Box(wall, {10.f, 4.f, 0.5f});
    w.RunFrames(2);
    const Vector3 p = c.camera->transform().position();
    EXPECT_GT(p.z, -3.75f) << "drawn in on the car's side of the wall";
    EXPECT_LT(p.z, 0.f);

    wall.SetActive(false);
    c.controller->cameraOffset = {0.f, -1.f, -7.f};  // a place under the ground
    w.RunFrames(2);
    EXPECT_GE(c.camera->transform().position().y, c.controller->clearance - 1e-3f) << "never under the ground";
}
