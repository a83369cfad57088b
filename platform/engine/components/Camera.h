#pragma once
// A camera: how the scene is projected onto (part of) the screen, and the screen queries game
// code asks of it. Everything here is in the engine's left-handed frame, +Z in front of the
// camera; the renderer makes its own OpenGL matrices from these fields.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rq {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    enum ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view's height in metres
    float fieldOfView = 60.f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;  // cameras draw from low to high depth
    int clearFlags = Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};
    Rect rect{0.f, 0.f, 1.f, 1.f};  // viewport, 0..1 of the screen
    int cullingMask = -1;           // layers drawn, one bit each

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(World& world);
    // The camera a tap at `screen` (pixels, origin lower left) goes through: the main camera, or
    // without one (an interior view) the camera drawn last over that point.
    static Camera* ForScreenPoint(World& world, Vector2 screen);
    // Every enabled camera on an active object, in drawing order: by depth, then scene order.
    static std::vector<Camera*> AllByDepth(World& world);

    // Width over height of the viewport unless set explicitly.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0.f; }
    // The viewport in screen pixels, origin lower left.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    Matrix4 worldToCameraMatrix() const;
    // Screen points are pixels from the lower left corner; z is metres in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are 0..1 across the camera's viewport; z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the point, into the scene.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    static void Reflect(TypeInfo<Camera>& t);

private:
    // Half the view's width and height at one metre in front (perspective) or in metres (orthographic).
    Vector2 HalfExtent() const;
    float aspect_ = 0.f;
};

}  // namespace rq
