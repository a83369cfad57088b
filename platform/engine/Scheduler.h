#pragma once
// What the world runs on time: routines (C++20 coroutines resumed by the frame loop), timed
// calls of operations by name, and destroys with a delay. The world owns one and calls it at the
// frame steps; behaviours reach it through the world.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace rq {

class World;
class Object;

// A timed call by name.
struct TimedCall {
    Ref<Behaviour> owner;
    std::string operation;
    double due = 0.0;
    double period = 0.0;
    bool repeating = false;
    bool dead = false;
};

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Routines run up to their first wait at once; 0 when none was started.
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour& owner);
    // Resumes the routines whose wait is over: the ones waiting for the end of the frame, or the others.
    void RunRoutines(bool endOfFrame);

    void AddTimedCall(TimedCall call) { timedCalls_.push_back(std::move(call)); }
    void CancelTimedCalls(const Behaviour& owner, std::string_view operation);
    bool HasTimedCall(const Behaviour& owner, std::string_view operation) const;
    void AddDelayedDestroy(Object& object, double due);
    // Due timed calls, then due destroys.
    void RunTimedCalls();

    // Ends every routine without resuming it (the world's teardown).
    void Clear();

private:
    bool RoutineReady(const WaitState& w) const;

    struct RoutineEntry {
        RoutineId id = 0;
        Ref<Behaviour> owner;
        Routine::Handle handle{};
        bool dead = false;
        int64_t resumedFrame = -1;
    };
    World& world_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    RoutineId runningRoutine_ = 0;
    std::vector<TimedCall> timedCalls_;
    std::vector<std::pair<Ref<Object>, double>> delayedDestroys_;
};

}  // namespace rq
