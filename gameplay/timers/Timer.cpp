/*
 * Measures elapsed game time as the gap between the world clock and the reading taken in Start.
 * Update then splits that gap into parts and writes the label. Start has to run first, or the
 * count would include the time before the component began.
 */
#include "gameplay/timers/Timer.h"

#include <cmath>

#include "gameplay/timers/DisplayCulture.h"
#include "platform/device/Culture.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

std::string Timer::Format(const Culture& culture, int minutes, int seconds, int fraction) {
    return culture.FormatTwoDigits(minutes) + " : " + culture.FormatTwoDigits(seconds) + " : " +
           culture.FormatTwoDigits(fraction);
}

void Timer::Split() {
    // For a timecount of 83.456 this gives 1 minute, 23 seconds and, from 8345.6 modulo 100, a
    // fraction of 45. Flooring keeps a part from showing before it is complete.
    minutes = static_cast<int>(std::floor(timecount / 60.f));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.f)));
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.f, 100.f)));
}

void Timer::Start() { starttime = static_cast<float>(TimeOf(world()).time); }

void Timer::Update() {
    timecount = static_cast<float>(TimeOf(world()).time) - starttime;
    Split();
    if (Text* label = timerLabel.get()) label->text = Format(DisplayCulture(world()), minutes, seconds, fraction);
}

void Timer::Reflect(TypeInfo<Timer>& t) {
    t.Base<Behaviour>()
        .Field("timerLabel", &Timer::timerLabel)
        .Field("starttime", &Timer::starttime)
        .Field("timecount", &Timer::timecount)
        .Field("time", &Timer::time)
        .Field("minutes", &Timer::minutes)
        .Field("seconds", &Timer::seconds)
        .Field("fraction", &Timer::fraction);
}

}  // namespace rq
