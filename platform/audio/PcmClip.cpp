/*
 * Turns audio files, in-memory file images and generated samples into shared read-only clips, and
 * writes clips back to disk, using libsndfile. Both decoding entry points open a handle and give
 * it to DecodeOpened, which reads it chunk by chunk, closes it and passes the samples to Make.
 * Generated samples go to Make directly, so its shape check stands before every clip built here.
 * Failures come back as text naming the file or clip.
 */
#include "platform/audio/PcmClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <utility>

namespace rq {

namespace {

// Far longer than any sound the game ships. A file that decodes to more is damaged or not ours;
// stopping there keeps it from eating all memory.
constexpr std::size_t kMaxFrames = std::size_t{48000} * 60 * 20;
constexpr sf_count_t kChunkFrames = 4096;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Why samples of this shape cannot make a clip; empty when they can.
std::string ShapeProblem(int channels, int sampleRate, std::size_t samples) {
    // Must come first, since the checks below divide by the channel count.
    if (channels != 1 && channels != 2)
        return std::to_string(channels) + " channels (only mono and stereo are supported)";
    if (sampleRate <= 0 || sampleRate > 384000) return "bad sample rate " + std::to_string(sampleRate);
    if (samples == 0) return "no audio data";
    // Five samples in stereo would leave half a frame at the end.
    if (samples % static_cast<std::size_t>(channels) != 0) return "sample count is not a whole number of frames";
    if (samples / static_cast<std::size_t>(channels) > kMaxFrames) return "longer than 20 minutes";
    return {};
}

template <typename Sample>
PcmClipResult Make(std::string name, int channels, int sampleRate, std::vector<Sample> samples,
                   const std::string& context) {
    // Checked before construction because the PcmClip constructor divides by channels and tells
    // the format by which vector has samples.
    std::string problem = ShapeProblem(channels, sampleRate, samples.size());
    if (!problem.empty()) return {nullptr, context + ": " + problem};
    std::vector<int16_t> pcm16;
    std::vector<float> pcmFloat;
    if constexpr (std::is_same_v<Sample, float>) {
        pcmFloat = std::move(samples);
    } else {
        pcm16 = std::move(samples);
    }
    return {std::make_shared<const PcmClip>(PcmClip::Private{}, std::move(name), channels, sampleRate, std::move(pcm16),
                                            std::move(pcmFloat)),
            {}};
}

// Float and double files keep float samples; every other encoding, Vorbis included, is read as
// 16-bit.
bool IsFloatEncoding(int format) {
    int sub = format & SF_FORMAT_SUBMASK;
    return sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
}

// Appends the whole file to out and returns an empty string, or the reason it stopped. The handle
// stays open on every path; DecodeOpened closes it.
template <typename Sample>
std::string ReadAll(SNDFILE* file, int channels, std::vector<Sample>& out) {
    std::vector<Sample> chunk(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(channels));
    for (;;) {
        sf_count_t got = 0;
        if constexpr (std::is_same_v<Sample, float>) {
            got = sf_readf_float(file, chunk.data(), kChunkFrames);
        } else {
            got = sf_readf_short(file, chunk.data(), kChunkFrames);
        }
        // Zero means either end of file or a failure; sf_error after the loop tells them apart.
        if (got <= 0) break;
        // The count is in frames, so 100 stereo frames append 200 samples; the rest of a short
        // last chunk is stale.
        out.insert(out.end(), chunk.begin(), chunk.begin() + got * channels);
        // Tested after each chunk, so the vector passes the limit by at most one chunk.
        if (out.size() / static_cast<std::size_t>(channels) > kMaxFrames) return "longer than 20 minutes";
    }
    if (sf_error(file) != SF_ERR_NO_ERROR) return sf_strerror(file);
    return {};
}

// Decodes an opened file and closes it.
PcmClipResult DecodeOpened(SNDFILE* file, const SF_INFO& info, std::string name, const std::string& where) {
    std::string context = "audio file " + Quote(where);
    // Refused before ReadAll, which sizes its chunk and divides by the channel count. The 0
    // samples passed here don't matter, as the channel message is returned first.
    if (info.channels != 1 && info.channels != 2) {
        sf_close(file);
        return {nullptr, context + ": " + ShapeProblem(info.channels, info.samplerate, 0)};
    }
    std::vector<int16_t> pcm16;
    std::vector<float> pcmFloat;
    bool asFloat = IsFloatEncoding(info.format);
    // The error is copied into a string while the handle is still open, since sf_strerror needs
    // it.
    std::string readError = asFloat ? ReadAll(file, info.channels, pcmFloat) : ReadAll(file, info.channels, pcm16);
    sf_close(file);
    if (!readError.empty()) return {nullptr, context + ": " + readError};
    return asFloat ? Make(std::move(name), info.channels, info.samplerate, std::move(pcmFloat), context)
                   : Make(std::move(name), info.channels, info.samplerate, std::move(pcm16), context);
}

// A read-only view of an encoded file image for libsndfile's virtual I/O.
struct MemoryReader {
    // Not owned: the bytes must outlive the open handle.
    std::span<const std::byte> data;
    sf_count_t position = 0;

