/*
 * Turns the program's command line into an Options value or a one-line error. ParseOptions walks
 * the arguments from left to right and looks each name up in two tables: flags, which only set a
 * member, and options with a value, whose setter parses the text and returns false to refuse it.
 * The walk stops at the first bad argument, so Options returned with an error may be only partly
 * filled, and ok() has to be checked first. A repeated option overwrites its earlier value, except
 * --set and --ads, which append to settings in command-line order.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace rq {

namespace {

// The whole text must be the number: "12x" stops the parse before the end and is refused, as are
// an empty text and a number too big for long long. A minus sign does parse here, so the range
// test is what turns "-1" away, and by then out has already been written.
bool ParseCount(const std::string& text, long long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

// Covers the full unsigned range, which ParseCount cannot: 18446744073709551615 passes, and one
// more is out of range and refused.
bool ParseSeed(const std::string& text, unsigned long long& out) {
    if (text.empty() || text[0] == '-') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "WxH", each side 64 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "1280x720" the x is at 4, so the width is read from characters 0 to 3 and the height
    // from 5 on.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    auto [pw, ew] = std::from_chars(text.data(), text.data() + x, w);
    auto [ph, eh] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    const char* end = text.data() + text.size();
    // Both numbers must fill their side completely. In "1280x720x2" the height stops at the second
    // x, short of the end, and the size is refused.
    if (ew != std::errc() || pw != text.data() + x || eh != std::errc() || ph != end) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // The outputs are written only after every check, so a refused size leaves the caller's width
    // and height as they were.
    width = w;
    height = h;
    return true;
}

// from_chars also reads "inf" and "nan" as doubles, hence the isfinite test beside the range.
bool ParseSeconds(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A frame longer than a quarter second is clipped by the world anyway; zero would never advance time.
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) && out > 0.0 && out <= 0.25;
}

struct Flag {
    const char* name;
    std::function<void(Options&)> set;
};

// An option that takes a value. set returns false to refuse the text, and ParseOptions then builds
// the message from name and what, so what must read well after "needs".
struct Valued {
    const char* name;
    const char* what;  // for the error message
    std::function<bool(Options&, const std::string&)> set;
};

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--validate", [](Options& o) { o.validate = true; }},
        {"--wall-clock", [](Options& o) { o.wallClock = true; }},
        {"--help", [](Options& o) { o.help = true; }},
        {"-h", [](Options& o) { o.help = true; }},
    };
    return flags;
}

const std::vector<Valued>& ValuedOptions() {
    // Makes a setter for a text member. The inner lambda holds its own copy of the member pointer,
    // so it stays valid in the static table after this function returns. An empty value, as in
    // "--scene=", is refused.
    auto text = [](std::string Options::*field) {
        return [field](Options& o, const std::string& v) {
            if (v.empty()) return false;
            o.*field = v;
            return true;
        };
    };
    static const std::vector<Valued> options = {
        {"--scenario", "a file", text(&Options::scenario)},
        {"--scene", "a build index, scene name or path", text(&Options::scene)},
        {"--data", "a folder", text(&Options::dataDir)},
        {"--content", "a folder", text(&Options::contentDir)},
        {"--culture", "a culture name such as en_US", text(&Options::culture)},
        {"--language", "a language code such as ru", text(&Options::language)},
        {"--seed", "a whole number >= 0",
         [](Options& o, const std::string& v) { return o.seedGiven = ParseSeed(v, o.seed); }},
        {"--frames", "a whole number >= 0", [](Options& o, const std::string& v) { return ParseCount(v, o.frames); }},
        {"--dt", "seconds between 0 and 0.25, e.g. 0.0166667",
         [](Options& o, const std::string& v) { return ParseSeconds(v, o.dt); }},
        {"--size", "WIDTHxHEIGHT in pixels, each 64 to 16384, e.g. 1280x720",
         [](Options& o, const std::string& v) { return ParseSize(v, o.width, o.height); }},
        {"--screenshot", "a .png file", text(&Options::screenshot)},
        {"--ads", "ready or none",
         [](Options& o, const std::string& v) {
             if (v != "ready" && v != "none") return false;
             o.settings.push_back("ads.ready=" + v);
             // Ready means ready every time: no pause after an advert, as tests expect.
             if (v == "ready") o.settings.push_back("ads.paced=false");
             return true;
         }},
        {"--set", "KEY=VALUE, e.g. links.store=https://example.org",
         [](Options& o, const std::string& v) {
             // The key may not be empty but the value may: "links.store=" passes and "=x" does
             // not. The search comes first, so front() is not reached on an empty text.
             if (v.find('=') == std::string::npos || v.front() == '=') return false;
             o.settings.push_back(v);
             return true;
         }},
    };
    return options;
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Only names starting with two dashes are split, and only at the first '=':
        // "--set=ads.ready=none" gives the name "--set" and the value "ads.ready=none". "-h=1"
        // stays whole and ends up as an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        bool known = false;
        for (const Flag& f : Flags()) {
            if (arg != f.name) continue;
            // The comma expression stores the message and then returns r, error included.
            if (hasInline) return r.error = arg + " takes no value", r;
            f.set(r.options);
            known = true;
        }
        for (const Valued& v : ValuedOptions()) {
            if (known || arg != v.name) continue;
            known = true;
            std::string value;
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, even with leading dashes.
                // Moving i past it keeps the outer loop from reading the value as an option.
                value = args[++i];
            } else {
                return r.error = arg + " needs " + v.what, r;
            }
            if (!v.set(r.options, value)) return r.error = arg + " needs " + v.what + ", got '" + value + "'", r;
        }
        // args[i] is still the argument as typed, with any "=value" part, because i moves only for
        // a known option.
        if (!known) return r.error = "unknown option '" + args[i] + "' (see --help)", r;
    }
    return r;
}

OptionsResult ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

// Written by hand, with no link to the two tables above: an option added there needs its line here
// too, and so does a changed default.
std::string UsageText() {
    return R"(Road Questa, an off-road driving game.

usage: roadquesta [options]

  --headless            run without window or sound (tests, automation, machines without a display)
  --size WxH            screen size in pixels, windowed or headless (default 1280x720); F11 or Alt+Return
                        toggles full screen
  --screenshot FILE     when the run ends (e.g. after --frames N), write the last frame to FILE as a PNG;
                        needs a window (on a machine without a display: xvfb-run -a roadquesta ...)
  --scenario FILE       run a scenario file and exit (see docs/SCENARIOS.md)
  --scene WHICH         start in this scene: build index, name, or path of a scene file
  --data DIR            keep saved progress in DIR (default: $XDG_DATA_HOME/roadquesta)
  --content DIR         the content folder (default: found next to the program or the current folder)
  --seed N              seed of the random source
  --frames N            run N frames, then quit
  --dt SECONDS          fixed frame time of headless, scenario and --frames runs (default 1/60)
  --wall-clock          frames last as long as they take, at most one per --dt, also in scenarios and
                        --frames runs: game seconds are real seconds (soak runs against real servers)
  --validate            check every scene of the build list and every prefab, then exit
  --culture NAME        culture for number and date texts, e.g. de_DE (default: from the environment)
  --language CODE       device language, e.g. ru (default: from the culture)
  --ads ready|none      whether a rewarded advert is ready (default: ready)
  --set KEY=VALUE       override one setting of content/settings.json (repeatable)
  --help                this text

exit status: 0 all well; 1 a check failed, validation found errors or the game could not start;
             2 a bad command line, or a scenario, scene or build list that cannot be read
)";
}

}  // namespace rq
