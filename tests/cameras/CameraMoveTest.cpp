// The orbit camera: pitch limits, the idle turn after 15 s, pinch and wheel zoom, and a target
// that is missing or fixed by the garage.

#include <gtest/gtest.h>

#include "cameras/CameraMove.h"
#include "cameras/CameraViewComponents.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"

using namespace rq;

namespace {

// Drives the orbit camera in a small world whose input comes from a script. Orbit builds the
// scene, and the tests push touches or wheel notches, step the world so the camera takes them in,
// then read its yaw x, pitch y, distance and target. The target starts as a plain scene point and
// gives way to the tagged player after a short delay, so most tests run 20 frames before they
// check anything. Setting canDrag stands for a held drag area; without it the camera counts down
// its idle time.
struct Orbit {
    World w;
    ScriptedInput input;
    Object* car = nullptr;
    CameraMove* cm = nullptr;
    Object* hint = nullptr;

    // The flags leave out the tagged car or the Camera component to give the two incomplete
    // scenes. The target is set to ScenePoint either way, so a later change of target can only
    // come from the camera's own search.
    explicit Orbit(bool withCar = true, bool withCamera = true) {
        RegisterCameraViewComponents(w.types());
        w.input().SetSource(&input);
        if (withCar) {
            car = &w.CreateObject("Car");
            car->SetTag("Player");
            car->transform().SetPosition({5.f, 0.f, 5.f});
        }
        Object& o = w.CreateObject("Camera-4-Orbit");
        // The starting pitch of 30 is what the first step must read into y.
        o.transform().SetEulerAngles({30.f, 0.f, 0.f});
        if (withCamera) o.AddComponent<Camera>();
        cm = o.AddComponent<CameraMove>();
        // At 1 the pinch figures below are simple: each pixel of change between the fingers is
        // worth a tenth of a unit of distance.
        cm->pinchSpeed = 1.f;
        hint = &w.CreateObject("hint360");
        cm->cam360 = Ref<Object>(hint);
        Object& scenePoint = w.CreateObject("ScenePoint");
        cm->target = Ref<Transform>(&scenePoint.transform());
    }
    void Touch(InputEvent::Kind kind, int finger, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = at;
        input.Push(e);
    }
    void Wheel(float notches) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = notches;
        input.Push(e);
    }
    // Measures from wherever the target is now, so it shows the real placement and not the
    // distance field. The target must be set, as it is dereferenced.
    float Distance() { return glm::length(cm->transform().position() - cm->target->position()); }
};

// The case 370 is the one that shows the wrap: 370 - 360 = 10, while clamping alone would give 80.
TEST(CameraMove, PitchOnlyIsWrappedOnceAndClamped) {
    struct Case {
        float angle, want;
    };
    for (Case c : {Case{95, 80}, Case{-370, 10}, Case{370, 10}, Case{45, 45}, Case{-10, 10}, Case{800, 80}})
        EXPECT_EQ(CameraMove::ClampAngle(c.angle, 10, 80), c.want) << c.angle;
}

TEST(CameraMove, TakesThePlayerAfterAMomentThenTurnsByItselfAfter15IdleSeconds) {
    Orbit o;
    // The pitch is read in the first frame, but the player is not taken yet: the target changes
    // only once 0.3 s, or 18 frames, have gone by.
    o.w.Step();
    EXPECT_NEAR(o.cm->y, 30.f, 1e-3f);
    EXPECT_NE(o.cm->target.get(), &o.car->transform());
    o.w.RunFrames(20);  // past 0.3 s
    EXPECT_EQ(o.cm->target.get(), &o.car->transform());
    EXPECT_EQ(o.cm->x, -15.f);
    EXPECT_NEAR(o.Distance(), 4.f, 1e-3f) << "the idle camera keeps its distance, outside the zoom limits";

    // With the 21 frames already run this makes 889, or about 14.8 s, just short of the 900 at
    // which the idle turn begins.
    o.w.RunFrames(15 * 60 - 32);
    EXPECT_EQ(o.cm->rotationSpeed, 0.f);
    EXPECT_EQ(o.cm->x, -15.f);
    o.w.RunFrames(12 + 60);  // past 15 s, then one more second at 70 degrees a second
    EXPECT_EQ(o.cm->rotationSpeed, 20.f);
    // A frame turns the camera 70 / 60, about 1.17 degrees, so the tolerance of 3 allows the turn
    // to start some two frames early or late.
    EXPECT_NEAR(o.cm->x, -15.f + 70.f, 3.f);
    // Six more seconds add 420 degrees to about 55, giving roughly 475, well past a full circle.
    o.w.RunFrames(6 * 60);
    EXPECT_GT(o.cm->x, 360.f) << "yaw is never wrapped";
    EXPECT_NEAR(o.Distance(), 4.f, 1e-3f);
}

