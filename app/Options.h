#pragma once
// The command line of roadquesta.

#include <string>
#include <vector>

namespace rq {

struct Options {
    bool headless = false;
    bool validate = false;
    bool help = false;
    bool wallClock = false;  // frames take real time (at most 1/dt a second), scenarios included
    std::string scenario;    // a scenario file to run
    std::string scene;       // build index, name or path of the first scene
    std::string dataDir;     // empty: the XDG data folder
    std::string contentDir;  // empty: found next to the executable or the current folder
    std::string culture;
    std::string language;
    unsigned long long seed = 12345;
    bool seedGiven = false;
    long long frames = -1;  // -1: run until asked to quit
    double dt = 1.0 / 60.0;
    int width = 1280;  // screen size (--size WxH): the window's, or the one headless cameras answer for
    int height = 720;
    std::string screenshot;             // write the last frame here as a PNG when the run ends
    std::vector<std::string> settings;  // "key=value" overrides of the settings files (--set, --ads)
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line made sense
    bool ok() const { return error.empty(); }
};

// Accepts "--name value" and "--name=value". Unknown options and bad numbers are errors naming
// the option, so a typo never silently runs the game with defaults.
OptionsResult ParseOptions(const std::vector<std::string>& args);
OptionsResult ParseOptions(int argc, const char* const* argv);

std::string UsageText();

}  // namespace rq
