/*
 * Plays clips through OpenAL. A handle from CreateSource stands for one main voice plus a list of
 * short-lived one-shot voices, with the settings kept beside them so they can be read back and
 * reapplied. BufferFor turns a clip into an OpenAL buffer on first use and caches it by address.
 * Playback runs inside OpenAL, but Update has to be called regularly to delete finished one-shot
 * voices and then the buffers whose clips are gone. OpenAL calls act on the current context, so
 * public methods call MakeCurrent before touching it and the private helpers rely on that.
 */
#include "platform/audio/OpenAlAudioService.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rq {

namespace {

// OpenAL is right-handed: the engine's forward (+Z) is OpenAL's -Z.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Source 0 reads as stopped, so callers may pass a source that was never created. The same value
// stands if the query fails.
ALint StateOf(ALuint source) {
    if (source == 0) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A source held by pause-all still counts as playing: it resumes where it stood.
bool Sounding(ALuint source) {
    ALint state = StateOf(source);
    return state == AL_PLAYING || state == AL_PAUSED;
}

std::string AlcErrorText(ALCdevice* device) {
    // Reading the error also clears it, so it is fetched once and kept for the lookup.
    ALCenum err = alcGetError(device);
    const ALCchar* text = alcGetString(device, err);
    return text ? text : "unknown error";
}

}  // namespace

std::unique_ptr<OpenAlAudioService> OpenAlAudioService::Open(AudioLog log, std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "OpenAL: no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        // The error text has to be read before the device is closed, because the error is stored
        // on the device.
        if (error) *error = "OpenAL: cannot create a context on the sound device: " + AlcErrorText(device);
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here the service owns both
    // device and context.
    return std::unique_ptr<OpenAlAudioService>(new OpenAlAudioService(device, context, std::move(log)));
}

OpenAlAudioService::OpenAlAudioService(ALCdevice* device, ALCcontext* context, AudioLog log)
    : device_(device), context_(context), log_(std::move(log)) {
    if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context") == ALC_TRUE) {
        setThreadContext_ =
            reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
        getThreadContext_ =
            reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcGetThreadContext"));
        // A null setThreadContext_ is the one switch MakeCurrent tests, so having only half of the
        // pair counts as having neither.
        if (!setThreadContext_ || !getThreadContext_) setThreadContext_ = nullptr;
    }
    // The extension query and the listener calls below need a current context.
    MakeCurrent();
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    floatFormats_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Full volume inside the minimum distance, minDistance / distance beyond it, constant past the maximum.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // No velocities are ever set here, so the Doppler effect is turned off.
    alDopplerFactor(0.f);
    alListenerf(AL_GAIN, masterVolume_);
}

