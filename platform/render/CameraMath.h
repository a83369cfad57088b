#pragma once
// Camera and projector matrices, and the screen queries built on them. No GL here: the headless
// renderer answers the same questions from the same functions.
//
// The game's frame is left-handed (+Z forward); OpenGL looks down -Z. The view matrix mirrors Z
// after moving into the camera's frame, so everything above this file keeps the game's frame.

#include <array>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"

namespace rq::gfx {

// World to OpenGL eye space for an eye at `position` turned by `rotation` (+Z forward).
Matrix4 ViewMatrix(Vector3 position, const Quaternion& rotation);
// OpenGL clip space (depth -1..1) for the given aspect (width / height).
Matrix4 PerspectiveMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
Matrix4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip);
Matrix4 ProjectionMatrix(const CameraDesc& camera, float aspect);
Matrix4 ProjectorViewProjection(const ProjectorDesc& projector);

// The camera's viewport in pixels of a surface of the given size.
Rect ViewportPixels(const CameraDesc& camera, int surfaceWidth, int surfaceHeight);
float CameraAspect(const CameraDesc& camera, int surfaceWidth, int surfaceHeight);

// Screen points are pixels from the surface's lower left corner; z is metres in front of the camera.
Vector3 WorldToScreenPoint(const CameraDesc& camera, int surfaceWidth, int surfaceHeight, Vector3 world);
Vector3 ScreenToWorldPoint(const CameraDesc& camera, int surfaceWidth, int surfaceHeight, Vector3 screen);
struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
};
Ray ScreenPointToRay(const CameraDesc& camera, int surfaceWidth, int surfaceHeight, Vector2 screen);

// The six planes (inside: dot(n, p) + d >= 0) of a view-projection matrix.
struct Frustum {
    std::array<Vector4, 6> planes;
    static Frustum FromMatrix(const Matrix4& viewProjection);
    bool Intersects(const Bounds& box) const;
};

// The world box around a local box moved by `world`.
Bounds TransformBounds(const Bounds& local, const Matrix4& world);
// The radius of the sphere around a local box once `world` has moved, turned and scaled it.
float BoundingRadius(const Bounds& local, const Matrix4& world);

// A draw item's box and bounding-sphere radius in the world: the ones filled in for the
// frame when there are, else worked out now (needs the item's mesh).
struct WorldBounds {
    Bounds box;
    float radius;
};
WorldBounds BoundsOf(const DrawItem& item);
// Works them out once, for all of a frame's views and its shadow pass.
void FillWorldBounds(DrawItem& item);

}  // namespace rq::gfx
