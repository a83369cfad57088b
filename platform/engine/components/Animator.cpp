/*
 * Holds an object's named parameter values and its current state. Awake seeds the values and then
 * enters a first state; after that the state changes only through Play, which runs exit hooks,
 * switches and runs enter hooks. Setting a parameter or trigger just stores a value and never
 * moves the animator to another state.
 */
#include "platform/engine/components/Animator.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldLog.h"

namespace rq {

void Animator::Awake() {
    // Values go in before Play below, so an enter hook of the first state already reads the
    // defaults. A value set before waking is overwritten here if its parameter is listed.
    for (const AnimatorParameter& p : parameters) {
        Values& v = values_[p.name];
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        v.b = p.type == AnimatorParameter::Trigger ? false : p.defaultBool;
    }
    if (!states.empty()) Play(defaultState.empty() ? states.front().name : defaultState);
}

const AnimatorState* Animator::StateNamed(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Playing the current state again is not skipped: its exit hooks run, then its enter hooks.
void Animator::Play(const std::string& state) {
    const AnimatorState* next = StateNamed(state);
    if (!next) {
        LogOf(world()).Warning("Animator of '" + object().name() + "': state '" + state + "' does not exist");
        return;
    }
    // Exit hooks run while currentState() still gives the old name, enter hooks once it gives the
    // new one. On the first play current_ is empty, so normally nothing is left.
    if (const AnimatorState* previous = StateNamed(current_)) RunHooks(*previous, false);
    current_ = next->name;
    RunHooks(*next, true);
}

void Animator::RunHooks(const AnimatorState& state, bool entering) {
    for (const std::string& typeName : state.behaviours) {
        for (const auto& owned : object().components()) {
            Component* c = owned.get();
            auto* hook = dynamic_cast<StateMachineBehaviour*>(c);
            // The name must match the component's own type exactly; naming a base type does not
            // reach components derived from it.
            if (!hook || c->type().name != typeName) continue;
            if (entering)
                hook->OnStateEnter(*this, state.name);
            else
                hook->OnStateExit(*this, state.name);
        }
    }
}

bool Animator::HasParameter(const std::string& name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return true;
    return false;
}

Animator::Values& Animator::Slot(const std::string& name) {
    // An unlisted parameter is still kept (the value is all headless runs need), but the scene
    // most likely misspells it, so say so once.
    if (!HasParameter(name) && warned_.insert(name).second)
        LogOf(world()).Warning("Animator of '" + object().name() + "': parameter '" + name + "' does not exist");
    // A name not seen before gets a zeroed entry here, so later reads find it.
    return values_[name];
}

// Reading goes through here rather than Slot, so asking for an unknown parameter neither warns nor
// adds an entry.
const Animator::Values* Animator::Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) { Slot(name).b = value; }
bool Animator::GetBool(const std::string& name) const {
    const Values* v = Find(name);
    return v && v->b;
}
// The three kinds are stored side by side without conversion: SetFloat("x", 2.5) leaves
// GetInteger("x") as it was.
void Animator::SetFloat(const std::string& name, float value) { Slot(name).f = value; }
float Animator::GetFloat(const std::string& name) const {
    const Values* v = Find(name);
    return v ? v->f : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) { Slot(name).i = value; }
int Animator::GetInteger(const std::string& name) const {
    const Values* v = Find(name);
    return v ? v->i : 0;
}
// Shares the bool with SetBool, so GetBool reads a trigger too; it stays set until ResetTrigger or
// SetBool clears it.
void Animator::SetTrigger(const std::string& name) { Slot(name).b = true; }
void Animator::ResetTrigger(const std::string& name) { Slot(name).b = false; }

void Animator::Reflect(TypeInfo<Animator>& t) {
    t.Field("parameters", &Animator::parameters)
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Operation("Play", &Animator::Play);
}

}  // namespace rq