// Teardown runs from users to owners: voices before buffers, because OpenAL refuses to delete a
// buffer still attached to a source, then the context, then the device.
OpenAlAudioService::~OpenAlAudioService() {
    MakeCurrent();
    sources_.ForEach([this](Source& s) {
        DropOneShots(s);
        if (s.source) {
            alSourceStop(s.source);
            alDeleteSources(1, &s.source);
        }
    });
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    // A context must not be current when it is destroyed, so it is released both from this thread
    // and from the process-wide slot, but only where it is ours.
    if (setThreadContext_ && getThreadContext_() == context_) setThreadContext_(nullptr);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Uses the per-thread context when the extension was found, else the process-wide one. The
// comparison skips the switch when our context is already current, which is the usual case with a
// single service.
void OpenAlAudioService::MakeCurrent() const {
    if (setThreadContext_) {
        if (getThreadContext_() != context_) setThreadContext_(context_);
    } else if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

void OpenAlAudioService::Log(const std::string& message) const {
    if (log_) log_(message);
}

void OpenAlAudioService::SetListenerPose(Vector3 position, Quaternion rotation) {
    MakeCurrent();
    ALfloat p[3];
    ToAl(position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL takes six floats here, the forward vector and then the up vector. With no rotation,
    // forward (0, 0, 1) becomes (0, 0, -1).
    ALfloat orientation[6];
    ToAl(rotation * Vec3::forward, orientation);
    ToAl(rotation * Vec3::up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioService::SetMasterVolume(float volume) {
    MakeCurrent();
    masterVolume_ = SanitizeVolume(volume);
    alListenerf(AL_GAIN, masterVolume_);
}

void OpenAlAudioService::SetPaused(bool paused) {
    if (paused == paused_) return;
    MakeCurrent();
    paused_ = paused;
    auto apply = [paused](ALuint source) {
        ALint state = StateOf(source);
        // Only playing voices are paused and only paused ones resumed, so a voice that has ended
        // or was never started does not start on resume.
        if (paused && state == AL_PLAYING) alSourcePause(source);
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    };
    sources_.ForEach([&apply](Source& s) {
        apply(s.source);
        for (OneShot& o : s.oneShots) apply(o.source);
    });
}

// Returns a new source, or 0 when OpenAL has none to give. The shortage is logged once per
// service, since it could otherwise repeat with each one-shot.
ALuint OpenAlAudioService::GenSource() {
    // Clears any older error, so that the check below sees only the result of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!outOfSourcesLogged_) Log("audio: OpenAL has no free sources left; further sounds stay silent");
        outOfSourcesLogged_ = true;
        return 0;
    }
    return source;
}

AudioSourceId OpenAlAudioService::CreateSource() {
    MakeCurrent();
    Source s;
    s.source = GenSource();
    if (s.source) {
        ApplyPlacement(s.source, s.settings);
        ApplyGain(s);
    }
    // The handle is added even without an OpenAL source: settings still work on it and one-shots
    // still try for voices of their own.
    return sources_.Add(std::move(s));
}

void OpenAlAudioService::DestroySource(AudioSourceId id) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    DropOneShots(*s);
    if (s->source) {
        alSourceStop(s->source);
        alDeleteSources(1, &s->source);
    }
    // This drops the clip references. A buffer left without a clip is deleted by the next Update.
    sources_.Remove(id);
}

// Returns the cached buffer for a clip, uploading it on first use, or 0 on failure. The clip must
// not be null. Failures are not cached, so the next call tries again.
ALuint OpenAlAudioService::BufferFor(const PcmClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The key is only an address, so the weak reference has to confirm that it is still the
        // same clip.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // A dead clip's address was reused; nothing plays the old buffer any more.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log("audio: OpenAL cannot create a buffer for clip '" + clip->Name() + "'");
        return 0;
    }
    bool stereo = clip->Channels() == 2;
    auto bytes = [](auto span) { return static_cast<ALsizei>(span.size_bytes()); };
    if (clip->Format() == SampleFormat::Int16) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->Pcm16().data(), bytes(clip->Pcm16()),
                     clip->SampleRate());
    } else if (floatFormats_) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, clip->PcmFloat().data(),
                     bytes(clip->PcmFloat()), clip->SampleRate());
    } else {
        std::vector<int16_t> pcm(clip->PcmFloat().size());
        // Without float support the samples are scaled to 16 bits: 0.5 becomes 16384, and 1.5 is
        // clamped to 1 and becomes 32767 instead of overflowing. alBufferData copies the data, so
        // the temporary vector may go afterwards.
        std::transform(clip->PcmFloat().begin(), clip->PcmFloat().end(), pcm.begin(),
                       [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); });
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        Log("audio: OpenAL refused the samples of clip '" + clip->Name() + "'");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The cache holds the clip weakly. A strong reference would keep each clip alive and its
    // buffer could never be released.
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

