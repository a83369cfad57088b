// soundgen: writes the game's generated sound effects and menu music as WAV files.
// Usage: soundgen OUTPUT_FOLDER [NAME...]   (with no names, every recipe is written)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/PcmClip.h"
#include "tools/soundgen/Recipes.h"

// Returns 2 for bad arguments, 1 when the folder or at least one sound fails, and 0 when all
// requested sounds are written.
int main(int argc, char** argv) {
    using namespace rq;
    using namespace rq::soundgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER [NAME...]\nrecipes:");
        for (const SoundRecipe& r : Recipes()) std::fprintf(stderr, " %s", r.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::vector<std::string_view> wanted(argv + 2, argv + argc);
    // Every name is checked before anything touches the disk, so one misspelt name stops the run
    // with no files written.
    for (std::string_view name : wanted) {
        bool known = false;
        for (const SoundRecipe& r : Recipes()) known = known || name == r.name;
        if (!known) {
            std::fprintf(stderr, "soundgen: no recipe named '%.*s'\n", static_cast<int>(name.size()), name.data());
            return 2;
        }
    }
    std::error_code ec;
    // A folder that already exists leaves ec clear, so repeated runs into the same place work.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create '%s': %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const SoundRecipe& r : Recipes()) {
        // Walking the table rather than the arguments writes sounds in table order, and a name
        // given twice is written once.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), r.name) == wanted.end()) continue;
        PcmClipResult made = MakePcmClip(r.name, 1, kSampleRate, r.make().ToPcm16());
        std::string path = (out / (std::string(r.name) + ".wav")).string();
        // An empty string means success. The clip is dereferenced only when made tests true;
        // otherwise its own error is reported.
        std::string error = made ? SavePcmClip(*made.clip, path, AudioFileType::Wav16) : made.error;
        if (!error.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            ++failures;
            // One failed sound does not stop the rest; the count only decides the exit code.
            continue;
        }
        std::printf("%-14s %5.2f s%s  %s\n", r.name, made.clip->Length(), r.loops ? " loop" : "     ", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
