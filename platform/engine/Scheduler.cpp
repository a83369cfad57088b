/*
 * Keeps routines, timed calls and delayed destroys, and runs those that are due when the world
 * calls in. Code run from here may start, add or cancel entries in the same lists, so RunRoutines
 * and RunTimedCalls walk by index, entries are marked dead in place, and the erasing waits until
 * the loops are over. runningRoutine_ holds the id of the routine being resumed, so that a stop
 * coming from inside it does not destroy the frame it is executing in.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace rq {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::AddDelayedDestroy(Object& object, double due) {
    delayedDestroys_.emplace_back(Ref<Object>(&object), due);
}

// The handle is empty where a stop has already destroyed the frame, hence the check. Timed calls
// and delayed destroys are left as they are.
void Scheduler::Clear() {
    for (RoutineEntry& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

void Scheduler::RunTimedCalls() {
    for (size_t i = 0; i < timedCalls_.size(); ++i) {
        if (timedCalls_[i].dead) continue;
        if (!timedCalls_[i].owner) {
            timedCalls_[i].dead = true;
            continue;
        }
        // The slack absorbs rounding in summed frame times: ten steps of 0.1 add up to just under
        // 1.0, yet a call due at 1.0 still runs.
        if (world_.time().time + 1e-9 < timedCalls_[i].due) continue;
        TimedCall call = timedCalls_[i];  // the call may add timed calls and move the vector
        // Updated before the call, so a cancel made inside the operation sticks. The next due time
        // counts from the last one, not from now: due 1.0 with period 0.5 at time 2.2 runs once,
        // becomes 1.5 and catches up one call per pass. The minimum step keeps a zero period
        // moving.
        if (call.repeating) {
            timedCalls_[i].due += std::max(call.period, 1e-4);
        } else {
            timedCalls_[i].dead = true;
        }
        world_.CallOperation(*call.owner, call.operation);
    }
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        auto& [obj, due] = delayedDestroys_[i];
        if (!obj) continue;
        if (world_.time().time + 1e-9 >= due) {
            world_.Destroy(obj.get());
            obj = Ref<Object>();
        }
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return c.dead; });
    std::erase_if(delayedDestroys_, [](const auto& d) { return !d.first; });
}

// Returns 0 when there is nothing to start or the owner is inactive. A routine that finishes
// before its first wait still gets an id, but is not stored, so stopping that id does nothing.
RoutineId Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner.object().activeInHierarchy()) {
        world_.log().Warning("routine not started: object '" + owner.object().name() + "' is inactive");
        h.destroy();
        return 0;
    }
    h.promise().world = &world_;
    RoutineId id = nextRoutineId_++;
    // One routine may start another, so the outer id is put back once the inner one has suspended
    // or ended.
    RoutineId outer = runningRoutine_;
    runningRoutine_ = id;
    h.resume();  // runs up to its first wait, as the game expects
    runningRoutine_ = outer;
    if (h.done()) {
        h.destroy();
        return id;
    }
    RoutineEntry e;
    e.id = id;
    e.owner = Ref<Behaviour>(&owner);
    e.handle = h;
    // Counts as resumed in this frame, so the ordinary pass leaves it until the next frame; the
    // end-of-frame pass does not check this.
    e.resumedFrame = world_.time().frameCount;
    routines_.push_back(std::move(e));
    return id;
}

void Scheduler::StopRoutine(RoutineId id) {
    for (RoutineEntry& e : routines_) {
        if (e.id != id || e.dead) continue;
        e.dead = true;
        // A routine that stops itself is still executing in its frame, so it is just marked here
        // and RunRoutines destroys the frame after resume returns.
        if (id != runningRoutine_ && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Scheduler::StopRoutinesOf(const Behaviour& owner) {
    for (RoutineEntry& e : routines_) {
        if (e.dead || e.owner.get() != &owner) continue;
        e.dead = true;
        if (e.id != runningRoutine_ && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

bool Scheduler::RoutineReady(const WaitState& w) const {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return world_.time().frameCount > w.frame;
        case WaitKind::Seconds:
            return world_.time().time + 1e-9 >= w.until;
        case WaitKind::RealSeconds:
            return world_.time().unscaledTime + 1e-9 >= w.until;
        case WaitKind::Until:
            // An empty predicate counts as fulfilled.
            return !w.predicate || w.predicate();
        case WaitKind::EndOfFrame:
            return true;
    }
    return true;
}

void Scheduler::RunRoutines(bool endOfFrame) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.dead || !e.handle) continue;
        if (!e.owner) {
            e.dead = true;
            continue;
        }
        const WaitState& w = e.handle.promise().wait;
        // The two passes split the waits between them, which is why RoutineReady can answer true
        // for EndOfFrame.
        if ((w.kind == WaitKind::EndOfFrame) != endOfFrame) continue;
        // Once per frame per pass: a routine that waits again for "nothing" resumes next frame.
        if (!endOfFrame && e.resumedFrame == world_.time().frameCount) continue;
        if (!RoutineReady(w)) continue;
        e.resumedFrame = world_.time().frameCount;
        Routine::Handle h = e.handle;
        RoutineId id = e.id;
        runningRoutine_ = id;
        h.resume();
        runningRoutine_ = 0;
        RoutineEntry& after = routines_[i];  // resume may have grown the vector
        if (h.done() || after.dead) {
            h.destroy();
            after.handle = {};
            after.dead = true;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

// An empty operation cancels all timed calls of the owner.
void Scheduler::CancelTimedCalls(const Behaviour& owner, std::string_view operation) {
    for (TimedCall& c : timedCalls_)
        if (c.owner.get() == &owner && (operation.empty() || c.operation == operation)) c.dead = true;
}

bool Scheduler::HasTimedCall(const Behaviour& owner, std::string_view operation) const {
    // Dead entries stay listed until the next RunTimedCalls erases them, so they are skipped; a
    // one-time call is already dead while its own operation runs.
    for (const TimedCall& c : timedCalls_)
        if (!c.dead && c.owner.get() == &owner && (operation.empty() || c.operation == operation)) return true;
    return false;
}

}  // namespace rq
