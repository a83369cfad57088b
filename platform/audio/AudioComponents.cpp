/*
 * Ties the audio components to the world's AudioService. A source holds one service id, made by
 * EnsureSource, and Apply copies its fields to that id in LateUpdate and before a sound starts.
 * InstallAudio sets up the service, the AudioFrame that advances it at the end of each frame and
 * the clip loader; Audio falls back to a headless service, so a world that needs real sound must
 * call InstallAudio first.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/PcmClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldContent.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldSystem.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Camera.h"

namespace rq {

namespace {

// Calls the service once per frame with real time: a frozen game still plays its sounds.
class AudioFrame : public WorldSystem {
public:
    explicit AudioFrame(World& w) : world_(w) {}
    void EndOfFrame() override {
        if (auto* a = ServiceOf<AudioService>(world_)) a->Update(TimeOf(world_).unscaledDeltaTime);
    }

private:
    World& world_;
};

// Kept in the world's shared store because AddSystem gets a bare pointer, which must stay valid
// after InstallAudio returns.
struct AudioInstalled {
    std::unique_ptr<AudioFrame> frame;
};

std::shared_ptr<Asset> LoadClip(World&, const std::string& full, const std::string&, std::string& error) {
    PcmClipResult r = LoadPcmClip(full);
    if (!r.clip) {
        error = r.error;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->length = r.clip->Length();
    clip->channels = r.clip->Channels();
    clip->frequency = r.clip->SampleRate();
    // The asset's data field takes a pointer to non-const, so const is cast away here; SamplesOf
    // puts it back before the samples are used.
    clip->data = std::const_pointer_cast<PcmClip>(r.clip);
    return clip;
}

}  // namespace

AudioService& InstallAudio(World& world, bool headless) {
    // The first install decides: a later call returns the existing service and its headless
    // argument has no effect.
    if (auto* existing = ServiceOf<AudioService>(world)) return *existing;
    AudioService& service = SetService<AudioService>(
        world, CreateAudioService(headless, [&world](const std::string& line) { LogOf(world).Info(line); }));
    auto& installed = SharedOf<AudioInstalled>(world);
    installed.frame = std::make_unique<AudioFrame>(world);
    AddSystem(world, installed.frame.get());
    AssetsOf(world).SetLoader(typeid(AudioClip), LoadClip);
    return service;
}

AudioService& Audio(World& world) {
    if (auto* a = ServiceOf<AudioService>(world)) return *a;
    return InstallAudio(world, true);
}

PcmClipPtr SamplesOf(const AudioClip& clip) {
    if (clip.data) return std::static_pointer_cast<const PcmClip>(clip.data);
    // Silence needs at least one frame: 0.5 seconds at 44100 gives 22050 frames, while a frequency
    // of 0 gives one frame at the fallback rate.
    int frames = std::max(1, static_cast<int>(clip.length * static_cast<float>(clip.frequency)));
    PcmClipResult r = MakePcmClip(clip.path, 1, clip.frequency > 0 ? clip.frequency : 22050,
                                  std::vector<int16_t>(static_cast<size_t>(frames), 0));
    return r.clip;
}

void AudioSource::Reflect(TypeInfo<AudioSource>& t) {
    t.Base<Behaviour>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::EnsureSource() {
    AudioService& a = Audio(world());
    if (!a.IsValid(id_)) {
        id_ = a.CreateSource();
        // A new source has no clip yet, so forgetting the last one makes Apply hand it over again.
        appliedClip_.reset();
    }
    Apply();
}

void AudioSource::Apply() {
    AudioService& a = Audio(world());
    if (!a.IsValid(id_)) return;
    // The clip goes over only when it changes, as Apply runs every frame; the other settings are
    // sent each time.
    if (clip != appliedClip_) {
        a.SetClip(id_, clip ? SamplesOf(*clip) : nullptr);
        appliedClip_ = clip;
    }
    a.SetVolume(id_, mute ? 0.f : volume);
    a.SetPitch(id_, pitch);
    a.SetLoop(id_, loop);
    // There is no mix of the two modes: 0.49 plays as 2D and 0.5 as 3D.
    a.SetSpatial(id_, spatialBlend >= 0.5f ? SpatialMode::ThreeD : SpatialMode::TwoD);
    a.SetDistances(id_, minDistance, maxDistance);
    a.SetPosition(id_, transform().position());
}

void AudioSource::Awake() { EnsureSource(); }

void AudioSource::OnEnable() {
    EnsureSource();
    // Runs on each enable, so a source switched off and on again starts its clip anew.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Looks the service up without Audio, which would install one just to stop a sound.
    if (auto* a = ServiceOf<AudioService>(world())) a->Stop(id_);
}

void AudioSource::OnDestroy() {
    if (auto* a = ServiceOf<AudioService>(world())) a->DestroySource(id_);
    id_ = {};
}

void AudioSource::LateUpdate() {
    // Game code changes volume and pitch as plain fields; keep the playing sound in step.
    Apply();
}

void AudioSource::Play() {
    EnsureSource();
    if (!clip) return;
    Audio(world()).Play(id_);
}

void AudioSource::Stop() { Audio(world()).Stop(id_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    EnsureSource();
    Audio(world()).PlayOneShot(id_, SamplesOf(*oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
    auto* a = ServiceOf<AudioService>(world());
    return a && a->IsPlaying(id_);
}

bool AudioSource::anythingPlaying() const {
    auto* a = ServiceOf<AudioService>(world());
    return a && (a->IsPlaying(id_) || a->OneShotsPlaying(id_) > 0);
}

float AudioSource::time() const {
    auto* a = ServiceOf<AudioService>(world());
    return a ? a->Time(id_) : 0.f;
}

void AudioListener::LateUpdate() {
    // The ears go with the camera that is on: a listener on a switched-off camera stays quiet.
    if (const Camera* cam = object().GetComponent<Camera>(); cam && !cam->enabled()) return;
    // A listener on an object with no camera gets here too; the service takes one pose, so the
    // last listener to report in a frame holds.
    Audio(world()).SetListenerPose(transform().position(), transform().rotation());
}

void RegisterAudioComponents(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace rq
