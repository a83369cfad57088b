/*
 * Ties the radar entry to the component's life: both calls pass the same world and object, so the
 * removal matches the registration.
 */
#include "gameplay/missions/makeRadarObject.h"

#include "platform/engine/components/Graphics.h"
#include "platform/radar/Radar.h"

namespace rq {

void makeRadarObject::Start() { Radar::RegisterRadarObject(world(), object(), image.get()); }

void makeRadarObject::OnDestroy() { Radar::RemoveRadarObject(world(), object()); }

void makeRadarObject::Reflect(TypeInfo<makeRadarObject>& t) {
    t.Base<Behaviour>().Field("image", &makeRadarObject::image);
}

}  // namespace rq
