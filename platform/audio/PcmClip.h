#pragma once
// Decoded sound: interleaved PCM kept in memory, shared read-only by every source that plays it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rq {

enum class SampleFormat { Int16, Float32 };

class PcmClip;
using PcmClipPtr = std::shared_ptr<const PcmClip>;

// What a loader hands back: a clip, or an error that says which file and why.
struct PcmClipResult {
    PcmClipPtr clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

class PcmClip {
public:
    // Clips are only made through the factories below, which check their input.
    struct Private {
        explicit Private() = default;
    };
    PcmClip(Private, std::string name, int channels, int sampleRate, std::vector<int16_t> pcm16,
            std::vector<float> pcmFloat);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    SampleFormat Format() const { return format_; }
    // Sample frames: one sample per channel.
    std::size_t Frames() const { return frames_; }
    // Seconds at pitch 1.
    float Length() const {
        return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0.f;
    }

    // Interleaved samples; only the one matching Format() is filled.
    std::span<const int16_t> Pcm16() const { return pcm16_; }
    std::span<const float> PcmFloat() const { return pcmFloat_; }

private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 0;
    SampleFormat format_ = SampleFormat::Int16;
    std::size_t frames_ = 0;
    std::vector<int16_t> pcm16_;
    std::vector<float> pcmFloat_;
};

// Clips made in code (generated sounds). Samples are interleaved; channels must be 1 or 2 and
// there must be at least one whole frame.
PcmClipResult MakePcmClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
PcmClipResult MakePcmClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

// Reads a WAV, Ogg Vorbis or any other file libsndfile understands. The clip is named after
// the file name without its folder and extension.
PcmClipResult LoadPcmClip(const std::string& path);

// Decodes an encoded file image held in memory (a packed resource, a download).
PcmClipResult DecodePcmClip(std::string name, std::span<const std::byte> encoded);

enum class AudioFileType { Wav16, OggVorbis };

// Writes a clip to disk; returns an empty string on success, else the error.
std::string SavePcmClip(const PcmClip& clip, const std::string& path, AudioFileType type);

}  // namespace rq
