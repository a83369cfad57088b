/*
 * Plays short generated clips through OpenAL and checks playback state, pausing, one-shots and
 * separation between two services. The fixture opens a service for each test and collects its log
 * messages, or skips the test when no device opens. Playback advances with the device and not with
 * a simulated clock, so checks that need progress poll up to a deadline instead of expecting exact
 * times. The last test goes through the factory, which must return a usable service with or
 * without a device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/OpenAlAudioService.h"

namespace rq {
namespace {

using namespace std::chrono_literals;

// Builds a mono clip of one constant sample value, as only its length and format matter here. The
// frame count is truncated: 2 s gives 44100 frames and 0.05 s gives 1102.
PcmClipPtr Tone(float seconds, bool asFloat = false) {
    constexpr int kRate = 22050;
    auto frames = static_cast<std::size_t>(seconds * kRate);
    return asFloat ? MakePcmClip("tone", 1, kRate, std::vector<float>(frames, 0.1f)).clip
                   : MakePcmClip("tone", 1, kRate, std::vector<int16_t>(frames, 1000)).clip;
}

// Polls until `done` holds or a generous deadline passes; the device mixes in real time.
template <typename F>
bool Within(std::chrono::milliseconds limit, F done) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested before the clock, so it runs at least once, and a false result
        // after the deadline ends the wait.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Machines without a sound card (CI) may have no device at all; OpenAL Soft may also open
// its "No Output" device, which plays in real time like a real one.
class OpenAlAudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        audio = OpenAlAudioService::Open([this](const std::string& m) { logged.push_back(m); }, &error);
        if (!audio) {
            // A null service has to come with a reason. The test is then skipped, because a
            // missing device says nothing about the service's behaviour.
            EXPECT_FALSE(error.empty());
            GTEST_SKIP() << "no sound device: " << error;
        }
    }
    std::unique_ptr<OpenAlAudioService> audio;
    std::vector<std::string> logged;
};

TEST_F(OpenAlAudioServiceTest, PlaysPausesAndStops) {
    AudioSourceId id = audio->CreateSource();
    audio->SetClip(id, Tone(2.f));
    audio->SetSpatial(id, SpatialMode::ThreeD);
    audio->SetDistances(id, 0.f, 0.f);
    audio->SetPosition(id, {1.f, 2.f, 3.f});
    audio->SetListenerPose({0.f, 0.f, -5.f}, Quat::Euler(0.f, 30.f, 0.f));
    audio->Play(id);
    EXPECT_TRUE(audio->IsPlaying(id));

    audio->SetPaused(true);
    // Read after pausing, so the value is already frozen. Read earlier, it could fall behind while
    // the device keeps mixing, and the exact comparison below would fail.
    float held = audio->Time(id);
    AudioSourceId late = audio->CreateSource();  // started during the pause: waits at its start
    audio->SetClip(late, Tone(2.f));
    audio->Play(late);
    std::this_thread::sleep_for(40ms);
    EXPECT_TRUE(audio->IsPlaying(id));  // held, not stopped
    EXPECT_FLOAT_EQ(audio->Time(id), held);
    EXPECT_TRUE(audio->IsPlaying(late));
    EXPECT_EQ(audio->Time(late), 0.f);
    audio->SetPaused(false);
    // Resuming takes effect only once the device mixes more samples, so progress is polled for
    // rather than expected at once.
    EXPECT_TRUE(Within(2000ms, [&] { return audio->Time(late) > 0.f; }));

    // The float clip sends the second sample format through the backend, and the 2 s length keeps
    // it from ending before the count is read.
    audio->PlayOneShot(id, Tone(2.f, true), 0.5f);
    EXPECT_EQ(audio->OneShotsPlaying(id), 1);
    audio->Stop(id);
    EXPECT_FALSE(audio->IsPlaying(id));
    EXPECT_EQ(audio->OneShotsPlaying(id), 0);

    audio->DestroySource(id);
    EXPECT_FALSE(audio->IsValid(id));
    // Any message logged since opening fails the test, and the first one is printed.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(OpenAlAudioServiceTest, ShortSoundsEndAndOneShotsAreReaped) {
    AudioSourceId id = audio->CreateSource();
    PcmClipPtr blip = Tone(0.05f);
    audio->SetClip(id, blip);
    audio->Play(id);
    audio->PlayOneShot(id, blip);
    audio->PlayOneShot(id, blip);
    // Update runs on every poll along with the checks. The sounds last 0.05 s, so the 2 s limit
    // leaves ample room for a slow device.
    EXPECT_TRUE(Within(2000ms, [&] {
        audio->Update(0.016f);
        return !audio->IsPlaying(id) && audio->OneShotsPlaying(id) == 0;
    }));
    // Finished one-shots must not remove the source they were played on or leave extra sources in
    // the count.
    EXPECT_EQ(audio->SourceCount(), 1u);
}

TEST_F(OpenAlAudioServiceTest, TwoServicesKeepTheirOwnSources) {
    std::string error;
    // Passing no log callback is allowed.
    auto other = OpenAlAudioService::Open(nullptr, &error);
    if (!other) GTEST_SKIP() << "a second device cannot be opened: " << error;
    AudioSourceId mine = audio->CreateSource();
    AudioSourceId theirs = other->CreateSource();
    audio->SetClip(mine, Tone(2.f));
    other->SetClip(theirs, Tone(2.f));
    audio->Play(mine);
    other->Play(theirs);
    // Both sources are playing by now, so a stop or volume change that reached the wrong service
    // would show up in the checks on the first one.
    other->Stop(theirs);
    other->SetMasterVolume(0.f);
    EXPECT_TRUE(audio->IsPlaying(mine));
    EXPECT_FALSE(other->IsPlaying(theirs));
    EXPECT_EQ(audio->MasterVolume(), 1.f);
}

TEST(CreateAudioService, HeadlessIsSilentAndTheRealOneSaysWhatItGot) {
    std::vector<std::string> logged;
    AudioLog log = [&logged](const std::string& m) { logged.push_back(m); };
    EXPECT_STREQ(CreateAudioService(true, log)->BackendName(), "silent");
    // The headless choice logs nothing, which leaves the list empty for the exact count after the
    // second call.
    EXPECT_TRUE(logged.empty());

    auto real = CreateAudioService(false, log);
    ASSERT_NE(real, nullptr);
    ASSERT_EQ(logged.size(), 1u);  // either the device it plays on or why sound is off
    std::string backend = real->BackendName();
    EXPECT_TRUE(backend == "openal" || backend == "silent") << backend;
    // A machine can demand a particular backend through this variable. When it is unset, either
    // backend passes.
    if (const char* expected = std::getenv("RQ_EXPECT_AUDIO_BACKEND")) {
        EXPECT_EQ(backend, expected) << logged[0];
    }
}

}  // namespace
}  // namespace rq
