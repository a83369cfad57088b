#pragma once
// The look of a car's paint: colour, metalness, gloss, glow and livery. Written into the car's own
// copy of its paint material, so cars that share the material asset keep their own looks.

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"

namespace rq {

class Renderer;

struct PaintLook {
    Color color = Color::White();
    float metal = 0.f;
    float gloss = 0.5f;
    Color emission = Color::Black();
    std::shared_ptr<Texture> livery;  // null keeps the material's own texture
};

// Shader property names of the standard surface.
inline constexpr char kColorProperty[] = "_Color";
inline constexpr char kEmissionProperty[] = "_EmissionColor";
inline constexpr char kGlossProperty[] = "_Glossiness";
inline constexpr char kMetalProperty[] = "_Metallic";
inline constexpr char kMainTexProperty[] = "_MainTex";

void ApplyPaint(Material& material, const PaintLook& look);

// The renderer's own copy of the material in `slot` (made on first use); null without one.
std::shared_ptr<Material> OwnPaintMaterial(Renderer* renderer, int slot);

// The car's own copy of the paint in `slot` of `renderer`: every renderer of the same car (the
// renderer's top-most parent and all below it) that used the same material asset gets the copy
// too, so the hood and bumpers take the body's colour while other cars keep theirs.
std::shared_ptr<Material> CarPaintMaterial(Renderer* renderer, int slot);

}  // namespace rq
