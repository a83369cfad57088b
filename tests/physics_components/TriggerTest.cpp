/*
 * Runs small physics scenes in a fresh world and checks the callbacks, ray hits and character
 * movement that come out. Objects are built by a helper that attaches a log, the world is run for
 * a number of frames, and the log or the final position is compared. A frame is 1/60 s, which
 * turns frame counts into the distances the tests expect. The last test feeds pointer events
 * instead and counts the presses that reach a collider.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/physics/components/Rigidbody.h"

using namespace rq;

namespace {

// Counts the callbacks its object gets, by the other collider's object name.
class TriggerLog : public Behaviour {
public:
    // Kept in order of arrival, so a test can check the sequence as well as the names. Stays are
    // counted apart, because their number depends on how long an overlap lasts.
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.object().name()); }
    void OnTriggerStay(Collider& other) override {
        ++stays;
        (void)other;
    }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.object().name()); }
    void OnCollisionEnter(const Collision& c) override { events.push_back("hit " + c.gameObject().name()); }
    int stays = 0;
};

struct Scene : ::testing::Test {
    World w;
    void SetUp() override { RegisterPhysicsComponents(w.types()); }

    // Activation is held back while the object is put together, so the collider and body start
    // with their final size, trigger flag and gravity setting instead of the defaults. A box
    // without a body is static. Gravity is off for bodies, so they keep their place or speed
    // unless a test changes that.
    Object& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger, bool body) {
        w.SuspendActivation();
        Object& o = w.CreateObject(name);
        o.transform().SetPosition(at);
        auto* c = o.AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        if (body) {
            auto* rb = o.AddComponent<Rigidbody>();
            rb->useGravity = false;
        }
        o.AddComponent<TriggerLog>();
        w.ResumeActivation();
        return o;
    }
    // The reference points into the component, so it must not be used once the object is
    // destroyed.
    static std::vector<std::string>& Log(Object& o) { return o.GetComponent<TriggerLog>()->events; }
};

}  // namespace

TEST_F(Scene, TriggerEnterStayExitToBothSides) {
    Object& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true, false);
    Object& car = Box("car", {0, 0, -5}, {1, 1, 1}, false, true);
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    // The car covers 12.5 m, from z = -5 to 7.5. With half sizes of 1 and 0.5 the boxes overlap
    // between z = -1.5 and 1.5, roughly frames 42 to 78, so both the enter and the exit fall well
    // inside the run.
    w.RunFrames(150);  // 2.5 s at 5 m/s: through the zone and out the other side
    EXPECT_EQ(Log(zone), (std::vector<std::string>{"enter car", "exit car"}));
    EXPECT_EQ(Log(car), (std::vector<std::string>{"enter zone", "exit zone"}));
    EXPECT_GT(zone.GetComponent<TriggerLog>()->stays, 0);
}

TEST_F(Scene, DisablingEndsOverlapsAndEnablingStartsThemAgain) {
    Object& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true, false);
    Object& car = Box("car", {0, 0, 0}, {1, 1, 1}, false, true);
    w.RunFrames(3);
    EXPECT_EQ(Log(zone), (std::vector<std::string>{"enter car"}));
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    // Read without a frame in between: disabling must deliver the exit at once, while the new
    // enter after enabling is given frames to be found.
    EXPECT_EQ(Log(zone).back(), "exit car");
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    w.RunFrames(2);
    EXPECT_EQ(Log(zone).back(), "enter car");
    car.SetActive(false);
    EXPECT_EQ(Log(zone).back(), "exit car");
    car.SetActive(true);
    w.RunFrames(2);
    EXPECT_EQ(Log(zone).back(), "enter car");
    w.Destroy(&car);
    // Unlike disabling, destroying is given a frame before the exit is expected. From here only
    // the zone's log may be read.
    w.Step();
    EXPECT_EQ(Log(zone).back(), "exit car") << "destroying ends the overlap too";
    // Three enter and exit pairs: collider disabled, object deactivated, object destroyed. A
    // repeated enter or exit would raise the count.
    EXPECT_EQ(Log(zone).size(), 6u);
}

TEST_F(Scene, StaticCollidersAloneNeverTriggerAndBodiesCollide) {
    Object& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true, false);
    // The wall sits inside the zone, but neither has a body, so the overlap must stay silent.
    Box("wall", {0, 0, 0}, {1, 1, 1}, false, false);
    w.RunFrames(5);
    EXPECT_TRUE(Log(zone).empty());

    Object& ground = Box("ground", {20, -1, 0}, {10, 1, 10}, false, false);
    Object& crate = Box("crate", {20, 1, 0}, {1, 1, 1}, false, true);
    crate.GetComponent<Rigidbody>()->useGravity = true;
    // The body was activated without gravity inside Box(), so the changed flag is applied before
    // the run.
    crate.GetComponent<Rigidbody>()->Apply();
    w.RunFrames(90);
    EXPECT_EQ(Log(crate).front(), "hit ground");
    EXPECT_EQ(Log(ground).front(), "hit crate");
    // The ground's top is at -1 + 0.5 = -0.5 and the crate's half height is 0.5, so its centre
    // settles at 0.
    EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.1f) << "the crate rests on the ground";
}

TEST_F(Scene, RaycastAllReturnsEveryColliderAlongTheLine) {
    for (int i = 0; i < 4; ++i)
        Box("b" + std::to_string(i), {0, 0, 5.f + 3.f * static_cast<float>(i)}, {1, 1, 1}, false, false);
    // Spans x 4.5 to 5.5, clear of the ray along x = 0, though its depth matches that of b1.
    Box("aside", {5, 0, 8}, {1, 1, 1}, false, false);
    w.Step();
    auto hits = physics::RaycastAll(w, {0, 0, 0}, {0, 0, 1}, 100.f);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->object().name());
    // Sorted by name, so the test does not depend on the order in which hits are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"b0", "b1", "b2", "b3"}));
    RaycastHit nearest;
    ASSERT_TRUE(physics::Raycast(w, {0, 0, 0}, {0, 0, 1}, nearest));
    EXPECT_EQ(nearest.collider->object().name(), "b0");
    // b0 is centred at z = 5 and is 1 deep, so its near face is at 4.5.
    EXPECT_NEAR(nearest.distance, 4.5f, 1e-3f);
}

TEST_F(Scene, CharacterWalksDownASlopeAndStandsOnGround) {
    // A 20 degree ramp going down along +Z, then flat ground.
    w.SuspendActivation();
    Object& ramp = w.CreateObject("ramp");
    ramp.transform().SetPosition({0, -2, 5});
    ramp.transform().SetEulerAngles({20, 0, 0});
    ramp.AddComponent<BoxCollider>()->size = {6, 1, 12};
    Object& ground = w.CreateObject("ground");
    ground.transform().SetPosition({0, -5, 20});
    ground.AddComponent<BoxCollider>()->size = {20, 1, 20};
    Object& walker = w.CreateObject("walker");
    walker.transform().SetPosition({0, 1, 0});
    auto* cc = walker.AddComponent<CharacterController>();
    w.ResumeActivation();
    int groundedFrames = 0;
    for (int i = 0; i < 360; ++i) {
        // Asked for anew in each frame. At 3 m/s, 360 frames make at most 18 m, so the limit of 15
        // below leaves room for losses on the way.
        cc->SimpleMove({0, 0, 3});
        w.Step();
        if (cc->isGrounded()) ++groundedFrames;
    }
    EXPECT_GT(walker.transform().position().z, 15.f) << "it walked all the way down";
    EXPECT_NEAR(walker.transform().position().y, -4.5f + 1.f, 0.3f) << "and stands on the flat ground";
    EXPECT_TRUE(cc->isGrounded());
    // Up to 59 frames may be off the ground. The ramp's upper edge ends near y = -3.6 while the
    // flat ground is at -4.5, so a short drop is expected.
    EXPECT_GT(groundedFrames, 300);
}

#include "platform/engine/components/Camera.h"

namespace {
class Tappable : public Behaviour {
public:
    int taps = 0;
    void OnMouseDown() override { ++taps; }
};
}  // namespace

TEST_F(Scene, PointerPressOnAColliderReachesOnMouseDown) {
    ScriptedInput input;
    w.input().SetSource(&input);
    Object& camObj = w.CreateObject("cam");
    camObj.SetTag("MainCamera");
    camObj.AddComponent<Camera>();
    Object& sign = Box("sign", {0, 0, 10}, {2, 2, 0.5f}, false, false);
    auto* tap = sign.AddComponent<Tappable>();
    Physics(w);
    // The camera stands at the origin without rotation, so the middle of the screen looks straight
    // along +Z at the sign.
    Vector2 centre = w.input().screenSize() * 0.5f;
    input.Push({InputEvent::Kind::MouseDown, "", 0, 0, centre});
    w.Step();
    // The button is released first, so the event in the corner is a new press and not a continued
    // one.
    input.Push({InputEvent::Kind::MouseUp, "", 0, 0, centre});
    input.Push({InputEvent::Kind::MouseDown, "", 0, 0, {5, 5}});  // a corner: nothing there
    w.Step();
    EXPECT_EQ(tap->taps, 1);
}
