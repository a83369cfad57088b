#pragma once
// A tiny additive synthesiser for the game's own sound effects. Everything is mono float at one
// sample rate, and noise comes from a seeded generator, so the same recipe always writes the same file.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rq::soundgen {

constexpr int kSampleRate = 22050;

// Linear attack, optional exponential decay (time constant), linear release into the end.
// A zero decay holds full level.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.f;
    float release = 0.01f;
    float At(float t, float duration) const;
};

struct Voice {
    float start = 0.f;     // seconds into the buffer
    float duration = 0.f;  // seconds
    float freqFrom = 440.f;
    float freqTo = 440.f;  // glides linearly from freqFrom
    float amplitude = 0.5f;
    std::vector<float> harmonics{1.f};  // amplitude of partial 1, 2, 3, ...
    Envelope envelope;
    float tremoloHz = 0.f;  // amplitude wobble, 0 = none
    float tremoloDepth = 0.f;
    bool wrap = false;  // a tail past the end continues at the start (seamless loops)
};

class Buffer {
public:
    explicit Buffer(float seconds);
    // Number of frames for an exact length; loops use whole-frame lengths.
    static int Frames(float seconds);

    void Add(const Voice& v);
    // White noise through a one-pole low-pass (cutoff in Hz; 0 = unfiltered).
    void AddNoise(float start, float duration, float amplitude, float cutoffHz, const Envelope& env, uint32_t seed);
    // A sum of whole-hertz partials over the whole buffer: periodic in one second, so a buffer of a
    // whole number of seconds (or of a common period) loops without a seam.
    void AddPeriodic(float fundamentalHz, std::initializer_list<float> harmonics, float amplitude,
                     float modulationHz = 0.f, float modulationDepth = 0.f);
    void Normalize(float peak);

    const std::vector<float>& Samples() const { return samples_; }
    std::vector<int16_t> ToPcm16() const;

private:
    std::vector<float> samples_;
};

// Equal temperament, A4 = 440 Hz, MIDI note numbers (60 = middle C).
float NoteHz(int midiNote);

}  // namespace rq::soundgen
