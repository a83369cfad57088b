/*
 * Checks the countdown that ends a drive, the stopwatch and the wall clock. The world tests
 * advance in fixed quarter seconds, so the frames run give the exact time each label must show.
 * The countdown and stopwatch follow game time, and the countdown itself freezes that time when it
 * runs out. The clock reads the real time instead, so its tests either pass in a fixed date or
 * compare against the time around a frame.
 */
#include "gameplay/timers/DateHour.h"
#include "gameplay/timers/Timer.h"
#include "gameplay/timers/myTimer.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/Culture.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

// Quarter-second frames: the countdown's sums stay exact.
class Countdown : public PropWorld {
protected:
    Countdown() : PropWorld(0.25) {}
};

// Counts down from 60 by default and ends only strictly below zero, so the frame that lands on
// exactly 0 still belongs to the drive.
TEST_F(Countdown, ShowsWholeSecondsAndEndsTheDriveOnceBelowZero) {
    Object& end = w.CreateObject("GameEnd");
    end.SetActive(false);
    Object& hud = w.CreateObject("GameCan");
    Object& display = w.CreateObject("TimerText");
    Object& countdown = w.CreateObject("countdown");  // apart from TimerText, which is hidden at the end
    auto* text = countdown.AddComponent<Text>();
    auto* timer = countdown.AddComponent<myTimer>();
    timer->GameEnd = &end;
    timer->GameCan = &hud;
    timer->TimerText = &display;

    w.Step();
    EXPECT_EQ(text->text, "60") << "59.75 left rounds to 60";
    // With the step before, 238 frames make 59.5 s. The remaining 0.5 must round up to 1, not to
    // the even 0.
    w.RunFrames(237);  // 0.5 s left
    EXPECT_EQ(text->text, "1");
    w.Step();  // 0.25 s
    EXPECT_EQ(text->text, "0");
    w.Step();  // exactly 0: not yet up
    EXPECT_FALSE(end.activeSelf());
    EXPECT_EQ(w.time().timeScale, 1.f);

    w.Step();  // -0.25
    EXPECT_EQ(text->text, "0");
    EXPECT_TRUE(end.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(display.activeSelf());
    EXPECT_EQ(w.time().timeScale, 0.f);
    EXPECT_TRUE(AudioListener::pause(w));

    // Whoever resumes the game, the next frame freezes it again.
    hud.SetActive(true);
    w.time().timeScale = 1.f;
    AudioListener::SetPause(w, false);
    // The countdown sits on an object it does not hide, so it still runs and finds its time below
    // zero.
    w.Step();
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_EQ(w.time().timeScale, 0.f);
    EXPECT_TRUE(AudioListener::pause(w));
}

TEST(Stopwatch, TextOfTheElapsedTime) {
    const Culture culture("en_US");
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.f, "00 : 00 : 00"},
        {75.25f, "01 : 15 : 25"},
        {3600.f, "60 : 00 : 00"},  // no hours: minutes go on counting
        {6005.5f, "100 : 05 : 50"},
    };
    // Works without a world: Split derives the three fields from timecount, the last in
    // hundredths. 75.25 s gives 1, 15 and 25.
    for (const Case& c : cases) {
        Timer t;
        t.timecount = c.seconds;
        t.Split();
        EXPECT_EQ(Timer::Format(culture, t.minutes, t.seconds, t.fraction), c.text) << c.seconds;
    }
}

class StopwatchWorld : public PropWorld {
protected:
    StopwatchWorld() : PropWorld(0.25) {}
};

TEST_F(StopwatchWorld, RunsOnGameTimeFromItsOwnStart) {
    w.RunFrames(8);  // the scene has run 2 s before the stopwatch appears
    Object& o = w.CreateObject("stopwatch");
    auto* label = o.AddComponent<Text>();
    auto* watch = o.AddComponent<Timer>();
    watch->timerLabel = label;
    // The first frame sets the start, so it shows zero and not the 2 s already run; the five after
    // it add 1.25 s.
    w.Step();
    EXPECT_EQ(label->text, "00 : 00 : 00");
    w.RunFrames(5);
    EXPECT_EQ(label->text, "00 : 01 : 25");

    w.time().timeScale = 0.f;
    w.RunFrames(40);
    EXPECT_EQ(label->text, "00 : 01 : 25") << "frozen game, frozen stopwatch";
    w.time().timeScale = 1.f;
    w.RunFrames(2);
    EXPECT_EQ(label->text, "00 : 01 : 75");
}

TEST_F(StopwatchWorld, ClockWritesTheCultureOfTheGamesLanguage) {
    std::tm morning{};
    morning.tm_year = 2026 - 1900;
    // Months count from 0 in std::tm, so 11 is December, and -1 for tm_isdst leaves daylight
    // saving for the library to determine.
    morning.tm_mon = 11;
    morning.tm_mday = 23;
    morning.tm_hour = 8;
    morning.tm_min = 15;
    morning.tm_isdst = -1;

    Object& o = w.CreateObject("clock");
    auto* stamp = o.AddComponent<Text>();
    auto* clock = o.AddComponent<DateHour>();
    clock->Stamp = stamp;
    w.Step();
    EXPECT_FALSE(stamp->text.empty()) << "the clock shows the current time every frame";

    // A fixed time makes the exact strings testable, which the running clock can't offer.
    clock->Show(Culture("en_US"), morning);
    EXPECT_EQ(clock->Date, "12/23/2026");
    EXPECT_EQ(clock->Hour, "8:15 AM");
    EXPECT_EQ(stamp->text, clock->Complete);

    // A German device: the clock still speaks the language the player chose.
    w.SetService<Culture>(std::make_unique<Culture>("de_DE"));
    struct Case {
        const char* localisation;
        const char* culture;
        const char* shortDate;
    };
    const Case cases[] = {
        {"English", "en_US", "12/23/2026"},
        {"Russian", "ru_RU", "23.12.2026"},
        {"French", "fr_FR", "23/12/2026"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Localise(w).SetCurrent(c.localisation)) << c.localisation;
        const Culture expected(c.culture);
        // Makes sure the cultures really differ in how they write the date; otherwise the
        // comparison below could pass with the wrong one.
        EXPECT_EQ(expected.FormatShortDate(morning), c.shortDate) << c.culture;
        // Taken on both sides of the frame, because the clock reads the time somewhere between the
        // two.
        std::string before = expected.FormatFullDateShortTime(Culture::LocalNow());
        w.Step();
        std::string after = expected.FormatFullDateShortTime(Culture::LocalNow());
        // A minute may turn meanwhile.
        EXPECT_TRUE(stamp->text == before || stamp->text == after) << c.localisation << ": " << stamp->text;
    }
}

}  // namespace
}  // namespace rq::test
