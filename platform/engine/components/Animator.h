/*
 * Pairs a reflected list of parameter records with a private map of live values keyed by name. The
 * list supplies names and defaults when Awake runs; after that the setters and getters work on the
 * map, so a later change to a default does not reach the live value. A parameter's type is not
 * checked on access.
 */
#pragma once
// The parameters of an animator-driven character or widget. The state machine itself belongs to
// the renderer's side; headless runs keep the values so game code and tests can read them back.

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

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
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

    static void Reflect(TypeInfo<Animator>& t);

protected:
    void Awake() override;

private:
    // The three kinds sit side by side without conversion: SetFloat with 2.5 leaves what
    // GetInteger returns for that name unchanged.
    struct Values {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    Values& Slot(const std::string& name);
    const Values* Find(const std::string& name) const;
    std::unordered_map<std::string, Values> values_;
    // Names already reported as missing, so setting one every frame logs a single warning.
    std::unordered_set<std::string> warned_;
};

}  // namespace rq
