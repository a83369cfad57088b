#pragma once
// The number-plate texts: the garage's plate fields are copied onto the plate texts of the three
// dashboards every frame and kept in saved progress, so the plates read the same next run. A
// fresh install starts every field with `defaultText`, so a new car never drives off with a blank
// plate; a key once written (an emptied plate too) always wins over it.

#include <string>

#include "platform/engine/Component.h"

namespace rq {

class InputField;

class nomskript : public Behaviour {
public:
    Ref<InputField> usernameInput;    // feeds DashboardInputs1
    Ref<InputField> usernameInput1;   // filled at start, copied nowhere
    Ref<InputField> usernameInput11;  // feeds DashboardInputs2
    Ref<InputField> usernameInput12;  // feeds DashboardInputs4
    std::string defaultText;          // the plates of a fresh install; empty: blank plates

    static nomskript* Instance(World& world);
    static void Reflect(TypeInfo<nomskript>& t);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rq