TEST(CameraMove, DraggingHoldsTheTimerTurnsAndClampsPitch) {
    Orbit o;
    o.w.RunFrames(20);
    o.cm->canDrag = true;
    o.Touch(InputEvent::Kind::TouchDown, 1, {100, 100});
    o.w.Step();
    EXPECT_FALSE(o.hint->activeSelf()) << "the hint goes as soon as the player drags";
    EXPECT_NEAR(o.Distance(), 1.5f, 1e-3f) << "the first dragging frame clamps the distance";
    // Only the finger's x changes, so only the yaw moves: 10 pixels give 10 * 175 * 0.02 = 35
    // degrees, from -15 to 20.
    o.Touch(InputEvent::Kind::TouchMove, 1, {110, 100});
    o.w.Step();
    EXPECT_NEAR(o.cm->x, -15.f + 10 * 175 * 0.02f, 1e-3f);
    o.Touch(InputEvent::Kind::TouchMove, 1, {110, 0});  // dragged far down: the pitch stops at its top limit
    o.w.Step();
    EXPECT_EQ(o.cm->y, 80.f);
    // A move of 400 pixels the other way is far more than the 70 degrees between the limits, so
    // the pitch lands exactly on the lower one.
    o.Touch(InputEvent::Kind::TouchMove, 1, {110, 400});
    o.w.Step();
    EXPECT_EQ(o.cm->y, 10.f);
    // The 20 frames before the drag had already used up some idle time, so an exact 15 means that
    // dragging refills the timer and does not merely pause it.
    EXPECT_EQ(o.cm->myCoolTimer, 15.f);

    // No touch-up event is sent: clearing canDrag is enough to end the drag and let the timer run
    // down from 15 again.
    o.cm->canDrag = false;
    o.w.RunFrames(15 * 60 + 1);
    EXPECT_EQ(o.cm->rotationSpeed, 20.f) << "idle again 15 s after release";
}

TEST(CameraMove, WheelAndPinchZoom) {
    Orbit o;
    // Limits of 1 to 10 take in the starting distance of 4, so the first dragging frame has
    // nothing to clamp.
    o.cm->minDistance = 1.f;
    o.cm->maxDistance = 10.f;
    o.w.RunFrames(20);
    o.cm->canDrag = true;
    o.w.Step();
    EXPECT_NEAR(o.cm->distance, 4.f, 1e-4f);
    o.Wheel(1);  // one notch: a tenth of the distance further
    o.w.Step();
    EXPECT_NEAR(o.cm->distance, 4.4f, 1e-4f);
    // Thirty notches inward at a tenth of 4.4 each would come to 13.2, far more than there is, so
    // the result must be the lower limit.
    o.Wheel(-30);
    o.w.Step();
    EXPECT_NEAR(o.cm->distance, 1.f, 1e-4f) << "clamped to the nearest";

    // Two fingers: the first pinch step always counts as spreading.
    o.Touch(InputEvent::Kind::TouchDown, 1, {100, 100});
    o.Touch(InputEvent::Kind::TouchDown, 2, {200, 100});
    o.w.Step();
    // Both fingers move before the step, so the frame sees the gap grow from 100 to 120 at once.
    // The 20 pixels add 2 to the distance of 1, and 120 is kept for the next comparison.
    o.Touch(InputEvent::Kind::TouchMove, 1, {90, 100});
    o.Touch(InputEvent::Kind::TouchMove, 2, {210, 100});
    o.w.Step();
    EXPECT_NEAR(o.cm->distance, 1.f + 20.f / 10.f, 1e-4f);
    EXPECT_EQ(o.cm->lastDist, 120.f);
    // The gap shrinks from 120 to 110, which takes 1 off the distance of 3.
    o.Touch(InputEvent::Kind::TouchMove, 1, {95, 100});
    o.Touch(InputEvent::Kind::TouchMove, 2, {205, 100});
    o.w.Step();
    EXPECT_NEAR(o.cm->distance, 3.f - 10.f / 10.f, 1e-4f) << "closing the fingers brings it in";
    o.w.Step();  // fingers held still: no pinch
    EXPECT_NEAR(o.cm->distance, 2.f, 1e-4f);
}

TEST(CameraMove, NoTargetOrNoCameraIsNoCrash) {
    Orbit noCar(false);
    noCar.w.RunFrames(30);
    // The search replaces the scene point even when it finds no player, so the target ends up
    // empty. From then on the camera must stay where it is, dragging or not.
    EXPECT_FALSE(noCar.cm->target);
    const Vector3 at = noCar.cm->transform().position();
    noCar.cm->canDrag = true;
    noCar.w.RunFrames(10);
    EXPECT_EQ(noCar.cm->transform().position(), at);

    Orbit noCamera(true, false);
    noCamera.w.RunFrames(30);
    noCamera.cm->canDrag = true;
    noCamera.w.Step();
    EXPECT_TRUE(noCamera.hint->activeSelf()) << "input is ignored without a camera";
    // In the drag test the same first frame pulled the distance in to 1.5; here it stays at 4
    // because the clamp belongs to the input handling that is skipped.
    EXPECT_NEAR(noCamera.Distance(), 4.f, 1e-3f) << "but the object is still placed";
}

TEST(CameraMove, GarageKeepsItsTargetButStillTakesTheNewYaw) {
    Orbit o;
    o.cm->isGarage = true;
    Transform* showroom = o.cm->target.get();
    // Thirty frames pass the 0.3 s mark, so the yaw of -15 shows that the delayed setup did run
    // and left out only the change of target.
    o.w.RunFrames(30);
    EXPECT_EQ(o.cm->target.get(), showroom);
    EXPECT_EQ(o.cm->x, -15.f);
}

// The drag area needs a frame or two to look up the camera, hence the two frames before the
// checks. EnableDrag then passes its argument on to canDrag of the camera it found.
TEST(DragCamera, FindsTheOrbitCameraByNameOrSwitchesItselfOff) {
    Orbit o;
    auto* drag = o.w.CreateObject("DragArea").AddComponent<DragCamera>();
    o.w.RunFrames(2);
    ASSERT_EQ(drag->cm.get(), o.cm);
    drag->EnableDrag(true);
    EXPECT_TRUE(o.cm->canDrag);

    // A second world with no orbit camera in it: the search fails and the component disables
    // itself.
    World lone;
    RegisterCameraViewComponents(lone.types());
    auto* orphan = lone.CreateObject("DragArea").AddComponent<DragCamera>();
    lone.RunFrames(2);
    EXPECT_FALSE(orphan->enabled());
    orphan->EnableDrag(true);  // harmless
}
}  // namespace
