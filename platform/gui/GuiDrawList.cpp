#include "platform/gui/GuiDrawList.h"

#include <algorithm>

namespace rq {

bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip) {
    if (rect.width <= 0.f || rect.height <= 0.f) return false;
    const float x0 = std::max(rect.x, clip.x), x1 = std::min(rect.xMax(), clip.xMax());
    const float y0 = std::max(rect.y, clip.y), y1 = std::min(rect.yMax(), clip.yMax());
    if (x1 <= x0 || y1 <= y0) return false;
    // The uv edges move by the same fraction of the quad as its sides do.
    const float du = uv.width / rect.width, dv = uv.height / rect.height;
    uv = {uv.x + (x0 - rect.x) * du, uv.y + (y0 - rect.y) * dv, (x1 - x0) * du, (y1 - y0) * dv};
    rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace rq
