/*
 * Turns a dashboard's fields into text, remembering what each label last showed. It reads the
 * dashboard and not the car, so the digits freeze whenever the dashboard stops refreshing. The
 * unit label depends only on the settings and the language, so it is handled first and works with
 * no dashboard assigned.
 */
#include "instruments/DashboardReadout.h"

#include <cmath>
#include <cstdio>

#include "instruments/DashboardInputs.h"
#include "platform/localisation/Localisation.h"

namespace rq {

void DashboardReadout::Reflect(TypeInfo<DashboardReadout>& t) {
    t.Base<Behaviour>()
        .Field("dashboard", &DashboardReadout::dashboard)
        .Field("gearText", &DashboardReadout::gearText)
        .Field("speedText", &DashboardReadout::speedText)
        .Field("unitText", &DashboardReadout::unitText);
}

void DashboardReadout::Update() {
    const int unit = Vehicles(world()).settings.speedUnit;
    const Localisation& loc = Localise(world());
    // The revision is compared as well, so a language change rewrites the label even when the unit
    // stays the same.
    if (unitText && (unit != shownUnit_ || loc.revision() != shownRevision_)) {
        shownUnit_ = unit;
        shownRevision_ = loc.revision();
        unitText->text = unit == 1 ? loc.TextOr("hud.mph", "mph") : loc.TextOr("hud.kmh", "km/h");
    }
    // Asked for by the common base, so any of the three dashboard types will do.
    const DashboardGauges* d = dashboard ? dashboard->GetComponent<DashboardGauges>() : nullptr;
    if (!d) return;
    // -1 reverse, 0 neutral, 1.. forward.
    const int gear = d->NGear ? 0 : (d->Gear < 0.f || d->direction < 0 ? -1 : static_cast<int>(d->Gear));
    // The remembered gear starts at 1000, a value no gear has, so the first pass writes even
    // neutral.
    if (gearText && gear != shownGear_) {
        shownGear_ = gear;
        char buf[16];
        if (gear == 0)
            std::snprintf(buf, sizeof buf, "N");
        else if (gear < 0)
            std::snprintf(buf, sizeof buf, "R");
        else
            std::snprintf(buf, sizeof buf, "%d", gear);
        gearText->text = buf;
    }
    // The speed needle's angle is the speed in the chosen unit.
    const int speed = static_cast<int>(std::lround(d->KMHNeedleRotation));
    // Rounded before comparing, so 62.1 and 62.4 both show 62 and cause one write; the start value
    // of -1 lets a standing car's 0 through.
    if (speedText && speed != shownSpeed_) {
        shownSpeed_ = speed;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", speed);
        speedText->text = buf;
    }
}

}  // namespace rq
