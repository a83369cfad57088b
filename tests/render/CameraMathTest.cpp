/*
 * Checks the camera mathematics without a GL context: projecting world points to pixels and back,
 * viewport rectangles, frustum culling and transformed bounds. Pixel coordinates start at the
 * bottom left, and the z of a screen point is its distance in front of the camera in world units,
 * which is what lets ScreenToWorldPoint undo WorldToScreenPoint.
 */
#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"

namespace rq::gfx {
namespace {

// Width and height differ, so swapping them anywhere in the calculations shows up in the results.
constexpr int kW = 200;
constexpr int kH = 100;

CameraDesc Camera(bool orthographic) {
    CameraDesc c;
    c.position = {1.f, 2.f, 3.f};
    // Both pitch and yaw are turned, and the camera is off the origin, so a wrong rotation order
    // or a missing translation breaks the round trip.
    c.rotation = Quat::Euler(10.f, 30.f, 0.f);
    c.orthographic = orthographic;
    c.orthographicSize = 4.f;
    return c;
}

TEST(CameraMathTest, GameFrameMapsToTheScreenTheRightWayRound) {
    CameraDesc c;  // at the origin, looking along +Z
    const Vector3 centre = WorldToScreenPoint(c, kW, kH, {0.f, 0.f, 10.f});
    EXPECT_NEAR(centre.x, kW / 2.f, 1e-3f);
    EXPECT_NEAR(centre.y, kH / 2.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-3f);
    EXPECT_GT(WorldToScreenPoint(c, kW, kH, {1.f, 0.f, 10.f}).x, centre.x);  // +X is right
    EXPECT_GT(WorldToScreenPoint(c, kW, kH, {0.f, 1.f, 10.f}).y, centre.y);  // +Y is up
    EXPECT_LT(WorldToScreenPoint(c, kW, kH, {0.f, 0.f, -5.f}).z, 0.f);       // behind the camera
}

TEST(CameraMathTest, ScreenAndWorldRoundTrip) {
    for (bool ortho : {false, true}) {
        const CameraDesc c = Camera(ortho);
        const Vector3 world{2.f, 1.f, 12.f};
        const Vector3 screen = WorldToScreenPoint(c, kW, kH, world);
        const Vector3 back = ScreenToWorldPoint(c, kW, kH, screen);
        EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3f) << "orthographic " << ortho;
        const Ray ray = ScreenPointToRay(c, kW, kH, {screen.x, screen.y});
        // The direction is taken from the ray's own origin, because an orthographic ray need not
        // start at the camera position. A dot product above 0.9999 allows about 0.8 degrees of
        // error.
        const Vector3 toPoint = glm::normalize(world - ray.origin);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.9999f) << "orthographic " << ortho;
    }
}

TEST(CameraMathTest, ViewportIsAFractionOfTheSurface) {
    CameraDesc c;
    c.viewport = {0.5f, 0.f, 0.5f, 0.5f};
    EXPECT_EQ(ViewportPixels(c, kW, kH), (Rect{100.f, 0.f, 100.f, 50.f}));
    EXPECT_FLOAT_EQ(CameraAspect(c, kW, kH), 2.f);
    const Vector3 centre = WorldToScreenPoint(c, kW, kH, {0.f, 0.f, 10.f});
    // The viewport starts at x 100 and is 100 by 50 pixels, so its centre is at 100 + 50 = 150 and
    // 0 + 25 = 25.
    EXPECT_NEAR(centre.x, 150.f, 1e-3f);
    EXPECT_NEAR(centre.y, 25.f, 1e-3f);
}

TEST(CameraMathTest, FrustumCullsBoxesOutsideTheView) {
    CameraDesc c;
    c.farClip = 100.f;
    // The view matrix applies first, then the projection, so the planes come out in world space
    // and can be tested against world boxes directly.
    const Frustum f = Frustum::FromMatrix(ProjectionMatrix(c, 2.f) * ViewMatrix(c.position, c.rotation));
    struct Case {
        Vector3 centre;
        bool inside;
    };
    const Case cases[] = {{{0.f, 0.f, 10.f}, true},
                          {{0.f, 0.f, -10.f}, false},
                          {{0.f, 0.f, 150.f}, false},
                          {{200.f, 0.f, 10.f}, false},
                          {{0.f, 0.f, 100.5f}, true}};  // straddles the far plane
    for (const Case& k : cases) {
        // The second value is a half size, so the last box covers z 99.5 to 101.5 and crosses the
        // far plane at 100.
        EXPECT_EQ(f.Intersects({k.centre, Vector3(1.f)}), k.inside) << k.centre.x << " " << k.centre.z;
    }
}

TEST(CameraMathTest, TransformedBoundsEncloseTheTurnedBox) {
    const Matrix4 world = glm::translate(Matrix4(1.f), Vector3(5.f, 0.f, 0.f)) *
                          glm::mat4_cast(Quat::Euler(0.f, 45.f, 0.f)) * glm::scale(Matrix4(1.f), Vector3(2.f));
    const Bounds b = TransformBounds({Vector3(0.f), Vector3(0.5f)}, world);
    EXPECT_NEAR(b.center.x, 5.f, 1e-5f);
    // Scaling doubles the half size to 1; turning by 45 degrees about Y then gives cos 45 + sin 45
    // = 1.414 along X, while Y keeps its 1.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-5f);
}

}  // namespace
}  // namespace rq::gfx
