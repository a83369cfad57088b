/*
 * Checks the audio service that makes no sound but still keeps time, so playback state can be
 * tested exactly. Nothing advances by itself: Run feeds fixed steps to Update, and each test then
 * reads positions, playing flags and one-shot counts. The cases cover clip length against pitch,
 * looping, pausing, seeking, one-shots, destroyed handles and the limits placed on settings. Run
 * lengths end at least one step away from a clip's end, so float rounding does not decide a
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SilentAudioService.h"

namespace rq {
namespace {

// At this rate one sample is one millisecond, so a clip of 0.3 s needs only about 300 samples.
constexpr int kRate = 1000;

PcmClipPtr ClipOfSeconds(float seconds, const char* name = "tone") {
    auto made = MakePcmClip(name, 1, kRate, std::vector<int16_t>(static_cast<std::size_t>(seconds * kRate), 0));
    return made.clip;
}

class SilentAudioServiceTest : public ::testing::Test {
protected:
    // Frame-time steps, as the frame loop hands them out.
    void Run(float seconds, float dt = 0.02f) {
        // Adding 0.5 rounds to the nearest step count. 0.96 / 0.02 may come out just under 48, and
        // plain truncation would then lose a step.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) audio.Update(dt);
    }
    // The clip is set before Play because setting one stops the source, and Play without a clip
    // does nothing.
    AudioSourceId PlayingSource(const PcmClipPtr& clip, float pitch = 1.f, bool loop = false) {
        AudioSourceId id = audio.CreateSource();
        audio.SetClip(id, clip);
        audio.SetPitch(id, pitch);
        audio.SetLoop(id, loop);
        audio.Play(id);
        return id;
    }

    SilentAudioService audio;
    PcmClipPtr second = ClipOfSeconds(1.f);
};

TEST_F(SilentAudioServiceTest, PlaysForClipLengthOverPitch) {
    struct Case {
        float pitch;
        bool loop;
        float runFor;
        bool playing;
        float time;
    };
    // Position is run time times pitch, so 0.46 s at pitch 2 gives 0.92, and 0.52 s gives 1.04,
    // past the 1 s clip. When looping, 2.3 s at pitch 2 gives 4.6, which wraps to 0.6.
    const Case cases[] = {
        {1.f, false, 0.96f, true, 0.96f},  // still inside the clip
        {1.f, false, 1.04f, false, 0.f},   // ended, rewound
        {2.f, false, 0.46f, true, 0.92f},  // an octave up covers the clip twice as fast
        {2.f, false, 0.52f, false, 0.f},  {0.5f, false, 1.96f, true, 0.98f},
        {0.5f, false, 2.04f, false, 0.f}, {1.f, true, 2.5f, true, 0.5f},  // looping wraps instead of stopping
        {2.f, true, 2.3f, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " after " << c.runFor);
        AudioSourceId id = PlayingSource(second, c.pitch, c.loop);
        Run(c.runFor);
        EXPECT_EQ(audio.IsPlaying(id), c.playing);
        EXPECT_NEAR(audio.Time(id), c.time, 1e-3f);
        audio.DestroySource(id);
    }
}

TEST_F(SilentAudioServiceTest, StopAndPlayRestart) {
    AudioSourceId id = PlayingSource(second);
    Run(0.6f);
    // Without the restart the two runs would add up to 1.2 s and the 1 s clip would have ended.
    audio.Play(id);  // restarts from the beginning
    Run(0.6f);
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_NEAR(audio.Time(id), 0.6f, 1e-3f);

    audio.PlayOneShot(id, second);
    // Stop ends the source's one-shots along with its own clip and rewinds it.
    audio.Stop(id);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_EQ(audio.OneShotsPlaying(id), 0);
    EXPECT_EQ(audio.Time(id), 0.f);

    audio.Play(id);
    audio.SetClip(id, ClipOfSeconds(2.f));  // a new clip waits for the next Play
    EXPECT_FALSE(audio.IsPlaying(id));
}

TEST_F(SilentAudioServiceTest, PauseAllHoldsEverySoundInPlace) {
    AudioSourceId id = PlayingSource(second);
    audio.PlayOneShot(id, second);
    Run(0.5f);
    audio.SetPaused(true);
    AudioSourceId late = PlayingSource(second);  // started while paused: waits at its start
    // Five seconds is far longer than the clips, so anything still advancing would have ended.
    Run(5.f);
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_NEAR(audio.Time(id), 0.5f, 1e-3f);
    EXPECT_EQ(audio.OneShotsPlaying(id), 1);
    EXPECT_EQ(audio.Time(late), 0.f);

    audio.SetPaused(false);
    // The first source and its one-shot reach 0.5 + 0.6 = 1.1 s and end, while the late one is
    // only 0.6 s in.
    Run(0.6f);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_EQ(audio.OneShotsPlaying(id), 0);
    EXPECT_TRUE(audio.IsPlaying(late));
}

TEST_F(SilentAudioServiceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSourceId id = audio.CreateSource();
    PcmClipPtr click = ClipOfSeconds(0.3f, "click");
    // The third argument is a volume and leaves the duration alone. This click ends 0.3 s after it
    // starts, like the full-volume one below.
    audio.PlayOneShot(id, click, 0.3f);
    Run(0.1f);
    audio.PlayOneShot(id, click);
    audio.PlayOneShot(id, second);
    EXPECT_EQ(audio.OneShotsPlaying(id), 3);
    EXPECT_FALSE(audio.IsPlaying(id));  // one-shots are not the source's own clip

    // The first click is now at 0.32 s of its 0.3 s, and the second at 0.22 s. The next run takes
    // the second to 0.32 s, and the last takes the one-second clip to 1.02 s.
    Run(0.22f);  // the first click is over
    EXPECT_EQ(audio.OneShotsPlaying(id), 2);
    Run(0.1f);
    EXPECT_EQ(audio.OneShotsPlaying(id), 1);
    Run(0.7f);
    EXPECT_EQ(audio.OneShotsPlaying(id), 0);

    audio.SetPitch(id, 2.f);  // one-shots follow the source's pitch
    audio.PlayOneShot(id, second);
    Run(0.52f);
    EXPECT_EQ(audio.OneShotsPlaying(id), 0);
}

TEST_F(SilentAudioServiceTest, StaleHandlesReachNothing) {
    AudioSourceId old = audio.CreateSource();
    audio.DestroySource(old);
    AudioSourceId reused = audio.CreateSource();  // takes the freed slot
    // The slot index is the same, so the index alone cannot tell the two handles apart. The old
    // handle must still be rejected, or its calls would change the new source.
    ASSERT_EQ(reused.index, old.index);

    audio.SetClip(old, second);
    audio.SetVolume(old, 0.2f);
    audio.Play(old);
    EXPECT_FALSE(audio.IsValid(old));
    EXPECT_TRUE(audio.IsValid(reused));
    EXPECT_FALSE(audio.IsPlaying(reused));
    EXPECT_EQ(audio.Settings(reused).volume, 1.f);
    EXPECT_EQ(audio.Settings(reused).clip, nullptr);
    EXPECT_EQ(audio.SourceCount(), 1u);

    // A default-constructed handle refers to no source, and calls through it are accepted without
    // effect.
    EXPECT_FALSE(audio.IsValid(AudioSourceId{}));
    audio.Play(AudioSourceId{});
    EXPECT_EQ(audio.OneShotsPlaying(AudioSourceId{}), 0);
}

TEST_F(SilentAudioServiceTest, PlayWithoutClipStaysQuiet) {
    AudioSourceId id = audio.CreateSource();
    audio.Play(id);
    audio.PlayOneShot(id, nullptr);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_EQ(audio.OneShotsPlaying(id), 0);
    audio.Update(0.02f);
}

TEST_F(SilentAudioServiceTest, SettingsAreKeptInRange) {
    AudioSourceId id = audio.CreateSource();
    audio.SetVolume(id, 1.7f);
    EXPECT_EQ(audio.Settings(id).volume, 1.f);
    audio.SetVolume(id, -1.f);
    EXPECT_EQ(audio.Settings(id).volume, 0.f);
    // NaN fails ordinary comparisons, so it can slip through a simple clamp; it must not end up
    // stored as the volume.
    audio.SetVolume(id, std::nanf(""));
    EXPECT_EQ(audio.Settings(id).volume, 0.f);
    audio.SetPitch(id, 0.f);  // would otherwise never finish
    EXPECT_GT(audio.Settings(id).pitch, 0.f);
    audio.SetPitch(id, -2.f);
    EXPECT_GT(audio.Settings(id).pitch, 0.f);

    // A click on the listener uses 0 and 0: no fading, but never a zero range.
    audio.SetDistances(id, 0.f, 0.f);
    EXPECT_GT(audio.Settings(id).minDistance, 0.f);
    EXPECT_GE(audio.Settings(id).maxDistance, audio.Settings(id).minDistance);
    // A maximum below the minimum is raised to it, so 10 and 2 become 10 and 10.
    audio.SetDistances(id, 10.f, 2.f);
    EXPECT_EQ(audio.Settings(id).minDistance, 10.f);
    EXPECT_EQ(audio.Settings(id).maxDistance, 10.f);

    audio.SetMasterVolume(3.f);
    EXPECT_EQ(audio.MasterVolume(), 1.f);
    audio.SetMasterVolume(0.f);
    EXPECT_EQ(audio.MasterVolume(), 0.f);
}

TEST_F(SilentAudioServiceTest, SetTimeSeeksWithinTheClip) {
    AudioSourceId id = PlayingSource(second);
    // 0.9 + 0.06 = 0.96 s is still inside the clip, and another 0.06 s passes its end.
    audio.SetTime(id, 0.9f);
    Run(0.06f);
    EXPECT_TRUE(audio.IsPlaying(id));
    Run(0.06f);
    EXPECT_FALSE(audio.IsPlaying(id));
    // The source has already ended here. Seeking far past the end must still leave a position
    // within the clip's length.
    audio.SetTime(id, 42.f);
    EXPECT_LE(audio.Time(id), 1.f);
}

}  // namespace
}  // namespace rq
