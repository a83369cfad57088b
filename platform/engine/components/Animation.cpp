/*
 * Plays named keyframe clips on an object's transform hierarchy, and drives both animations and
 * particle systems once per frame. Play, CrossFade and PlayQueued only change per-clip playback
 * states or the queue; the transforms move later, when AnimationSystem::Animate calls Sample.
 * Sample advances times and fades, has ApplyPose write the weighted mix of the enabled clips, then
 * retires ended states and starts the next queued clip. States pair with clips by index, so the
 * two lists must be brought to the same length before a state is used. Components join the system
 * when enabled and leave it when disabled.
 */
#include "platform/engine/components/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/components/ParticleSystem.h"

namespace rq {

// ---------------------------------------------------------------------------------------------
// Clips

Vector3 ClipCurve::Evaluate(float time) const {
    // Keys must be in ascending time order. Outside their range the first or last value holds;
    // between two keys the value is linear, so with keys at 0 and 2, time 0.5 gives a quarter of
    // the way. Two keys at the same time make a jump, and that exact time yields the earlier one.
    if (keys.empty()) return Vector3(0.f);
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            return span > 0.f ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

// An explicit positive length wins, even over later keys. Otherwise the latest last key of the
// curves counts, and a clip without keys lasts 0, which makes a Once clip played forwards end on
// its first Sample.
float AnimationClip::Duration() const {
    if (length > 0.f) return length;
    float last = 0.f;
    for (const ClipCurve& c : curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    return last;
}

// ---------------------------------------------------------------------------------------------
// Playback

Animation::State* Animation::StateOf(const std::string& name, bool warn) {
    // `clips` is also a reflected field and can change without AddClip, so the sizes are matched
    // here first. The resize may move the states, so a returned pointer must not be kept across a
    // change to the clips.
    if (states_.size() != clips.size()) states_.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return &states_[i];
    if (warn)
        LogOf(world()).Warning("The animation state '" + name + "' of '" + object().name() +
                               "' could not be played because there is no clip of that name");
    return nullptr;
}

const Animation::State* Animation::StateOf(const std::string& name) const {
    // A const lookup cannot grow the states, so it stops at the shorter list; a clip that has no
    // state yet reads as not playing.
    for (size_t i = 0; i < clips.size() && i < states_.size(); ++i)
        if (clips[i].name == name) return &states_[i];
    return nullptr;
}

void Animation::Play(const std::string& name) {
    State* s = StateOf(name, true);
    if (!s) return;
    queue_.clear();
    for (State& other : states_) {
        if (&other == s) continue;
        other.enabled = false;
        other.weight = 0.f;
    }
    // Playing the clip that already plays keeps its time, so calling Play every frame is harmless.
    if (!s->enabled) s->time = 0.f;
    s->enabled = true;
    // Setting both weights and clearing the rate also cancels a running fade: a clip that was
    // fading out jumps back to full weight.
    s->weight = s->targetWeight = 1.f;
    s->fadeRate = 0.f;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    if (fadeLength <= 0.f) return Play(name);
    State* s = StateOf(name, true);
    if (!s) return;
    queue_.clear();
    // The rate is weight per second: a fade of 0.5 s gives 2, so a step of 0.125 s moves the
    // weight by 0.25 and a full fade takes four steps. A state that starts at partial weight
    // arrives sooner.
    float rate = 1.f / fadeLength;
    for (State& other : states_) {
        if (&other == s || !other.enabled) continue;
        other.targetWeight = 0.f;
        other.fadeRate = rate;
    }
    // A target that is already enabled, perhaps still fading out, keeps its time and weight and
    // rises from there, which avoids a visible jump.
    if (!s->enabled) {
        s->time = 0.f;
        s->weight = 0.f;
        s->enabled = true;
    }
    s->targetWeight = 1.f;
    s->fadeRate = rate;
}

void Animation::PlayQueued(const std::string& name) {
    if (!StateOf(name, true)) return;
    // The queue moves on only when no state is enabled. A looping clip doesn't finish by itself,
    // so a name queued behind it waits until that clip is faded out or stopped by name.
    if (!isPlaying()) return Play(name);
    queue_.push_back(name);
}

void Animation::Stop() {
    if (states_.size() != clips.size()) states_.resize(clips.size());
    for (State& s : states_) {
        s.enabled = false;
        s.weight = 0.f;
        s.time = 0.f;
    }
    queue_.clear();
}

// Unlike Stop(), this leaves the queue alone: if nothing else is playing, the next Sample starts
// the first queued clip. The speed is kept in both cases.
void Animation::Stop(const std::string& name) {
    if (State* s = StateOf(name, false)) {
        s->enabled = false;
        s->weight = 0.f;
        s->time = 0.f;
    }
}

bool Animation::IsPlaying(const std::string& name) const {
    const State* s = StateOf(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

void Animation::SetSpeed(const std::string& name, float speed) {
    if (State* s = StateOf(name, true)) s->speed = speed;
}

float Animation::GetSpeed(const std::string& name) const {
    const State* s = StateOf(name);
    return s ? s->speed : 1.f;
}

float Animation::GetTime(const std::string& name) const {
    const State* s = StateOf(name);
    return s ? s->time : 0.f;
}

float Animation::GetWeight(const std::string& name) const {
    const State* s = StateOf(name);
    return s && s->enabled ? s->weight : 0.f;
}

// The pointer refers into `clips`, so adding a clip can invalidate it.
const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::AddClip(AnimationClip c) {
    for (AnimationClip& existing : clips) {
        if (existing.name == c.name) {
            // Replacing in place keeps the index and therefore the state: a clip that is playing
            // goes on at its current time with the new curves.
            existing = std::move(c);
            return;
        }
    }
    clips.push_back(std::move(c));
    states_.resize(clips.size());
}

// The clip's own mode comes first, then the component's, and Once when both are Default.
WrapMode Animation::WrapOf(const AnimationClip& c) const {
    if (c.wrapMode != WrapMode::Default) return c.wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

// ---------------------------------------------------------------------------------------------
// Sampling

namespace {
float WrappedTime(float t, float length, WrapMode mode) {
    if (length <= 0.f) return 0.f;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of t, so reverse playback needs the shift: with length 2, t = 5
            // gives 1, and t = -0.5 gives 1.5.
            float w = std::fmod(t, length);
            return w < 0.f ? w + length : w;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back, twice the length: with length 2, t = 3 lies on the way
            // back and gives 1.
            float w = std::fmod(std::fabs(t), 2.f * length);
            return w > length ? 2.f * length - w : w;
        }
        default:
            return Clamp(t, 0.f, length);
    }
}
}  // namespace

void Animation::Sample(float dt) {
    if (states_.size() != clips.size()) states_.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        State& s = states_[i];
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        if (s.fadeRate > 0.f) {
            // Fading follows dt alone, so a clip's speed doesn't change how long its fade takes.
            s.weight = MoveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
            if (s.weight == s.targetWeight) s.fadeRate = 0.f;
        }
    }
    ApplyPose();
    // Faded-out and finished states stop after their last pose is applied.
    bool anyPlaying = false;
    for (size_t i = 0; i < clips.size(); ++i) {
        State& s = states_[i];
        if (!s.enabled) continue;
        WrapMode mode = WrapOf(clips[i]);
        // Only Once clips end by themselves; the other modes stay enabled until faded out or
        // stopped. The raw time is tested, since the wrapped time never passes the end.
        bool finished = mode == WrapMode::Once && (s.speed >= 0.f ? s.time >= clips[i].Duration() : s.time <= 0.f);
        if ((s.targetWeight == 0.f && s.weight == 0.f) || finished) {
            s.enabled = false;
            s.weight = 0.f;
            s.time = 0.f;
        } else {
            anyPlaying = true;
        }
    }
    if (!anyPlaying && !queue_.empty()) {
        std::string next = queue_.front();
        queue_.pop_front();
        // Play clears the queue, so the remaining names are set aside and put back afterwards;
        // otherwise starting one queued clip would drop all those behind it.
        std::deque<std::string> rest = std::move(queue_);
        Play(next);
        queue_ = std::move(rest);
    }
}

// Gathers one weighted sum per transform and property over all contributing clips, then writes
// each result once. It indexes states by clip, so Sample must have matched the sizes first.
void Animation::ApplyPose() {
    struct Blend {
        Transform* target;
        const std::string* property;
        Vector3 sum{0.f};
        float weight = 0.f;
    };
    std::vector<Blend> blends;
    for (size_t i = 0; i < clips.size(); ++i) {
        const State& s = states_[i];
        if (!s.enabled || s.weight <= 0.f) continue;
        const AnimationClip& c = clips[i];
        float t = WrappedTime(s.time, c.Duration(), WrapOf(c));
        for (const ClipCurve& curve : c.curves) {
            // An empty path means the component's own transform. A path that finds no child is
            // skipped, so the rest of the clip still plays.
            Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
            if (!target || curve.keys.empty()) continue;
            auto it = std::find_if(blends.begin(), blends.end(),
                                   [&](const Blend& b) { return b.target == target && *b.property == curve.property; });
            if (it == blends.end()) it = blends.insert(blends.end(), Blend{target, &curve.property});
            it->sum += curve.Evaluate(t) * s.weight;
            it->weight += s.weight;
        }
    }
    for (const Blend& b : blends) {
        // Dividing by the total weight keeps the pose at full strength when weights don't add up
        // to 1: values 0 and 10 at weights 0.5 and 0.25 give 2.5 / 0.75, about 3.33. The total is
        // above zero because zero-weight states were skipped.
        Vector3 v = b.sum / b.weight;
        if (*b.property == "localPosition") {
            b.target->SetLocalPosition(v);
        } else if (*b.property == "localEulerAngles") {
            b.target->SetLocalEulerAngles(v);
        } else if (*b.property == "localScale") {
            b.target->SetLocalScale(v);
        }
    }
}

void Animation::OnEnable() {
    AnimationSystem::Of(world()).Add(this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    // ServiceOf is used here instead of Of, so that disabling never creates a system just to leave
    // it.
    if (AnimationSystem* s = ServiceOf<AnimationSystem>(world())) s->Remove(this);
    Stop();
}

// The casts pick one overload each, as Play, CrossFade and Stop have several; by name, CrossFade
// is reached in its form without a fade length.
void Animation::Reflect(TypeInfo<Animation>& t) {
    using Named = void (Animation::*)(const std::string&);
    t.Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Operation("Play", static_cast<Named>(&Animation::Play))
        .Operation("CrossFade", static_cast<Named>(&Animation::CrossFade))
        .Operation("PlayQueued", &Animation::PlayQueued)
        .Operation("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

// ---------------------------------------------------------------------------------------------
// The system

AnimationSystem& AnimationSystem::Of(World& world) {
    // Creates the system on first use. The world owns it as a service, while the frame list holds
    // only a plain pointer to it.
    if (AnimationSystem* s = ServiceOf<AnimationSystem>(world)) return *s;
    AnimationSystem& s = SetService(world, std::make_unique<AnimationSystem>());
    AddSystem(world, &s);
    return s;
}

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // A second entry for the same component would advance it twice per frame.
    for (const Ref<T>& r : list)
        if (r.get() == item) return;
    list.push_back(Ref<T>(item));
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    // Entries whose component is gone are swept out along with the requested one.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}
}  // namespace

void AnimationSystem::Add(Animation* a) { AddOnce(animations_, a); }
void AnimationSystem::Remove(Animation* a) { RemoveFrom(animations_, a); }
void AnimationSystem::Add(ParticleSystem* p) { AddOnce(particles_, p); }
void AnimationSystem::Remove(ParticleSystem* p) { RemoveFrom(particles_, p); }

void AnimationSystem::Animate(float dt) {
    // Iterates over a copy, so a component that joins or leaves during the pass can't upset the
    // loop; the check before each call skips those gone or disabled since. Particles run second
    // and therefore see this frame's poses.
    std::vector<Ref<Animation>> animations = animations_;
    for (const Ref<Animation>& a : animations)
        if (a && a->isActiveAndEnabled()) a->Sample(dt);
    std::vector<Ref<ParticleSystem>> particles = particles_;
    for (const Ref<ParticleSystem>& p : particles)
        if (p && p->isActiveAndEnabled()) p->Simulate(dt);
}

}  // namespace rq
