/*
 * Ties each kit component class to the name it is registered under, in one call on the given
 * registry.
 */
#include "platform/kit/KitComponents.h"

#include "platform/engine/Reflection.h"
#include "platform/kit/CarColorLoader.h"
#include "platform/kit/CarSelection.h"
#include "platform/kit/KitParts.h"
#include "platform/kit/PartBrowser.h"

namespace rq {

void RegisterKitComponents(TypeRegistry& types) {
    types.Register<CarColorLoader>("CarColorLoader");
    types.Register<PartBrowser>("PartBrowser");
    types.Register<CarSelector>("CarSelector");
    types.Register<VehicleSelection>("VehicleSelection");
    types.Register<ParkedCar>("ParkedCar");
    // KitShop, KitPartHolder and KitPartPicker have pure virtual methods, so no object is made of
    // them directly; the rim, mirror and spoiler types below name the last two as their reflected
    // bases.
    types.Register<KitShop>("KitShop");
    types.Register<KitPartHolder>("KitPartHolder");
    types.Register<KitPartPicker>("KitPartPicker");
    types.Register<RimHolder>("RimHolder");
    types.Register<MirrorHolder>("MirrorHolder");
    types.Register<SpoilerHolder>("SpoilerHolder");
    types.Register<RimPicker>("RimPicker");
    types.Register<MirrorPicker>("MirrorPicker");
    types.Register<SpoilerPicker>("SpoilerPicker");
}

}  // namespace rq
