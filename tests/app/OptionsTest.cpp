/*
 * Feeds argument lists to ParseOptions and checks either the parsed fields or the refusal message,
 * then checks the usage text against a list of option names. Arguments go in as separate strings,
 * with no program name in front and no shell splitting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Options.h"

namespace rq {
namespace {

// A row with a predicate must parse and satisfy it; a row with a null one must fail with a message
// that contains error. A fragment is enough, so a row can stop before the part that repeats the
// value.
struct OptionCase {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;  // null: the line must be refused
    const char* error = "";
};

TEST(Options, ParsesEveryOptionAndRefusesNonsense) {
    // Empty rows pin the defaults. The default of -1 frames cannot be typed, since the line
    // accepts whole numbers from 0 up. Values may follow a space or an equals sign, and flags
    // refuse a value. The bounds of dt are exclusive, so 0 and 1 both fail; nan needs its own row
    // because every ordered comparison with it is false. A size may use x or X, but 10x10 is
    // refused although it is well formed.
    const OptionCase cases[] = {
        {{}, [](const Options& o) { return !o.headless && o.frames == -1 && o.dt == 1.0 / 60.0 && o.seed == 12345; }},
        {{"--headless", "--scenario", "a.scn", "--scene", "Menu"},
         [](const Options& o) { return o.headless && o.scenario == "a.scn" && o.scene == "Menu"; }},
        {{"--data=/tmp/x", "--content", "c"},
         [](const Options& o) { return o.dataDir == "/tmp/x" && o.contentDir == "c"; }},
        {{"--seed", "99", "--frames", "0", "--dt", "0.02"},
         [](const Options& o) { return o.seedGiven && o.seed == 99 && o.frames == 0 && o.dt == 0.02; }},
        {{"--culture", "ru_RU", "--language=uk"},
         [](const Options& o) { return o.culture == "ru_RU" && o.language == "uk"; }},
        {{"--validate", "--help"}, [](const Options& o) { return o.validate && o.help && !o.wallClock; }},
        {{"--wall-clock", "--dt", "0.05"}, [](const Options& o) { return o.wallClock && o.dt == 0.05; }},
        {{"--wall-clock=1"}, nullptr, "--wall-clock takes no value"},
        {{"--scene", "scenes/a b.json"}, [](const Options& o) { return o.scene == "scenes/a b.json"; }},
        {{}, [](const Options& o) { return o.width == 1280 && o.height == 720 && o.screenshot.empty(); }},
        {{"--size", "800x450", "--screenshot", "out.png"},
         [](const Options& o) { return o.width == 800 && o.height == 450 && o.screenshot == "out.png"; }},
        {{"--size=1920X1080"}, [](const Options& o) { return o.width == 1920 && o.height == 1080; }},
        {{"--size", "800"}, nullptr, "--size needs WIDTHxHEIGHT"},
        {{"--size", "800x"}, nullptr, "--size needs"},
        {{"--size", "x600"}, nullptr, "--size needs"},
        {{"--size", "10x10"}, nullptr, "--size needs"},
        {{"--size", "800x450x2"}, nullptr, "--size needs"},
        {{"--screenshot="}, nullptr, "--screenshot needs a .png file"},
        {{"--frames", "-1"}, nullptr, "--frames needs a whole number >= 0, got '-1'"},
        {{"--frames", "3x"}, nullptr, "--frames needs"},
        {{"--seed", "-5"}, nullptr, "--seed needs"},
        {{"--dt", "0"}, nullptr, "--dt needs"},
        {{"--dt", "1"}, nullptr, "--dt needs"},
        {{"--dt", "nan"}, nullptr, "--dt needs"},
        {{"--scenario"}, nullptr, "--scenario needs a file"},
        {{"--scenario="}, nullptr, "--scenario needs a file, got ''"},
        {{"--headless=yes"}, nullptr, "--headless takes no value"},
        {{"--headles"}, nullptr, "unknown option '--headles'"},
        {{"scenario.scn"}, nullptr, "unknown option 'scenario.scn'"},
    };
    for (const OptionCase& c : cases) {
        std::string line;
        // Only for the failure messages. The parser gets the list itself, so "scenes/a b.json"
        // stays one argument despite its space.
        for (const std::string& a : c.args) line += a + " ";
        OptionsResult r = ParseOptions(c.args);
        if (c.holds) {
            EXPECT_TRUE(r.ok()) << line << ": " << r.error;
            EXPECT_TRUE(c.holds(r.options)) << line;
        } else {
            EXPECT_FALSE(r.ok()) << line;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << line << " gave: " << r.error;
        }
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    // Written by hand, so a new option needs an entry here too, or its absence from the usage text
    // goes unnoticed.
    for (const char* name :
         {"--headless", "--scenario", "--scene", "--data", "--content", "--seed", "--frames", "--dt", "--validate",
          "--culture", "--language", "--size", "--screenshot", "--help", "--wall-clock"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace rq
