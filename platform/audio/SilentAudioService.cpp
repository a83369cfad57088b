/*
 * Keeps the state of sources and moves their play positions along without making sound, so code
 * that waits for a sound to end still sees it end. Setters store the values, Play and PlayOneShot
 * start a position at zero, and Update is what moves it forward and ends or loops playback. A
 * source marked as playing has a clip: Play checks for one and SetClip clears the mark, which lets
 * Update read the clip without a test.
 */
#include "platform/audio/SilentAudioService.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rq {

void SilentAudioService::SetListenerPose(Vector3 position, Quaternion rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

void SilentAudioService::SetClip(AudioSourceId id, PcmClipPtr clip) {
    if (Source* s = sources_.Find(id)) {
        s->settings.clip = std::move(clip);
        // A new clip does not start by itself; Play has to be called again. One-shots are left
        // alone.
        s->playing = false;
        s->time = 0.0;
    }
}

void SilentAudioService::SetVolume(AudioSourceId id, float volume) {
    if (Source* s = sources_.Find(id)) s->settings.volume = SanitizeVolume(volume);
}

void SilentAudioService::SetPitch(AudioSourceId id, float pitch) {
    if (Source* s = sources_.Find(id)) s->settings.pitch = SanitizePitch(pitch);
}

void SilentAudioService::SetLoop(AudioSourceId id, bool loop) {
    if (Source* s = sources_.Find(id)) s->settings.loop = loop;
}

void SilentAudioService::SetSpatial(AudioSourceId id, SpatialMode mode) {
    if (Source* s = sources_.Find(id)) s->settings.spatial = mode;
}

void SilentAudioService::SetDistances(AudioSourceId id, float minDistance, float maxDistance) {
    if (Source* s = sources_.Find(id)) {
        SanitizeDistances(minDistance, maxDistance);
        s->settings.minDistance = minDistance;
        s->settings.maxDistance = maxDistance;
    }
}

void SilentAudioService::SetPosition(AudioSourceId id, Vector3 position) {
    if (Source* s = sources_.Find(id)) s->settings.position = position;
}

AudioSourceSettings SilentAudioService::Settings(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    return s ? s->settings : AudioSourceSettings{};
}

void SilentAudioService::Play(AudioSourceId id) {
    Source* s = sources_.Find(id);
    if (!s) return;
    s->time = 0.0;
    // Without a clip the source stays stopped. Playing again while it runs starts over from zero.
    s->playing = s->settings.clip != nullptr;
}

void SilentAudioService::Stop(AudioSourceId id) {
    Source* s = sources_.Find(id);
    if (!s) return;
    s->playing = false;
    s->time = 0.0;
    s->oneShots.clear();
}

// The volume scale is ignored, since nothing is heard and no method reports it.
void SilentAudioService::PlayOneShot(AudioSourceId id, PcmClipPtr clip, float) {
    Source* s = sources_.Find(id);
    if (s && clip) s->oneShots.push_back({std::move(clip), 0.0});
}

bool SilentAudioService::IsPlaying(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    return s && s->playing;
}

int SilentAudioService::OneShotsPlaying(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    // Update removes finished one-shots, so the size of the list is the number still playing.
    return s ? static_cast<int>(s->oneShots.size()) : 0;
}

float SilentAudioService::Time(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    return s ? static_cast<float>(s->time) : 0.f;
}

void SilentAudioService::SetTime(AudioSourceId id, float seconds) {
    Source* s = sources_.Find(id);
    if (!s || !s->settings.clip) return;
    // Values that are not finite become 0, because clamp would let NaN through. A position at the
    // very end is allowed; if the source is playing, the next Update ends or wraps it.
    s->time = std::clamp(std::isfinite(seconds) ? double{seconds} : 0.0, 0.0, double{s->settings.clip->Length()});
}

void SilentAudioService::Update(float unscaledDt) {
    // The negated comparison also turns away NaN, which would otherwise stick in each position.
    if (paused_ || !(unscaledDt > 0.f) || !std::isfinite(unscaledDt)) return;
    sources_.ForEach([unscaledDt](Source& s) {
        // Pitch scales the speed: 0.1 seconds at pitch 2 moves the position by 0.2. One-shots use
        // the source's current pitch as well.
        double step = double{unscaledDt} * s.settings.pitch;
        if (s.playing) {
            double length = s.settings.clip->Length();
            s.time += step;
            if (s.time >= length) {
                if (s.settings.loop) {
                    // The remainder keeps the loop in step when a frame runs past the end: 1.9 +
                    // 0.25 on a 2 second clip continues at 0.15. Clips hold at least one frame, so
                    // length is not zero.
                    s.time = std::fmod(s.time, length);
                } else {
                    s.playing = false;
                    s.time = 0.f;
                }
            }
        }
        // One-shots advance even when the main sound is stopped, and each is dropped once it
        // reaches the end of its own clip.
        std::erase_if(s.oneShots, [step](OneShot& o) {
            o.time += step;
            return o.time >= o.clip->Length();
        });
    });
}

}  // namespace rq
