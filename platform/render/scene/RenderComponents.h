#pragma once
// Scene-side settings the renderer reads each frame: the look of the sky, ambient light and fog
// of a scene (one RenderSettings object per scene), and the bloom image effect of a camera.

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rq {

class TypeRegistry;

// The first active one in the loaded scenes is used; without one the renderer keeps a clear
// midday look so an unfinished scene is still readable.
class RenderSettings : public Component {
public:
    enum FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

    Color ambientLight{0.35f, 0.38f, 0.45f, 1.f};
    bool fog = false;
    int fogMode = ExponentialSquared;
    Color fogColor{0.62f, 0.7f, 0.78f, 1.f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Color skyTopColor{0.25f, 0.45f, 0.8f, 1.f};
    Color skyHorizonColor{0.7f, 0.8f, 0.9f, 1.f};
    Color skyGroundColor{0.35f, 0.33f, 0.3f, 1.f};
    bool sunDisc = true;
    std::shared_ptr<Texture> skyClouds;  // cloud cover in alpha, drifting overhead; none: a clear sky
    float shadowDistance = 80.f;
    float shadowStrength = 0.8f;
    int shadowResolution = 2048;  // pixels of the sun's shadow map side; software GL likes 1024

    static void Reflect(TypeInfo<RenderSettings>& t);
};

// The glow around bright pixels, on the camera of the same object; switched at run time by
// enabling and disabling the behaviour (the options screen's "Bloom" setting does this).
class Bloom : public Behaviour {
public:
    float intensity = 0.8f;
    float threshold = 0.8f;
    int iterations = 2;

    static void Reflect(TypeInfo<Bloom>& t);
};

// RenderSettings, Bloom and FarLook, by their scene-file names.
void RegisterRenderComponents(TypeRegistry& registry);

}  // namespace rq
