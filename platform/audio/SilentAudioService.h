#pragma once
// The backend for headless runs and machines without a sound card: no sound comes out, but
// sources play, loop, stop and report their time exactly as a listener would hear them, driven
// by the frame time handed to Update.

#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSourceTable.h"

namespace rq {

class SilentAudioService final : public AudioService {
public:
    const char* BackendName() const override { return "silent"; }

    void SetListenerPose(Vector3 position, Quaternion rotation) override;
    void SetMasterVolume(float volume) override { masterVolume_ = SanitizeVolume(volume); }
    float MasterVolume() const override { return masterVolume_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const override { return paused_; }

    AudioSourceId CreateSource() override { return sources_.Add({}); }
    void DestroySource(AudioSourceId id) override { sources_.Remove(id); }
    bool IsValid(AudioSourceId id) const override { return sources_.Find(id) != nullptr; }
    std::size_t SourceCount() const override { return sources_.Count(); }

    void SetClip(AudioSourceId id, PcmClipPtr clip) override;
    void SetVolume(AudioSourceId id, float volume) override;
    void SetPitch(AudioSourceId id, float pitch) override;
    void SetLoop(AudioSourceId id, bool loop) override;
    void SetSpatial(AudioSourceId id, SpatialMode mode) override;
    void SetDistances(AudioSourceId id, float minDistance, float maxDistance) override;
    void SetPosition(AudioSourceId id, Vector3 position) override;
    AudioSourceSettings Settings(AudioSourceId id) const override;

    void Play(AudioSourceId id) override;
    void Stop(AudioSourceId id) override;
    void PlayOneShot(AudioSourceId id, PcmClipPtr clip, float volumeScale = 1.f) override;
    bool IsPlaying(AudioSourceId id) const override;
    int OneShotsPlaying(AudioSourceId id) const override;
    float Time(AudioSourceId id) const override;
    void SetTime(AudioSourceId id, float seconds) override;

    void Update(float unscaledDt) override;

    Vector3 ListenerPosition() const { return listenerPosition_; }
    Quaternion ListenerRotation() const { return listenerRotation_; }

private:
    struct OneShot {
        PcmClipPtr clip;
        double time = 0.0;
    };
    struct Source {
        AudioSourceSettings settings;
        bool playing = false;
        double time = 0.0;  // double so a long loop does not drift from frame-time rounding
        std::vector<OneShot> oneShots;
    };

    AudioSourceTable<Source> sources_;
    float masterVolume_ = 1.f;
    bool paused_ = false;
    Vector3 listenerPosition_{0.f};
    Quaternion listenerRotation_ = Quat::Identity();
};

}  // namespace rq
