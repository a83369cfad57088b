#pragma once
// What throws light or pictures onto the scene: lights, and projectors that lay a material
// (a shadow blob, a neon glow, the paint brush preview) over what lies in their frustum.

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class Light : public Behaviour {
public:
    enum Type { Directional = 0, Point = 1, Spot = 2 };
    enum Shadows { NoShadows = 0, HardShadows = 1, SoftShadows = 2 };

    int type = Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;      // metres, point and spot lights
    float spotAngle = 30.f;  // full cone angle in degrees
    int shadows = NoShadows;

    static void Reflect(TypeInfo<Light>& t);
};

// Projects along its object's +Z. The material's "_Color", "_ShadowTex" (the picture) and
// "_FalloffTex" (fading with distance) are the properties a projector shader reads.
class Projector : public Behaviour {
public:
    std::shared_ptr<Material> material;
    bool orthographic = false;
    float orthographicSize = 10.f;
    float fieldOfView = 60.f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.f;
    float aspectRatio = 1.f;
    int ignoreLayers = 0;  // layers not projected onto, one bit each

    static void Reflect(TypeInfo<Projector>& t);
};

}  // namespace rq
