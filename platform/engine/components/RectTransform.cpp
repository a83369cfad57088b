/*
 * Computes the size of canvases and the place of widgets on them. Sizes come from above: a
 * widget's rectangle depends on its parent's, up to the canvas, whose size follows from the screen
 * or, in world space, from its own RectTransform. Placement climbs the same chain, gathering
 * offsets and scales in canvas units, and is turned into pixels only at the end. Nothing is
 * cached, so a changed field shows in the next call.
 */
#include "platform/engine/components/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldInput.h"

namespace rq {

// ---------------------------------------------------------------------------------------------
// Canvas

float Canvas::ScaleFor(Vector2 screen, Vector2 ref, int screenMatchMode, float matchWidthOrHeight) {
    if (ref.x <= 0.f || ref.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    float byWidth = screen.x / ref.x;
    float byHeight = screen.y / ref.y;
    // For a 1920x720 screen and a 1280x720 reference the ratios are 1.5 and 1: Expand takes 1,
    // Shrink 1.5.
    if (screenMatchMode == Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == Shrink) return std::max(byWidth, byHeight);
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for 0.5.
    float logWidth = std::log2(byWidth);
    float logHeight = std::log2(byHeight);
    float match = Clamp01(matchWidthOrHeight);
    // Ratios 2 and 0.5 have logs 1 and -1; a match of 0.5 gives 0 and so scale 1, where a plain
    // average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    // The outermost canvas decides for the nested ones, whose own mode and reference resolution
    // are ignored. The cast is needed because rootCanvas() is not const, though it changes
    // nothing.
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode == WorldSpace) return 1.f;
    return ScaleFor(InputOf(root->world()).screenSize(), root->referenceResolution, root->screenMatchMode,
                    root->matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode == WorldSpace) {
        // Reads sizeDelta directly: rect() on the root canvas's object asks for this size in turn,
        // so calling it here would recurse without end.
        const RectTransform* rt = root->GetComponent<RectTransform>();
        return rt ? glm::max(rt->sizeDelta, Vector2(0.f)) : Vector2(0.f);
    }
    return InputOf(world()).screenSize() / scaleFactor();
}

bool Canvas::isWorldSpace() const { return const_cast<Canvas*>(this)->rootCanvas()->renderMode == WorldSpace; }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes all the way to the top instead of stopping at the first canvas found, so the last one
    // met is the outermost.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = t->object().GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas() == this; }

void Canvas::Reflect(TypeInfo<Canvas>& t) {
    t.Base<Behaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("modal", &Canvas::modal);
}

// ---------------------------------------------------------------------------------------------
// RectTransform

RectTransform* RectTransform::parentRect() const {
    // Looks only at the direct parent; a parent object without a RectTransform ends the chain, and
    // ParentSize() then falls back to the canvas.
    Transform* p = transform().parent();
    return p ? p->object().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* c = object().GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

// True only beside the outermost canvas, where anchors and anchoredPosition do not count. A nested
// canvas is laid out like an ordinary widget.
bool RectTransform::FillsCanvas() const {
    const Canvas* c = object().GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = parentRect(); p && !FillsCanvas()) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    if (Canvas* c = canvas()) return c->size();
    return InputOf(world()).screenSize();
}

Rect RectTransform::rect() const {
    Vector2 parent = ParentSize();
    // The anchors span a share of the parent and sizeDelta is added to it: anchors 0.25 and 0.75
    // in a parent 800 wide with sizeDelta -20 give 400 - 20 = 380. With equal anchors sizeDelta is
    // the size itself.
    Vector2 size = FillsCanvas() ? parent : (anchorMax - anchorMin) * parent + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform::Placed RectTransform::Place() const {
    Rect r = rect();
    Vector2 size{r.width, r.height};
    Vector3 local = transform().localScale();
    Vector2 ownScale{local.x, local.y};
    // A world-space canvas's own scale belongs to its place in the world, not to its layout.
    if (FillsCanvas() && object().GetComponent<Canvas>()->renderMode == Canvas::WorldSpace) ownScale = Vector2(1.f);
    Placed parent;
    RectTransform* p = FillsCanvas() ? nullptr : parentRect();
    if (p) {
        parent = p->Place();
    } else {
        parent.size = ParentSize();
    }
    // The pivot's place inside the parent, before the parent's scale: with anchors 0.25 and 0.75,
    // pivot 0.5, a parent 800 wide and anchoredPosition 10 it is 0.5 * 800 + 10 = 410.
    Vector2 pivotInParent =
        FillsCanvas() ? pivot * size : (anchorMin + (anchorMax - anchorMin) * pivot) * parent.size + anchoredPosition;
    Placed out;
    out.scale = parent.scale * ownScale;
    out.size = size;
    Vector2 pivotOnCanvas = parent.min + pivotInParent * parent.scale;
    // Scaling happens about the pivot: a widget 100 wide at scale 2 with its pivot 0.5 at 410
    // starts at 310 and ends at 510. The stored size stays unscaled, since children apply the
    // scale themselves.
    out.min = pivotOnCanvas - pivot * size * out.scale;
    return out;
}

Rect RectTransform::ScreenRect() const {
    Placed p = Place();
    Canvas* c = canvas();
    float k = c ? c->scaleFactor() : 1.f;
    Rect r{p.min.x * k, p.min.y * k, p.size.x * p.scale.x * k, p.size.y * p.scale.y * k};
    // A mirrored widget (negative scale) still covers a rectangle.
    if (r.width < 0.f) r.x += r.width, r.width = -r.width;
    // For example, y 300 with height -200 becomes y 100 with height 200.
    if (r.height < 0.f) r.y += r.height, r.height = -r.height;
    return r;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Vector2 parent = ParentSize();
    // Solves the size formula of rect() for sizeDelta: a width of 380 across anchors 0.25 and 0.75
    // of an 800 parent needs 380 - 400 = -20.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parent[axis];
}

void RectTransform::Reflect(TypeInfo<RectTransform>& t) {
    t.Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot);
}

}  // namespace rq
