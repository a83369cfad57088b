/*
 * Builds view and projection matrices, converts between world and screen points, and works out
 * bounds for culling. Cameras look along +Z while clip space follows OpenGL, and ViewMatrix alone
 * bridges the two, so the projections, projector matrix and picking rays all depend on its flip.
 * Screen conversions share the same viewport rectangle and aspect, which makes them inverses of
 * each other. World bounds are either read from the draw item or computed from its mesh and
 * matrix.
 */
#include "platform/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"

namespace rq::gfx {

RenderSurface RenderSurface::Of(const RenderTarget& target) {
    return {target.Framebuffer(), target.Width(), target.Height()};
}

Matrix4 ViewMatrix(Vector3 position, const Quaternion& rotation) {
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation);
    // Mirrors Z after the inverse, because OpenGL's eye space looks along -Z. For an unrotated
    // camera at the origin, a point at (0, 0, 5) lands at eye z -5.
    return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

Matrix4 PerspectiveMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    // An aspect of zero or less is replaced by 1, which avoids a division by zero inside the
    // projection.
    return glm::perspective(fieldOfViewDegrees * kDeg2Rad, aspect > 0.f ? aspect : 1.f, nearClip, farClip);
}

Matrix4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip) {
    float halfWidth = halfHeight * (aspect > 0.f ? aspect : 1.f);
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Matrix4 ProjectionMatrix(const CameraDesc& camera, float aspect) {
    if (camera.orthographic)
        return OrthographicMatrix(camera.orthographicSize, aspect, camera.nearClip, camera.farClip);
    return PerspectiveMatrix(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
}

Matrix4 ProjectorViewProjection(const ProjectorDesc& p) {
    Matrix4 proj = p.orthographic ? OrthographicMatrix(p.orthographicSize, p.aspectRatio, p.nearClip, p.farClip)
                                  : PerspectiveMatrix(p.fieldOfView, p.aspectRatio, p.nearClip, p.farClip);
    return proj * ViewMatrix(p.position, p.rotation);
}

Rect ViewportPixels(const CameraDesc& camera, int w, int h) {
    float x0 = Clamp01(camera.viewport.x), y0 = Clamp01(camera.viewport.y);
    float x1 = Clamp01(camera.viewport.x + camera.viewport.width),
          y1 = Clamp01(camera.viewport.y + camera.viewport.height);
    return {std::round(x0 * w), std::round(y0 * h), std::round((x1 - x0) * w), std::round((y1 - y0) * h)};
}

// An explicit aspect wins over the viewport's shape, and a viewport without height counts as
// square.
float CameraAspect(const CameraDesc& camera, int w, int h) {
    if (camera.aspect > 0.f) return camera.aspect;
    Rect r = ViewportPixels(camera, w, h);
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Vector3 WorldToScreenPoint(const CameraDesc& camera, int w, int h, Vector3 world) {
    Rect r = ViewportPixels(camera, w, h);
    Matrix4 view = ViewMatrix(camera.position, camera.rotation);
    Vector4 eye = view * Vector4(world, 1.f);
    Vector4 clip = ProjectionMatrix(camera, CameraAspect(camera, w, h)) * eye;
    // With w near zero the point has no projection, so it is put at the viewport's centre instead
    // of dividing.
    float iw = std::fabs(clip.w) > 1e-12f ? 1.f / clip.w : 0.f;
    Vector2 ndc{clip.x * iw, clip.y * iw};
    // The third value is the distance along the camera's forward axis, negative for points behind
    // it.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, -eye.z};
}

Vector3 ScreenToWorldPoint(const CameraDesc& camera, int w, int h, Vector3 screen) {
    Ray ray = ScreenPointToRay(camera, w, h, {screen.x, screen.y});
    Vector3 forward = camera.rotation * Vec3::forward;
    float along = glm::dot(ray.direction, forward);
    // The depth is measured along forward, not along the slanted ray, hence the division. With the
    // near plane at 0.3, depth 10 and a cosine of 0.97, the ray is followed for 9.7 / 0.97 = 10
    // units.
    return ray.origin +
           ray.direction * (along > 1e-6f ? (screen.z - glm::dot(ray.origin - camera.position, forward)) / along : 0.f);
}

Ray ScreenPointToRay(const CameraDesc& camera, int w, int h, Vector2 screen) {
    Rect r = ViewportPixels(camera, w, h);
    Vector2 ndc{r.width > 0 ? (screen.x - r.x) / r.width * 2.f - 1.f : 0.f,
                r.height > 0 ? (screen.y - r.y) / r.height * 2.f - 1.f : 0.f};
    Matrix4 inv = glm::inverse(ProjectionMatrix(camera, CameraAspect(camera, w, h)) *
                               ViewMatrix(camera.position, camera.rotation));
    // Depths -1 and 1 are OpenGL's near and far planes. Dividing by w undoes the perspective, and
    // the ray starts on the near plane, not at the camera.
    Vector4 nearP = inv * Vector4(ndc, -1.f, 1.f), farP = inv * Vector4(ndc, 1.f, 1.f);
    Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Rows of the matrix (GLM is column-major, so row i is (m[0][i], m[1][i], m[2][i], m[3][i])).
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    // A point is inside when -w <= x, y, z <= w, and each inequality gives one plane: left, right,
    // bottom, top, near, far. The normals point inward.
    f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vector4& p : f.planes) {
        float len = glm::length(Vector3(p));
        // Unit normals make plane distances come out in world units.
        if (len > 0.f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        Vector3 n(p);
        // The box's half-size measured along the plane's normal. A box is rejected only when it
        // lies wholly behind one plane, so one just outside a corner of the frustum can still
        // pass.
        float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0.f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4& world) {
    Bounds out;
    out.center = Vector3(world * Vector4(local.center, 1.f));
    // Absolute axes make the new box enclose the rotated one: half-extents of 1 turned 45 degrees
    // about Y reach about 1.41 along X and Z.
    glm::mat3 abs{glm::abs(Vector3(world[0])), glm::abs(Vector3(world[1])), glm::abs(Vector3(world[2]))};
    out.extents = abs * local.extents;
    return out;
}

float BoundingRadius(const Bounds& local, const Matrix4& world) {
    const glm::mat3 m(world);
    float r2 = 0.f;
    // Opposite corners are equally far from the centre, so four of the eight are enough. The 3x3
    // matrix leaves out translation, as the radius is taken about the box's centre.
    for (int i = 0; i < 4; ++i) {
        const Vector3 corner = m * (local.extents * Vector3(1.f, (i & 1) ? -1.f : 1.f, (i & 2) ? -1.f : 1.f));
        r2 = std::max(r2, glm::dot(corner, corner));
    }
    return std::sqrt(r2);
}

namespace {
WorldBounds WorkOutBounds(const DrawItem& item) {
    const Bounds& local = item.mesh->LocalBounds();
    return {TransformBounds(local, item.world), BoundingRadius(local, item.world)};
}
}  // namespace

// Computed bounds are not stored here; FillWorldBounds does that.
WorldBounds BoundsOf(const DrawItem& item) {
    return item.boundsKnown ? WorldBounds{item.worldBounds, item.worldRadius} : WorkOutBounds(item);
}

// Call again after the item's mesh or matrix changes, because BoundsOf returns the stored values
// while the flag is set.
void FillWorldBounds(DrawItem& item) {
    const WorldBounds bounds = WorkOutBounds(item);
    item.worldBounds = bounds.box;
    item.worldRadius = bounds.radius;
    item.boundsKnown = true;
}

}  // namespace rq::gfx
