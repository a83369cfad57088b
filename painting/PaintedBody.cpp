/*
 * Carries paint from one scene to the next through the record that BrushPaint::Shared keeps for
 * the run. Start puts the kept map and texture on this body, and OnDestroy fills the record from
 * the body's own _MainTex working copy when no texture is kept yet.
 */
#include "painting/PaintedBody.h"

#include "painting/BrushPaint.h"
#include "platform/engine/Object.h"
#include "platform/engine/components/Renderers.h"
#include "platform/texpaint/TexturePainter.h"

namespace rq {

void PaintedBody::Start() {
    BrushPaintShared& kept = BrushPaint::Shared(world());
    if (kept.textureByProperty) texpaint::RestoreContainerOf(object()).textureByProperty = kept.textureByProperty;
    Renderer* renderer = GetComponent<Renderer>();
    if (kept.paintedTexture && renderer) {
        if (auto material = renderer->material()) material->SetTexture("_MainTex", kept.paintedTexture);
    }
}

void PaintedBody::OnDestroy() {
    BrushPaintShared& kept = BrushPaint::Shared(world());
    if (kept.paintedTexture) return;
    auto* container = GetComponent<texpaint::PaintRestoreContainer>();
    if (!container) return;
    auto entry = container->textureByProperty->entries.find("_MainTex");
    // The record stays empty unless _MainTex has a working copy to hand on.
    if (entry == container->textureByProperty->entries.end() || !entry->second.working) return;
    texpaint::SaveState(object(), {});
    kept.paintedTexture = entry->second.working;
    kept.textureByProperty = container->textureByProperty;
}

void PaintedBody::Reflect(TypeInfo<PaintedBody>& t) { t.Base<Behaviour>(); }

}  // namespace rq
