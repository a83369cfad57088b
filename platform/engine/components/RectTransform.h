#pragma once
// Screen-space layout of widgets. A Canvas marks the root of a widget tree drawn over the
// screen; RectTransforms beside the objects' Transforms place each widget inside its parent's
// rectangle by anchors, pivot and size. Positions are in canvas units: pixels of the canvas's
// reference resolution, scaled to the real screen by the canvas's scale factor.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rq {

class RectTransform;

class Canvas : public Behaviour {
public:
    enum RenderMode { ScreenSpaceOverlay = 0 };

    int renderMode = ScreenSpaceOverlay;  // only the overlay mode is drawn
    Vector2 referenceResolution{1280.f, 720.f};
    // 0 scales with the screen's width, 1 with its height, in between a blend of the two.
    float matchWidthOrHeight = 0.f;
    int sortingOrder = 0;

    // Canvas units to screen pixels, from the screen size against the reference resolution.
    float scaleFactor() const;
    // The size of the whole canvas in canvas units.
    Vector2 size() const;
    // The outermost canvas above (or at) this one: nested canvases draw with it.
    Canvas* rootCanvas();
    bool isRootCanvas() const;

    static void Reflect(TypeInfo<Canvas>& t);
};

class RectTransform : public Component {
public:
    Vector2 anchoredPosition{0.f};
    Vector2 sizeDelta{100.f, 100.f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in the widget's own units, relative to its pivot.
    Rect rect() const;
    // The rectangle in screen pixels, origin at the lower left, after the canvas scale and the
    // local scales of the widget and its parents (rotation is not taken into account).
    Rect ScreenRect() const;
    // The RectTransform of the parent object, or null at the top of a widget tree.
    RectTransform* parentRect() const;
    // The canvas this widget is drawn on, or null when it has none.
    Canvas* canvas() const;

    void SetSizeWithCurrentAnchors(int axis, float size);

    static void Reflect(TypeInfo<RectTransform>& t);

private:
    // Placement in canvas units from the canvas's lower left corner.
    struct Placed {
        Vector2 min{0.f};
        Vector2 size{0.f};
        Vector2 scale{1.f};
    };
    Placed Place() const;
    bool FillsCanvas() const;
    Vector2 ParentSize() const;
};

}  // namespace rq
