#pragma once
// Layout of widgets. A Canvas marks the root of a widget tree, drawn over the screen or, in
// world space, on a 3D object (a number plate, a sign); RectTransforms beside the objects'
// Transforms place each widget inside its parent's rectangle by anchors, pivot and size.
// Positions are in canvas units: on the screen, pixels of the canvas's reference resolution
// scaled to the real screen by the canvas's scale factor; in world space, the canvas object's
// own local units (its Transform's scale makes them millimetres, say).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rq {

class RectTransform;

class Canvas : public Behaviour {
public:
    enum RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
    // How an overlay canvas follows a screen of another shape than its reference resolution:
    // by the width, the height or a blend (matchWidthOrHeight); by the smaller of the two
    // ratios, so the whole reference layout stays on the screen and the canvas grows along the
    // longer side (Expand); or by the larger one, so the canvas is cut along the shorter side
    // (Shrink).
    enum ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    // Overlay canvases are drawn over every camera's view and take the pointer. A world-space
    // canvas is a rectangle (its RectTransform's size about its pivot) in its object's x-y
    // plane, read looking along the object's +z, drawn by the cameras among the scene's
    // transparent things; it takes no pointer. Other modes draw as the overlay.
    int renderMode = ScreenSpaceOverlay;
    Vector2 referenceResolution{1280.f, 720.f};
    // 0 scales with the screen's width, 1 with its height, in between a blend of the two.
    float matchWidthOrHeight = 0.f;
    int screenMatchMode = MatchWidthOrHeight;
    int sortingOrder = 0;
    // A modal canvas (a game-over or pause panel) takes the pointer from everything drawn before
    // it, over the whole screen and even where it draws nothing: what lies under it neither lights
    // up on hover nor takes presses while it shows.
    bool modal = false;

    // Canvas units to screen pixels, from the screen size against the reference resolution
    // (1 in world space).
    float scaleFactor() const;
    // The overlay scale for a screen size: 1 when either size is not positive; an unknown mode
    // matches as MatchWidthOrHeight.
    static float ScaleFor(Vector2 screen, Vector2 reference, int screenMatchMode, float matchWidthOrHeight);
    // The size of the whole canvas in canvas units (in world space its RectTransform's size).
    Vector2 size() const;
    // The outermost canvas above (or at) this one: nested canvases draw with it.
    Canvas* rootCanvas();
    bool isRootCanvas() const;
    // Whether the outermost canvas draws in the world rather than over the screen.
    bool isWorldSpace() const;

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
