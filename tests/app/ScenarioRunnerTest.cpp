/*
 * Runs short scenario texts against a small headless world and checks the exit code, the report
 * and what a probe component saw. The exit code is 0 when every line passed, 1 when a line failed
 * while running, and 2 when the scenario was refused. The world outlives a single run, so a second
 * run in the same test carries on with the frame count, preferences and input of the first. The
 * last tests go below the runner, to command matching, value comparison and token reading, and
 * check the built-in commands against their documentation.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"

namespace rq {
namespace {

// Records what a behaviour sees of the scripted input, frame by frame.
class InputProbe : public Behaviour {
public:
    // count and ratio are there for scenario lines to set, call and compare; the input fields
    // below are filled by Update.
    int count = 0;
    float ratio = 0.5f;
    // Each entry is the number of a frame in which the condition held, so a key held for three
    // frames leaves three entries in spaceHeld but one in spaceDown.
    std::vector<int64_t> spaceDown, spaceUp, spaceHeld, clickDown, clickUp;
    Vector2 clickAt{0.f};
    int mostTouches = 0;
    // Path length summed over all fingers and frames, so movements in opposite directions add up
    // instead of cancelling out.
    float fingerTravel = 0.f;

    void Add(int n) { count += n; }
    // Scenario lines reach members by these strings, so a member left out here cannot be named in
    // a script. The Jump case below relies on that to get its "no operation" message.
    static void Reflect(TypeInfo<InputProbe>& t) {
        t.Base<Behaviour>()
            .Field("count", &InputProbe::count)
            .Field("ratio", &InputProbe::ratio)
            .Operation("Add", &InputProbe::Add);
    }

protected:
    void Update() override {
        const Input& in = world().input();
        // The first stepped frame is number 1, which is where the frame numbers in the tests below
        // start counting.
        const int64_t frame = world().time().frameCount;
        if (in.GetKeyDown("Space")) spaceDown.push_back(frame);
        if (in.GetKeyUp("Space")) spaceUp.push_back(frame);
        if (in.GetKey("Space")) spaceHeld.push_back(frame);
        if (in.GetMouseButtonDown(0)) {
            clickDown.push_back(frame);
            clickAt = in.mousePosition();
        }
        if (in.GetMouseButtonUp(0)) clickUp.push_back(frame);
        mostTouches = std::max(mostTouches, in.touchCount());
        for (const Touch& t : in.touches()) fingerTravel += glm::length(t.deltaPosition);
    }
};

// A world with a fixed clock, the probe, the built-in commands and captured output. frameSeconds
// has to equal the clock's step, because the runner gets it separately and lines such as "seconds
// 0.5" depend on it. The world owns the probe, so the pointer is good only as long as the world.
struct Fixture {
    explicit Fixture(double dt = 1.0 / 60.0) : frameSeconds(dt) {
        WorldOptions options;
        options.clock = std::make_unique<FixedClock>(dt);
        world = std::make_unique<World>(std::move(options));
        world->types().Register<InputProbe>("InputProbe");
        probe = world->CreateObject("Probe").AddComponent<InputProbe>();
        // Two objects share the name Label, an active one under Panel and an inactive one at the
        // root, so that name lookup has a choice to make.
        Object& parent = world->CreateObject("Panel");
        world->CreateObject("Label", &parent.transform());
        Object& hidden = world->CreateObject("Label");
        hidden.SetActive(false);
        RegisterBuiltinCommands(commands);
    }
    ScenarioOutcome Run(const std::string& text) {
        // Clearing both streams means the text read after a run belongs to that run alone. The
        // runner is new each time, while the world and the commands stay.
        out.str("");
        err.str("");
        ScenarioRunner runner(*world, commands, out, err, frameSeconds);
        return runner.RunText(text, "t.scn");
    }
    double frameSeconds;
    std::unique_ptr<World> world;
    InputProbe* probe = nullptr;
    ScenarioCommands commands;
    std::ostringstream out, err;
};

struct RunCase {
    const char* text;
    int exitCode;
    const char* output;  // expected in stdout + stderr
};

TEST(ScenarioRunner, ReportsByExitCodeAndLineNumber) {
    const RunCase cases[] = {
        {"call Probe InputProbe Add 5\nexpect field Probe InputProbe count == 5", 0, "t.scn: passed, 1 check(s)"},
        {"frames 1\n\n# note\nexpect field Probe InputProbe count == 9", 1,
         "t.scn:4: field Probe InputProbe count: expected == 9, actual 0"},
        {"expect field Probe InputProbe ratio ~= 0.5004\nexpect field Probe InputProbe ratio ~= 0.502", 1,
         "t.scn:2: field Probe InputProbe ratio: expected ~= 0.502, actual 0.5"},
        {"expect active Nobody true", 1, "t.scn:1: active Nobody: expected == true, actual: no object named 'Nobody'"},
        {"call Probe InputProbe Jump", 1, "t.scn:1: InputProbe has no operation 'Jump'"},
        {"call Probe Wheelbarrow Add 1", 1, "no component type 'Wheelbarrow'"},
        {"set Probe InputProbe count \"many\"", 1, "InputProbe.count: expected an integer"},
        {"expect field Probe InputProbe count < \"a\"", 2, "t.scn:1: < compares numbers"},
        {"expect field Probe InputProbe count =~ 1", 2, "t.scn:1: unknown comparison '=~'"},
        {"frames 1\nframes", 2, "t.scn:2: usage: frames N"},
        {"frames -3", 2, "t.scn:1: frames needs a whole number >= 0"},
        {"expect pref int", 2, "usage: expect pref"},
        {"\"frames\" 1", 2, "t.scn:1: unknown command 'frames'"},
        {"mouse click 0 10", 2, "give both X and Y, or neither"},
        {"type Probe \"unclosed", 2, "t.scn:1: column 12: the quote is never closed"},
        {"expect nolog \"boom\"\nexpect log \"boom\"", 1,
         "t.scn:2: expected a log line containing \"boom\", found none"},
        {"scene NoSuchScene", 2, "t.scn:1: cannot load scene 'NoSuchScene'"},
        {"screenshot a.png", 1, "headless runs draw nothing"},
    };
    for (const RunCase& c : cases) {
        // A new world for each row, so a count raised by one row cannot satisfy or break the next.
        Fixture f;
        ScenarioOutcome r = f.Run(c.text);
        const std::string all = f.out.str() + f.err.str();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.text << "\n" << all;
        EXPECT_NE(all.find(c.output), std::string::npos) << c.text << "\ngave:\n" << all;
    }
}

// Files an attacker writes: each is refused before anything runs, never passed, never a crash.
TEST(ScenarioRunner, HostileScenariosAreRefusedNotPassed) {
    // A parser that recursed once per bracket could exhaust the stack on 100,000 of them, so the
    // depth limit has to act before that.
    const std::string deep = std::string(100'000, '[') + "1" + std::string(100'000, ']');
    // In UTF-8 the byte c3 must be followed by a continuation byte, which 28 is not, and ff never
    // occurs at all. The huge seconds and frames values must be refused as they are read, since
    // running them would never finish in practice. A text without commands is refused too, because
    // it would otherwise pass without checking anything.
    const struct {
        std::string text;
        const char* output;
    } cases[] = {
        {"frames 1\nexpect log \"caf\xc3\x28\"", "t.scn:2: the text is not UTF-8"},
        {"\xff\xfe", "t.scn:1: the text is not UTF-8"},
        {"set Probe InputProbe count " + deep, "t.scn:1: a value nested deeper than 64 levels"},
        {"seconds 1e300", "t.scn:1: seconds 1e300 is more than one line may run"},
        {"frames 99999999999999", "t.scn:1: frames 99999999999999 is more than one line may run"},
        {"", "t.scn: the scenario has no commands"},
        {"# only a note\n\n", "t.scn: the scenario has no commands"},
    };
    for (const auto& c : cases) {
        Fixture f;
        ScenarioOutcome r = f.Run(c.text);
        const std::string all = f.out.str() + f.err.str();
        EXPECT_EQ(r.exitCode, 2) << c.output << "\n" << all;
        EXPECT_NE(all.find(c.output), std::string::npos) << c.output << "\ngave:\n" << all;
        // The first row begins with a valid "frames 1", so a count of 0 shows that the whole text
        // is examined before its first line runs.
        EXPECT_EQ(f.world->time().frameCount, 0) << c.output << ": nothing ran";
    }
}

// The world log keeps its newest lines only; "expect log" still sees every line of the run.
TEST(ScenarioRunner, ExpectLogSeesLinesTheWorldLogNoLongerKeeps) {
    Fixture f;
    // With room for 10 lines, the 100 filler lines push the line under test out of the world's log
    // before the expect line looks for it.
    f.world->log().SetCapacity(10);
    f.commands.Register(Command("chatter", "TEXT N", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        for (int i = 0; i < std::stoi(a[1].text); ++i) ctx.world().log().Info(a[0].text);
        return StepResult::Ok();
    }));
    EXPECT_EQ(f.Run("chatter \"advert shown\" 1\nchatter filler 100\nexpect log \"advert shown\"").exitCode, 0)
        << f.out.str();
    EXPECT_LE(f.world->log().lines().size(), 10u);
    // The nolog check must fail although the line has already left the world's log. The text
    // differs from the first run's because both runs share one world.
    EXPECT_EQ(f.Run("chatter \"engine stalled\" 1\nchatter filler 100\nexpect nolog \"engine stalled\"").exitCode, 1);
}

TEST(ScenarioRunner, AScenarioPathMustNameARegularFile) {
    Fixture f;
    const std::string folder = ::testing::TempDir();
    ScenarioRunner runner(*f.world, f.commands, f.out, f.err, f.frameSeconds);
    // Each path fails in its own way: a folder is not a file, /dev/zero can be opened but never
    // ends, and a name of 5000 characters is longer than common file systems allow.
    for (const std::string& path : {folder, std::string("/dev/zero"), folder + std::string(5000, 'n') + ".scn"}) {
        f.err.str("");
        EXPECT_EQ(runner.RunFile(path).exitCode, 2) << path;
        EXPECT_NE(f.err.str().find("cannot read the scenario file"), std::string::npos) << f.err.str();
    }
}

// Only the third line is wrong, yet neither the five frames nor the call may take effect. A
// mistake near the end therefore cannot leave a half-run scenario behind.
TEST(ScenarioRunner, ChecksEveryLineBeforeRunningAny) {
    Fixture f;
    EXPECT_EQ(f.Run("frames 5\ncall Probe InputProbe Add 1\nfly away").exitCode, 2);
    EXPECT_EQ(f.world->time().frameCount, 0);
    EXPECT_EQ(f.probe->count, 0);
}

// The call between the two failing checks still runs and brings count to 2, which is why the last
// line, expecting 3, fails as well. Only the expect lines count as checks, so there are 2 and not
// 3.
TEST(ScenarioRunner, GoesOnAfterAFailedLine) {
    Fixture f;
    ScenarioOutcome r =
        f.Run("expect active Nobody true\ncall Probe InputProbe Add 2\nexpect field Probe InputProbe count == 3");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.failures, 2);
    EXPECT_EQ(r.checks, 2);
    EXPECT_EQ(f.probe->count, 2);
}

TEST(ScenarioRunner, ObjectNamesPreferActiveMatchesAndWalkPaths) {
    Fixture f;
    // Two objects are named Label: the child of Panel is active, the root one is not.
    EXPECT_EQ(f.Run("expect active Label true\nexpect active Panel/Label true\n"
                    "activate Panel false\nexpect active Label false\nexpect active Panel/Label false")
                  .exitCode,
              0)
        << f.out.str();
    // A missing object is a failure even when false is expected; otherwise a misspelt name would
    // pass as inactive.
    EXPECT_EQ(f.Run("expect active Panel/Nothing false").exitCode, 1);
    EXPECT_NE(f.out.str().find("no object named 'Panel/Nothing'"), std::string::npos);
}

// The key command runs no frame itself. It queues the press for frame 1 and the release for frame
// 2, so frames must follow before a behaviour can see either.
TEST(ScenarioRunner, KeyTapIsDownForOneFrameThenUp) {
    Fixture f;
    ASSERT_EQ(f.Run("key tap Space\nframes 3").exitCode, 0);
    EXPECT_EQ(f.probe->spaceDown, std::vector<int64_t>{1});
    EXPECT_EQ(f.probe->spaceHeld, std::vector<int64_t>{1});
    EXPECT_EQ(f.probe->spaceUp, std::vector<int64_t>{2});
}

TEST(ScenarioRunner, KeyDownHoldsUntilKeyUp) {
    Fixture f;
    ASSERT_EQ(f.Run("key down Space\nframes 3\nkey up Space\nframes 1").exitCode, 0);
    // The release is queued after frame 3 and seen in frame 4, and in that frame the key no longer
    // counts as held.
    EXPECT_EQ(f.probe->spaceHeld, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(f.probe->spaceUp, std::vector<int64_t>{4});
}

// Frame 1 handles the move. The first click is pressed in frame 2 and released in frame 3, which
// "frames 2" covers. The second is pressed in frame 4, where the run ends, so its release never
// appears in clickUp.
TEST(ScenarioRunner, MouseClickPressesAtTheGivenPointAndReleasesNextFrame) {
    Fixture f;
    ASSERT_EQ(f.Run("mouse move 5 5\nframes 1\nmouse click 0 100 50\nframes 2\nmouse click 0\nframes 1").exitCode, 0);
    EXPECT_EQ(f.probe->clickDown, (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(f.probe->clickUp, std::vector<int64_t>{3});
    // The second click, without a point, stays where the first one was.
    EXPECT_EQ(f.probe->clickAt, Vector2(100.f, 50.f));
}

TEST(ScenarioRunner, TwoFingerDrag) {
    Fixture f;
    ASSERT_EQ(f.Run("touch down 0 100 100\ntouch down 1 300 100\nframes 1\n"
                    "touch move 0 90 100\ntouch move 1 310 100\nframes 1\n"
                    "touch up 0 90 100\ntouch up 1 310 100\nframes 1")
                  .exitCode,
              0);
    EXPECT_EQ(f.probe->mostTouches, 2);
    // In the second frame each finger moves 10 pixels outwards, giving 10 + 10. Lifting a finger
    // where it already is adds nothing.
    EXPECT_FLOAT_EQ(f.probe->fingerTravel, 20.f);
    EXPECT_EQ(f.world->input().touchCount(), 2);  // ended touches are gone at the next frame
    f.world->Step();
    EXPECT_EQ(f.world->input().touchCount(), 0);
}

TEST(ScenarioRunner, SecondsFollowTheFrameTime) {
    // Seconds are turned into frames by the frame time: 0.5 s is 30 frames at 1/60 and 5 at 0.1.
    // At 0.1 a wait of 0.55 s comes to 5.5 frames and runs 6, and a wait of 0 runs none.
    const struct {
        double dt;
        const char* line;
        int64_t frames;
    } cases[] = {
        {1.0 / 60.0, "seconds 0.5", 30}, {0.1, "seconds 0.5", 5}, {0.1, "seconds 0.55", 6}, {0.1, "seconds 0", 0}};
    for (const auto& c : cases) {
        Fixture f(c.dt);
        ASSERT_EQ(f.Run(c.line).exitCode, 0);
        EXPECT_EQ(f.world->time().frameCount, c.frames) << c.line << " at " << c.dt;
    }
}

TEST(ScenarioRunner, ThePrefStoreIsReadAndWrittenByKind) {
    Fixture f;
    // The stored text "12" must equal a bare 12 on the line, and the stored float must equal 0.1
    // although a float cannot hold that value exactly.
    EXPECT_EQ(f.Run("pref set int Coins 7\npref set float Energy 0.1\npref set string Plate \"12\"\n"
                    "expect pref int Coins == 7\nexpect pref float Energy == 0.1\nexpect pref string Plate == 12\n"
                    "expect pref absent Fuel")
                  .exitCode,
              0)
        << f.out.str();
    EXPECT_EQ(f.world->Prefs().GetString("Plate"), "12");
    // 2.5 is refused before anything runs, so Coins keeps the 7 from the first run. That is why
    // the next line, expecting it to be absent, fails with 1.
    EXPECT_EQ(f.Run("pref set int Coins 2.5").exitCode, 2);
    EXPECT_EQ(f.Run("expect pref absent Coins").exitCode, 1);
    EXPECT_EQ(f.Run("pref clear\nexpect pref absent Coins").exitCode, 0);
}

TEST(ScenarioCommands, LongestRegisteredNameWinsAndLaterOnesReplace) {
    ScenarioCommands commands;
    std::string ran;
    // The comma operator notes which handler ran and then returns Ok, all in one expression.
    commands.Register("expect",
                      [&](ScenarioContext&, const ScenarioArgs&) { return ran = "expect", StepResult::Ok(); });
    commands.Register("expect advert shown",
                      [&](ScenarioContext&, const ScenarioArgs&) { return ran = "advert", StepResult::Ok(); });
    // Gives the matched name and the number of leading words it took, which is where the arguments
    // start. With "expect advert gone" the longer name does not fit, so "expect" takes one word
    // and the other two are left as arguments.
    auto match = [&](std::vector<ScenarioToken> line) {
        size_t words = 0;
        const ScenarioCommand* c = commands.Match(line, words);
        return c ? c->name + "/" + std::to_string(words) : std::string("none");
    };
    EXPECT_EQ(match({{"expect"}, {"advert"}, {"shown"}}), "expect advert shown/3");
    EXPECT_EQ(match({{"expect"}, {"advert"}, {"gone"}}), "expect/1");
    EXPECT_EQ(match({{"expect"}, {"advert", true}, {"shown"}}), "expect/1");  // quoted words are arguments
    EXPECT_EQ(match({{"advert"}}), "none");

    // A module with a renderer gives screenshot a meaning of its own.
    RegisterBuiltinCommands(commands);
    // The built-in screenshot fails in a headless run, so exit code 0 below already shows that
    // this handler took its place. The runner is given this command table and not the fixture's
    // own.
    commands.Register("screenshot",
                      [&](ScenarioContext&, const ScenarioArgs&) { return ran = "shot", StepResult::Ok(); });
    Fixture f;
    std::ostringstream out, err;
    ScenarioRunner runner(*f.world, commands, out, err, 1.0 / 60.0);
    EXPECT_EQ(runner.RunText("screenshot a.png", "t.scn").exitCode, 0);
    EXPECT_EQ(ran, "shot");
}

TEST(ScenarioValues, ComparesAsFieldsHoldTheirValues) {
    const struct {
        Json actual;
        const char* op;
        Json expected;
        bool holds;
        // False where the operator has no meaning for these kinds of value, such as < between
        // texts or ~= between booleans. CompareJson itself must then return false, and holds is
        // not looked at.
        bool applies = true;
    } cases[] = {
        {static_cast<double>(0.1f), "==", 0.1, true},  // a float field against the decimal a line writes
        {1, "==", 1.0, true},
        {1, "!=", 2, true},
        {Json::array({1.f, 2.f, 3.f}), "~=", Json::array({1.0005, 2, 3}), true},
        {Json::array({1, 2}), "~=", Json::array({1, 2, 3}), false},
        {0.5, "~=", 0.502, false},
        {5, ">", 3, true},
        {2, ">=", 3, false},
        {2, "<=", 2, true},
        {"a", "==", "a", true},
        {Json{{"ref", "car"}, {"component", "Text"}}, "==", Json{{"ref", "car"}}, true},
        {Json{{"ref", "car"}}, "==", Json{{"ref", "bus"}}, false},
        {nullptr, "==", nullptr, true},
        {"a", "<", "b", false, false},
        {true, "~=", true, false, false},
    };
    for (const auto& c : cases) {
        CompareOp op;
        ASSERT_TRUE(ParseCompareOp(c.op, op));
        bool holds = false;
        std::string error;
        const std::string what = c.actual.dump() + " " + c.op + " " + c.expected.dump();
        EXPECT_EQ(CompareJson(c.actual, op, c.expected, holds, error), c.applies) << what;
        if (c.applies) {
            EXPECT_EQ(holds, c.holds) << what;
        }
    }
}

// The flag in a token says that it was quoted. Quotes keep 5, @Car and plain words as text, but a
// quoted text that starts as a JSON array is still parsed, since a list with spaces needs quotes
// to stay one token. Text that really begins with a bracket is therefore written as a JSON string
// inside the quotes, as in the last row.
TEST(ScenarioValues, ReadsValuesAsTheLineWritesThem) {
    const struct {
        ScenarioToken token;
        Json json;
    } cases[] = {
        {{"5"}, 5},
        {{"5", true}, "5"},
        {{"2.5"}, 2.5},
        {{"true"}, true},
        {{"[1,2,3]"}, Json::array({1, 2, 3})},
        {{"[1, 2]", true}, Json::array({1, 2})},
        {{"hello"}, "hello"},
        {{"Left Ctrl", true}, "Left Ctrl"},
        {{"@Car"}, Json{{"ref", "@Car"}}},
        {{"@Car", true}, "@Car"},
        {{R"({"ref":"car"})"}, Json{{"ref", "car"}}},
        {{R"("[x]")", true}, "[x]"},
    };
    for (const auto& c : cases) EXPECT_EQ(TokenToJson(c.token), c.json) << c.token.text;
}

// Every built-in command has its line in the language's documentation.
TEST(ScenarioCommands, EveryBuiltinIsDocumented) {
    std::ifstream file(RQ_SOURCE_DIR "/docs/SCENARIOS.md");
    ASSERT_TRUE(file) << "docs/SCENARIOS.md is missing";
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ScenarioCommands commands;
    RegisterBuiltinCommands(commands);
    for (const ScenarioCommand* c : commands.All()) {
        bool found = false;
        // The name must open the line and be followed by a space, or be the whole line. A mention
        // in running text, or a longer word that starts the same way, does not count as
        // documentation.
        for (const std::string& line : lines) found = found || line.rfind(c->name + " ", 0) == 0 || line == c->name;
        EXPECT_TRUE(found) << "'" << c->name << "' has no line of its own in docs/SCENARIOS.md";
    }
}

}  // namespace
}  // namespace rq
