#pragma once
// The scene side of sound: AudioSource and AudioListener components over the world's
// AudioService. A world without one gets the silent service on first use, so headless runs and
// tests keep the same state and timing.

#include <memory>

#include "platform/audio/AudioService.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class World;

// Adds the audio service to a world (the real one unless `headless`), its frame hook, and the
// clip loader that decodes WAV and Ogg files. Safe to call twice.
AudioService& InstallAudio(World& world, bool headless);
// The world's audio service, installing the silent one if there is none yet.
AudioService& Audio(World& world);
void RegisterAudioComponents(TypeRegistry& registry);

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.f;  // 0: 2D, 1: 3D
    float minDistance = 1.f;
    float maxDistance = 500.f;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
    bool isPlaying() const;
    bool anythingPlaying() const;  // the clip or a one-shot: what "destroy when finished" waits for
    float time() const;
    // Applies field changes made by game code (volume, pitch, loop, clip) to the playing sound.
    void Apply();

    static void Reflect(TypeInfo<AudioSource>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void EnsureSource();
    AudioSourceId id_{};
    std::shared_ptr<AudioClip> appliedClip_;
};

class AudioListener : public Behaviour {
public:
    // The master volume and pause-all live on the audio service: one per world.
    static float volume(World& world) { return Audio(world).MasterVolume(); }
    static void SetVolume(World& world, float v) { Audio(world).SetMasterVolume(v); }
    static bool pause(World& world) { return Audio(world).Paused(); }
    static void SetPause(World& world, bool p) { Audio(world).SetPaused(p); }

    static void Reflect(TypeInfo<AudioListener>& t) { t.Base<Behaviour>(); }

protected:
    void LateUpdate() override;
};

// Decoded samples of a clip asset for the service (a clip loaded without them is silence of its length).
PcmClipPtr SamplesOf(const AudioClip& clip);

}  // namespace rq
