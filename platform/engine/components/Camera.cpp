/*
 * Picks cameras and converts points between world, viewport and screen space. The two viewport
 * conversions do the projection, from HalfExtent and the object's position and rotation; the
 * screen versions only rescale through pixelRect, and rays are built on ViewportToWorldPoint.
 * Viewport and matrix are worked out anew on each call, so a resized screen or moved camera counts
 * at once.
 */
#include "platform/engine/components/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldInput.h"

namespace rq {

Camera* Camera::main(World& world) {
    for (Object* o : FindGameObjectsWithTag(world, "MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Camera* Camera::ForScreenPoint(World& world, Vector2 screen) {
    // The main camera wins without a check that the point lies inside its viewport.
    if (Camera* cam = main(world)) return cam;
    const std::vector<Camera*> drawn = AllByDepth(world);
    // Walks backwards because the camera drawn last lies on top. Edges are inclusive, so a point
    // on a border shared by two viewports goes to the later drawn one.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Rect r = (*it)->pixelRect();
        if (screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y && screen.y <= r.y + r.height) return *it;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllByDepth(World& world) {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>(world))
        if (c->enabled()) out.push_back(c);
    // Must be stable: cameras of equal depth keep the order they were found in, which also decides
    // which of them ForScreenPoint tries first.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    Vector2 screen = InputOf(world()).screenSize();
    // Clamps the edges, not the size, so a viewport hanging off the screen is cut: x -0.25 with
    // width 0.5 gives edges 0 and 0.25, or 200 pixels of an 800 pixel screen.
    float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
    float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
    return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

float Camera::aspect() const {
    // Zero or less counts as not set; a viewport without height falls back to 1 instead of
    // dividing by zero.
    if (aspect_ > 0.f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Vector2 Camera::HalfExtent() const {
    // A 90 degree fieldOfView gives tan(45°) = 1, so at 4 metres a perspective view reaches 4
    // metres up and down; an orthographic one has the same extent at every depth.
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Position and rotation only: a scaled camera object does not stretch the view.
    Transform& t = transform();
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Vector3(worldToCameraMatrix() * Vector4(world, 1.f));
    Vector2 half = HalfExtent();
    // Points behind a perspective camera mirror through its centre, as the projection does.
    float scale = orthographic ? 1.f : (std::fabs(local.z) > 1e-6f ? 1.f / local.z : 1e6f);
    // With half extents of 1, a perspective point at local (2, 0, 4) gives nx = 2 / 4 = 0.5 and so
    // viewport (0.75, 0.5, 4). At a depth of almost zero the factor 1e6 replaces the division,
    // keeping the result finite.
    float nx = local.x * scale / half.x, ny = local.y * scale / half.y;
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtent();
    float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    // Undoes the division by depth: viewport (0.75, 0.5, 4) with half extents of 1 comes back as
    // local (2, 0, 4). A perspective depth of 0 gives the camera's own position for any viewport
    // point.
    float k = orthographic ? 1.f : viewport.z;
    Vector3 local{nx * half.x * k, ny * half.y * k, viewport.z};
    Transform& t = transform();
    // Leaves out the object's scale just as worldToCameraMatrix does; otherwise the two
    // conversions would no longer undo each other.
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty viewport maps to its left or lower edge instead of dividing by zero.
    float vx = r.width > 0.f ? (screen.x - r.x) / r.width : 0.f;
    float vy = r.height > 0.f ? (screen.y - r.y) / r.height : 0.f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Ray ray;
    ray.origin = onNear;
    // Orthographic rays are all parallel; perspective rays fan out from the camera's position. The
    // latter needs nearClipPlane above 0, since at 0 both points coincide and there is no
    // direction to normalize.
    ray.direction = orthographic ? transform().forward() : glm::normalize(onNear - transform().position());
    return ray;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0.f ? (screen.x - r.x) / r.width : 0.f;
    float vy = r.height > 0.f ? (screen.y - r.y) / r.height : 0.f;
    return ViewportPointToRay({vx, vy});
}

void Camera::Reflect(TypeInfo<Camera>& t) {
    // The aspect given to SetAspect is not among the fields, so it exists at run time only.
    t.Base<Behaviour>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace rq
