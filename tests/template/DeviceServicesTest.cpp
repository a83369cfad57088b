// Links, settings and the engine-facing wrappers around them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/LinkOpener.h"
#include "platform/device/Settings.h"
#include "platform/engine/World.h"
#include "platform/template/GameServices.h"

using namespace rq;

TEST(LinkOpener, OnlyWebLinksWithAHostPass) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://www.example.com/roadquesta", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/x?y=1", true},
        {"https://example.com/a?b=$(id);c=`x`", true},  // odd but harmless: no shell sees it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.openable) << c.url;
}

// The refused link is opened first, so its message must be the first one logged. Comparing the
// whole of opened() shows that only the accepted link was recorded.
TEST(LinkOpener, RefusedLinksAreLoggedAndNotRecorded) {
    std::vector<std::string> log;
    RecordingLinkOpener links([&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(links.Open("file:///etc/passwd"));
    EXPECT_TRUE(links.Open("https://vk.com/roadquesta"));
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://vk.com/roadquesta"});
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("refused"), std::string::npos);
    EXPECT_NE(log.front().find("file:///etc/passwd"), std::string::npos);
}

// A small shell script stands in for the browser launcher and writes down how many arguments it
// got and the first of them. The process id in the folder name keeps test processes running side
// by side apart.
TEST(LinkOpener, TheLauncherGetsTheLinkAsOneUntouchedArgument) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("rq_link_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    fs::path launcher = dir / "fake-xdg-open";
    {
        // The stream lives in a block of its own so that the script is written out and closed
        // before it is run.
        std::ofstream script(launcher);
        // The script writes to a .tmp file and then renames it, so once args.txt exists it is
        // complete and the waiting loop can't read half of it. The link goes through %s, so its
        // own %20 isn't taken as a format.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << out.string() << ".tmp\" && mv \"" << out.string()
               << ".tmp\" \"" << out.string() << "\"\n";
    }
    // A newly written file has no execute permission, and without it the launcher couldn't be
    // started.
    chmod(launcher.c_str(), 0755);

    // A shell would act on the semicolon, the $(id) and the pipe, so a link that passed through
    // one would arrive changed or split.
    const std::string url = "https://example.com/a?b=1;touch%20x&c=$(id)|tee";
    SystemLinkOpener opener({}, launcher.string());
    ASSERT_TRUE(opener.Open(url));
    // The launcher runs detached; give it a moment to write.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // After 200 waits of 10 ms, about two seconds, the loop gives up. A file still missing then
    // reads as empty text and fails the comparison.
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url);
    fs::remove_all(dir);
}

