#pragma once
// What a surface looks like. Plain data: the scene layer keeps one per material asset and
// points draw items at it; items sharing a material and a mesh are drawn together, so share
// materials rather than copying them.

#include "platform/engine/Math.h"

namespace rq::gfx {

class Texture;

enum class ShadingModel {
    Standard,  // lit: sun with shadows, ambient, specular
    Unlit,     // colour times texture, no lighting
};

enum class BlendMode {
    Opaque,
    Cutout,       // opaque, but texels with alpha under `cutoff` are dropped
    Transparent,  // alpha blended, drawn after opaque things, far to near
    Additive,     // glows: added on top, drawn with the transparent ones
};

enum class CullMode { Back, Front, Off };

struct Material {
    ShadingModel shading = ShadingModel::Standard;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    Color color = Color::White();
    Texture* mainTexture = nullptr;
    Vector2 mainTextureOffset{0.f, 0.f};
    Vector2 mainTextureScale{1.f, 1.f};
    Texture* normalMap = nullptr;
    float normalScale = 1.f;
    float metallic = 0.f;
    float glossiness = 0.5f;
    Color emission = Color::Black();
    float cutoff = 0.5f;
    bool receiveShadows = true;
    bool receiveFog = true;
    // Terrain ground: four layers blended by the control picture's channels (r, g, b, a) over
    // the mesh's uv; the layers repeat every 1 / splatTiling metres of world X and Z.
    Texture* splatControl = nullptr;
    Texture* splatLayers[4] = {nullptr, nullptr, nullptr, nullptr};
    float splatTiling = 0.25f;
    bool IsSplat() const { return splatControl != nullptr; }
    // Draw order among materials; lower first. 0 picks the usual value for the blend mode
    // (2000 opaque, 2450 cut-out, 3000 transparent).
    int renderQueue = 0;

    int Queue() const {
        if (renderQueue != 0) return renderQueue;
        switch (blend) {
            case BlendMode::Opaque:
                return 2000;
            case BlendMode::Cutout:
                return 2450;
            default:
                return 3000;
        }
    }
    bool IsTransparent() const { return blend == BlendMode::Transparent || blend == BlendMode::Additive; }
};

}  // namespace rq::gfx
