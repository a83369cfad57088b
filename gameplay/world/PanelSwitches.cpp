/*
 * Switches panels on and off through operations exposed by name. Each operation asks for a fixed
 * state instead of toggling, so pressing a button twice gives the same result as once.
 */
#include "gameplay/world/PanelSwitches.h"

#include "platform/engine/Object.h"

namespace rq {

namespace {
// An unset reference is skipped, so a scene may leave a field empty.
void Show(const Ref<Object>& o, bool on) {
    if (Object* obj = o.get()) obj->SetActive(on);
}
}  // namespace

void startcontrol::gameplayfalse() {
    Show(gameplay, true);
    Show(gameplaycontrol, false);
}

void startcontrol::Reflect(TypeInfo<startcontrol>& t) {
    t.Base<Behaviour>()
        .Field("gameplay", &startcontrol::gameplay)
        .Field("gameplaycontrol", &startcontrol::gameplaycontrol)
        .Operation("gameplayfalse", &startcontrol::gameplayfalse);
}

void galagendar::gala() { Show(galagen, true); }
void galagendar::faar() { Show(far, true); }

void galagendar::Reflect(TypeInfo<galagendar>& t) {
    t.Base<Behaviour>()
        .Field("galagen", &galagendar::galagen)
        .Field("far", &galagendar::far)
        .Operation("gala", &galagendar::gala)
        .Operation("faar", &galagendar::faar);
}

}  // namespace rq