// Writes pitch and position settings together. Both branches set the relative flag, position and
// rolloff, so switching modes leaves nothing behind from the other one.
void OpenAlAudioService::ApplyPlacement(ALuint source, const AudioSourceSettings& settings) const {
    alSourcef(source, AL_PITCH, settings.pitch);
    if (settings.spatial == SpatialMode::TwoD) {
        // Pinned to the listener with no fading: music and interface sounds.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    } else {
        ALfloat p[3];
        ToAl(settings.position, p);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(source, AL_POSITION, p);
        alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
        // With rolloff 1, minDistance 2 and maxDistance 20, a sound 8 units away plays at 2 / 8 =
        // 0.25 of its volume, and from 20 units on it stays at 0.1.
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.f);
    }
}

void OpenAlAudioService::ApplyGain(const Source& s) const {
    if (s.source) alSourcef(s.source, AL_GAIN, s.settings.volume);
    // A one-shot keeps its own scale, so source volume 0.5 with scale 0.8 gives 0.4, and later
    // volume changes keep that ratio.
    for (const OneShot& o : s.oneShots) alSourcef(o.source, AL_GAIN, s.settings.volume * o.volumeScale);
}

void OpenAlAudioService::SetClip(AudioSourceId id, PcmClipPtr clip) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    if (s->source) {
        // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
        // One-shots play on.
        alSourceStop(s->source);
        // Buffer 0 detaches the old one, which covers both a null clip and a failed upload.
        ALuint buffer = clip ? BufferFor(clip) : 0;
        alSourcei(s->source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    // The old clip is released only now, after its buffer was detached from the source, so the
    // buffer can be deleted later.
    s->settings.clip = std::move(clip);
}

void OpenAlAudioService::SetVolume(AudioSourceId id, float volume) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    s->settings.volume = SanitizeVolume(volume);
    ApplyGain(*s);
}

void OpenAlAudioService::SetPitch(AudioSourceId id, float pitch) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    s->settings.pitch = SanitizePitch(pitch);
    if (s->source) alSourcef(s->source, AL_PITCH, s->settings.pitch);
    // One-shots follow pitch changes while they play; looping, by contrast, is set on the main
    // voice only.
    for (OneShot& o : s->oneShots) alSourcef(o.source, AL_PITCH, s->settings.pitch);
}

void OpenAlAudioService::SetLoop(AudioSourceId id, bool loop) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    s->settings.loop = loop;
    if (s->source) alSourcei(s->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioService::SetSpatial(AudioSourceId id, SpatialMode mode) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    s->settings.spatial = mode;
    if (s->source) ApplyPlacement(s->source, s->settings);
    for (OneShot& o : s->oneShots) ApplyPlacement(o.source, s->settings);
}

void OpenAlAudioService::SetDistances(AudioSourceId id, float minDistance, float maxDistance) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    SanitizeDistances(minDistance, maxDistance);
    s->settings.minDistance = minDistance;
    s->settings.maxDistance = maxDistance;
    if (s->source) ApplyPlacement(s->source, s->settings);
    for (OneShot& o : s->oneShots) ApplyPlacement(o.source, s->settings);
}

void OpenAlAudioService::SetPosition(AudioSourceId id, Vector3 position) {
    Source* s = sources_.Find(id);
    if (!s) return;
    // Stored in 2D mode as well, so a later switch to 3D through SetSpatial starts from the latest
    // position.
    s->settings.position = position;
    if (s->settings.spatial == SpatialMode::TwoD) return;  // nothing audible changes
    MakeCurrent();
    ALfloat p[3];
    ToAl(position, p);
    if (s->source) alSourcefv(s->source, AL_POSITION, p);
    for (OneShot& o : s->oneShots) alSourcefv(o.source, AL_POSITION, p);
}

AudioSourceSettings OpenAlAudioService::Settings(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    return s ? s->settings : AudioSourceSettings{};
}

