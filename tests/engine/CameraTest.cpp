/*
 * Camera projection is checked by a round trip: a world point goes to the screen, then comes back
 * both as a ray and as a world point. Fixed numbers then pin the layout, because a round trip
 * alone would also pass if both directions were mirrored. The remaining tests cover how cameras
 * are chosen and ordered, and how a renderer swaps a shared material for its own copy.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Renderers.h"

using namespace rq;

namespace {
// Removes from `v` its part along the ray and measures what is left. The direction must have unit
// length for the dot product to be that part. With origin 0, direction (0, 0, 2) and p = (3, 0,
// 5), the part is 5 and the distance 3. The ray is treated as an endless line, so a point behind
// the origin can also give 0.
float DistanceToRay(const Ray& ray, Vector3 p) {
    Vector3 d = glm::normalize(ray.direction);
    Vector3 v = p - ray.origin;
    return glm::length(v - d * glm::dot(v, d));
}
}  // namespace

TEST(Camera, ScreenPointsAndRaysAgree) {
    struct Case {
        const char* what;
        bool orthographic;
        Vector3 position, euler;
        Rect viewport;
    };
    const Case cases[] = {
        {"perspective", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {"turned and raised", false, {3, 10, -5}, {30, 45, 0}, {0, 0, 1, 1}},
        {"right half of the screen", false, {-2, 1, 0}, {0, -90, 10}, {0.5f, 0, 0.5f, 1}},
        {"orthographic", true, {1, 2, 3}, {90, 0, 0}, {0, 0, 1, 1}},
    };
    const Vector3 offsets[] = {{0, 0, 10}, {2, -1, 7}, {-4, 3, 25}, {0.5f, 0.5f, 1}};
    for (const Case& c : cases) {
        // A new world for each case keeps earlier cameras out of it.
        World w;
        auto* cam = w.CreateObject("cam").AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        cam->rect = c.viewport;
        cam->transform().SetPosition(c.position);
        cam->transform().SetEulerAngles(c.euler);
        for (Vector3 offset : offsets) {
            // A point in front of the camera, placed in its own frame.
            Vector3 p = cam->transform().TransformPoint(offset);
            Vector3 s = cam->WorldToScreenPoint(p);
            // Screen z is the distance along the camera's forward axis in world units, not a 0 to
            // 1 depth: offset (2, -1, 7) gives 7. ScreenToWorldPoint relies on that to find the
            // point again.
            EXPECT_NEAR(s.z, offset.z, 1e-3f) << c.what;
            Ray ray = cam->ScreenPointToRay({s.x, s.y});
            EXPECT_NEAR(DistanceToRay(ray, p), 0.f, 1e-3f) << c.what;
            EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.f) << c.what;  // in front, not behind
            Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::length(back - p), 0.f, 1e-3f) << c.what;
        }
    }
}

TEST(Camera, LeftHandedScreenLayout) {
    World w;
    w.input().SetScreenSize({1280, 720});
    auto* cam = w.CreateObject("cam").AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640.f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.f, 1e-3f);
    // +X is to the right of the screen and +Y up; the top edge is half the field of view up.
    float top = 10.f * std::tan(30.f * kDeg2Rad);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640.f);
    // `top` is 10 * tan(30 degrees), about 5.77, which at 10 units ahead lands on the upper edge,
    // y = 720.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 720.f, 1e-2f);
    Ray ray = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.z, 1.f, 1e-5f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(ray.origin.z, cam->nearClipPlane, 1e-5f);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    World w;
    EXPECT_EQ(Camera::main(w), nullptr);
    w.CreateObject("untagged").AddComponent<Camera>();
    // Created before the enabled one, so a search by tag alone would return this camera.
    Object& off = w.CreateObject("off");
    off.SetTag("MainCamera");
    off.AddComponent<Camera>()->SetEnabled(false);
    Object& on = w.CreateObject("on");
    on.SetTag("MainCamera");
    auto* main = on.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), main);
    main->depth = 1.f;
    auto* back = w.CreateObject("back").AddComponent<Camera>();
    back->depth = -1.f;
    // Tags play no part here. Depth rises through the list, with the untagged camera between -1
    // and 1.
    std::vector<Camera*> order = Camera::AllByDepth(w);
    ASSERT_EQ(order.size(), 3u);  // the disabled one is left out
    EXPECT_EQ(order.front(), back);
    EXPECT_EQ(order.back(), main);
    // The component itself stays enabled; its inactive object is enough to rule it out, and the
    // untagged cameras do not step in.
    on.SetActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
}

TEST(Renderer, OwnMaterialCopiesLeaveTheSharedOneAlone) {
    World w;
    auto paint = std::make_shared<Material>();
    paint->path = "materials/car.json";
    paint->SetColor("_Color", Color::Red());
    auto glass = std::make_shared<Material>();
    auto* a = w.CreateObject("a").AddComponent<MeshRenderer>();
    auto* b = w.CreateObject("b").AddComponent<MeshRenderer>();
    a->sharedMaterials = {paint, glass};
    b->sharedMaterials = {paint};

    // material() puts a private copy in the renderer's slot, while sharedMaterial() returns
    // whatever the slot holds. After this call both give the copy, and only `b` still uses
    // `paint`.
    std::shared_ptr<Material> own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, paint);
    // The copy drops the path, so it no longer passes for the material at materials/car.json.
    EXPECT_TRUE(own->path.empty());
    EXPECT_EQ(own->color(), Color::Red());  // a copy, not a blank
    own->SetColor("_Color", Color::Blue());
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(paint->color(), Color::Red());
    EXPECT_EQ(b->sharedMaterial(), paint);

    // Every slot gets its own copy; a material assigned afterwards is copied again.
    EXPECT_NE(a->materials()[1], glass);
    a->SetSharedMaterial(paint);
    EXPECT_NE(a->material(), paint);
    // With no slot to copy from, the result is null, not a new default material.
    EXPECT_EQ(w.CreateObject("bare").AddComponent<MeshRenderer>()->material(), nullptr);
}
