/*
 * Adds the painting behaviours to a type registry under fixed string names, after the texture
 * painting library has added its own, so one call covers both.
 */
#include "painting/PaintingComponents.h"

#include "painting/BrushPaint.h"
#include "painting/PaintedBody.h"
#include "painting/Painter.h"
#include "painting/PointerAim.h"
#include "platform/engine/Reflection.h"
#include "platform/texpaint/TexturePainter.h"

namespace rq {

void RegisterPaintingComponents(TypeRegistry& registry) {
    texpaint::RegisterTexPaintComponents(registry);
    registry.Register<BrushPaint>("BrushPaint");
    registry.Register<Painter>("Painter");
    registry.Register<PointerAim>("PointerAim");
    registry.Register<PaintedBody>("PaintedBody");
}

}  // namespace rq