void OpenAlAudioService::StartVoice(ALuint source) const {
    // Rewinding first makes a paused voice start from the beginning, where alSourcePlay alone
    // would resume it.
    alSourceRewind(source);
    alSourcePlay(source);
    // Sounds started during pause-all wait at their start for the resume.
    if (paused_) alSourcePause(source);
}

void OpenAlAudioService::Play(AudioSourceId id) {
    Source* s = sources_.Find(id);
    if (!s || !s->source || !s->settings.clip) return;
    MakeCurrent();
    StartVoice(s->source);
}

// Stops and deletes the one-shot voices and lets go of their clips. Needs our context to be
// current.
void OpenAlAudioService::DropOneShots(Source& s) const {
    for (OneShot& o : s.oneShots) {
        alSourceStop(o.source);
        alDeleteSources(1, &o.source);
    }
    s.oneShots.clear();
}

void OpenAlAudioService::Stop(AudioSourceId id) {
    Source* s = sources_.Find(id);
    if (!s) return;
    MakeCurrent();
    if (s->source) alSourceStop(s->source);
    DropOneShots(*s);
}

void OpenAlAudioService::PlayOneShot(AudioSourceId id, PcmClipPtr clip, float volumeScale) {
    Source* s = sources_.Find(id);
    if (!s || !clip) return;
    MakeCurrent();
    // The buffer comes first: if it fails, no voice has been created that would need deleting.
    ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    ALuint voice = GenSource();
    if (!voice) return;
    // A negative or NaN scale fails the comparison and becomes 0. Moving the clip into the
    // one-shot keeps it alive until the voice is deleted.
    OneShot o{std::move(clip), voice, volumeScale > 0.f ? volumeScale : 0.f};
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    alSourcef(voice, AL_GAIN, s->settings.volume * o.volumeScale);
    ApplyPlacement(voice, s->settings);
    StartVoice(voice);
    s->oneShots.push_back(std::move(o));
}

bool OpenAlAudioService::IsPlaying(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    if (!s) return false;
    MakeCurrent();
    // Reports the main voice only; one-shots are counted by OneShotsPlaying.
    return Sounding(s->source);
}

int OpenAlAudioService::OneShotsPlaying(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    if (!s) return 0;
    MakeCurrent();
    // Finished voices stay in the list until the next Update, so the state is asked for each one
    // instead of using the list size.
    return static_cast<int>(
        std::count_if(s->oneShots.begin(), s->oneShots.end(), [](const OneShot& o) { return Sounding(o.source); }));
}

float OpenAlAudioService::Time(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    if (!s || !s->source) return 0.f;
    MakeCurrent();
    ALfloat seconds = 0.f;
    alGetSourcef(s->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioService::SetTime(AudioSourceId id, float seconds) {
    Source* s = sources_.Find(id);
    if (!s || !s->source || !s->settings.clip) return;
    MakeCurrent();
    // NaN would pass through clamp, so values that are not finite become 0 first. On a 2 second
    // clip, -1 gives 0 and 5 gives 2.
    float t = std::clamp(std::isfinite(seconds) ? seconds : 0.f, 0.f, s->settings.clip->Length());
    alGetError();
    alSourcef(s->source, AL_SEC_OFFSET, t);
    alGetError();  // an offset past the end is refused; the source just carries on
}

// An expired clip means no source holds it any more, because sources and one-shots keep strong
// references while its buffer is attached.
void OpenAlAudioService::ReleaseUnusedBuffers() {
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

void OpenAlAudioService::Update(float) {
    MakeCurrent();
    // Finished voices go before the buffers: deleting them detaches their buffers and may drop the
    // last reference to a clip, so its buffer can be freed in the same call. The time step is
    // unused because OpenAL keeps its own clock.
    sources_.ForEach([](Source& s) {
        std::erase_if(s.oneShots, [](OneShot& o) {
            if (Sounding(o.source)) return false;
            alDeleteSources(1, &o.source);
            return true;
        });
    });
    ReleaseUnusedBuffers();
}

}  // namespace rq
