/*
 * Each frame Update passes the device's local time and the current display culture to Show, so a
 * change of game language reaches the texts on the next frame.
 */
#include "gameplay/timers/DateHour.h"

#include "gameplay/timers/DisplayCulture.h"
#include "platform/device/Culture.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

void DateHour::Show(const Culture& culture, const std::tm& local) {
    Complete = culture.FormatFullDateShortTime(local);
    Date = culture.FormatShortDate(local);
    Hour = culture.FormatShortTime(local);
    // The three strings are filled even when no text widget is bound.
    if (Text* stamp = Stamp.get()) stamp->text = Complete;
}

void DateHour::Update() { Show(DisplayCulture(world()), Culture::LocalNow()); }

void DateHour::Reflect(TypeInfo<DateHour>& t) {
    t.Base<Behaviour>()
        .Field("Complete", &DateHour::Complete)
        .Field("Date", &DateHour::Date)
        .Field("Hour", &DateHour::Hour)
        .Field("Stamp", &DateHour::Stamp);
}

}  // namespace rq
