#pragma once
// The backend that makes sound: OpenAL Soft on the default output device. Each service owns its
// own device and context and makes its context current before touching OpenAL (per thread where
// OpenAL allows it), so two worlds in one process do not talk to each other's sources.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSourceTable.h"

namespace rq {

class OpenAlAudioService final : public AudioService {
public:
    // Opens the default device. Without one, returns null and says why in `error`; the caller then
    // uses the silent backend.
    static std::unique_ptr<OpenAlAudioService> Open(AudioLog log, std::string* error);
    ~OpenAlAudioService() override;
    OpenAlAudioService(const OpenAlAudioService&) = delete;
    OpenAlAudioService& operator=(const OpenAlAudioService&) = delete;

    const char* BackendName() const override { return "openal"; }
    const std::string& DeviceName() const { return deviceName_; }

    void SetListenerPose(Vector3 position, Quaternion rotation) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }
    void SetPaused(bool paused) override;
    bool Paused() const override { return paused_; }

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId id) override;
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

private:
    struct OneShot {
        PcmClipPtr clip;  // keeps the buffer alive while it plays
        ALuint source = 0;
        float volumeScale = 1.f;
    };
    struct Source {
        AudioSourceSettings settings;
        ALuint source = 0;  // 0 when OpenAL ran out of sources: the handle works but stays quiet
        std::vector<OneShot> oneShots;
    };
    struct Buffer {
        std::weak_ptr<const PcmClip> clip;
        ALuint buffer = 0;
    };

    OpenAlAudioService(ALCdevice* device, ALCcontext* context, AudioLog log);
    void MakeCurrent() const;
    ALuint GenSource();
    ALuint BufferFor(const PcmClipPtr& clip);
    void ApplyPlacement(ALuint source, const AudioSourceSettings& settings) const;
    void ApplyGain(const Source& s) const;
    void StartVoice(ALuint source) const;
    void DropOneShots(Source& s) const;
    void ReleaseUnusedBuffers();
    void Log(const std::string& message) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    PFNALCSETTHREADCONTEXTPROC setThreadContext_ = nullptr;
    PFNALCGETTHREADCONTEXTPROC getThreadContext_ = nullptr;
    AudioLog log_;
    std::string deviceName_;
    bool floatFormats_ = false;
    bool outOfSourcesLogged_ = false;
    float masterVolume_ = 1.f;
    bool paused_ = false;
    AudioSourceTable<Source> sources_;
    std::unordered_map<const PcmClip*, Buffer> buffers_;
};

}  // namespace rq
