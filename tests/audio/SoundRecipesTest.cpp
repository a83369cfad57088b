#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/PcmClip.h"
#include "tools/soundgen/Recipes.h"

namespace rq {
namespace {

using soundgen::Recipes;
using soundgen::SoundRecipe;

float MaxStep(const std::vector<float>& s) {
    float step = 0.f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

TEST(SoundRecipes, AreShortCleanAndLoopWithoutASeam) {
    for (const SoundRecipe& r : Recipes()) {
        SCOPED_TRACE(r.name);
        std::vector<float> s = r.make().Samples();
        ASSERT_FALSE(s.empty());
        EXPECT_LE(s.size(), std::size_t{soundgen::kSampleRate} * 5);
        float peak = 0.f;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.95f);  // headroom: nothing clips after 16-bit rounding
        if (r.loops) {
            // Wrapping from the last sample to the first must be no bigger a jump than the sound makes anyway.
            EXPECT_LE(std::fabs(s.front() - s.back()), MaxStep(s) * 1.01f);
        } else {
            // One-shots fade to silence: no click when they end.
            EXPECT_LT(std::fabs(s.back()), 0.01f);
            EXPECT_LT(std::fabs(s.front()), 0.05f);
        }
    }
}

// The committed WAV files must be what the recipes make today; a recipe changed without
// regenerating (soundgen content/audio) fails here.
TEST(SoundRecipes, CommittedContentMatchesTheRecipes) {
    for (const SoundRecipe& r : Recipes()) {
        SCOPED_TRACE(r.name);
        auto loaded = LoadPcmClip(std::string(RQ_CONTENT_DIR) + "/audio/" + r.name + ".wav");
        ASSERT_TRUE(loaded) << loaded.error;
        const PcmClip& clip = *loaded.clip;
        EXPECT_EQ(clip.Name(), r.name);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), soundgen::kSampleRate);
        ASSERT_EQ(clip.Format(), SampleFormat::Int16);
        std::vector<int16_t> expected = r.make().ToPcm16();
        ASSERT_EQ(clip.Frames(), expected.size());
        int worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::abs(int{clip.Pcm16()[i]} - int{expected[i]}));
        EXPECT_LE(worst, 2);  // a libm may round the last bit differently
    }
}

}  // namespace
}  // namespace rq
