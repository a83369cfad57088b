/*
 * Makes the instrument components known to the type registry under fixed names, each equal to its
 * class name. DashboardGauges is left out because it is only the shared base; its fields are
 * reflected through the three derived dashboards.
 */
#include "instruments/InstrumentComponents.h"

#include "instruments/CarDashboardParts.h"
#include "instruments/DashboardInputs.h"
#include "instruments/DashboardReadout.h"
#include "instruments/SignalHorn.h"
#include "instruments/nomskript.h"
#include "platform/engine/Reflection.h"

namespace rq {

void RegisterInstrumentComponents(TypeRegistry& registry) {
    registry.Register<DashboardInputs1>("DashboardInputs1");
    registry.Register<DashboardInputs2>("DashboardInputs2");
    registry.Register<DashboardInputs4>("DashboardInputs4");
    registry.Register<nomskript>("nomskript");
    registry.Register<SignalHorn>("SignalHorn");
    registry.Register<DashboardReadout>("DashboardReadout");
    registry.Register<CarDashboardParts>("CarDashboardParts");
}

}  // namespace rq
