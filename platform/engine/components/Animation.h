#pragma once
// Clip animation by name: an Animation holds small keyframe clips that move, turn and scale its
// object or children, and plays, cross-fades and queues them. The AnimationSystem advances every
// playing animation and particle system at frame step 6 on scaled time, so a frozen game
// (time scale 0) stands still.

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WorldSystem.h"

namespace rq {

class World;

class ParticleSystem;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0.f;
    Vector3 value{0.f};
    static void Reflect(RecordInfo<Keyframe>& r) { r.Field("time", &Keyframe::time).Field("value", &Keyframe::value); }
};

// One animated property of the clip's object ("" path) or of a child ("wheel" or "body/door").
struct ClipCurve {
    std::string path;
    std::string property = "localPosition";  // localPosition, localEulerAngles or localScale
    std::vector<Keyframe> keys;              // by time; linear between keys, held at the ends
    Vector3 Evaluate(float time) const;
    static void Reflect(RecordInfo<ClipCurve>& r) {
        r.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("keys", &ClipCurve::keys);
    }
};

struct AnimationClip {
    std::string name;
    float length = 0.f;  // seconds; 0: up to the last key
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ClipCurve> curves;
    float Duration() const;
    static void Reflect(RecordInfo<AnimationClip>& r) {
        r.Field("name", &AnimationClip::name)
            .Field("length", &AnimationClip::length)
            .Field("wrapMode", &AnimationClip::wrapMode)
            .Field("curves", &AnimationClip::curves);
    }
};

class Animation : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;

    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // for clips that leave theirs at Default

    void Play() { Play(clip); }
    void Play(const std::string& name);
    void CrossFade(const std::string& name) { CrossFade(name, kDefaultFade); }
    void CrossFade(const std::string& name, float fadeLength);
    // Plays when everything playing now has finished (at once when nothing plays).
    void PlayQueued(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Playback speed of a clip's state; kept across plays.
    void SetSpeed(const std::string& name, float speed);
    float GetSpeed(const std::string& name) const;
    float GetTime(const std::string& name) const;
    float GetWeight(const std::string& name) const;
    const AnimationClip* GetClip(const std::string& name) const;
    void AddClip(AnimationClip c);

    // Advances the states by `dt` scaled seconds and poses the objects (the AnimationSystem calls it).
    void Sample(float dt);

    static void Reflect(TypeInfo<Animation>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        float time = 0.f;
        float speed = 1.f;
        float weight = 0.f;
        float targetWeight = 1.f;
        float fadeRate = 0.f;  // weight per second; 0: no fade
        bool enabled = false;
    };
    State* StateOf(const std::string& name, bool warn);
    const State* StateOf(const std::string& name) const;
    WrapMode WrapOf(const AnimationClip& c) const;
    void ApplyPose();
    // Per clip, in the order of `clips`; resized when clips are added.
    std::vector<State> states_;
    std::deque<std::string> queue_;
};

// The world's animation step. Added to a world the first time something animates in it.
class AnimationSystem : public WorldSystem {
public:
    static AnimationSystem& Of(World& world);
    void Add(Animation* a);
    void Remove(Animation* a);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Animate(float dt) override;

private:
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace rq
