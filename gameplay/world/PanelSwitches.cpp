/*
 * Shows and hides scene objects through SetShown when a bound operation runs. The behaviours hold
 * only references to those objects and remember nothing about earlier calls.
 */
#include "gameplay/world/PanelSwitches.h"

#include "platform/engine/Object.h"
#include "platform/engine/Showing.h"

namespace rq {

void startcontrol::gameplayfalse() {
    SetShown(gameplay, true);
    SetShown(gameplaycontrol, false);
}

void startcontrol::Reflect(TypeInfo<startcontrol>& t) {
    t.Base<Behaviour>()
        .Field("gameplay", &startcontrol::gameplay)
        .Field("gameplaycontrol", &startcontrol::gameplaycontrol)
        .Operation("gameplayfalse", &startcontrol::gameplayfalse);
}

// The two operations are independent: showing one object leaves the other as it was, so both can
// be visible together.
void galagendar::gala() { SetShown(galagen, true); }
void galagendar::faar() { SetShown(far, true); }

void galagendar::Reflect(TypeInfo<galagendar>& t) {
    t.Base<Behaviour>()
        .Field("galagen", &galagendar::galagen)
        .Field("far", &galagendar::far)
        .Operation("gala", &galagendar::gala)
        .Operation("faar", &galagendar::faar);
}

}  // namespace rq
