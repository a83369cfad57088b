/*
 * Lists the reflected fields of lights and projectors on top of those of Behaviour; no light is
 * computed here.
 */
#include "platform/engine/components/Lights.h"

#include "platform/engine/Object.h"

namespace rq {

void Light::Reflect(TypeInfo<Light>& t) {
    // The type and shadows fields are plain ints, so their reflected values are enum numbers, such
    // as 2 for Spot. Renumbering an enum changes what existing values mean.
    t.Base<Behaviour>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows);
}

void Projector::Reflect(TypeInfo<Projector>& t) {
    t.Base<Behaviour>()
        .Field("material", &Projector::material)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace rq
