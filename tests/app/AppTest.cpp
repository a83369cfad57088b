/*
 * Runs the whole program through RunApp with options built in code, and judges it by exit code,
 * printed text and the files left behind. Headless turns a test's TempDir into the data folder, so
 * saved progress stays inside that test. The last test leaves the program out and checks the
 * upward search for the content folder on a small folder tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/ContentFolder.h"
#include "platform/device/PrefStore.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempDir {
    TempDir() {
        // The process id separates test programs running at the same time, the counter separates
        // folders within one: process 41 gets names ending in 41-0, then 41-1.
        static std::atomic<int> counter{0};
        path =
            fs::temp_directory_path() / ("rq-app-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a crashed run may have left a folder of this name with old
        // progress in it.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code, remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

Options Headless(const fs::path& data) {
    Options o;
    o.headless = true;
    o.contentDir = RQ_CONTENT_DIR;
    o.dataDir = data.string();
    o.frames = 3;
    return o;
}

TEST(App, HeadlessFramesRunAndKeepTheProgressFile) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(Headless(dir.path), out, err), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite"));
}

TEST(App, ASecondGameOnTheSameDataFolderIsRefused) {
    TempDir dir;
    // Held until the end of the test, so the store is still open when RunApp tries the same
    // folder.
    PrefStoreOpenResult first = PrefStore::Open(dir.path, nullptr);
    ASSERT_TRUE(first) << first.error;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(Headless(dir.path), out, err), 1);
    EXPECT_NE(err.str().find("already running"), std::string::npos) << err.str();
}

TEST(App, ModesWithoutAGameWorld) {
    TempDir dir;
    const struct {
        std::function<void(Options&)> change;
        int exitCode;
        const char* output;
    } cases[] = {
        {[](Options& o) { o.help = true; }, 0, "--scenario FILE"},
        {[](Options& o) { o.screenshot = "shot.png"; }, 2, "--screenshot needs a window"},
        {[](Options& o) { o.contentDir = "/nonexistent/content"; }, 2, "build.json"},
        {[](Options& o) { o.scene = "NoSuchScene"; }, 2, "cannot load scene 'NoSuchScene'"},
        {[](Options& o) { o.validate = true; }, 0, "no errors"},
    };
    for (const auto& c : cases) {
        Options o = Headless(dir.path);
        // Set before the case's change, which may replace it, as the case with the missing folder
        // does.
        o.contentDir = RQ_APP_TEST_DIR "/content-good";
        c.change(o);
        std::ostringstream out, err;
        EXPECT_EQ(RunApp(o, out, err), c.exitCode) << out.str() << err.str();
        // The two streams are joined because a case doesn't say which one carries its text.
        EXPECT_NE((out.str() + err.str()).find(c.output), std::string::npos) << out.str() << err.str();
    }
}

TEST(ContentFolder, FoundUpwardsFromTheProgramThenTheCurrentFolder) {
    TempDir dir;
    const fs::path source = dir.path / "src";
    const fs::path exe = source / "build" / "dev" / "app";
    const fs::path elsewhere = dir.path / "elsewhere" / "deep";
    fs::create_directories(source / "content");
    fs::create_directories(exe);
    fs::create_directories(elsewhere);
    fs::create_directories(dir.path / "elsewhere" / "content");  // no build.json: not a content folder
    std::ofstream(source / "content" / "build.json") << R"({"scenes": []})";

    // The climb from src/build/dev/app reaches src, whose content folder holds a build.json.
    EXPECT_EQ(FindContentFolder("", exe, elsewhere), source / "content");
    // Nothing is found above the first start, so the second one decides.
    EXPECT_EQ(FindContentFolder("", elsewhere, source), source / "content");
    // A folder named outright is returned as given, even though "mine" doesn't exist.
    EXPECT_EQ(FindContentFolder("mine", exe, source), fs::path("mine"));
    EXPECT_EQ(FindContentFolder("", elsewhere, elsewhere), fs::path());
}

}  // namespace
}  // namespace rq
