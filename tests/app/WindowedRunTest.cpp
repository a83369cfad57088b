// The game with a window, on a display of its own (Xvfb with Mesa's software renderer when
// DISPLAY is unset): --screenshot writes the last frame, and scenarios can take pictures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "tests/render/GlTestSupport.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id and counter keep the folders of parallel and successive tests apart.
        path = fs::temp_directory_path() /
               ("rq-window-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // Takes the error without throwing, as a destructor must not let an exception out.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Width and height from a PNG's header, {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
    // each. Width follows at byte 16 and height at 20, so 24 bytes are enough.
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes sets the stream's fail state and is turned down here too.
    if (!in || !std::equal(signature, signature + 8, head)) return {0, 0};
    // Highest byte first: 0, 0, 1, 64 gives 256 + 64 = 320.
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    return {be32(16), be32(20)};
}

class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string display = gfx::test::EnsureDisplay();
        // A machine without the display program skips these tests. Other text from EnsureDisplay
        // is a failure, and an empty string means the display is ready.
        if (display.find("not installed") != std::string::npos) GTEST_SKIP() << display;
        ASSERT_EQ(display, "");
    }
    Options Windowed() const {
        Options o;
        o.contentDir = RQ_CONTENT_DIR;
        // This subfolder isn't created here; the first test finds the progress file in it after
        // the run.
        o.dataDir = (dir.path / "data").string();
        // Differs from the default 1280x720, so the picture's size shows that the options reached
        // the window.
        o.width = 320;
        o.height = 200;
        return o;
    }
    // GoogleTest makes a new fixture object for each test, and with it a new folder.
    TempDir dir;
};

TEST_F(WindowedRun, ScreenshotOfTheLastFrame) {
    Options o = Windowed();
    o.scene = "Empty";
    o.frames = 30;
    o.screenshot = (dir.path / "out.png").string();
    std::ostringstream out, err;
    ASSERT_EQ(RunApp(o, out, err), 0) << err.str();
    EXPECT_EQ(PngSize(o.screenshot), std::make_pair(320, 200));
    EXPECT_TRUE(fs::exists(dir.path / "data" / "prefs.sqlite")) << "the quit flushed the saved progress";
}

TEST_F(WindowedRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    Options o = Windowed();
    o.scene = "Empty";
    o.frames = 1;
    // The parent folder is left out on purpose, so that writing the picture fails after the frame
    // has run.
    o.screenshot = (dir.path / "no-such-folder" / "out.png").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(o, out, err), 1);
    EXPECT_NE(err.str().find("screenshot"), std::string::npos) << err.str();
}

TEST_F(WindowedRun, ScenariosTakeScreenshotsWhenThereIsARenderer) {
    const fs::path shot = dir.path / "scenario.png";
    const fs::path scenario = dir.path / "shot.scn";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before RunApp reads it.
    std::ofstream(scenario) << "scene Empty\nframes 3\nscreenshot " << shot.string() << "\n";
    // No frame limit is set, so the length of the run is left to the script.
    Options o = Windowed();
    o.scenario = scenario.string();
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(o, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(PngSize(shot), std::make_pair(320, 200));
}

}  // namespace
}  // namespace rq
