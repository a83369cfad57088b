#pragma once
// Storage of sources, shared by the audio backends: the engine's generational slot table.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/engine/SlotTable.h"

namespace rq {

namespace audio_limits {
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.f;
constexpr float kMinDistance = 0.001f;
}  // namespace audio_limits

inline float SanitizeVolume(float v) { return v > 0.f ? std::min(v, 1.f) : 0.f; }  // NaN -> 0
inline float SanitizePitch(float p) {
    return p > audio_limits::kMinPitch ? std::min(p, audio_limits::kMaxPitch) : audio_limits::kMinPitch;
}
// A zero or inverted range (a click on the listener uses 0 and 0) means "no fading".
inline void SanitizeDistances(float& minDistance, float& maxDistance) {
    minDistance = minDistance > audio_limits::kMinDistance ? minDistance : audio_limits::kMinDistance;
    maxDistance = maxDistance > minDistance ? maxDistance : minDistance;
}

template <typename Slot>
class AudioSourceTable {
public:
    AudioSourceId Add(Slot slot) { return table_.Add(std::move(slot)); }
    Slot* Find(AudioSourceId id) { return table_.Find(id); }
    const Slot* Find(AudioSourceId id) const { return table_.Find(id); }
    bool Remove(AudioSourceId id) { return table_.Remove(id); }
    std::size_t Count() const { return table_.Count(); }
    template <typename F>
    void ForEach(F&& f) {
        table_.ForEach(std::forward<F>(f));
    }

private:
    SlotTable<Slot, AudioSourceId> table_;
};

}  // namespace rq
