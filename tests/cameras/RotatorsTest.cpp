// The garage pivot's wheel zoom at two frame rates, turning toward a target that sits on us,
// the Z-key zoom and the stored bloom option.

#include <gtest/gtest.h>

#include <cmath>

#include "cameras/AuxiliaryCameras.h"
#include "cameras/CameraViewComponents.h"
#include "cameras/Rotators.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"
#include "platform/render/scene/RenderComponents.h"

using namespace rq;

namespace {

// Runs the garage pivot, the look-at, the key zoom, the bloom option and a few spinners through
// whole frames and checks where they settle. Each test builds its own world, registers the
// component types, queues input if it needs any and steps the world. Queued events, such as the
// wheel notches pushed here, have no effect until the next step. Time comes from fixed frames, so
// a frame count stands for an exact time: 300 frames are 5 seconds unless the test sets another
// clock.
void Wheel(ScriptedInput& in, float notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.wheel = notches;
    in.Push(e);
}

// The step count i is held between 0 and 8. Ten notches in stop at 8, which puts the camera at x =
// -2, a quarter of a unit per step. Ten notches back stop at 0 and not at -2, so the two surplus
// notches are dropped, not remembered.
TEST(Rotate, TenNotchesMoveEightStepsAtAnyFrameRate) {
    // 1/60 s frames have frames without a physics step, 1/20 s frames have two or three.
    for (double frame : {1.0 / 60.0, 1.0 / 20.0}) {
        World w;
        // The clock is set before anything is stepped, so the whole run uses one frame length.
        w.SetClock(std::make_unique<FixedClock>(frame));
        RegisterCameraViewComponents(w.types());
        ScriptedInput in;
        w.input().SetSource(&in);
        Object& cam = w.CreateObject("GarageCamera");
        auto* pivot = w.CreateObject("Pivot").AddComponent<Rotate>();
        pivot->camera = Ref<Transform>(&cam.transform());
        w.Step();
        for (int n = 0; n < 10; ++n) {
            Wheel(in, 1.f);
            w.Step();
        }
        // The last notch may fall in a frame without a physics step. Three more frames make sure
        // one follows before the position is read.
        w.RunFrames(3);
        EXPECT_EQ(pivot->i, 8) << frame;
        EXPECT_NEAR(cam.transform().position().x, -2.f, 1e-4f) << frame;
        for (int n = 0; n < 10; ++n) {
            Wheel(in, -1.f);
            w.Step();
        }
        w.RunFrames(3);
        EXPECT_EQ(pivot->i, 0) << frame;
        EXPECT_NEAR(cam.transform().position().x, 0.f, 1e-4f) << frame;
    }
}

TEST(Rotate, TiltStopsAt40WhileTheCommittedAngleRunsOn) {
    World w;
    RegisterCameraViewComponents(w.types());
    ScriptedInput in;
    w.input().SetSource(&in);
    auto* pivot = w.CreateObject("Pivot").AddComponent<Rotate>();
    // The tilt eases toward its goal, so a low speed would leave it still moving when it is
    // checked.
    pivot->speed = 50.f;  // settle within a few steps
    w.Step();
    auto mouse = [&](InputEvent::Kind kind, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.button = 1;
        e.position = at;
        in.Push(e);
    };
    mouse(InputEvent::Kind::MouseDown, {0, 0});
    w.RunFrames(2);
    mouse(InputEvent::Kind::MouseMove, {0, -1000});  // dragged down: tilt up
    w.RunFrames(30);
    // The drag of -1000 pixels counts as -200 degrees, a fifth of a degree per pixel. This raw
    // figure is not limited; only the tilt that is shown stops at 40.
    EXPECT_NEAR(pivot->differenceZ, -200.f, 1e-3f);
    Vector3 e = pivot->transform().eulerAngles();
    EXPECT_NEAR(e.z, 40.f, 1e-2f);
    mouse(InputEvent::Kind::MouseUp, {0, -1000});
    w.RunFrames(2);
    // Pressing again at the point of release adds no movement of its own, so xEuler must hold
    // exactly the first drag: 200. A value of 400 would mean it had been added twice.
    mouse(InputEvent::Kind::MouseDown, {0, -1000});
    w.RunFrames(3);
    EXPECT_NEAR(pivot->xEuler, 200.f, 1e-3f) << "committed once, past the clamp";
    EXPECT_NEAR(pivot->transform().eulerAngles().z, 40.f, 1e-2f) << "the shown tilt is the same after the commit";
}

TEST(LookTarget, ATargetOnTopOfUsKeepsTheOrientation) {
    World w;
    RegisterCameraViewComponents(w.types());
    Object& target = w.CreateObject("Target");
    auto* look = w.CreateObject("Looker").AddComponent<LookTarget>();
    // Both objects are left at the origin, so the direction to the target has zero length.
    // Normalising that gives NaN, which would then stay in the rotation.
    look->Target = Ref<Transform>(&target.transform());
    look->transform().SetEulerAngles({0, 90, 0});
    w.RunFrames(30);
    Quaternion q = look->transform().rotation();
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    EXPECT_NEAR(look->transform().eulerAngles().y, 90.f, 1e-3f);

    // The looker still faces +X from its yaw of 90, so it has a real quarter turn to make. This
    // also shows that the frames without a direction did no lasting damage.
    target.transform().SetPosition({0, 0, 10});  // straight ahead on +Z: it turns there and stays sane
    w.RunFrames(300);
    EXPECT_NEAR(glm::dot(look->transform().forward(), Vector3(0, 0, 1)), 1.f, 1e-3f);
}

// Holding Z narrows the field of view from 45 to 30, and releasing it must widen it back to the 45
// it started with.
TEST(CameraZoom, ReleasingReturnsToTheWideViewWithoutOvershoot) {
    World w;
    RegisterCameraViewComponents(w.types());
    ScriptedInput in;
    w.input().SetSource(&in);
    Object& o = w.CreateObject("Cam");
    auto* cam = o.AddComponent<Camera>();
    cam->fieldOfView = 45.f;
    o.AddComponent<CameraZoom>();
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = "Z";
    // One key-down is enough for all 300 frames: the key counts as held until the key-up arrives.
    in.Push(down);
    w.RunFrames(300);
    EXPECT_NEAR(cam->fieldOfView, 30.f, 1e-2f);
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    in.Push(up);
    // Read before the step that handles the release, so the first comparison covers the turning
    // point as well. After that the view may only widen, and never past 45.
    float last = cam->fieldOfView;
    for (int i = 0; i < 300; ++i) {
        w.Step();
        EXPECT_GE(cam->fieldOfView, last);
        EXPECT_LE(cam->fieldOfView, 45.f);
        last = cam->fieldOfView;
    }
    EXPECT_NEAR(last, 45.f, 1e-2f);
}

// A stored 0 turns the bloom off and 1 turns it on, each starting from the opposite state. The
// value 2 is tried from both states, since from one alone leaving it unchanged would look the same
// as setting it.
TEST(CameraLoadOptions, OnlyZeroAndOneSwitchTheBloom) {
    struct Case {
        int stored;
        bool before, after;
    };
    for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{2, false, false}}) {
        World w;
        RegisterCameraViewComponents(w.types());
        RegisterRenderComponents(w.types());
        Object& o = w.CreateObject("Cam");
        auto* bloom = o.AddComponent<Bloom>();
        bloom->SetEnabled(c.before);
        o.AddComponent<CameraLoadOptions>()->Bloom = Ref<Bloom>(bloom);
        // Stored before the first step, because that is when the component reads the option and
        // applies it.
        w.Prefs().SetInt("Bloom", c.stored);
        w.Step();
        EXPECT_EQ(bloom->enabled(), c.after) << c.stored << c.before;
    }
}

