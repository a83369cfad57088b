/*
 * Binds each timer behaviour to the name it is registered under, spelled exactly like its class.
 */
#include "gameplay/timers/TimerComponents.h"

#include "gameplay/timers/DateHour.h"
#include "gameplay/timers/Timer.h"
#include "gameplay/timers/myTimer.h"

namespace rq {

void RegisterTimerComponents(TypeRegistry& registry) {
    registry.Register<myTimer>("myTimer");
    registry.Register<Timer>("Timer");
    registry.Register<DateHour>("DateHour");
}

}  // namespace rq
