/*
 * Fills a type registry with the component types of the garage, each under a text name equal to
 * its class name. The kit's types go in first through RegisterKitComponents, then the garage's
 * own.
 */
#include "garage/GarageComponents.h"

#include "garage/CarExtras.h"
#include "garage/ColorPicker.h"
#include "garage/RandomLook.h"
#include "garage/Showroom.h"
#include "garage/T_Parts.h"
#include "garage/T_Shop.h"
#include "garage/TuningLoader.h"
#include "garage/garage_skript.h"
#include "platform/engine/Reflection.h"
#include "platform/kit/KitComponents.h"

namespace rq {

void RegisterGarageComponents(TypeRegistry& types) {
    RegisterKitComponents(types);
    types.Register<T_Shop>("T_Shop");
    // This type and T_PartSelection leave family() pure virtual, so neither can be instantiated
    // itself. They stand here as the bases that the holders and selections below name in their
    // Reflect.
    types.Register<T_PartHolder>("T_PartHolder");
    types.Register<T_PartSelection>("T_PartSelection");
    // Eight holders, then the eight selections that go with them, as defined in pairs by
    // RQ_PART_FAMILY. The macro does not register anything, so a new family needs a line in both
    // groups.
    types.Register<T_BuferPesh>("T_BuferPesh");
    types.Register<T_BuferPush>("T_BuferPush");
    types.Register<T_BuferBok>("T_BuferBok");
    types.Register<T_FarPesh>("T_FarPesh");
    types.Register<T_FarPush>("T_FarPush");
    types.Register<T_Kapot>("T_Kapot");
    types.Register<T_Krishka>("T_Krishka");
    types.Register<T_Nakley>("T_Nakley");
    types.Register<T_BuferPeshSelection>("T_BuferPeshSelection");
    types.Register<T_BuferPushSelection>("T_BuferPushSelection");
    types.Register<T_BuferBokSelection>("T_BuferBokSelection");
    types.Register<T_FarPeshSelection>("T_FarPeshSelection");
    types.Register<T_FarPushSelection>("T_FarPushSelection");
    types.Register<T_KapotSelection>("T_KapotSelection");
    types.Register<T_KrishkaSelection>("T_KrishkaSelection");
    types.Register<T_NakleySelection>("T_NakleySelection");
    types.Register<garage_skript>("garage_skript");
    types.Register<TuningLoader>("TuningLoader");
    types.Register<RandomTuning>("RandomTuning");
    types.Register<RandomColor>("RandomColor");
    types.Register<RandomNeonColor>("RandomNeonColor");
    types.Register<ColorPicker>("ColorPicker");
    types.Register<Neon>("Neon");
    types.Register<CarExtrasLoader>("CarExtrasLoader");
    types.Register<CarExtrasPicker>("CarExtrasPicker");
    types.Register<CarSpawner>("CarSpawner");
    types.Register<CarContainerAnimation>("CarContainerAnimation");
    types.Register<ChangeEnvironment>("ChangeEnvironment");
    types.Register<BilboardRender>("BilboardRender");
}

}  // namespace rq