TEST(Spinners, RotatorParallaxAndTheProjectorUnderATurnedCar) {
    World w;
    RegisterCameraViewComponents(w.types());
    Object& car = w.CreateObject("Car");
    // Pitch and roll are set as well as yaw, to show that the projector takes over only the yaw of
    // 70 and still points straight down.
    car.transform().SetEulerAngles({10, 70, 5});  // leaning on a slope
    Object& shadow = w.CreateObject("Shadow", &w.CreateObject("Body", &car.transform()).transform());
    shadow.AddComponent<ProjectorRotation>();
    auto* spinner = w.CreateObject("Wheel").AddComponent<Rotator>();
    // Half a second at 60 degrees a second about Y gives the 30 degrees expected below.
    spinner->dir = {0, 1, 0};
    spinner->speed = 60;
    Object& sky = w.CreateObject("Sky");
    auto* image = sky.AddComponent<Image>();
    auto* parallax = sky.AddComponent<Parallax>();
    parallax->start = 0.25f;
    w.RunFrames(30);  // half a second
    const Vector3 e = shadow.transform().eulerAngles();
    EXPECT_NEAR(e.x, 90.f, 1e-2f);
    EXPECT_NEAR(e.y, car.transform().eulerAngles().y, 1e-2f);
    EXPECT_NEAR(glm::dot(shadow.transform().forward(), Vector3(0, -1, 0)), 1.f, 1e-4f) << "straight down";
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 30.f, 1e-2f);
    // Starts at 0.25 and moves by 0.5 a second for half a second, which comes to 0.5. The test
    // sets only the start, so the rate is the component's default.
    EXPECT_NEAR(image->EnsureMaterial().GetTextureOffset("_MainTex").x, 0.25f + 0.5f * 0.5f, 1e-4f);
}

}  // namespace
