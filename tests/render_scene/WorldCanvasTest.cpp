/*
 * Builds a small scene with a lit canvas standing in the world, captures frames and judges them by
 * counting coloured pixels, so the tests hold no reference pictures. The fixture's SetUp makes the
 * scene, and Look projects a box in world space to the screen and sorts the pixels of a fresh
 * frame into green, red and stray ones. Tests change the scene through the fixture's pointers
 * between calls of Look. Blue is never counted, which is why whatever is meant to cover the canvas
 * is painted blue. The last test needs no scene and checks a table of scale values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/scene/WorldCanvasBuilder.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;

// A camera at the origin looking along +Z over black, and a one-metre world-space canvas (100
// units at 0.01) five metres ahead and a metre to the right: green on its left half, red
// lettering on its right half.
class WorldCanvasTest : public ::testing::Test {
protected:
    // Without a rendered world the skip returns from SetUp and the test body does not run, so the
    // tests may use world(), camera_ and canvas_ unchecked.
    void SetUp() override {
        std::string why;
        rw_ = test::MakeRenderedWorld(RQ_CONTENT_DIR, kWidth, kHeight, &why);
        if (!rw_.world) GTEST_SKIP() << why;
        Object& eye = world().CreateObject("Camera");
        camera_ = eye.AddComponent<Camera>();
        camera_->clearFlags = Camera::SolidColor;
        camera_->backgroundColor = Color::Black();
        Object& sun = world().CreateObject("Sun");  // shines straight onto the canvas's face
        sun.AddComponent<Light>()->intensity = 1.f;

        Object& plate = world().CreateObject("Plate");
        // 100 units at 0.01 around x = 1 put the plate at x 0.5 to 1.5 and y -0.5 to 0.5. The
        // boxes given to Look rely on these numbers.
        plate.transform().SetLocalPosition({1.f, 0.f, 5.f});
        plate.transform().SetLocalScale(Vector3(0.01f));
        canvas_ = plate.AddComponent<Canvas>();
        canvas_->renderMode = Canvas::WorldSpace;
        plate.AddComponent<RectTransform>()->sizeDelta = {100.f, 100.f};
        // The halves need canvas_ as their parent, so they come after it. Green takes world x 0.5
        // to 1, the letters 1 to 1.5.
        Half("Green", 0.f)->AddComponent<Image>()->color = Color::Green();
        Text* text = Half("Letters", 0.5f)->AddComponent<Text>();
        text->text = "H";
        text->fontSize = 40;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Color::Red();
    }
    World& world() { return *rw_.world; }
    Object* Half(const char* name, float from) {
        Object& o = world().CreateObject(name, &canvas_->transform());
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = {from, 0.f};
        rt->anchorMax = {from + 0.5f, 1.f};
        // With no extra size the rectangle is exactly its anchor box, here 50 by 100 canvas units.
        rt->sizeDelta = {0.f, 0.f};
        return &o;
    }
    // Green and red pixels inside the screen box of world x in [x0, x1], y in [-0.5, 0.5] at z = 5,
    // and anything coloured well outside it.
    struct Seen {
        // The first two count only inside the box, while elsewhere counts red and green alike
        // outside it.
        int green = 0, red = 0, elsewhere = 0;
    };
    Seen Look(float x0, float x1) {
        // Two opposite corners are enough because the plate is parallel to the picture plane, so
        // its outline on the screen stays an upright rectangle.
        const Vector3 lo = camera_->WorldToScreenPoint({x0, -0.5f, 5.f});
        const Vector3 hi = camera_->WorldToScreenPoint({x1, 0.5f, 5.f});
        const gfx::Image frame = rw_.renderer->Capture();
        Seen s;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color c = frame.GetPixel(x, y);
                // The box is drawn in by a pixel for inside and let out by at least a pixel for
                // outside. The band between them counts for neither, so smoothing or rounding at
                // the edge cannot upset a count expected to be zero.
                const bool inside = x >= lo.x + 1 && x < hi.x - 1 && y >= lo.y + 1 && y < hi.y - 1;
                const bool outside = x < lo.x - 2 || x >= hi.x + 1 || y < lo.y - 2 || y >= hi.y + 1;
                const bool coloured = c.r > 0.3f || c.g > 0.3f;
                if (outside) {
                    s.elsewhere += coloured;
                } else if (!inside) {
                    continue;  // the box's edge pixels are partly either
                } else if (c.g > 0.3f && c.g > 2.f * c.r) {
                    // One channel must be more than twice the other, so a blend counts as neither:
                    // (0.5, 0.4) passes both 0.3 limits but fails both ratios.
                    ++s.green;
                } else if (c.r > 0.3f && c.r > 2.f * c.g) {
                    ++s.red;
                }
            }
        }
        return s;
    }

    test::RenderedWorld rw_;
    // Both point at components that belong to the world in rw_, so they are good only as long as
    // it lives.
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(WorldCanvasTest, DrawsOnItsObjectReadFromTheFront) {
    const Seen left = Look(0.5f, 1.f), right = Look(1.f, 1.5f);
    EXPECT_GT(left.green, 40) << "the image on the canvas's left half";
    EXPECT_EQ(left.red, 0);
    EXPECT_GT(right.red, 10) << "the lettering on the right half";
    EXPECT_EQ(right.green, 0) << "not mirrored";
    // Stray pixels are checked with the box of the whole plate, since a box around one half would
    // count the other half as elsewhere.
    EXPECT_EQ(Look(0.5f, 1.5f).elsewhere, 0) << "nothing off the object, nothing over the screen";

    // A text too long for its place shrinks onto one line rather than run off the plate.
    Text* text = canvas_->transform().Find("Letters")->object().GetComponent<Text>();
    text->text = "ABCD EFGH IJKL";
    const Seen longText = Look(1.f, 1.5f);
    EXPECT_GT(longText.red, 5);
    EXPECT_EQ(longText.green, 0);
    EXPECT_EQ(Look(0.5f, 1.5f).elsewhere, 0);
}

TEST_F(WorldCanvasTest, HiddenWhereItsObjectIsNot) {
    Object& plate = canvas_->object();
    // Unlit and pure blue, so the wall itself adds nothing to the green and red counts.
    auto occluder = std::make_shared<Material>();
    occluder->shader = "Unlit/Color";
    occluder->SetColor("_Color", Color(0.f, 0.f, 1.f, 1.f));
    std::string error;
    std::shared_ptr<Mesh> box = world().assets().Load<Mesh>("primitive:box", error);
    ASSERT_TRUE(box) << error;
    Object& wall = world().CreateObject("Wall");
    wall.transform().SetLocalPosition({1.f, 0.f, 4.f});
    // For a box one unit on a side this spans x 0.25 to 1.75 at z 3.9 to 4.1. Sight lines to the
    // plate cross that depth between about x 0.39 and 1.23, so the wall covers all of it.
    wall.transform().SetLocalScale({1.5f, 1.5f, 0.2f});
    wall.AddComponent<MeshFilter>()->mesh = box;
    auto* wallRenderer = wall.AddComponent<MeshRenderer>();
    wallRenderer->sharedMaterials = {occluder};
    wallRenderer->SetEnabled(false);

    // The cases share one scene and run in order, so each show has to bring the plate back into
    // view for the next case.
    struct Hide {
        const char* name;
        std::function<void()> hide, show;
    };
    const Hide hides[] = {
        {"behind a wall", [&] { wallRenderer->SetEnabled(true); }, [&] { wallRenderer->SetEnabled(false); }},
        {"object inactive", [&] { plate.SetActive(false); }, [&] { plate.SetActive(true); }},
        {"canvas disabled", [&] { canvas_->SetEnabled(false); }, [&] { canvas_->SetEnabled(true); }},
        {"layer outside the culling mask",
         [&] {
             // Clearing bit 3 of the mask hides layer 3. Undoing it only restores the full mask,
             // and the plate can stay on layer 3 because the later cases draw every layer.
             plate.SetLayer(3);
             camera_->cullingMask = ~(1 << 3);
         },
         [&] { camera_->cullingMask = -1; }},
        {"turned away", [&] { plate.transform().SetLocalRotation(Quat::Euler(0.f, 180.f, 0.f)); },
         [&] { plate.transform().SetLocalRotation(Quat::Identity()); }},
        {"behind the camera",
         [&] {
             plate.transform().SetLocalPosition({1.f, 0.f, -5.f});
         },
         [&] {
             plate.transform().SetLocalPosition({1.f, 0.f, 5.f});
         }},
    };
    for (const Hide& h : hides) {
        h.hide();
        const Seen s = Look(0.5f, 1.5f);
        EXPECT_EQ(s.green + s.red, 0) << h.name;
        h.show();
        // Seeing the green again proves that this case hid the canvas, and not something left over
        // from an earlier one.
        EXPECT_GT(Look(0.5f, 1.5f).green, 40) << h.name << " undone";
    }
}

TEST_F(WorldCanvasTest, OverlayCanvasesStillDrawOverTheView) {
    Object& hud = world().CreateObject("Hud");
    // The reference resolution equals the frame size, and the panel's anchors from 0 to 1 stretch
    // it over the whole screen.
    hud.AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    hud.AddComponent<RectTransform>();
    Object& panel = world().CreateObject("Panel", &hud.transform());
    auto* rt = panel.AddComponent<RectTransform>();
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->sizeDelta = {0.f, 0.f};
    panel.AddComponent<Image>()->color = Color(0.f, 0.f, 1.f, 1.f);
    const Seen s = Look(0.5f, 1.5f);
    EXPECT_EQ(s.green + s.red, 0) << "the overlay covers the world canvas";
}

TEST(WorldCanvasScale, QuarterOctavesUpToTheLimit) {
    struct Case {
        float pixelsPerUnit, canvasHeight, maxPixels, want;
    };
    // Scales go up to the next power of two in quarter steps. For 0.3 the exponent is about -1.74,
    // which rounds up to -1.5 and gives 0.3536, while -1.75 would give 0.297, smaller than shown.
    // The cap is maxPixels / canvasHeight, 256 / 100 = 2.56, and is not itself rounded to a step.
    const Case cases[] = {
        {1.f, 100.f, 256.f, 1.f},           {0.5f, 100.f, 256.f, 0.5f},
        {0.45f, 100.f, 256.f, 0.5f},        // rounded up: never rasterised smaller than shown
        {0.3f, 100.f, 256.f, 0.35355339f},  // 2^-1.5
        {10.f, 100.f, 256.f, 2.56f},        // nearer: magnified, not rasterised bigger
        {0.f, 100.f, 256.f, 1.f},           // a degenerate view
        {std::nanf(""), 100.f, 256.f, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WorldCanvasScale(c.pixelsPerUnit, c.canvasHeight, c.maxPixels), c.want, 1e-4f) << c.pixelsPerUnit;
}

}  // namespace
}  // namespace rq
