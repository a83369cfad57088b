/*
 * Animation, Animator and ParticleSystem run here inside a World whose frames last 1/60 s, and the
 * tests check poses, play state and particle counts. The clip tests share a fixture with one
 * object whose local X shows which clip drives it, so a blend can be read as a single number. Time
 * moves only through RunFrames or Step, so a check made right after a call sees the state before
 * any frame has run. The scene test gets its clips and parameters from JSON instead of code.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Animation.h"
#include "platform/engine/components/Animator.h"
#include "platform/engine/components/ParticleSystem.h"

using namespace rq;

namespace {

// Moves its target along X from `from` to `to` over `length` seconds.
AnimationClip Slide(const std::string& name, float from, float to, float length, WrapMode mode = WrapMode::Once,
                    const std::string& path = "") {
    // An empty path drives the object that holds the Animation. Equal `from` and `to` give a
    // constant pose, which is how `left` and `right` are made.
    AnimationClip c;
    c.name = name;
    c.wrapMode = mode;
    ClipCurve curve;
    curve.path = path;
    curve.keys = {{0.f, {from, 0, 0}}, {length, {to, 0, 0}}};
    c.curves.push_back(curve);
    return c;
}

class Clips : public ::testing::Test {
protected:
    void SetUp() override {
        // No default clip is set, so nothing plays until a test asks for it.
        anim = w.CreateObject("mover").AddComponent<Animation>();
        anim->AddClip(Slide("go", 0, 10, 1));
        anim->AddClip(Slide("left", -5, -5, 1, WrapMode::Loop));
        anim->AddClip(Slide("right", 5, 5, 1, WrapMode::Loop));
    }
    float x() const { return anim->transform().localPosition().x; }
    // Rounding keeps a product that lands just under a whole number from losing a frame; 0.25 s
    // gives 15 frames.
    void Seconds(float s) { w.RunFrames(static_cast<int>(std::lround(s * 60.f))); }

    World w;  // fixed 1/60 s frames
    Animation* anim = nullptr;
};

}  // namespace

TEST_F(Clips, PlayRunsOnceAndHoldsTheLastPose) {
    anim->Play("go");
    // Half of a one-second slide from 0 to 10 is 5.
    Seconds(0.5f);
    EXPECT_NEAR(x(), 5.f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("go"));
    // Now 1.1 s in, past the end of the clip: playing is over, yet X stays at the last key instead
    // of going back.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(x(), 10.f);
    EXPECT_FALSE(anim->isPlaying());
    // An unknown clip name is reported in the log and is not fatal.
    anim->Play("nothing");
    EXPECT_TRUE(w.log().Contains("nothing"));
}

TEST_F(Clips, CrossFadeBlendsThenStopsTheOldClip) {
    anim->Play("left");
    Seconds(0.1f);
    anim->CrossFade("right", 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(x(), 0.f, 1e-3f);  // halfway between -5 and 5
    EXPECT_TRUE(anim->IsPlaying("left"));
    // Both clips loop, so it is the fade, over by 0.55 s, that ends `left`, not the clip's own
    // length.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(x(), 5.f);
    EXPECT_FALSE(anim->IsPlaying("left"));
    EXPECT_TRUE(anim->IsPlaying("right"));
}

TEST_F(Clips, QueuedClipStartsWhenTheOthersFinish) {
    anim->PlayQueued("go");  // nothing plays: starts at once
    EXPECT_TRUE(anim->IsPlaying("go"));
    // `go` lasts one second, so the queued clip is still waiting at 0.5 s and has taken over at
    // 1.1 s.
    anim->PlayQueued("right");
    Seconds(0.5f);
    EXPECT_FALSE(anim->IsPlaying("right"));
    Seconds(0.6f);
    EXPECT_TRUE(anim->IsPlaying("right"));
    // One more frame makes sure the new clip has posed the object since it started.
    w.Step();
    EXPECT_FLOAT_EQ(x(), 5.f);
}

TEST_F(Clips, SpeedScalesAndAFrozenGameStandsStill) {
    anim->SetSpeed("go", 2.f);  // before playing: kept for the state
    anim->Play("go");
    // 0.25 s at double speed is 0.5 s of the clip, hence X = 5.
    Seconds(0.25f);
    EXPECT_NEAR(x(), 5.f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetSpeed("go"), 2.f);
    w.time().timeScale = 0.f;
    Seconds(1.f);
    EXPECT_NEAR(x(), 5.f, 1e-3f);
    // A frozen clip still counts as playing; it just does not advance.
    EXPECT_TRUE(anim->IsPlaying("go"));
    w.time().timeScale = 1.f;
    // Game time reaches 0.55 s, which is 1.1 s of the clip at double speed and so past its end.
    Seconds(0.3f);
    EXPECT_FALSE(anim->IsPlaying("go"));
}

TEST(AnimationScene, ClipsAndParametersLoadAsRecords) {
    const char* scene = R"({
      "name": "Rig",
      "objects": [
        {"id": "door", "components": [
          {"type": "Animation", "fields": {"clip": "open", "clips": [
            {"name": "open", "length": 1, "wrapMode": 1, "curves": [
              {"path": "hinge", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                                         {"time": 1, "value": [0, 90, 0]}]}]}]}},
          {"type": "Animator", "fields": {"parameters": [
            {"name": "BarEnabled", "type": 2, "defaultBool": true}, {"name": "Speed", "type": 0, "defaultFloat": 1.5}]}}]},
        {"id": "hinge", "parent": "door"}
      ]
    })";
    World w;
    std::string error;
    ASSERT_TRUE(BuildDocument(w, Json::parse(scene), "rig", nullptr, error)) << error;
    Object* door = w.Find("door");
    auto* anim = door->GetComponent<Animation>();
    EXPECT_TRUE(anim->IsPlaying("open"));  // plays automatically
    // 70 frames are about 1.17 s, beyond the last key at 1 s, so the hinge rests at 90 degrees.
    // The curve's path is looked up below the door.
    w.RunFrames(70);
    EXPECT_NEAR(w.Find("door/hinge")->transform().localEulerAngles().y, 90.f, 1e-2f);

    auto* animator = door->GetComponent<Animator>();
    EXPECT_TRUE(animator->GetBool("BarEnabled"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    animator->SetBool("BarEnabled", false);
    EXPECT_FALSE(animator->GetBool("BarEnabled"));
    // `Jump` is not among the declared parameters. The value is kept all the same, and the warning
    // comes once for the name, not once per call.
    animator->SetTrigger("Jump");
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    int warnings = 0;
    for (const auto& line : w.log().lines()) warnings += line.text.find("'Jump'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(ParticleSystem, EmitsOnScaledTimeAndStops) {
    World w;
    auto* fx = w.CreateObject("dust").AddComponent<ParticleSystem>();  // plays on awake
    fx->emissionRate = 60.f;
    fx->startLifetime = 0.5f;
    // 60 particles a second for 0.5 s make 30, and with a lifetime of 0.5 s hardly any have
    // expired yet. The tolerance covers births and deaths at frame edges.
    w.RunFrames(30);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_NEAR(fx->particleCount(), 30, 2);
    w.time().timeScale = 0.f;
    int frozen = fx->particleCount();
    w.RunFrames(30);
    EXPECT_EQ(fx->particleCount(), frozen);
    w.time().timeScale = 1.f;
    // Stop ends emission but leaves the particles already out. They live 0.5 s at most, or 30
    // frames, so 40 frames outlast them.
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->IsAlive());
    w.RunFrames(40);
    EXPECT_FALSE(fx->IsAlive());
}
