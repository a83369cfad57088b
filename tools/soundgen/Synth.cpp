/*
 * Builds sounds by summing layers into one float buffer whose length is fixed at construction.
 * Add, AddNoise and AddPeriodic mix on top of what is already there, the first two shaping each
 * sample with Envelope::At. Sums may pass full scale until Normalize rescales the whole buffer, so
 * it belongs after the last layer and before ToPcm16, which clips whatever still exceeds 1.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rq::soundgen {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

float Envelope::At(float t, float duration) const {
    if (t < 0.f || t > duration) return 0.f;
    float level = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    // Decay counts from the end of the attack: with attack 0.002 and decay 0.12, the level at
    // 0.122 s is exp(-1), about 0.37.
    if (decay > 0.f && t > attack) level *= std::exp(-(t - attack) / decay);
    if (release > 0.f) level *= std::min(1.f, (duration - t) / release);
    return level;
}

Buffer::Buffer(float seconds) : samples_(static_cast<std::size_t>(Frames(seconds)), 0.f) {}

int Buffer::Frames(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

void Buffer::Add(const Voice& v) {
    int first = std::max(0, Frames(v.start));
    int count = Frames(v.duration);
    double phase = 0.0;
    int size = static_cast<int>(samples_.size());
    for (int i = 0; i < count && (v.wrap || first + i < size); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float u = v.duration > 0.f ? t / v.duration : 0.f;
        double freq = v.freqFrom + (v.freqTo - v.freqFrom) * u;
        double value = 0.0;
        for (std::size_t h = 0; h < v.harmonics.size(); ++h) {
            // Partials above Nyquist would fold back as harsh aliases.
            if (freq * static_cast<double>(h + 1) >= kSampleRate / 2.0) break;
            value += v.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        }
        float level = v.amplitude * v.envelope.At(t, v.duration);
        // Tremolo starts at full level and dips to 1 - depth, so a depth of 0.5 swings between 1
        // and 0.5.
        if (v.tremoloHz > 0.f)
            level *= 1.f - v.tremoloDepth * 0.5f * (1.f - static_cast<float>(std::cos(kTwoPi * v.tremoloHz * t)));
        samples_[static_cast<std::size_t>((first + i) % size)] += static_cast<float>(value) * level;
        // Accumulating phase keeps a glide true. With sin(2 pi * freq * t) the pitch would move
        // twice as fast, and a glide from 1900 to 1500 Hz would end near 1100 Hz.
        phase += kTwoPi * freq / kSampleRate;
    }
}

void Buffer::AddNoise(float start, float duration, float amplitude, float cutoffHz, const Envelope& env,
                      uint32_t seed) {
    int first = std::max(0, Frames(start));
    int count = Frames(duration);
    // One-pole low-pass coefficient for the cutoff.
    float alpha = cutoffHz > 0.f ? 1.f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate) : 1.f;
    float filtered = 0.f;
    // Seeds 0 and 1 give the same noise.
    uint32_t state = seed ? seed : 1u;
    for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
        state = state * 1664525u + 1013904223u;
        float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
        filtered += alpha * (white - filtered);
        float t = static_cast<float>(i) / kSampleRate;
        samples_[static_cast<std::size_t>(first + i)] += filtered * amplitude * env.At(t, duration);
    }
}

void Buffer::AddPeriodic(float fundamentalHz, std::initializer_list<float> harmonics, float amplitude,
                         float modulationHz, float modulationDepth) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // Time comes from the frame index, so no rounding error builds up towards the loop point.
        // Partials are not checked against Nyquist here: callers must keep them below 11025 Hz.
        double t = static_cast<double>(i) / kSampleRate;
        double value = 0.0;
        int k = 1;
        for (float h : harmonics) {
            value += h * std::sin(kTwoPi * fundamentalHz * k * t);
            ++k;
        }
        double level = amplitude * (1.0 - modulationDepth * 0.5 * (1.0 - std::cos(kTwoPi * modulationHz * t)));
        samples_[i] += static_cast<float>(value * level);
    }
}

void Buffer::Normalize(float peak) {
    float max = 0.f;
    for (float s : samples_) max = std::max(max, std::fabs(s));
    // A silent buffer stays silent instead of being divided by zero.
    if (max <= 0.f) return;
    float k = peak / max;
    for (float& s : samples_) s *= k;
}

std::vector<int16_t> Buffer::ToPcm16() const {
    std::vector<int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
    return out;
}

// Twelve notes make an octave: note 57 is 12 below 69 and gives 220 Hz.
float NoteHz(int midiNote) { return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f); }

}  // namespace rq::soundgen
