/*
 * Forwards component calls to the owning object and the world, which holds the routines and timed
 * calls. Components keep only their own flags here, so nearly all of these methods need a
 * component already attached to both.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace rq {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

// The component's own flag is not enough: an inactive parent or a pending destruction also makes
// this false.
bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && !destroyPending_; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the world is told, so code run by the notification already sees the new value.
    enabled_ = on;
    // Without a world, on an inactive object or before Awake, only the flag changes. The world
    // test comes first, so an unattached component never dereferences its null object.
    if (!world_ || !object_->activeInHierarchy() || !awoken_) return;
    if (on) {
        world_->EnableComponent(*this);
    } else {
        world_->DisableComponent(*this);
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Behaviour::StopAllRoutines() { world().StopRoutinesOf(*this); }

void Behaviour::Invoke(std::string_view operation, float delay) {
    TimedCall c;
    c.owner = Ref<Behaviour>(this);
    c.operation = std::string(operation);
    // A negative delay counts as 0. At time 12 with delay 1.5 the call is due at 13.5.
    c.due = world().time().time + std::max(0.f, delay);
    world().AddTimedCall(std::move(c));
}

void Behaviour::InvokeRepeating(std::string_view operation, float delay, float period) {
    TimedCall c;
    c.owner = Ref<Behaviour>(this);
    c.operation = std::string(operation);
    // The first call waits for the delay, not the period; the period is stored as given.
    c.due = world().time().time + std::max(0.f, delay);
    c.period = period;
    c.repeating = true;
    world().AddTimedCall(std::move(c));
}

void Behaviour::CancelInvoke() { world().CancelTimedCalls(*this, ""); }
void Behaviour::CancelInvoke(std::string_view operation) { world().CancelTimedCalls(*this, operation); }
bool Behaviour::IsInvoking(std::string_view operation) const { return world().HasTimedCall(*this, operation); }

}  // namespace rq
