#pragma once
// The parameters and states of an animator-driven character or widget. Poses are the renderer's
// side; the states and their hooks run headless too, so game code and tests see the same thing.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"

namespace rq {

struct AnimatorParameter {
    enum Type { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
    std::string name;
    // Holds a Type number; Awake treats Trigger apart from the others.
    int type = Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Reflect(RecordInfo<AnimatorParameter>& r) {
        r.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("defaultFloat", &AnimatorParameter::defaultFloat)
            .Field("defaultInt", &AnimatorParameter::defaultInt)
            .Field("defaultBool", &AnimatorParameter::defaultBool);
    }
};

// A state of the animator; `behaviours` names the state hooks (components of the animator's
// object derived from StateMachineBehaviour) told when the state is entered and left.
struct AnimatorState {
    std::string name;
    std::vector<std::string> behaviours;
    static void Reflect(RecordInfo<AnimatorState>& r) {
        r.Field("name", &AnimatorState::name).Field("behaviours", &AnimatorState::behaviours);
    }
};

class Animator;

// A hook on animator states: the animator calls it when a state that names its type is entered
// and when that state is left.
class StateMachineBehaviour : public Component {
public:
    virtual void OnStateEnter(Animator& animator, const std::string& state) {}
    virtual void OnStateExit(Animator& animator, const std::string& state) {}
    static void Reflect(TypeInfo<StateMachineBehaviour>& t) {}
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // entered when the animator wakes; empty: the first state
    float speed = 1.f;
    bool applyRootMotion = false;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Leaves the current state and enters `state` (hooks of both run); an unknown state is a
    // warning and changes nothing.
    void Play(const std::string& state);
    void CrossFade(const std::string& state, float fadeLength) { Play(state); }
    const std::string& currentState() const { return current_; }

    static void Reflect(TypeInfo<Animator>& t);

protected:
    void Awake() override;

private:
    struct Values {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    Values& Slot(const std::string& name);
    const AnimatorState* StateNamed(const std::string& name) const;
    void RunHooks(const AnimatorState& state, bool entering);
    std::string current_;
    const Values* Find(const std::string& name) const;
    std::unordered_map<std::string, Values> values_;
    std::unordered_set<std::string> warned_;
};

}  // namespace rq
