#pragma once
// The audio server under the AudioSource and AudioListener components. One service per World;
// nothing here is process-wide, so tests can run several worlds side by side.
//
// Positions and orientations are in the engine's frame (+X right, +Y up, +Z forward); the
// OpenAL backend converts to OpenAL's right-handed frame itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/PcmClip.h"
#include "platform/engine/Math.h"

namespace rq {

// A source handle: index plus generation, null once the source is destroyed. Zero is never valid.
struct AudioSourceId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }  // slot 0 is never handed out
    bool operator==(const AudioSourceId&) const = default;
};

// 2D sources ignore position and distance (music, interface clicks); 3D sources fade with distance
// from the listener: full volume inside minDistance, falling as minDistance / distance up to
// maxDistance, constant beyond.
enum class SpatialMode { TwoD, ThreeD };

struct AudioSourceSettings {
    PcmClipPtr clip;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback speed; 2 plays an octave up in half the time
    bool loop = false;
    SpatialMode spatial = SpatialMode::TwoD;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    Vector3 position{0.f};
};

using AudioLog = std::function<void(const std::string&)>;

class AudioService {
public:
    virtual ~AudioService() = default;

    // "openal" or "silent", for logs and the scenario runner's checks.
    virtual const char* BackendName() const = 0;

    // Listener. Pausing holds every source where it is (IsPlaying stays true) until resumed.
    virtual void SetListenerPose(Vector3 position, Quaternion rotation) = 0;
    virtual void SetMasterVolume(float volume) = 0;  // clamped to 0..1
    virtual float MasterVolume() const = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;

    // Sources. Every call with a null or stale handle does nothing and queries answer defaults.
    virtual AudioSourceId CreateSource() = 0;
    virtual void DestroySource(AudioSourceId id) = 0;  // cuts its sounds, one-shots included
    virtual bool IsValid(AudioSourceId id) const = 0;
    virtual std::size_t SourceCount() const = 0;

    virtual void SetClip(AudioSourceId id, PcmClipPtr clip) = 0;  // stops the source
    virtual void SetVolume(AudioSourceId id, float volume) = 0;
    virtual void SetPitch(AudioSourceId id, float pitch) = 0;
    virtual void SetLoop(AudioSourceId id, bool loop) = 0;
    virtual void SetSpatial(AudioSourceId id, SpatialMode mode) = 0;
    virtual void SetDistances(AudioSourceId id, float minDistance, float maxDistance) = 0;
    virtual void SetPosition(AudioSourceId id, Vector3 position) = 0;
    virtual AudioSourceSettings Settings(AudioSourceId id) const = 0;

    // Play restarts the clip from the beginning; one-shots overlap each other and the clip.
    virtual void Play(AudioSourceId id) = 0;
    virtual void Stop(AudioSourceId id) = 0;  // stops the clip and the source's one-shots
    virtual void PlayOneShot(AudioSourceId id, PcmClipPtr clip, float volumeScale = 1.f) = 0;
    // The source's own clip; one-shots are counted apart so "destroy when finished" can wait for both.
    virtual bool IsPlaying(AudioSourceId id) const = 0;
    virtual int OneShotsPlaying(AudioSourceId id) const = 0;
    // Position in the clip in seconds.
    virtual float Time(AudioSourceId id) const = 0;
    virtual void SetTime(AudioSourceId id, float seconds) = 0;

    // Once per frame with the real (unscaled) frame time: a frozen game still plays its sounds.
    virtual void Update(float unscaledDt) = 0;
};

// The real backend unless `headless`; falls back to the silent one (saying so through `log`)
// when no sound device can be opened.
std::unique_ptr<AudioService> CreateAudioService(bool headless, const AudioLog& log);

}  // namespace rq
