#pragma once
// Generation-checked storage of sources, shared by the audio backends. A freed slot's generation
// moves on, so an old handle never reaches the source that reuses the slot.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/audio/AudioService.h"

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
    AudioSourceId Add(Slot slot) {
        uint32_t index;
        if (!freeList_.empty()) {
            index = freeList_.back();
            freeList_.pop_back();
        } else {
            index = static_cast<uint32_t>(entries_.size());
            entries_.push_back({});
        }
        Entry& e = entries_[index];
        e.generation = NextGeneration(e.generation);
        e.slot.emplace(std::move(slot));
        ++count_;
        return {index, e.generation};
    }

    Slot* Find(AudioSourceId id) {
        if (!id || id.index >= entries_.size()) return nullptr;
        Entry& e = entries_[id.index];
        return e.generation == id.generation && e.slot ? &*e.slot : nullptr;
    }
    const Slot* Find(AudioSourceId id) const { return const_cast<AudioSourceTable*>(this)->Find(id); }

    bool Remove(AudioSourceId id) {
        if (!Find(id)) return false;
        entries_[id.index].slot.reset();
        freeList_.push_back(id.index);
        --count_;
        return true;
    }

    std::size_t Count() const { return count_; }

    template <typename F>
    void ForEach(F&& f) {
        for (Entry& e : entries_)
            if (e.slot) f(*e.slot);
    }

private:
    struct Entry {
        uint32_t generation = 0;
        std::optional<Slot> slot;
    };
    static uint32_t NextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

    std::vector<Entry> entries_;
    std::vector<uint32_t> freeList_;
    std::size_t count_ = 0;
};

}  // namespace rq
