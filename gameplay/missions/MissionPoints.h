#pragma once
// Generic start and finish points of a mission, for maps that do without the controller's own
// missions. A point works once: the car's first touch switches it off (it can neither be seen
// nor hit again) and brings up its panel; the panel's buttons call apply or cancel.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class missions : public Behaviour {
public:
    Ref<Object> start;     // what the mission shows once it is offered
    Ref<Object> start_ui;  // the offer panel
    Ref<Object> finish;    // the finish point, shown when the offer is taken

    void OnTriggerEnter(Collider& other) override;
    // The panel's buttons pass their own object; it is not needed.
    void apply(Ref<Object> button);
    void cancel(Ref<Object> button);

    static void Reflect(TypeInfo<missions>& t);
};

class finish : public Behaviour {
public:
    Ref<Object> finish_ui;

    void OnTriggerEnter(Collider& other) override;
    void apply(Ref<Object> button);
    void cancel(Ref<Object> button);

    static void Reflect(TypeInfo<finish>& t);
};

}  // namespace rq