    static sf_count_t Length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryReader*>(self)->data.size());
    }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto* r = static_cast<MemoryReader*>(self);
        sf_count_t size = static_cast<sf_count_t>(r->data.size());
        sf_count_t base = whence == SEEK_CUR ? r->position : (whence == SEEK_END ? size : 0);
        // Kept within 0..size, which Read relies on. In a 100-byte image, -10 from the end gives
        // 90, and an offset of 150 from the start gives 100.
        r->position = std::clamp<sf_count_t>(base + offset, 0, size);
        return r->position;
    }
    static sf_count_t Read(void* ptr, sf_count_t count, void* self) {
        auto* r = static_cast<MemoryReader*>(self);
        sf_count_t left = static_cast<sf_count_t>(r->data.size()) - r->position;
        // Near the end the read is short: at position 90 of 100, a request for 32 bytes gets 10,
        // and the next gets 0.
        sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
        if (n > 0) std::memcpy(ptr, r->data.data() + r->position, static_cast<std::size_t>(n));
        r->position += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<MemoryReader*>(self)->position; }
};

}  // namespace

// The format and frame count are taken from the parameters, so pcm16_ and pcmFloat_ must stay
// declared after them: moving the vectors first would leave nothing to count.
PcmClip::PcmClip(Private, std::string name, int channels, int sampleRate, std::vector<int16_t> pcm16,
                 std::vector<float> pcmFloat)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      format_(pcmFloat.empty() ? SampleFormat::Int16 : SampleFormat::Float32),
      frames_((pcmFloat.empty() ? pcm16.size() : pcmFloat.size()) / static_cast<std::size_t>(channels)),
      pcm16_(std::move(pcm16)),
      pcmFloat_(std::move(pcmFloat)) {}

PcmClipResult MakePcmClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples) {
    // Built before name is moved away.
    std::string context = "audio clip " + Quote(name);
    return Make(std::move(name), channels, sampleRate, std::move(samples), context);
}

PcmClipResult MakePcmClip(std::string name, int channels, int sampleRate, std::vector<float> samples) {
    std::string context = "audio clip " + Quote(name);
    return Make(std::move(name), channels, sampleRate, std::move(samples), context);
}

PcmClipResult LoadPcmClip(const std::string& path) {
    std::error_code ec;
    // The error_code form doesn't throw; a folder or a failed lookup is reported as a missing file
    // too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return {nullptr, "audio file " + Quote(path) + ": no such file"};
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!file) return {nullptr, "audio file " + Quote(path) + ": " + sf_strerror(nullptr)};
    return DecodeOpened(file, info, std::filesystem::path(path).stem().string(), path);
}

PcmClipResult DecodePcmClip(std::string name, std::span<const std::byte> encoded) {
    // Lives on this stack frame, which is enough because DecodeOpened closes the handle before
    // returning.
    MemoryReader reader{encoded, 0};
    SF_VIRTUAL_IO io{&MemoryReader::Length, &MemoryReader::Seek, &MemoryReader::Read, &MemoryReader::Write,
                     &MemoryReader::Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) return {nullptr, "audio data " + Quote(name) + ": " + sf_strerror(nullptr)};
    // A separate copy, as name itself is moved into the same call.
    std::string where = name;
    return DecodeOpened(file, info, std::move(name), where);
}

// On failure, whatever was already written stays on disk.
std::string SavePcmClip(const PcmClip& clip, const std::string& path, AudioFileType type) {
    SF_INFO info{};
    info.samplerate = clip.SampleRate();
    info.channels = clip.Channels();
    info.format =
        type == AudioFileType::Wav16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    if (!sf_format_check(&info)) return "audio file " + Quote(path) + ": format not supported by libsndfile";
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return "audio file " + Quote(path) + ": " + sf_strerror(nullptr);
    // Generated float sounds may overshoot a little; clip them instead of letting them wrap around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    auto frames = static_cast<sf_count_t>(clip.Frames());
    // Both calls count frames, not samples, so the result compares directly with frames.
    sf_count_t written = clip.Format() == SampleFormat::Float32 ? sf_writef_float(file, clip.PcmFloat().data(), frames)
                                                                : sf_writef_short(file, clip.Pcm16().data(), frames);
    std::string error;
    if (written != frames) error = "audio file " + Quote(path) + ": write failed: " + sf_strerror(file);
    // Closing can fail as well; an earlier write error is kept because it says more.
    if (sf_close(file) != 0 && error.empty()) error = "audio file " + Quote(path) + ": write failed on close";
    return error;
}

}  // namespace rq
