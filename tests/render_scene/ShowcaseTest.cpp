/*
 * Loads the showcase scene, lets it run for a moment and checks the rendered picture as a whole.
 * Most checks take a base capture, change one thing in the scene and measure what share of the
 * pixels moved, either over the full image or inside a rectangle. The captures of such a test show
 * the same instant unless it steps the world, so a difference comes from the change and not from
 * motion. The remaining tests cover the stored reference picture, saved screenshots, the canvas
 * layout and a click on the tool panel.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/ParticleSystem.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/Image.h"
#include "platform/render/scene/RenderComponents.h"
#include "tests/render/GlTestSupport.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        rw_ = test::MakeRenderedWorld(RQ_CONTENT_DIR, kWidth, kHeight, &why);
        if (!rw_.world) GTEST_SKIP() << why;
        std::string error;
        // A failed load is fatal in SetUp, so no test body runs against an empty world.
        ASSERT_TRUE(test::LoadScene(*rw_.world, RQ_CONTENT_DIR, "scenes/showcase.json", &error)) << error;
        rw_.world->RunFrames(30);  // the car settles on its wheels, smoke rises
    }
    World& world() { return *rw_.world; }
    gfx::Image Capture() { return rw_.renderer->Capture(); }
    test::RenderedWorld rw_;
};

TEST_F(ShowcaseTest, MatchesTheReferencePicture) {
    const gfx::Image image = Capture();
    const std::string reference = std::string(RQ_RENDER_SCENE_REFERENCE_DIR) + "/showcase.png";
    std::string error;
    // With this variable set the current picture replaces the reference before the comparison, so
    // the test then compares the picture with itself.
    if (std::getenv("RQ_UPDATE_RENDER_REFERENCE")) {
        ASSERT_TRUE(gfx::WritePng(reference, image, &error)) << error;
    }
    gfx::Image expected;
    ASSERT_TRUE(gfx::LoadImageFile(reference, &expected, &error)) << error;
    // Small differences are let through twice: a tolerance for each pixel, and up to 2% of the
    // 57600 pixels, which is 1152.
    const double off = gfx::test::DifferingFraction(image, expected, 24);
    if (off > 0.02)
        gfx::WritePng((std::filesystem::temp_directory_path() / "showcase_actual.png").string(), image, nullptr);
    EXPECT_LT(off, 0.02) << "see showcase_actual.png in the temp folder";
}

// Fraction of differing pixels inside a rectangle of pixels (origin lower left).
double DifferingIn(const gfx::Image& a, const gfx::Image& b, int x0, int y0, int x1, int y1) {
    int differing = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const float d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            differing += d > 12.f / 255.f;
            ++total;
        }
    }
    // An empty rectangle has no pixels to divide by and counts as no difference.
    return total ? static_cast<double>(differing) / total : 0.0;
}

TEST_F(ShowcaseTest, EachSwitchChangesThePictureAndSwitchingBackRestoresIt) {
    const gfx::Image base = Capture();
    Object* car = world().Find("PlayerCar");
    ASSERT_NE(car, nullptr);
    // One component to turn off, with the smallest share of the picture that must change: 0.005 of
    // 320 x 180 is 288 pixels.
    struct Switch {
        const char* name;
        Component* component;
        double atLeast;  // of the whole picture
    };
    Object* body = world().Find("PlayerCar/Body");
    Object* neon = world().Find("PlayerCar/Neon");
    Object* map = world().Find("Map Camera");
    Object* camera = world().Find("Main Camera");
    Object* sun = world().Find("Sun");
    Object* canvas = world().Find("Canvas");
    ASSERT_TRUE(body && neon && map && camera && sun && canvas);
    const Switch switches[] = {
        {"car body renderer", body->GetComponent<MeshRenderer>(), 0.005},  // the cabin and trim stay
        {"neon projector", neon->GetComponent<Projector>(), 0.002},
        {"map camera", map->GetComponent<Camera>(), 0.02},
        {"main camera", camera->GetComponent<Camera>(), 0.3},
        {"bloom", camera->GetComponent<Bloom>(), 0.01},
        {"sun", sun->GetComponent<Light>(), 0.1},
        {"canvas", canvas->GetComponent<Canvas>(), 0.05},
    };
    for (const Switch& s : switches) {
        // GetComponent may have found nothing, so the pointer is checked before it is used, under
        // the name of its switch.
        ASSERT_NE(s.component, nullptr) << s.name;
        s.component->SetEnabled(false);
        const double changed = gfx::test::DifferingFraction(Capture(), base, 12);
        EXPECT_GT(changed, s.atLeast) << s.name;
        s.component->SetEnabled(true);
        // Held to a far stricter limit than the change, under 58 pixels, because the next switch
        // is measured against the same base and needs the scene as it was.
        EXPECT_LT(gfx::test::DifferingFraction(Capture(), base, 2), 0.001) << s.name << " back on";
    }
    // The scene's render settings: fog and sky colours.
    RenderSettings* settings = world().Find("RenderSettings")->GetComponent<RenderSettings>();
    settings->fog = false;
    EXPECT_GT(gfx::test::DifferingFraction(Capture(), base, 12), 0.02) << "fog";
    settings->fog = true;
    // Fog is back on by now, so the next comparison measures the sky alone.
    settings->skyTopColor = Color(0.9f, 0.2f, 0.2f, 1.f);
    EXPECT_GT(gfx::test::DifferingFraction(Capture(), base, 12), 0.05) << "sky";
}

TEST_F(ShowcaseTest, MapCameraDrawsOnlyIntoItsViewport) {
    const gfx::Image base = Capture();
    Camera* map = world().Find("Map Camera")->GetComponent<Camera>();
    map->rect = {0.f, 0.f, 0.25f, 0.25f};  // to the lower left corner
    const gfx::Image moved = Capture();
    // The viewport's corner is 80 x 45 pixels; two pixels are left off at each side so that its
    // edges do not matter.
    EXPECT_GT(DifferingIn(moved, base, 2, 2, kWidth / 4 - 2, kHeight / 4 - 2), 0.5);
    // The old place shows the scene again, the middle of the screen is untouched.
    EXPECT_GT(
        DifferingIn(moved, base, int(kWidth * 0.8f), int(kHeight * 0.06f), int(kWidth * 0.96f), int(kHeight * 0.28f)),
        0.5);
    EXPECT_LT(DifferingIn(moved, base, kWidth / 3, kHeight / 3, kWidth * 2 / 3, kHeight * 2 / 3), 0.01);
}

TEST_F(ShowcaseTest, ParticlesAndHiddenObjectsFollowTheScene) {
    const gfx::Image base = Capture();
    Object* exhaust = world().Find("PlayerCar/Exhaust");
    ASSERT_NE(exhaust, nullptr);
    // Without living particles, Clear would change nothing and the check after it would fail for
    // the wrong reason.
    ASSERT_GT(exhaust->GetComponent<ParticleSystem>()->particleCount(), 0);
    exhaust->GetComponent<ParticleSystem>()->Clear();
    EXPECT_GT(gfx::test::DifferingFraction(Capture(), base, 12), 0.001) << "smoke";
    // An inactive parent hides its children's renderers.
    world().Find("PlayerCar")->SetActive(false);
    // The smoke is already gone and counts toward this difference too, but the limit is thirty
    // times the one for smoke.
    EXPECT_GT(gfx::test::DifferingFraction(Capture(), base, 12), 0.03) << "car";
}

TEST_F(ShowcaseTest, ScreenshotIsWrittenAtTheSurfaceSize) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rq_showcase_shot_" + std::to_string(::getpid()) + ".png")).string();
    // Removes a leftover of the same name, so the picture read back must come from this call.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world(), path, error)) << error;
    gfx::Image back;
    ASSERT_TRUE(gfx::LoadImageFile(path, &back, &error)) << error;
    EXPECT_EQ(back.width, kWidth);
    EXPECT_EQ(back.height, kHeight);
    // The world has not been stepped since the save, so a fresh capture must show the same picture
    // as the file.
    EXPECT_LT(gfx::test::DifferingFraction(back, Capture(), 2), 0.001);
    std::filesystem::remove(path);

    EXPECT_FALSE(SaveScreenshot(world(), "/nonexistent/dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;
    // A bare world without a renderer installed: saving must fail with a message.
    World headless;
    EXPECT_FALSE(SaveScreenshot(headless, path, error));
    EXPECT_NE(error.find("no renderer"), std::string::npos) << error;
    // The file was deleted above, so this shows that the failed save did not create one.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ShowcaseTest, ScreenSizeFollowsTheSurface) {
    EXPECT_EQ(world().input().screenSize(), Vector2(kWidth, kHeight));
    // So the canvas lays out for it: the panel sits in the top left corner.
    const Rect panel = world().Find("Canvas/Panel")->GetComponent<RectTransform>()->ScreenRect();
    // The panel's margin of 20 units is laid out for a height of 720: 20 * 180 / 720 = 5 pixels
    // from the left, and its top at 175.
    EXPECT_NEAR(panel.x, 20.f * kHeight / 720.f * 1.f, 2.f);
    EXPECT_NEAR(panel.yMax(), kHeight - 20.f * kHeight / 720.f, 2.f);
}

TEST_F(ShowcaseTest, OnGuiPanelDrawsAndItsToggleSwitchesTheNeon) {
    Object* panel = world().Find("ToolPanel");
    ASSERT_NE(panel, nullptr);
    const gfx::Image base = Capture();
    panel->SetActive(false);
    world().Step();
    EXPECT_GT(gfx::test::DifferingFraction(Capture(), base, 12), 0.05) << "the panel left no trace";
    panel->SetActive(true);
    world().Step();

    // A click on the toggle (laid out for 720 pixels of height, scaled to this screen).
    ScriptedInput input;
    world().input().SetSource(&input);
    const float k = kHeight / 720.f;
    // The panel counts rows from the top, the pointer from the bottom. With k = 0.25 the toggle is
    // at x = 15 and y = 180 - 69 = 111.
    const Vector2 toggle{60.f * k, kHeight - 276.f * k};
    for (InputEvent::Kind kind :
         {InputEvent::Kind::MouseMove, InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp}) {
        InputEvent e;
        e.kind = kind;
        e.position = toggle;
        // One event for each step, so the move, the press and the release reach the panel in
        // separate frames.
        input.Push(e);
        world().Step();
    }
    Projector* neon = world().Find("PlayerCar/Neon")->GetComponent<Projector>();
    EXPECT_FALSE(neon->enabled());
    // The scripted input is a local that ends with this test, while the world lives on in the
    // fixture, so it has to be detached.
    world().input().SetSource(nullptr);
}

}  // namespace
}  // namespace rq
