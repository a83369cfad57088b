// musicgen: writes the menu playlist, three generated tracks, as WAV files.
// Usage: musicgen OUTPUT_FOLDER

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/PcmClip.h"
#include "tools/soundgen/Synth.h"

namespace {

using namespace rq::soundgen;

// Notes are MIDI numbers, the unit NoteHz takes: 62, 66, 69 is a D major triad.
struct Chord {
    int root, third, fifth;
};

struct Track {
    // Also the WAV file's base name, so two tracks must not share one.
    const char* name;
    float bpm;
    std::vector<Chord> chords;  // one per bar, played `repeats` times
    int repeats;
    std::array<int, 8> melody;  // steps over the chord: an offset into the chord's notes, -1 rests
    // Delay of every second melody step, as a fraction of a beat; 0 plays straight eighths.
    float swing;
};

// Adds one steady-pitch note: both ends of the glide get the same frequency. A tremolo rate of 0
// also sets the depth to 0.
void AddNote(Buffer& b, float start, float duration, int note, float amplitude, std::vector<float> harmonics,
             Envelope env, float tremolo = 0.f) {
    float hz = NoteHz(note);
    b.Add({.start = start,
           .duration = duration,
           .freqFrom = hz,
           .freqTo = hz,
           .amplitude = amplitude,
           .harmonics = std::move(harmonics),
           .envelope = env,
           .tremoloHz = tremolo,
           .tremoloDepth = tremolo > 0.f ? 0.12f : 0.f});
}

// Mixes a whole track by adding voices bar by bar into one buffer: pad, bass, drums, then melody.
Buffer Make(const Track& t) {
    const float beat = 60.f / t.bpm;
    const float bar = beat * 4.f;
    const int bars = static_cast<int>(t.chords.size()) * t.repeats;
    // The extra second gives the last bar's pad, which runs 0.1 s past the bar, room to finish.
    Buffer b(bar * static_cast<float>(bars) + 1.f);
    // Each noise burst takes the next seed, so the bursts differ from one another while every run
    // still produces the same track.
    uint32_t seed = 7;
    for (int i = 0; i < bars; ++i) {
        const Chord& c = t.chords[static_cast<size_t>(i) % t.chords.size()];
        const float start = bar * static_cast<float>(i);
        const bool last = i == bars - 1;
        for (int note : {c.root, c.third, c.fifth})
            AddNote(b, start, bar + 0.1f, note, 0.07f, {1.f, 0.3f, 0.1f}, {0.15f, 0.f, 0.4f}, 4.5f);
        for (int k = 0; k < 4; ++k) {
            float s = start + beat * static_cast<float>(k);
            // Bass two octaves under the root, with the third beat a fifth higher: root 62 gives
            // 38, 38, 45, 38.
            AddNote(b, s, beat * 0.8f, c.root - 24 + (k == 2 ? 7 : 0), 0.26f, {1.f, 0.6f, 0.25f},
                    {0.01f, 0.35f, 0.08f});
            // Kick on every beat, a hat between.
            b.Add({.start = s,
                   .duration = 0.18f,
                   .freqFrom = 110.f,
                   .freqTo = 42.f,
                   .amplitude = 0.45f,
                   .envelope = {0.002f, 0.07f, 0.05f}});
            b.AddNoise(s + beat * 0.5f, 0.06f, 0.05f, 7000.f, {0.001f, 0.02f, 0.02f}, seed++);
        }
        if (i % 2 == 1) b.AddNoise(start + beat, 0.14f, 0.12f, 3000.f, {0.002f, 0.05f, 0.05f}, seed++);
        // The final bar keeps its chord, bass and drums but gets no melody, so the track winds
        // down.
        if (last) continue;
        const std::array<int, 3> notes{c.root + 12, c.third + 12, c.fifth + 12};
        for (size_t k = 0; k < t.melody.size(); ++k) {
            int step = t.melody[k];
            if (step < 0) continue;
            // Steps are half a beat apart. In dust_trail a beat is 60 / 104 = 0.577 s, so odd
            // steps come 0.08 * 0.577 = 0.046 s late.
            float s = start + beat * 0.5f * static_cast<float>(k) + (k % 2 == 1 ? t.swing * beat : 0.f);
            // Steps 3 to 5 repeat the chord an octave higher: with root 62, step 3 picks 74 and
            // becomes 86.
            int note = notes[static_cast<size_t>(step) % 3] + (step >= 3 ? 12 : 0);
            AddNote(b, s, beat * 0.45f, note, 0.14f, {1.f, 0.45f, 0.2f, 0.1f}, {0.005f, 0.18f, 0.06f});
        }
    }
    // Scaled once at the end, because the peak is known only after all the overlapping voices are
    // summed.
    b.Normalize(0.8f);
    return b;
}

const std::array<Track, 3> kTracks{{
    {"open_road", 118.f, {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}, 6, {0, 1, 2, 1, 3, 2, 1, -1}, 0.f},
    {"dust_trail",
     104.f,
     {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
     6,
     {2, -1, 1, 0, 1, 2, 4, -1},
     0.08f},
    {"forest_track",
     92.f,
     {{52, 55, 59}, {48, 52, 55}, {55, 59, 62}, {50, 54, 57}},
     5,
     {0, 2, -1, 3, 2, -1, 1, 0},
     0.1f},
}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: musicgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    // Deletes the folder with everything in it, so the argument must not name a folder that holds
    // anything else. A folder that does not exist yet is not an error here.
    std::filesystem::remove_all(out, ec);
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "musicgen: cannot create '%s': %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const Track& t : kTracks) {
        rq::PcmClipResult made = rq::MakePcmClip(t.name, 1, kSampleRate, Make(t).ToPcm16());
        std::string path = (out / (std::string(t.name) + ".wav")).string();
        // The clip is dereferenced only when it was made; otherwise its own error is passed on. An
        // empty string means the file was saved.
        std::string error = made ? rq::SavePcmClip(*made.clip, path, rq::AudioFileType::Wav16) : made.error;
        // The first failure ends the run with code 1; tracks saved before it stay in the folder.
        if (!error.empty()) {
            std::fprintf(stderr, "musicgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
