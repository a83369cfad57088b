#pragma once

namespace rq {

class TypeRegistry;

// The countdown, the stopwatch and the clock of the in-game screens.
void RegisterTimerComponents(TypeRegistry& registry);

}  // namespace rq
