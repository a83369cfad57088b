/*
 * Connects the scene-side render components to the type registry: each Reflect binds a reflected
 * field name to a member, and the register function gives every type the name it is known by in a
 * world.
 */
#include "platform/render/scene/RenderComponents.h"

#include "platform/engine/Object.h"  // the reflection codecs of Ref fields need the full Object
#include "platform/engine/Reflection.h"
#include "platform/render/scene/FarLook.h"

namespace rq {

// The strings stand apart from the member pointers, so renaming a member in C++ leaves its
// reflected name as it was. The fog mode goes in as a plain int, so FogModeOf has to cope with
// numbers outside the enum.
void RenderSettings::Reflect(TypeInfo<RenderSettings>& t) {
    t.Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("skyGroundColor", &RenderSettings::skyGroundColor)
        .Field("sunDisc", &RenderSettings::sunDisc)
        .Field("skyClouds", &RenderSettings::skyClouds)
        .Field("shadowDistance", &RenderSettings::shadowDistance)
        .Field("shadowStrength", &RenderSettings::shadowStrength)
        .Field("shadowResolution", &RenderSettings::shadowResolution);
}

void Bloom::Reflect(TypeInfo<Bloom>& t) {
    t.Base<Behaviour>()
        .Field("intensity", &Bloom::intensity)
        .Field("threshold", &Bloom::threshold)
        .Field("iterations", &Bloom::iterations);
}

// InstallRenderer runs this before it creates the RenderSystem, because SceneGather looks these
// types up in its constructor.
void RegisterRenderComponents(TypeRegistry& registry) {
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<Bloom>("Bloom");
    registry.Register<FarLook>("FarLook");
}

}  // namespace rq
