/*
 * Steps a small world by hand to check that the camera rig finds the object tagged as the player,
 * eases towards it, turns to the world's forward direction and holds still when time is frozen.
 */
#include <gtest/gtest.h>

#include "cameras/CameraController.h"
#include "platform/engine/World.h"

using namespace rq;

TEST(CameraController, GlidesAfterThePlayerButKeepsTheWorldHeading) {
    World w;
    w.types().Register<CameraController>("CameraController");
    Object& rig = w.CreateObject("rig");
    // Starting turned away from +Z means the heading check later proves that the rig has turned.
    rig.transform().SetEulerAngles({0, 90, 0});
    auto* cam = rig.AddComponent<CameraController>();
    w.Step();  // no player yet: the rig stays
    EXPECT_EQ(rig.transform().position(), Vector3(0.f));
    EXPECT_FALSE(cam->Target);

    Object& car = w.CreateObject("car");
    car.SetTag("Player");
    car.transform().SetPosition({10, 0, 0});
    car.transform().SetEulerAngles({0, 45, 0});
    w.Step();
    // One 1/60 s frame at 3 per second closes a twentieth of the gap.
    EXPECT_NEAR(rig.transform().position().x, 0.5f, 1e-4f);
    EXPECT_EQ(cam->Target.get(), &car.transform());
    // Four seconds of frames shrink the remaining 9.5 units by 0.95 each time, leaving about
    // 0.00004.
    w.RunFrames(240);
    EXPECT_NEAR(rig.transform().position().x, 10.f, 1e-3f);
    EXPECT_NEAR(glm::dot(rig.transform().forward(), Vec3::forward), 1.f, 1e-4f) << "heading back to +Z, not the car's";
    w.time().timeScale = 0.f;
    car.transform().SetPosition({20, 0, 0});
    // At normal speed these 30 frames would close most of the new 10-unit gap.
    w.RunFrames(30);
    EXPECT_NEAR(rig.transform().position().x, 10.f, 1e-3f) << "a frozen game freezes the rig";
}