// The launcher runs detached, yet a failure to start it must still come back as false from Open
// itself, with the launcher's name in the log.
TEST(LinkOpener, AMissingLauncherIsReported) {
    std::vector<std::string> log;
    SystemLinkOpener opener([&](const std::string& line) { log.push_back(line); }, "no-such-browser-launcher");
    EXPECT_FALSE(opener.Open("https://example.com"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("no-such-browser-launcher"), std::string::npos);
}

// Later sources replace single keys and leave the others alone, so volume from the first text
// outlives both the second text and the overrides.
TEST(Settings, FilesMergeAndOverridesWin) {
    Settings s;
    std::string error;
    ASSERT_TRUE(
        s.LoadText(R"({"links.store": "https://store/a", "ads.ready": true, "volume": 0.5})", "defaults", error));
    ASSERT_TRUE(s.LoadText(R"({"links.store": "https://store/b"})", "user", error));
    // An override is split at its first equals sign, so ads.gameId=abc=1 gives the key ads.gameId
    // the value abc=1.
    ASSERT_TRUE(s.ApplyOverrides({"ads.ready=none", "ads.gameId=abc=1"}, error));
    EXPECT_EQ(s.GetString("links.store"), "https://store/b");
    // The fallback passed in is true, so false can only come from the stored "none", which
    // replaced the earlier true.
    EXPECT_FALSE(s.GetBool("ads.ready", true));
    EXPECT_EQ(s.GetString("ads.gameId"), "abc=1");
    EXPECT_DOUBLE_EQ(s.GetNumber("volume"), 0.5);
    EXPECT_EQ(s.GetString("missing", "def"), "def");
}

// A text is taken as a whole or not at all. In the third case "b" is fine but the list under "a"
// is not, so neither is stored and "a" keeps its first value.
TEST(Settings, BadInputIsRefusedWithContextAndChangesNothing) {
    Settings s;
    std::string error;
    ASSERT_TRUE(s.LoadText(R"({"a": "1"})", "defaults", error));
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {{"{\"a\": ", "not valid JSON"}, {"[1, 2]", "expected an object"}, {R"({"b": "2", "a": [1]})", "'a'"}};
    for (const Case& c : cases) {
        // Cleared for each case so that a message from the one before can't satisfy the checks.
        error.clear();
        EXPECT_FALSE(s.LoadText(c.text, "user.json", error)) << c.text;
        EXPECT_NE(error.find("user.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    EXPECT_EQ(s.values().size(), 1u);  // "b" of the half-good file was not taken
    // An override needs an equals sign and a key in front of it.
    EXPECT_FALSE(s.ApplyOverride("novalue", error));
    EXPECT_FALSE(s.ApplyOverride("=x", error));
    // The last argument says whether the file is required: a missing optional file counts as
    // success, a missing required one as failure.
    EXPECT_TRUE(s.LoadFile("/nonexistent/settings.json", error, false));
    EXPECT_FALSE(s.LoadFile("/nonexistent/settings.json", error, true));
}

TEST(Settings, LayersDefaultsThenTheUserFileThenTheCommandLine) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("rq_settings_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are loaded.
    std::ofstream(dir / "defaults.json") << R"({"links.vk": "https://vk/a", "ads.ready": true, "ads.gameId": "g"})";
    std::ofstream(dir / "user.json") << R"({"links.vk": "https://vk/b"})";
    std::ofstream(dir / "broken.json") << R"({"links.vk": )";

    SettingsLoad layered = Settings::LoadLayers(dir / "defaults.json", dir / "user.json", {"ads.ready=none"});
    ASSERT_TRUE(layered.ok()) << layered.error;
    EXPECT_EQ(layered.settings.GetString("links.vk"), "https://vk/b");
    EXPECT_FALSE(layered.settings.GetBool("ads.ready", true));
    EXPECT_EQ(layered.settings.GetString("ads.gameId"), "g");

    // A broken user file costs only a warning, and the defaults stay in force, so vk/a is still
    // the answer.
    SettingsLoad broken = Settings::LoadLayers(dir / "defaults.json", dir / "broken.json", {});
    ASSERT_TRUE(broken.ok());
    ASSERT_EQ(broken.warnings.size(), 1u);
    EXPECT_NE(broken.warnings[0].find("broken.json"), std::string::npos);
    EXPECT_EQ(broken.settings.GetString("links.vk"), "https://vk/a");

    // The user file may be absent, but the defaults must exist and each override must be well
    // formed, or the whole load fails.
    EXPECT_TRUE(Settings::LoadLayers(dir / "defaults.json", dir / "absent.json", {}).ok());
    EXPECT_FALSE(Settings::LoadLayers(dir / "absent.json", {}, {}).ok());
    EXPECT_FALSE(Settings::LoadLayers(dir / "defaults.json", {}, {"oops"}).ok());
    fs::remove_all(dir);
}

// A bare world counts the network as reachable and has no links set. Installing the services then
// makes both follow the settings.
TEST(GameServices, WorldsWithoutWiringRecordLinksAndInstallReadsTheSettings) {
    World world;
    EXPECT_TRUE(Network(world).reachable);
    EXPECT_FALSE(OpenLinkSetting(world, setting::kStoreLink));  // nothing set: nothing opened
    EXPECT_TRUE(world.log().Contains("links.store"));

    Settings s;
    s.Set(setting::kStoreLink, "https://play.example.com/roadquesta");
    s.Set(setting::kNetworkReachable, "false");
    InstallGameServices(world, s, true);
    EXPECT_FALSE(Network(world).reachable);
    // The link opens although the network was just set to unreachable, so opening doesn't depend
    // on that setting.
    EXPECT_TRUE(OpenLinkSetting(world, setting::kStoreLink));
    EXPECT_EQ(Links(world).opened(), std::vector<std::string>{"https://play.example.com/roadquesta"});
}
