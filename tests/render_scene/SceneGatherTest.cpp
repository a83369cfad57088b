/*
 * Builds small worlds of objects and components and checks, from captured frames, what the scene
 * renderer takes from them: renderers, cameras and the sun. The fixture sets up one camera over
 * black and a red material, and Prop() adds objects that share that material. Centre() captures a
 * new frame on each call, so a test changes a component and simply asks again. The tests skip if
 * the rendered world cannot be made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/Renderers.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;

// A camera at the origin looking along +Z at an unlit red box five metres away, over black.
class SceneGatherTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        rw_ = test::MakeRenderedWorld(RQ_CONTENT_DIR, kWidth, kHeight, &why);
        if (!rw_.world) GTEST_SKIP() << why;
        Object& eye = world().CreateObject("Camera");
        camera_ = eye.AddComponent<Camera>();
        // A plain black background makes the red channel at the centre tell whether the box was
        // drawn.
        camera_->clearFlags = Camera::SolidColor;
        camera_->backgroundColor = Color::Black();
        red_ = std::make_shared<Material>();
        red_->shader = "Unlit/Color";
        red_->SetColor("_Color", Color::Red());
        std::string error;
        box_ = world().assets().Load<Mesh>("primitive:box", error);
        ASSERT_TRUE(box_) << error;
    }
    World& world() { return *rw_.world; }
    template <class R>
    R* Prop(Vector3 at) {
        // Adds an object with a renderer of type R, which must have sharedMaterials. The mesh is
        // left to the caller, because a SkinnedMeshRenderer holds its own while a MeshRenderer
        // uses the MeshFilter beside it. The returned pointer does not own the component.
        Object& o = world().CreateObject("Prop");
        o.transform().SetLocalPosition(at);
        auto* renderer = o.AddComponent<R>();
        renderer->sharedMaterials = {red_};
        return renderer;
    }
    Color Centre() { return rw_.renderer->Capture().GetPixel(kWidth / 2, kHeight / 2); }

    test::RenderedWorld rw_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Material> red_;
    std::shared_ptr<Mesh> box_;
};

TEST_F(SceneGatherTest, EveryKindOfRendererDrawsOnlyWhereItShould) {
    SkinnedMeshRenderer* skinned = Prop<SkinnedMeshRenderer>({0.f, 0.f, 5.f});
    skinned->mesh = box_;
    EXPECT_GT(Centre().r, 0.9f) << "skinned renderer";

    struct Hide {
        const char* name;
        std::function<void()> hide, show;
    };
    Object& o = skinned->object();
    const Hide hides[] = {
        {"renderer disabled", [&] { skinned->SetEnabled(false); }, [&] { skinned->SetEnabled(true); }},
        {"object inactive", [&] { o.SetActive(false); }, [&] { o.SetActive(true); }},
        {"layer outside the culling mask",
         [&] {
             o.SetLayer(3);
             // Both steps are needed to hide the object. Undoing restores only the mask: -1 has
             // every bit set, so the object may stay on layer 3 for the rows that follow.
             camera_->cullingMask = ~(1 << 3);
         },
         [&] { camera_->cullingMask = -1; }},
        {"no mesh", [&] { skinned->mesh = nullptr; }, [&] { skinned->mesh = box_; }},
        {"camera disabled", [&] { camera_->SetEnabled(false); }, [&] { camera_->SetEnabled(true); }},
    };
    // Each row is undone and checked before the next; otherwise a box still hidden by one row
    // would make the next pass for nothing.
    for (const Hide& h : hides) {
        h.hide();
        EXPECT_LT(Centre().r, 0.1f) << h.name;
        h.show();
        EXPECT_GT(Centre().r, 0.9f) << h.name << " undone";
    }

    // A mesh renderer draws its object's MeshFilter mesh; a missing material still shows the shape.
    skinned->SetEnabled(false);
    // Stands where the skinned box was, which is now disabled, so red at the centre can only come
    // from this renderer.
    MeshRenderer* plain = Prop<MeshRenderer>({0.f, 0.f, 5.f});
    plain->object().AddComponent<MeshFilter>()->mesh = box_;
    EXPECT_GT(Centre().r, 0.9f) << "mesh renderer";
    plain->sharedMaterials.clear();
    const Color fallback = Centre();
    // Green tells the fallback from both the red material and the black background.
    EXPECT_GT(fallback.g, 0.05f);
    EXPECT_LT(std::abs(fallback.r - fallback.g), 0.2f) << "a grey stand-in";
}

TEST_F(SceneGatherTest, CamerasDrawByDepthIntoTheirViewports) {
    Prop<SkinnedMeshRenderer>({0.f, 0.f, 5.f})->mesh = box_;
    Object& second = world().CreateObject("Overlay");
    Camera* overlay = second.AddComponent<Camera>();
    overlay->clearFlags = Camera::SolidColor;
    overlay->backgroundColor = Color::Green();
    overlay->cullingMask = 0;  // sees nothing: only its clear colour
    // Covers the right half, from pixel 80 on, so the samples at x 76 and 84 fall on either side
    // of its edge while the box spans both.
    overlay->rect = {0.5f, 0.f, 0.5f, 1.f};
    // The higher depth draws later, over the main camera.
    overlay->depth = 1.f;
    gfx::Image image = rw_.renderer->Capture();
    EXPECT_GT(image.GetPixel(kWidth / 2 - 4, kHeight / 2).r, 0.9f);
    EXPECT_GT(image.GetPixel(kWidth / 2 + 4, kHeight / 2).g, 0.9f);
    EXPECT_EQ(rw_.renderer->LastFrame().cameras, 2);
    // Drawn first, the overlay is painted over by the main view.
    overlay->depth = -1.f;
    image = rw_.renderer->Capture();
    EXPECT_GT(image.GetPixel(kWidth / 2 + 4, kHeight / 2).r, 0.9f);
}

TEST_F(SceneGatherTest, TheFirstDirectionalLightIsTheSun) {
    // The props share this material, and it must react to light for this test to see anything.
    red_->shader = "Standard";
    Prop<SkinnedMeshRenderer>({0.f, 0.f, 5.f})->mesh = box_;
    const float unlit = Centre().r;  // ambient only
    Object& lamp = world().CreateObject("Point");
    lamp.AddComponent<Light>()->type = Light::Point;
    EXPECT_NEAR(Centre().r, unlit, 0.02f) << "a point light is not the sun";
    Object& sun = world().CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({0.f, 0.f, 0.f});  // shining along +Z, onto the box's front
    // The type is left at its default, which must count as directional for the box to brighten.
    sun.AddComponent<Light>()->intensity = 1.f;
    const float lit = Centre().r;
    EXPECT_GT(lit, unlit + 0.2f);
    Object& second = world().CreateObject("Second sun");
    second.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});  // from behind: would darken the front
    second.AddComponent<Light>();
    // If the later light took over, the front would lose its light and fall back towards the unlit
    // value.
    EXPECT_NEAR(Centre().r, lit, 0.02f) << "only the first one counts";
}

}  // namespace
}  // namespace rq
