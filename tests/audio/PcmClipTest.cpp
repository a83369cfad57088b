/*
 * Checks how PCM clips are built, saved, loaded and decoded, mostly by writing a file into the
 * test's scratch folder and reading it back. Generated samples go through MakePcmClip and
 * SavePcmClip, then return through LoadPcmClip or, for in-memory bytes, DecodePcmClip. Lossless
 * data is compared sample by sample, while Vorbis is compared by length and loudness. Results
 * convert to bool, so each test checks success before touching the clip, and failures must carry
 * an error that names their source.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

#include "platform/audio/PcmClip.h"
#include "tests/audio/AudioTempDir.h"

namespace rq {
namespace {

// Returns interleaved frames, with channel 0 carrying the wave and any further channel its
// inverse. Mixing a stereo pair down would therefore cancel to silence, which a loudness check
// would notice.
std::vector<float> Sine(int rate, float seconds, float hz, float amplitude, int channels = 1) {
    std::vector<float> out;
    int frames = static_cast<int>(seconds * static_cast<float>(rate));
    for (int i = 0; i < frames; ++i) {
        float v = amplitude *
                  std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
        for (int c = 0; c < channels; ++c) out.push_back(c == 0 ? v : -v);
    }
    return out;
}

// Scales 16-bit samples to the range -1 to 1 before squaring, so the result compares directly with
// float amplitudes. The span must not be empty, because the sum is divided by its size.
float Rms(std::span<const int16_t> samples) {
    double sum = 0.0;
    for (int16_t s : samples) sum += (s / 32768.0) * (s / 32768.0);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// The result is a view that owns nothing, so the string has to outlive it. A temporary string
// passed inside a call lasts until that full expression ends, which covers the decode calls below.
std::span<const std::byte> AsBytes(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

using PcmClipTest = AudioTempDir;

TEST_F(PcmClipTest, WavRoundTripKeepsEverySample) {
    std::vector<int16_t> pcm;
    // Walks through the 16-bit range in steps of 37 and wraps: i = 0 gives -32768, i = 1771 gives
    // 32759 and i = 1772 gives -32740. Neighbouring samples differ, so swapped channels or a
    // shifted frame would break the comparison.
    for (int i = 0; i < 2 * 11025; ++i) pcm.push_back(static_cast<int16_t>((i * 37) % 65536 - 32768));
    auto made = MakePcmClip("made", 2, 22050, pcm);
    ASSERT_TRUE(made) << made.error;
    std::string path = PathOf("engine_idle.wav");
    ASSERT_EQ(SavePcmClip(*made.clip, path, AudioFileType::Wav16), "");

    auto loaded = LoadPcmClip(path);
    ASSERT_TRUE(loaded) << loaded.error;
    const PcmClip& clip = *loaded.clip;
    // A loaded clip is named after the file without its folder or extension, whereas a decoded one
    // keeps the name passed in.
    EXPECT_EQ(clip.Name(), "engine_idle");
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.SampleRate(), 22050);
    // 22050 samples over 2 channels make 11025 frames, which last 0.5 s at 22050 Hz.
    EXPECT_EQ(clip.Frames(), 11025u);
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    ASSERT_EQ(clip.Format(), SampleFormat::Int16);
    // Passing both end iterators makes a difference in length fail too, not just a difference in
    // values.
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), clip.Pcm16().begin(), clip.Pcm16().end()));

    // The same file image decoded from memory (a packed resource) gives the same clip.
    auto fromMemory = DecodePcmClip("packed", AsBytes(ReadBytes(path)));
    ASSERT_TRUE(fromMemory) << fromMemory.error;
    EXPECT_EQ(fromMemory.clip->Name(), "packed");
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), fromMemory.clip->Pcm16().begin(), fromMemory.clip->Pcm16().end()));
}

TEST_F(PcmClipTest, OggVorbisDecodesWithLengthAndChannels) {
    struct Case {
        int channels;
        int rate;
        float seconds;
    };
    for (Case c : {Case{1, 44100, 1.f}, Case{2, 22050, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        auto made = MakePcmClip("music", c.channels, c.rate, Sine(c.rate, c.seconds, 440.f, 0.5f, c.channels));
        ASSERT_TRUE(made) << made.error;
        std::string path = PathOf("music" + std::to_string(c.channels) + ".ogg");
        ASSERT_EQ(SavePcmClip(*made.clip, path, AudioFileType::OggVorbis), "");

        auto loaded = LoadPcmClip(path);
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.clip->Channels(), c.channels);
        EXPECT_EQ(loaded.clip->SampleRate(), c.rate);
        // Lossy coding need not keep the exact frame count, so the length may be off by up to 10
        // ms.
        EXPECT_NEAR(loaded.clip->Length(), c.seconds, 0.01f);
        // Lossy, but the tone must survive: a sine of amplitude 0.5 has an RMS of about 0.354.
        ASSERT_EQ(loaded.clip->Format(), SampleFormat::Int16);
        EXPECT_NEAR(Rms(loaded.clip->Pcm16()), 0.354f, 0.03f);
    }
}

TEST_F(PcmClipTest, FloatWavStaysFloat) {
    auto made = MakePcmClip("f", 1, 8000, Sine(8000, 0.25f, 300.f, 0.8f));
    ASSERT_TRUE(made);
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    std::string path = PathOf("float.wav");
    // Written through libsndfile directly, so the file is certain to hold 32-bit float samples
    // whatever SavePcmClip would choose.
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    sf_writef_float(f, made.clip->PcmFloat().data(), static_cast<sf_count_t>(made.clip->Frames()));
    // Closing completes the header and flushes the data, so it has to happen before the file is
    // loaded.
    sf_close(f);

    auto loaded = LoadPcmClip(path);
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_EQ(loaded.clip->Format(), SampleFormat::Float32);
    // 0.25 s at 8000 Hz is 2000 frames.
    EXPECT_EQ(loaded.clip->Frames(), 2000u);
    EXPECT_FLOAT_EQ(loaded.clip->PcmFloat()[17], made.clip->PcmFloat()[17]);
}

TEST_F(PcmClipTest, BrokenFilesGiveAnErrorNamingTheFile) {
    auto valid = MakePcmClip("v", 1, 22050, std::vector<int16_t>(2205, 1000));
    std::string validPath = PathOf("valid.wav");
    ASSERT_EQ(SavePcmClip(*valid.clip, validPath, AudioFileType::Wav16), "");
    // The raw bytes of a working file are the source for the cut-off variants below. A plain PCM
    // WAV header takes 44 bytes, so 30 bytes stop inside the format chunk and 44 keep the header
    // but no samples.
    std::string wav = ReadBytes(validPath);

    // Six channels is a valid file, just not one the game can place.
    SF_INFO six{};
    six.samplerate = 22050;
    six.channels = 6;
    six.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::string sixPath = PathOf("surround.wav");
    SNDFILE* f = sf_open(sixPath.c_str(), SFM_WRITE, &six);
    ASSERT_NE(f, nullptr);
    // 600 shorts make 100 frames of six channels, and the write call counts frames rather than
    // samples.
    std::vector<short> frames(6 * 100, 0);
    sf_writef_short(f, frames.data(), 100);
    sf_close(f);

    const std::string paths[] = {
        PathOf("missing.wav"),
        WriteBytes("empty.wav", ""),
        WriteBytes("text.ogg", "this is not a sound, just text that happens to be long enough"),
        WriteBytes("truncated.wav", wav.substr(0, 30)),
        WriteBytes("no_data.wav", wav.substr(0, 44)),
        sixPath,
        dir.string(),  // a folder
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto r = LoadPcmClip(path);
        EXPECT_FALSE(r);
        // The full path must appear in the message, so whoever reads a log can find the file.
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
    // The explicit length of 16 keeps the zero bytes inside the literal; without it the string
    // would end at the first one. These bytes have a RIFF/WAVE start but no usable chunks.
    for (const std::string& bytes : {std::string{}, std::string("RIFF\x10\0\0\0WAVEjunk", 16), wav.substr(0, 30)}) {
        auto r = DecodePcmClip("packed", AsBytes(bytes));
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("packed"), std::string::npos) << r.error;
    }
}

TEST(PcmClipMake, RejectsShapesNoBackendCanPlay) {
    struct Case {
        int channels;
        int rate;
        std::size_t samples;
    };
    // Each case breaks one rule: no channels, too many channels, a zero or negative rate, no
    // samples, and 7 samples that do not divide into stereo frames. The three-channel case has 9
    // samples, which divide evenly, so only its channel count can be the reason for rejection.
    for (Case c : {Case{0, 22050, 10}, Case{3, 22050, 9}, Case{1, 0, 10}, Case{1, -5, 10}, Case{1, 22050, 0},
                   Case{2, 22050, 7}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.rate << " Hz, " << c.samples << " samples");
        auto r = MakePcmClip("gen", c.channels, c.rate, std::vector<int16_t>(c.samples));
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("'gen'"), std::string::npos) << r.error;
    }
    auto ok = MakePcmClip("gen", 2, 22050, std::vector<float>(8));
    ASSERT_TRUE(ok);
    // 8 samples in 2 channels make 4 frames, and float input stays float.
    EXPECT_EQ(ok.clip->Frames(), 4u);
    EXPECT_EQ(ok.clip->Format(), SampleFormat::Float32);
}

}  // namespace
}  // namespace rq
