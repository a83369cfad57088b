/*
 * Runs the life of a world's objects: it creates and wakes them, steps them frame by frame and
 * destroys them. Step advances the time, calls behaviours and systems phase by phase, and ends
 * with the queued destroys and any pending scene change. The methods share flags on objects and
 * components that keep callbacks paired and in order, even when one callback triggers another.
 * While activation is suspended, new objects are only collected, and ResumeActivation later wakes
 * them together. Destruction is mostly queued and carried out by ProcessDestroys, and a Ref to
 * something destroyed gives null.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <unordered_map>

#include "platform/device/PrefStore.h"
#include "platform/engine/Assets.h"
#include "platform/engine/SceneManager.h"

namespace rq {

void* ResolveHandle(const World* world, Handle h) { return world->handles().Get(h); }

WorldOptions::WorldOptions() = default;
WorldOptions::~WorldOptions() = default;
WorldOptions::WorldOptions(WorldOptions&&) noexcept = default;
WorldOptions& WorldOptions::operator=(WorldOptions&&) noexcept = default;

// Without options a world steps by FixedClock's 1/60 s and has its own type registry. A registry
// passed in is used through a plain pointer and not owned, so it must outlive the world.
World::World(WorldOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<FixedClock>()),
      random_(options.seed),
      contentDir_(std::move(options.contentDir)) {
    if (options.types) {
        types_ = options.types;
    } else {
        ownTypes_ = std::make_unique<TypeRegistry>();
        types_ = ownTypes_.get();
    }
    prefs_ = options.prefs ? std::move(options.prefs) : PrefStore::InMemory();
    // Both are handed this world, so they come last, once the clock, types and preferences are in
    // place.
    scenes_ = std::make_unique<SceneManager>(*this);
    assets_ = std::make_unique<Assets>(*this);
}

World::~World() {
    // Tear down like a quit: every object gets OnDisable and OnDestroy, then services go.
    for (auto& o : store_.objects())
        if (o && !o->transform().parent()) destroyQueue_.push_back(Ref<Object>(o.get()));
    // With every object marked, a Destroy called from an OnDestroy below returns at once and
    // queues nothing more. A root that was already queued is now listed twice, which does no harm:
    // its second Ref gives null.
    for (auto& o : store_.objects())
        if (o) o->destroyPending_ = true;
    // Runs while the scheduler, systems and services still exist, because tearing down a behaviour
    // stops its routines through the scheduler.
    ProcessDestroys();
    scheduler_.Clear();
    systems_.clear();
    services_.clear();
}

void World::SetPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }

void* World::ServiceSlot(std::type_index type) const {
    auto it = services_.find(type);
    return it == services_.end() ? nullptr : it->second.get();
}
void World::SetServiceSlot(std::type_index type, std::shared_ptr<void> service) {
    services_[type] = std::move(service);
}

// The walk ends as soon as visit returns false. Empty slots in the store are passed over.
void World::VisitActiveObjects(bool skipDestroyPending, const std::function<bool(Object&)>& visit) const {
    for (const auto& o : store_.objects()) {
        if (!o || !o->activeInHierarchy()) continue;
        if (skipDestroyPending && o->destroyPending()) continue;
        if (!visit(*o)) return;
    }
}

// Calls make only on the first request for a type; later requests get the same object back.
void* World::SharedSlot(std::type_index type, std::shared_ptr<void> (*make)()) {
    auto it = shared_.find(type);
    if (it == shared_.end()) it = shared_.emplace(type, make()).first;
    return it->second.get();
}

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
    return scheduler_.StartRoutine(owner, std::move(routine));
}
void World::StopRoutine(RoutineId id) { scheduler_.StopRoutine(id); }
void World::StopRoutinesOf(const Behaviour& owner) { scheduler_.StopRoutinesOf(owner); }
void World::CancelTimedCalls(const Behaviour& owner, std::string_view operation) {
    scheduler_.CancelTimedCalls(owner, operation);
}
bool World::HasTimedCall(const Behaviour& owner, std::string_view operation) const {
    return scheduler_.HasTimedCall(owner, operation);
}

// The list holds plain pointers, so a removed system is not deleted. One that is not listed is
// ignored.
void World::RemoveSystem(WorldSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ------------------------------------------------------------------------------------------
// The frame, in the documented order.

void World::Step() {
    double dt = std::min(clock_->NextFrameSeconds(), Time::kMaxFrame);
    // A clock that runs backwards gives a frame of zero length, so time never goes back through
    // dt.
    if (dt < 0.0) dt = 0.0;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.time += dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    ++time_.frameCount;

    // 1. input and widget pointer events
    input_.BeginFrame(time_.unscaledDeltaTime);
    for (WorldSystem* s : systems_) s->PollEvents();

    // 2. fixed steps
    fixedAccumulator_ += dt * time_.timeScale;
    const double fixed = time_.fixedDeltaTime;
    int steps = 0;
    // Whole steps are taken from the accumulator and the rest waits for the next frame. With
    // frames of 1/60 s and steps of 0.02 s, the first frame runs no step and the next five run one
    // each. The 1e-9 lets a step run when rounding has left the sum a hair short.
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < 16) {
        fixedAccumulator_ -= fixed;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += fixed;
        // deltaTime holds the step's length while the fixed step runs, so the frame's own value is
        // kept here for Update and the later phases.
        float frameDelta = time_.deltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        RunStarts();  // behaviours activated since the last step start before their first FixedUpdate
        // The count is taken once, so behaviours added by a callback wait for the next pass.
        // Indexing stays valid if the list grows, but it must not shrink under the loop, since n
        // is not read again.
        for (size_t i = 0, n = store_.behaviours().size(); i < n; ++i) {
            Behaviour* b = store_.behaviours()[i];
            if (Ready(b)) b->FixedUpdate();
        }
        for (WorldSystem* s : systems_) s->FixedStep(time_.fixedDeltaTime);
        time_.deltaTime = frameDelta;
        time_.inFixedStep = false;
    }
    // A large time scale can reach the limit: a 0.25 s frame at scale 2 adds 0.5 s, which asks for
    // 25 steps. Sixteen run, and the remaining 0.18 s is dropped.
    if (steps == 16) fixedAccumulator_ = 0.0;  // do not carry a stall into later frames

    // 3. Start
    RunStarts();

    // 4. Update
    for (size_t i = 0, n = store_.behaviours().size(); i < n; ++i) {
        Behaviour* b = store_.behaviours()[i];
        if (Ready(b)) b->Update();
    }

    // 5. timed calls and routines
    scheduler_.RunTimedCalls();
    scheduler_.RunRoutines(false);

    // 6. animation
    for (WorldSystem* s : systems_) s->Animate(time_.deltaTime);

    // 7. LateUpdate
    for (size_t i = 0, n = store_.behaviours().size(); i < n; ++i) {
        Behaviour* b = store_.behaviours()[i];
        if (Ready(b)) b->LateUpdate();
    }

    // 8. render (cameras, canvases, the OnGUI pass)
    for (WorldSystem* s : systems_) s->Render();

    // 9. end of frame
    scheduler_.RunRoutines(true);
    // Queued destroys are carried out before a pending scene change is applied. Compaction comes
    // last, when the loops over behaviours above are done with their indexes.
    ProcessDestroys();
    scenes_->ApplyPending();
    for (WorldSystem* s : systems_) s->EndOfFrame();
    Compact();
}

void World::RunStarts() {
    // Start may activate further objects; they start in the same pass.
    while (!startQueue_.empty()) {
        // Taking the queue out first lets Start push to startQueue_ without disturbing this loop;
        // the outer loop then picks up the new entries.
        std::vector<Ref<Behaviour>> queue;
        queue.swap(startQueue_);
        for (Ref<Behaviour>& r : queue) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the checks, so a behaviour skipped here because it is switched off
            // can be queued again when it is next enabled.
            b->startQueued_ = false;
            if (b->started_ || !b->enabled_ || !b->object_->activeInHierarchy_) continue;
            // Set before the call, so that being disabled and enabled again inside Start does not
            // queue a second one.
            b->started_ = true;
            b->Start();
        }
    }
}

// EnableComponent calls this on every enabling. started_ is what limits Start to once in a
// behaviour's life, and startQueued_ keeps it from being listed twice.
void World::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(Ref<Behaviour>(&b));
}

// ------------------------------------------------------------------------------------------
// Routines

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRequest request) {
    // Turns the awaited request into a wait with an absolute deadline. Seconds counts scaled time
    // and RealSeconds unscaled time: a 2 second wait begun at time 10 ends at 12, which takes 4
    // real seconds at a time scale of 0.5. Starting from a fresh WaitState keeps nothing of the
    // previous wait.
    wait = WaitState{};
    wait.kind = request.kind;
    wait.predicate = std::move(request.predicate);
    if (world) {
        const Time& t = world->time();
        wait.frame = t.frameCount;
        if (request.kind == WaitKind::Seconds) wait.until = t.time + request.seconds;
        if (request.kind == WaitKind::RealSeconds) wait.until = t.unscaledTime + request.seconds;
    }
    return {};
}

void Routine::promise_type::unhandled_exception() {
    // The exception is not rethrown, so it ends this routine without reaching whoever resumed it.
    if (world) world->log().Error("a routine ended with an exception");
}

// ------------------------------------------------------------------------------------------
// Objects and components

Object& World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<Object>(new Object());
    Object& o = *owned;
    o.world_ = this;
    o.name_ = std::move(name);
    store_.Add(std::move(owned));
    // Made from the handle, so it must follow store_.Add. Index 12 gives "#12".
    o.fileId_ = "#" + std::to_string(o.handle_.index);

    auto t = std::make_unique<Transform>();
    Transform* tp = t.get();
    tp->object_ = &o;
    tp->world_ = this;
    tp->type_ = &types_->Of<Transform>();
    // Registered as a Component pointer, as in AddComponent. Handles resolve to a void pointer,
    // which must be read back as the type it was stored from.
    tp->handle_ = store_.handles().Add(static_cast<Component*>(tp));
    o.transform_ = tp;
    o.components_.push_back(std::move(t));

    // Linked directly rather than through SetParent: a new transform has no placement to keep and
    // cannot form a loop, and activation is decided just below.
    if (parent) {
        tp->parent_ = parent;
        parent->children_.push_back(tp);
    }
    // An object made under an inactive parent gets no callbacks yet; Activate reaches it when the
    // parent wakes.
    if (activationSuspended_ > 0) {
        suspendedObjects_.emplace_back(&o);
    } else if (!parent || parent->object().activeInHierarchy_) {
        Activate(o);
    }
    return o;
}

// Returns null if the type cannot be created. On an active object Awake and OnEnable run before
// this returns, so values the caller sets afterwards come too late for them. If the values must be
// there first, add the component while activation is suspended.
Component* World::AddComponent(Object& object, const TypeDesc& type) {
    if (!type.create) {
        log_.Error("cannot add component '" + type.name + "' to '" + object.name_ + "': it cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> owned = type.create();
    Component* c = owned.get();
    c->object_ = &object;
    c->world_ = this;
    c->type_ = &type;
    c->handle_ = store_.handles().Add(c);
    object.components_.push_back(std::move(owned));
    if (auto* b = dynamic_cast<Behaviour*>(c)) store_.AddBehaviour(*b);
    if (activationSuspended_ == 0 && object.activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Checked after Awake, which may have switched the component off or destroyed it.
        if (c->enabled_ && !c->destroyPending_) EnableComponent(*c);
    }
    return c;
}

void World::ResumeActivation() {
    // Suspensions nest: after two of them the first resume only lowers the count, and the second
    // does the work. A resume without a suspension does nothing.
    if (activationSuspended_ == 0 || --activationSuspended_ > 0) return;
    std::vector<Object*> built;
    built.reserve(suspendedObjects_.size());
    for (const Ref<Object>& r : suspendedObjects_)
        if (Object* o = r.get(); o && !o->destroyPending_) built.push_back(o);
    // Emptied before any callback runs, so an Awake that suspends activation again collects into a
    // fresh list.
    suspendedObjects_.clear();
    Compact();  // what a rolled-back load left behind
    // Work out activity top-down first, then wake objects in scene order.
    // Active when every new ancestor is active itself and the first older one is active in the
    // hierarchy; each new object's answer is kept, so a deep chain costs its length.
    enum class Activity : char { Unknown, Off, On };
    std::unordered_map<const Object*, Activity> activity;
    activity.reserve(built.size());
    for (Object* o : built) activity.emplace(o, Activity::Unknown);
    std::vector<Object*> toWake;
    std::vector<Object*> chain;
    // Climbs from each object to the first ancestor whose answer is known, then fills in answers
    // on the way back down. With new objects A > B > C and A switched off, starting at C collects
    // C, B, A and marks all three Off. A and B then find their answers in the map at once.
    for (Object* o : built) {
        chain.clear();
        bool above = true;  // what the part of the tree above the chain says
        for (Object* at = o;;) {
            auto it = activity.find(at);
            if (it == activity.end()) {
                // Not one of the new objects, so its activeInHierarchy_ is already settled and
                // covers everything above it.
                above = at->activeInHierarchy_;
                break;
            }
            if (it->second != Activity::Unknown) {
                above = it->second == Activity::On;
                break;
            }
            chain.push_back(at);
            Transform* p = at->transform_->parent_;
            if (!p) break;
            at = p->object_;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            above = above && (*it)->activeSelf_;
            activity[*it] = above ? Activity::On : Activity::Off;
        }
        o->activeInHierarchy_ = activity[o] == Activity::On;
        if (o->activeInHierarchy_) toWake.push_back(o);
    }
    for (Object* o : toWake) {
        Ref<Object> keep(o);
        for (size_t i = 0; keep && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ || c->destroyPending_) continue;
            c->awoken_ = true;
            c->Awake();
        }
    }
    // A pass of its own, so that OnEnable finds the other objects of the batch already awake. The
    // enableNotified_ check skips components that an Awake has caused to be enabled in the
    // meantime.
    for (Object* o : toWake) {
        if (!o->activeInHierarchy_) continue;  // an Awake deactivated it
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabled_ && !c->enableNotified_ && !c->destroyPending_) EnableComponent(*c);
        }
    }
}

// Callers check beforehand that the component is enabled, not yet notified and not being
// destroyed. The flag is set before OnEnable, so enabling it again from inside does not repeat the
// callback, and DisableComponent relies on it to call OnDisable only after an OnEnable. Start is
// queued after OnEnable and so follows it.
void World::EnableComponent(Component& c) {
    c.enableNotified_ = true;
    c.OnEnable();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) QueueStart(*b);
}

void World::DisableComponent(Component& c) {
    if (!c.enableNotified_) return;
    // Cleared before the callback, so a disable from within OnDisable returns at the check above.
    c.enableNotified_ = false;
    c.OnDisable();
}

// Activation walks the hierarchy depth first, each object's components before its children,
// the children in their order when their parent was reached. The walk keeps a stack of its own,
// so no depth of hierarchy can overflow the call stack.
namespace {
struct ChildWalk {
    std::vector<Transform*> children;  // as they were when the parent was reached
    size_t next = 0;
};
}  // namespace

void World::Activate(Object& root) {
    // Called when `root` becomes active in the hierarchy; children with activeSelf follow.
    // An Awake that destroys or switches off its object leaves that object's children as they are.
    auto activateOne = [&](Object& o) {
        o.activeInHierarchy_ = true;
        Ref<Object> keep(&o);
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
                if (!keep || !o.activeInHierarchy_) return false;
            }
            if (c->enabled_ && !c->enableNotified_ && !c->destroyPending_) EnableComponent(*c);
            if (!o.activeInHierarchy_) return false;
        }
        return true;
    };
    std::vector<ChildWalk> stack;
    auto enter = [&](Object& o) {
        if (activateOne(o)) stack.push_back({o.transform_->children_, 0});
    };
    enter(root);
    while (!stack.empty()) {
        ChildWalk& top = stack.back();
        if (top.next == top.children.size()) {
            stack.pop_back();
            continue;
        }
        // The child is picked and next moved on before enter, because a push may reallocate the
        // stack and leave top dangling. The loop fetches top afresh each time round.
        Object& child = *top.children[top.next++]->object_;
        // A child that is switched off is passed over with everything below it. One that a
        // callback has already activated is not entered twice.
        if (child.activeSelf_ && !child.activeInHierarchy_) enter(child);
    }
}

void World::Deactivate(Object& root) {
    std::vector<ChildWalk> stack;
    auto enter = [&](Object& o) {
        // Set before the callbacks, so OnDisable already sees the object as inactive. activeSelf_
        // is left alone throughout, which lets a later Activate bring back the children that were
        // switched on.
        o.activeInHierarchy_ = false;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(*b);
            DisableComponent(*c);
        }
        stack.push_back({o.transform_->children_, 0});
    };
    enter(root);
    while (!stack.empty()) {
        ChildWalk& top = stack.back();
        if (top.next == top.children.size()) {
            stack.pop_back();
            continue;
        }
        Object& child = *top.children[top.next++]->object_;
        if (child.activeInHierarchy_) enter(child);
    }
}

// Transform::SetParent calls this once the links are changed. An object that is itself switched on
// wakes when moved from under an inactive parent to the root, and sleeps on the way back. While
// activation is suspended nothing happens here, as ResumeActivation reads the parents of new
// objects itself.
void World::NotifyParentChanged(Object& o) {
    if (activationSuspended_ > 0) return;
    Transform* p = o.transform_->parent_;
    bool shouldBeActive = o.activeSelf_ && (!p || p->object_->activeInHierarchy_);
    if (shouldBeActive && !o.activeInHierarchy_) Activate(o);
    if (!shouldBeActive && o.activeInHierarchy_) Deactivate(o);
}

void World::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    // The object stays usable until ProcessDestroys runs. The mark makes a second Destroy do
    // nothing.
    object->destroyPending_ = true;
    destroyQueue_.push_back(Ref<Object>(object));
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0.f) return Destroy(object);
    // The deadline is in scaled time, so a time scale of 0 holds it off. The object is not marked
    // yet, and a plain Destroy can still take it sooner.
    scheduler_.AddDelayedDestroy(*object, time_.time + delay);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    // Other code reads transform_ without checking it, so an object must keep its Transform for
    // life.
    if (dynamic_cast<Transform*>(component)) {
        log_.Error("a Transform cannot be removed from '" + component->object_->name_ + "'; destroy the object");
        return;
    }
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // Only whole trees survive: mark the root, as the game expects of its services.
    Transform* t = &object->transform();
    while (t->parent_) t = t->parent_;
    t->object_->survivesLoads_ = true;
}

// Callbacks may queue further destroys, so both queues are swapped out and the loop repeats until
// nothing is left. If a parent and its child are both queued, destroying the parent takes the
// child along, and the child's own Ref gives null.
void World::ProcessDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (Ref<Component>& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(*c);
        std::vector<Ref<Object>> objs;
        objs.swap(destroyQueue_);
        for (Ref<Object>& r : objs)
            if (Object* o = r.get()) DestroyNow(*o);
    }
}

void World::DestroyComponentNow(Component& c) {
    Object& o = *c.object_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutinesOf(*b);
    DisableComponent(c);
    // OnDestroy is owed only to a component that had its Awake.
    if (c.awoken_) c.OnDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        store_.ForgetBehaviour(*b);
    }
    store_.handles().Remove(c.handle_);
    // Searched for only now, since the callbacks above may have changed the list and shifted
    // positions. The erase deletes the component, so c must not be used after it.
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::DestroyNow(Object& root) {
    // Children go first, as their OnDestroy may still look at their parent. The tree is walked
    // with a stack of its own, so no depth of hierarchy can overflow the call stack. A child
    // whose parent goes in the same walk stays in the parent's list until all its siblings are
    // gone (taking children out one by one costs the square of a wide tree); the list is then
    // cleared in one pass before the parent's own callbacks. Nothing is deleted before the walk
    // is over, so a sibling's callback looking at the list finds no freed object.
    struct Visit {
        Object* object;
        std::vector<Ref<Object>> children;
        size_t next = 0;
    };
    std::vector<Visit> stack;
    std::vector<std::unique_ptr<Object>> gone;
    auto enter = [&](Object& o) {
        o.destroyPending_ = true;
        // The children are held as Refs because a callback may destroy one of them before the walk
        // gets there.
        Visit v{&o, {}, 0};
        v.children.reserve(o.transform_->children_.size());
        for (Transform* t : o.transform_->children_) v.children.emplace_back(t->object_);
        stack.push_back(std::move(v));
    };
    enter(root);
    // For a root P with children A and B the order is A, B, P. A and B are finished while P is
    // still on the stack; P follows when its list runs out.
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (top.next < top.children.size()) {
            if (Object* child = top.children[top.next++].get()) enter(*child);
            continue;
        }
        // Copied out first, as pop_back destroys the Visit that top refers to.
        Object* o = top.object;
        stack.pop_back();
        // Children finished in this walk are still held in gone, so reading their handles is valid
        // although these no longer resolve. A child that a callback attached meanwhile does
        // resolve and stays in the list.
        std::erase_if(o->transform_->children_,
                      [&](Transform* t) { return store_.handles().Get(t->object_->handle_) == nullptr; });
        // The parent is compared with the stack rather than assumed, since a callback may have
        // moved the object under another one. It must then be taken out of that parent's list,
        // which this walk will not clear.
        const bool parentGoesToo = !stack.empty() && o->transform_->parent_ == stack.back().object->transform_;
        gone.push_back(DestroyOne(*o, !parentGoesToo));
    }
}

// Every component gets its OnDisable before the first OnDestroy. The object is handed back rather
// than deleted, and lives as long as the caller holds it.
std::unique_ptr<Object> World::DestroyOne(Object& o, bool leaveParent) {
    if (o.activeInHierarchy_) {
        o.activeInHierarchy_ = false;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(*b);
            DisableComponent(*c);
        }
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        c->destroyPending_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    if (Transform* p = o.transform_->parent_; p && leaveParent) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o.transform_), siblings.end());
        o.transform_->parent_ = nullptr;
    } else if (p) {
        o.activeSelf_ = false;  // still listed under its dying parent: never woken again
    }
    // Children still listed joined after the walk took its list. They are cut loose, so they do
    // not point at a deleted parent.
    for (Transform* t : o.transform_->children_) t->parent_ = nullptr;
    o.transform_->children_.clear();

    // Tag and handles go only after the callbacks, so an OnDestroy can still reach the object and
    // its components through them.
    store_.TagRemove(o, o.tag_);
    for (auto& c : o.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) store_.ForgetBehaviour(*b);
        store_.handles().Remove(c->handle_);
    }
    return store_.Take(o);
}

// Runs the callbacks and deletes before returning, even if the object is already queued; the
// queued Ref then gives null.
void World::DestroyImmediate(Object* object) {
    if (!object) return;
    // No compaction here: a roll-back removes thousands of objects one by one.
    DestroyNow(*object);
}

// Destroys exactly the objects listed. The mark set by DontDestroyOnLoad is not looked at here, so
// the caller must leave such objects out. Systems are told last, when the objects are gone and the
// store is compacted.
void World::UnloadSceneObjects(const std::vector<Ref<Object>>& oldScene) {
    for (const Ref<Object>& r : oldScene)
        if (r) Destroy(r.get());
    ProcessDestroys();
    Compact();
    for (WorldSystem* s : systems_) s->OnSceneUnloaded();
}

void World::Compact() { store_.Compact(); }

Object* World::FindWithTag(std::string_view tag) const { return store_.FindWithTag(tag); }
std::vector<Object*> World::FindGameObjectsWithTag(std::string_view tag) const {
    return store_.FindGameObjectsWithTag(tag);
}
Object* World::Find(std::string_view name) const { return store_.Find(name); }
std::vector<Object*> World::AllObjects() const { return store_.All(); }
std::vector<Object*> World::RootObjects() const { return store_.Roots(); }

void World::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    for (size_t i = 0, n = store_.behaviours().size(); i < n; ++i) {
        Behaviour* b = store_.behaviours()[i];
        if (Ready(b)) fn(*b);
    }
}

// ------------------------------------------------------------------------------------------
// Finding

void World::OnTagChanged(Object& o, const std::string& oldTag) {
    // The object already carries its new tag here, so the old one has to be passed in for its
    // entry to be removed.
    store_.TagRemove(o, oldTag);
    store_.TagAdd(o);
}

// ------------------------------------------------------------------------------------------
// Messages and timed calls

bool World::CallOperation(Component& component, std::string_view operation, const Value& argument) {
    const OpDesc* op = component.type().FindOperation(operation);
    if (!op) {
        log_.Error("'" + component.object().name() + "': " + component.type().name + " has no operation '" +
                   std::string(operation) + "'");
        return false;
    }
    std::string error;
    if (!op->call(&component, argument, error)) {
        log_.Error("'" + component.object().name() + "': " + component.type().name + "." + op->name + ": " + error);
        return false;
    }
    return true;
}

bool World::CallOperation(Component& component, std::string_view operation, const Value& argument,
                          const Value& argument2) {
    const OpDesc* op = component.type().FindOperation(operation);
    // An operation without a two-argument form is called with the first argument alone. An unknown
    // one goes the same way, and the other overload logs it.
    if (!op || !op->call2) return CallOperation(component, operation, argument);
    std::string error;
    if (!op->call2(&component, argument, argument2, error)) {
        log_.Error("'" + component.object().name() + "': " + component.type().name + "." + op->name + ": " + error);
        return false;
    }
    return true;
}

// Calls the operation on each component that has it. The result says whether there was a receiver,
// not whether the call worked: a failed call is logged and still counts. requireReceiver only adds
// an error to the log when nobody took the message.
bool World::SendMessage(Object& target, std::string_view operation, const Value& argument, bool requireReceiver) {
    bool received = false;
    Ref<Object> keep(&target);
    // Index loop: a receiver may add components.
    for (size_t i = 0; keep && i < target.components_.size(); ++i) {
        Component* c = target.components_[i].get();
        const OpDesc* op = c->type().FindOperation(operation);
        if (!op) continue;
        received = true;
        std::string error;
        if (!op->call(c, argument, error))
            log_.Error("SendMessage '" + std::string(operation) + "' to '" + target.name_ + "': " + error);
    }
    if (!received && requireReceiver)
        log_.Error("SendMessage '" + std::string(operation) + "' has no receiver on object '" + target.name_ + "'");
    return received;
}

}  // namespace rq
