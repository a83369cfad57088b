/*
 * Writes a paint look into a material and finds the copy to write into, so that paint changes stay
 * off the shared asset.
 */
#include "platform/kit/PaintLook.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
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

std::shared_ptr<Material> CarPaintMaterial(Renderer* renderer, int slot) {
    if (!renderer || slot < 0 || static_cast<size_t>(slot) >= renderer->sharedMaterials.size()) return nullptr;
    // Held by value, since making the copy may replace this slot and the loop below overwrites
    // slots while it still compares with the asset.
    const std::shared_ptr<Material> asset = renderer->sharedMaterials[static_cast<size_t>(slot)];
    std::shared_ptr<Material> own = OwnPaintMaterial(renderer, slot);
    if (!asset || !own || asset == own) return own;
    // With body and hood both on asset A and the body's copy B, the hood's slots change from A to
    // B. The climb ends at the object without a parent, so two cars under one root would be
    // painted as one.
    Transform* root = &renderer->transform();
    while (root->parent()) root = root->parent();
    for (Renderer* other : root->object().GetComponentsInChildren<Renderer>(true))
        for (std::shared_ptr<Material>& m : other->sharedMaterials)
            if (m == asset) m = own;
    return own;
}

}  // namespace rq
