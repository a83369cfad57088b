#pragma once
// The digits beside a dashboard's dials: the gear ("N", "R", 1, 2, ...) and the speed in the
// unit the player chose. Texts change only when the value they show does.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class Text;

class DashboardReadout : public Behaviour {
public:
    Ref<Object> dashboard;  // the object carrying one of the dashboards
    Ref<Text> gearText;
    Ref<Text> speedText;
    Ref<Text> unitText;  // "km/h" or "mph", as the player chose

    static void Reflect(TypeInfo<DashboardReadout>& t);

protected:
    void Update() override;

private:
    int shownGear_ = 1000;
    int shownSpeed_ = -1;
    int shownUnit_ = -1;
    uint64_t shownRevision_ = 0;
};

}  // namespace rq
