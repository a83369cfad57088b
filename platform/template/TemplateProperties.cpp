/*
 * Finds the settings a world's drive uses, with a default record to fall back on, and names the
 * fields for reflection.
 */
#include "platform/template/TemplateProperties.h"

#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/WorldShared.h"

namespace rq {

namespace {
// Wrapped in its own type, so the fallback does not share a SharedOf slot with TemplateProperties
// itself.
struct DefaultProperties {
    TemplateProperties record;
};
}  // namespace

const TemplateProperties& TemplateProperties::Get(World& world) {
    if (auto* p = InstanceAccessor<TemplateProperties>::Get(world)) return *p;
    return SharedOf<DefaultProperties>(world).record;
}

void TemplateProperties::Reflect(TypeInfo<TemplateProperties>& t) {
    t.Base<Component>()
        .Field("timeScale", &TemplateProperties::timeScale)
        .Field("minimumSpeedForOverSpeed", &TemplateProperties::minimumSpeedForOverSpeed)
        .Field("buttonClickClip", &TemplateProperties::buttonClickClip);
}

}  // namespace rq
