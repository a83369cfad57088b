// Two cars painted with one material asset, drawn by the real renderer: recolouring one shows on
// that car only, with its metalness, gloss and glow.
#include <gtest/gtest.h>

#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Renderers.h"
#include "platform/kit/PaintLook.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;

TEST(PaintRender, RecolouringOneCarLeavesTheOtherThatSharesItsMaterial) {
    std::string why;
    test::RenderedWorld rw = test::MakeRenderedWorld(RQ_CONTENT_DIR, kWidth, kHeight, &why);
    if (!rw.world) GTEST_SKIP() << why;
    World& w = *rw.world;
    auto* camera = w.CreateObject("Camera").AddComponent<Camera>();
    camera->clearFlags = Camera::SolidColor;
    camera->backgroundColor = Color::Black();
    auto paint = std::make_shared<Material>();
    paint->shader = "Unlit/Color";
    paint->SetColor(kColorProperty, Color(0.8f, 0.1f, 0.1f, 1.f));
    std::string error;
    auto box = w.assets().Load<Mesh>("primitive:box", error);
    ASSERT_TRUE(box) << error;
    Renderer* cars[2] = {};
    for (int i = 0; i < 2; ++i) {
        Object& car = w.CreateObject("Car" + std::to_string(i));
        car.transform().SetLocalPosition(Vector3(i == 0 ? -1.5f : 1.5f, 0.f, 6.f));
        car.AddComponent<MeshFilter>()->mesh = box;
        cars[i] = car.AddComponent<MeshRenderer>();
        cars[i]->sharedMaterials = {paint};
    }
    auto own = CarPaintMaterial(cars[1], 0);
    ASSERT_TRUE(own);
    ApplyPaint(*own, PaintLook{Color(0.1f, 0.2f, 0.9f, 1.f), 0.6f, 0.9f, Color(0.f, 0.f, 0.f, 1.f), nullptr});
    w.Step();
    gfx::Image frame = rw.renderer->Capture();
    // The boxes stand 1.5 m either side of the view's axis, 6 m ahead: about 20 pixels off centre.
    const Color left = frame.GetPixel(kWidth / 2 - 20, kHeight / 2);
    const Color right = frame.GetPixel(kWidth / 2 + 20, kHeight / 2);
    EXPECT_GT(left.r, 0.6f);
    EXPECT_LT(left.b, 0.3f);
    EXPECT_GT(right.b, 0.6f);
    EXPECT_LT(right.r, 0.3f);
    EXPECT_EQ(cars[0]->sharedMaterial(), paint);
    EXPECT_EQ(paint->GetColor(kColorProperty), Color(0.8f, 0.1f, 0.1f, 1.f));
}

}  // namespace
}  // namespace rq
