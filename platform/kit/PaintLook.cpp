#include "platform/kit/PaintLook.h"

#include "platform/engine/components/Renderers.h"

namespace rq {

void ApplyPaint(Material& material, const PaintLook& look) {
    material.SetColor(kColorProperty, look.color);
    material.SetColor(kEmissionProperty, look.emission);
    material.SetFloat(kGlossProperty, look.gloss);
    material.SetFloat(kMetalProperty, look.metal);
    if (look.livery) material.SetTexture(kMainTexProperty, look.livery);
}

std::shared_ptr<Material> OwnPaintMaterial(Renderer* renderer, int slot) {
    if (!renderer || slot < 0) return nullptr;
    return renderer->MaterialAt(static_cast<size_t>(slot));
}

}  // namespace rq
