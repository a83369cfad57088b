#include "tools/soundgen/Recipes.h"

#include <array>

namespace rq::soundgen {

namespace {

// A short tick for interface buttons: a noise snap on top of a fast-dying high tone.
Buffer ButtonClick() {
    Buffer b(0.05f);
    b.AddNoise(0.f, 0.012f, 0.6f, 6000.f, {0.0005f, 0.003f, 0.002f}, 11u);
    b.Add({.start = 0.f,
           .duration = 0.05f,
           .freqFrom = 1900.f,
           .freqTo = 1500.f,
           .amplitude = 0.5f,
           .harmonics = {1.f, 0.2f},
           .envelope = {0.0005f, 0.01f, 0.005f}});
    b.Normalize(0.7f);
    return b;
}

// Two bright bell notes a fourth apart, the second ringing out.
Buffer Coin() {
    Buffer b(0.45f);
    b.Add({.start = 0.f,
           .duration = 0.09f,
           .freqFrom = 987.8f,
           .freqTo = 987.8f,
           .amplitude = 0.5f,
           .harmonics = {1.f, 0.3f, 0.1f},
           .envelope = {0.002f, 0.f, 0.01f}});
    b.Add({.start = 0.08f,
           .duration = 0.37f,
           .freqFrom = 1318.5f,
           .freqTo = 1318.5f,
           .amplitude = 0.6f,
           .harmonics = {1.f, 0.3f, 0.12f, 0.05f},
           .envelope = {0.002f, 0.12f, 0.05f}});
    b.Normalize(0.8f);
    return b;
}

// A rising, shimmering sweep with a fifth above it: the tank or battery filling up.
Buffer Energy() {
    Buffer b(0.6f);
    b.Add({.start = 0.f,
           .duration = 0.5f,
           .freqFrom = 220.f,
           .freqTo = 880.f,
           .amplitude = 0.5f,
           .harmonics = {1.f, 0.4f, 0.2f},
           .envelope = {0.02f, 0.f, 0.08f},
           .tremoloHz = 14.f,
           .tremoloDepth = 0.5f});
    b.Add({.start = 0.f,
           .duration = 0.5f,
           .freqFrom = 330.f,
           .freqTo = 1320.f,
           .amplitude = 0.25f,
           .harmonics = {1.f, 0.3f},
           .envelope = {0.05f, 0.f, 0.08f},
           .tremoloHz = 14.f,
           .tremoloDepth = 0.5f});
    b.Add({.start = 0.45f,
           .duration = 0.15f,
           .freqFrom = 1760.f,
           .freqTo = 1760.f,
           .amplitude = 0.3f,
           .harmonics = {1.f, 0.2f},
           .envelope = {0.003f, 0.05f, 0.02f}});
    b.Normalize(0.8f);
    return b;
}

// Idle engine hum: a 50 Hz firing tone with falling harmonics, pulsing at 25 Hz, and a few quiet
// whole-hertz partials for grit. Every component repeats within one second, so the loop has no seam;
// the car's engine sound raises the pitch with the revolutions.
Buffer EngineLoop() {
    Buffer b(1.f);
    b.AddPeriodic(50.f, {1.f, 0.7f, 0.45f, 0.35f, 0.2f, 0.15f, 0.1f, 0.06f}, 0.5f, 25.f, 0.35f);
    b.AddPeriodic(173.f, {1.f}, 0.04f, 7.f, 0.5f);
    b.AddPeriodic(231.f, {1.f}, 0.03f, 3.f, 0.5f);
    b.AddPeriodic(317.f, {1.f}, 0.02f);
    b.Normalize(0.6f);
    return b;
}

// Tyres squealing on tarmac: a wavering high tone with a rough overtone; one second holds whole
// periods of both, so it loops while the car slides.
Buffer SkidLoop() {
    Buffer b(1.f);
    b.AddPeriodic(880.f, {1.f, 0.35f, 0.2f, 0.1f}, 0.5f, 6.f, 0.3f);
    b.AddPeriodic(1320.f, {1.f, 0.4f}, 0.22f, 9.f, 0.45f);
    b.AddPeriodic(440.f, {1.f}, 0.08f, 4.f, 0.5f);
    b.Normalize(0.5f);
    return b;
}

// A heavy low thump with a burst of dull and then crunchy noise.
Buffer Crash() {
    Buffer b(0.7f);
    b.Add({.start = 0.f,
           .duration = 0.7f,
           .freqFrom = 90.f,
           .freqTo = 35.f,
           .amplitude = 0.9f,
           .harmonics = {1.f, 0.3f},
           .envelope = {0.002f, 0.15f, 0.05f}});
    b.AddNoise(0.f, 0.5f, 1.2f, 700.f, {0.001f, 0.08f, 0.05f}, 23u);
    b.AddNoise(0.005f, 0.15f, 0.35f, 3500.f, {0.001f, 0.03f, 0.02f}, 37u);
    b.Normalize(0.9f);
    return b;
}

// A two-tone car horn (400 and 500 Hz, a major third) with a reedy spectrum. Half a second holds a
// whole number of periods of both tones, so it loops for as long as the horn is held.
Buffer Horn() {
    Buffer b(0.5f);
    b.AddPeriodic(400.f, {1.f, 0.5f, 0.4f, 0.25f, 0.18f, 0.12f, 0.08f, 0.05f}, 0.5f);
    b.AddPeriodic(500.f, {1.f, 0.5f, 0.4f, 0.25f, 0.18f, 0.12f, 0.08f}, 0.45f);
    b.Normalize(0.7f);
    return b;
}

// A bright rising pair for a purchase.
Buffer Buy() {
    Buffer b(0.35f);
    b.Add({.start = 0.f,
           .duration = 0.1f,
           .freqFrom = 1046.5f,
           .freqTo = 1046.5f,
           .amplitude = 0.5f,
           .harmonics = {1.f, 0.25f, 0.1f},
           .envelope = {0.002f, 0.f, 0.01f}});
    b.Add({.start = 0.08f,
           .duration = 0.27f,
           .freqFrom = 1568.f,
           .freqTo = 1568.f,
           .amplitude = 0.55f,
           .harmonics = {1.f, 0.25f, 0.1f},
           .envelope = {0.002f, 0.1f, 0.04f}});
    b.AddNoise(0.f, 0.05f, 0.15f, 8000.f, {0.001f, 0.015f, 0.01f}, 41u);
    b.Normalize(0.8f);
    return b;
}

// A low falling buzz for a refused purchase.
Buffer Error() {
    Buffer b(0.35f);
    std::vector<float> buzz{1.f, 0.f, 0.33f, 0.f, 0.2f, 0.f, 0.14f};
    b.Add({.start = 0.f,
           .duration = 0.14f,
           .freqFrom = 233.f,
           .freqTo = 233.f,
           .amplitude = 0.5f,
           .harmonics = buzz,
           .envelope = {0.003f, 0.f, 0.02f}});
    b.Add({.start = 0.17f,
           .duration = 0.18f,
           .freqFrom = 185.f,
           .freqTo = 180.f,
           .amplitude = 0.5f,
           .harmonics = buzz,
           .envelope = {0.003f, 0.f, 0.04f}});
    b.Normalize(0.55f);  // a square-ish buzz sounds louder than its peak says
    return b;
}

// Four bars of C - Am - F - G at 120 beats a minute: soft pad chords, a bass note per bar and a
// bell arpeggio in eighths. Pad tails wrap round to the start so the loop joins without a gap.
Buffer MenuMusic() {
    constexpr float kBar = 1.f;
    struct Chord {
        int root;
        int third;
        int fifth;
    };
    constexpr std::array<Chord, 4> kChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    Buffer b(kBar * static_cast<float>(kChords.size()));
    for (std::size_t i = 0; i < kChords.size(); ++i) {
        const Chord& c = kChords[i];
        float start = kBar * static_cast<float>(i);
        for (int note : {c.root, c.third, c.fifth}) {
            float hz = NoteHz(note);
            b.Add({.start = start,
                   .duration = kBar + 0.15f,
                   .freqFrom = hz,
                   .freqTo = hz,
                   .amplitude = 0.12f,
                   .harmonics = {1.f, 0.25f, 0.08f},
                   .envelope = {0.08f, 0.f, 0.3f},
                   .tremoloHz = 5.f,
                   .tremoloDepth = 0.15f,
                   .wrap = true});
        }
        float bass = NoteHz(c.root - 24);
        b.Add({.start = start,
               .duration = kBar * 0.9f,
               .freqFrom = bass,
               .freqTo = bass,
               .amplitude = 0.35f,
               .harmonics = {1.f, 0.5f, 0.2f},
               .envelope = {0.01f, 0.5f, 0.1f}});
        const std::array<int, 4> arpeggio{c.root + 12, c.third + 12, c.fifth + 12, c.third + 12};
        for (std::size_t k = 0; k < arpeggio.size(); ++k) {
            float hz = NoteHz(arpeggio[k]);
            b.Add({.start = start + kBar / 4.f * static_cast<float>(k),
                   .duration = kBar / 4.f,
                   .freqFrom = hz,
                   .freqTo = hz,
                   .amplitude = 0.18f,
                   .harmonics = {1.f, 0.1f, 0.3f},
                   .envelope = {0.003f, 0.08f, 0.03f}});
        }
    }
    b.Normalize(0.75f);
    return b;
}

constexpr std::array<SoundRecipe, 10> kRecipes{{
    {"button_click", false, &ButtonClick},
    {"coin", false, &Coin},
    {"energy", false, &Energy},
    {"engine_loop", true, &EngineLoop},
    {"crash", false, &Crash},
    {"skid_loop", true, &SkidLoop},
    {"horn", true, &Horn},
    {"buy", false, &Buy},
    {"error", false, &Error},
    {"menu_music", true, &MenuMusic},
}};

}  // namespace

std::span<const SoundRecipe> Recipes() { return kRecipes; }

}  // namespace rq::soundgen
