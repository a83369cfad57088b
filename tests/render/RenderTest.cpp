/*
 * Draws small scenes through the real renderer into an off-screen target, reads the pixels back
 * and checks them along with the renderer's counters. SetUp borrows the shared GL context, makes a
 * target and builds a fresh TestScene; a test then edits the scene, renders it and compares the
 * result with a stored picture, another render or chosen pixels. The context outlives a single
 * test, so Render resets the counters and the window test puts the window back. Without a context
 * the fixture's tests are skipped. The last test stands apart, as it needs a process where SDL
 * video is not open yet.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/render/Canvas.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/StaticBatch.h"
#include "tests/render/GlTestSupport.h"

namespace rq::gfx {
namespace {

// The canvas test lays out its text for exactly this size, and the viewport test needs an even
// width.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A box, a sphere and a ground plane under the sun, seen from the front and above.
struct TestScene {
    // Draw items point at these meshes and materials, so a copied TestScene would still draw from
    // the members of the original.
    GpuMesh box{MakeBox()};
    GpuMesh sphere{MakeSphere(0.5f, 24, 16)};
    GpuMesh plane{MakePlane(12.f, 12.f)};
    Material red, white, ground;
    RenderScene scene;
    CameraDesc camera;

    TestScene() {
        red.color = {0.85f, 0.15f, 0.1f, 1.f};
        red.glossiness = 0.6f;
        white.color = {0.9f, 0.9f, 0.95f, 1.f};
        white.metallic = 0.3f;
        white.glossiness = 0.8f;
        ground.color = {0.35f, 0.55f, 0.3f, 1.f};
        ground.glossiness = 0.1f;
        scene.lighting.sunDirection = glm::normalize(Vector3(0.4f, -1.f, 0.6f));
        scene.lighting.shadowDistance = 30.f;
        scene.lighting.shadowMapSize = 1024;
        // The order counts: tests pick the box as item 0, the sphere as item 1 and the plane as
        // item 2.
        Add(box, red,
            glm::translate(Matrix4(1.f), Vector3(-1.f, 0.5f, 0.f)) * glm::mat4_cast(Quat::Euler(0.f, 30.f, 0.f)));
        Add(sphere, white,
            glm::translate(Matrix4(1.f), Vector3(1.2f, 0.6f, 0.3f)) * glm::scale(Matrix4(1.f), Vector3(1.2f)));
        Add(plane, ground, Matrix4(1.f));
        camera.position = {0.f, 3.f, -6.f};
        camera.rotation = Quat::LookRotation(Vector3(0.f, 0.6f, 0.f) - camera.position);
        camera.fieldOfView = 50.f;
        camera.farClip = 100.f;
    }
    // Stores the addresses of the mesh and the material, not copies. Both must outlive the item,
    // and a later change to the material shows in the next render.
    void Add(GpuMesh& mesh, Material& material, const Matrix4& world) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.world = world;
        scene.items.push_back(item);
    }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gl_ = test::SharedGl(&why_);
        // The skip returns from SetUp, so target_ and scene_ stay null, and googletest does not
        // run the test body.
        if (!gl_) GTEST_SKIP() << why_;
        std::string error;
        target_ = RenderTarget::Create(kWidth, kHeight, true, &error);
        ASSERT_TRUE(target_) << error;
        scene_ = std::make_unique<TestScene>();
    }
    // Draws scene_ as it stands now. The counters are zeroed first, so Stats afterwards describes
    // this one DrawCamera call.
    Image Render() {
        Renderer& r = *gl_->renderer;
        r.ResetStats();
        r.DrawCamera(scene_->scene, scene_->camera, RenderSurface::Of(*target_));
        return target_->ReadPixels();
    }
    // Where a world point lands on the target.
    Color PixelAt(const Image& image, Vector3 world) {
        // Dropping the fractions picks the pixel that holds the point. The point has to be in
        // view, and y is not flipped because screen points and images both count rows from the
        // bottom.
        Vector3 p = WorldToScreenPoint(scene_->camera, kWidth, kHeight, world);
        return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Borrowed from test::SharedGl, so the fixture does not free it.
    test::GlContext* gl_ = nullptr;
    std::string why_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<TestScene> scene_;
};

TEST_F(RenderTest, LitSceneMatchesTheReferencePicture) {
    Image image = Render();
    const std::string reference = std::string(RQ_RENDER_REFERENCE_DIR) + "/lit_scene.png";
    // Any value, even an empty one, makes the run store its own picture as the reference. The
    // comparison below then reads back what was just written, and only the colour checks after it
    // still test the scene.
    if (std::getenv("RQ_UPDATE_RENDER_REFERENCE")) {
        std::string error;
        ASSERT_TRUE(WritePng(reference, image, &error)) << error;
    }
    Image expected;
    std::string error;
    ASSERT_TRUE(LoadImageFile(reference, &expected, &error)) << error;
    // Rasterisers differ a little along edges; the picture as a whole must not.
    const double off = test::DifferingFraction(image, expected, 24);
    // Saved before the expectation reports the mismatch. An error while saving is ignored, since
    // the mismatch is what matters.
    if (off > 0.01)
        WritePng((std::filesystem::temp_directory_path() / "lit_scene_actual.png").string(), image, nullptr);
    EXPECT_LT(off, 0.01) << "see lit_scene_actual.png in the temp folder";

    // And the picture says what the scene says: red box on the left, light sphere on the right.
    Color box = PixelAt(image, {-1.f, 0.7f, -0.5f});
    // The box's own colour has 0.85 red against 0.15 green, so a margin of 0.2 leaves room for the
    // lighting.
    EXPECT_GT(box.r, box.g + 0.2f);
    Color ball = PixelAt(image, {1.2f, 0.9f, 0.f});
    EXPECT_GT(ball.g, 0.4f);
    EXPECT_GT(ball.b, 0.4f);
}

TEST_F(RenderTest, EachFeatureChangesThePicture) {
    const Image base = Render();
    Texture blob(Image(16, 16, Color(0.f, 0.f, 0.f, 1.f)));
    Image holes(8, 8, Color::White());
    // Columns 0 to 3 are clear and 4 to 7 white, so a cut-out material loses half of every repeat.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) holes.SetPixel(x, y, Color::Clear());
    }
    Texture holed(holes, {TextureFilter::Nearest, TextureWrap::Repeat});
    Image bumps(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) bumps.SetPixel(x, y, Color(x < 8 ? 0.1f : 0.9f, 0.5f, 0.8f));
    }
    Texture bumpy(bumps);
    struct Change {
        const char* name;
        std::function<void(TestScene&)> apply;
    };
    // The lambdas marked [&] refer to the textures above, which therefore have to live until the
    // loop below is done.
    const Change changes[] = {
        {"hide the box", [](TestScene& s) { s.scene.items[0].visible = false; }},
        {"projector",
         [&](TestScene& s) {
             ProjectorDesc p;
             p.position = {0.f, 4.f, -1.f};
             // Turning +Z by 90 degrees about x gives -Y, so from a height of 4 the projector
             // points straight down at the props.
             p.rotation = Quat::Euler(90.f, 0.f, 0.f);
             p.orthographic = true;
             p.orthographicSize = 1.5f;
             p.shadowTex = &blob;
             p.color = {1.f, 1.f, 1.f, 0.8f};
             s.scene.projectors.push_back(p);
         }},
        {"bloom",
         [](TestScene& s) {
             s.camera.bloom.enabled = true;
             s.camera.bloom.threshold = 0.5f;
             s.camera.bloom.intensity = 1.5f;
         }},
        {"particles",
         [](TestScene& s) {
             ParticleBatch batch;
             batch.additive = true;
             // The particles form a row at height 2, from x = -2 to -2 + 19 * 0.2 = 1.8.
             for (int i = 0; i < 20; ++i) batch.particles.push_back({{-2.f + i * 0.2f, 2.f, 0.f}, 0.6f, Color::Blue()});
             s.scene.particles.push_back(batch);
         }},
        {"fog",
         [](TestScene& s) {
             s.scene.lighting.fog.mode = FogMode::Linear;
             // The camera is about 6.7 units from the origin (the root of 3 * 3 + 6 * 6), so the
             // props stand between start and end and are partly fogged.
             s.scene.lighting.fog.start = 2.f;
             s.scene.lighting.fog.end = 12.f;
         }},
        {"no shadows", [](TestScene& s) { s.scene.lighting.shadows = false; }},
        {"cut-out",
         [&](TestScene& s) {
             s.red.blend = BlendMode::Cutout;
             s.red.mainTexture = &holed;
         }},
        {"transparent",
         [](TestScene& s) {
             s.red.blend = BlendMode::Transparent;
             s.red.color.a = 0.3f;
         }},
        {"normal map",
         [&](TestScene& s) {
             s.ground.normalMap = &bumpy;
             s.ground.mainTextureScale = {6.f, 6.f};
         }},
        {"unlit", [](TestScene& s) { s.white.shading = ShadingModel::Unlit; }},
        {"emission",
         [](TestScene& s) {
             s.red.emission = {0.f, 0.5f, 0.5f, 1.f};
         }},
        {"culling mask",
         [](TestScene& s) {
             // The sphere is put on bit 4 alone and the camera's mask clears that bit, so the two
             // share no bit and the sphere drops out.
             s.scene.items[1].layerMask = 1u << 4;
             s.camera.cullingMask = ~(1u << 4);
         }},
        {"orthographic",
         [](TestScene& s) {
             s.camera.orthographic = true;
             s.camera.orthographicSize = 3.f;
         }},
        {"solid colour background",
         [](TestScene& s) {
             s.camera.clear = ClearMode::SolidColor;
             s.camera.background = Color::Black();
         }},
    };
    for (const Change& c : changes) {
        // A new scene for each change keeps the changes from adding up, so a difference belongs to
        // one feature.
        scene_ = std::make_unique<TestScene>();
        c.apply(*scene_);
        const double changed = test::DifferingFraction(Render(), base, 12);
        EXPECT_GT(changed, 0.005) << c.name;
    }
    // Turning a change off again gives the first picture back.
    scene_ = std::make_unique<TestScene>();
    // The limits are far tighter than in the loop. All these draws share one renderer, so state
    // left behind by a change would show up here.
    EXPECT_LT(test::DifferingFraction(Render(), base, 2), 0.001);
}

TEST_F(RenderTest, CameraDrawsOnlyIntoItsViewport) {
    Renderer& r = *gl_->renderer;
    const RenderSurface surface = RenderSurface::Of(*target_);
    // The whole target starts black, so a lit pixel on the right can only come from drawing
    // outside the viewport.
    r.ClearSurface(surface, Color::Black());
    scene_->camera.viewport = {0.f, 0.f, 0.5f, 1.f};
    r.DrawCamera(scene_->scene, scene_->camera, surface);
    const Image image = target_->ReadPixels();
    int leftLit = 0, rightLit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The comparison yields 0 or 1, which is added to the counter of the half that x lies
            // in.
            const Color c = image.GetPixel(x, y);
            (x < kWidth / 2 ? leftLit : rightLit) += c.r + c.g + c.b > 0.05f;
        }
    }
    // All 80 * 120 = 9600 pixels on the left must be lit, including those where only the
    // background shows.
    EXPECT_EQ(leftLit, kWidth / 2 * kHeight);
    EXPECT_EQ(rightLit, 0);
}

TEST_F(RenderTest, IdenticalMeshAndMaterialBatchIntoOneCall) {
    scene_->scene.items.clear();
    scene_->scene.lighting.shadows = true;
    // The boxes form a grid of 20 by 20; i = 399 lands at x = 9, z = 19 * 1.5 = 28.5. The
    // materials alternate, so the renderer must group items that are not neighbours in the list to
    // reach one call per material.
    for (int i = 0; i < 400; ++i) {
        Material& m = i % 2 ? scene_->red : scene_->white;
        scene_->Add(scene_->box, m, glm::translate(Matrix4(1.f), Vector3((i % 20) - 10.f, 0.5f, (i / 20) * 1.5f)));
    }
    Render();
    const RenderStats& s = gl_->renderer->Stats();
    EXPECT_EQ(s.shadowDrawCalls, 1);                // depth only: one mesh, one call
    // drawCalls includes the shadow calls, so they are taken off to leave the camera's own.
    EXPECT_EQ(s.drawCalls - s.shadowDrawCalls, 3);  // sky + one per material
    EXPECT_GT(s.instances, 100);
    EXPECT_GT(s.culled, 0);  // the rows behind the camera's view
}

// Far copies of a shape use its cheaper stand-in, specks are not drawn at all, and the near
// copy keeps every triangle.
TEST_F(RenderTest, SmallOnScreenMeansFewerTrianglesOrNone) {
    const MeshData fullData = MakeCylinder(0.5f, 2.f, 24);
    const MeshData cheapData = MakeCylinder(0.5f, 2.f, 6);
    GpuMesh cylinder(fullData);
    cylinder.SetLod(std::make_unique<GpuMesh>(cheapData), 20.f);
    struct Case {
        const char* what;
        float distance;
        long long triangles;  // drawn by the camera
        int culled;
    };
    const Case cases[] = {
        {"near", 5.f, static_cast<long long>(fullData.TriangleCount()), 0},
        {"far", 60.f, static_cast<long long>(cheapData.TriangleCount()), 0},
        {"a speck", 5000.f, 0, 1},
    };
    for (const Case& c : cases) {
        scene_->scene.items.clear();
        // The scene's usual far plane is at 100. The speck at 5000 would lie beyond it and be
        // culled for its distance instead of its size.
        scene_->camera.farClip = 10000.f;
        // Placing the shape on the camera's axis keeps it in view, so size alone decides. That
        // size shrinks with distance: 12 times from 5 to 60 and 1000 times from 5 to 5000.
        const Vector3 ahead = scene_->camera.position + scene_->camera.rotation * Vec3::forward * c.distance;
        scene_->Add(cylinder, scene_->red, glm::translate(Matrix4(1.f), ahead));
        Render();
        const RenderStats& s = gl_->renderer->Stats();
        EXPECT_EQ(s.triangles, c.triangles) << c.what;
        EXPECT_EQ(s.culled, c.culled) << c.what;
    }
}

// The terrain's ground: the control picture's channels pick among four layers.
TEST_F(RenderTest, SplatGroundShowsTheLayerItsControlPictureWeighs) {
    Texture red(Image(4, 4, Color(0.9f, 0.1f, 0.1f, 1.f))), blue(Image(4, 4, Color(0.1f, 0.1f, 0.9f, 1.f)));
    Texture onlyFirst(Image(4, 4, Color(1.f, 0.f, 0.f, 0.f))), onlySecond(Image(4, 4, Color(0.f, 1.f, 0.f, 0.f)));
    // The item added below points at this local copy, so setting splatControl later changes the
    // picture without adding the item again.
    Material ground = scene_->ground;
    ground.color = Color::White();
    ground.splatLayers[0] = &red;
    ground.splatLayers[1] = &blue;
    scene_->scene.items.clear();
    scene_->Add(scene_->plane, ground, Matrix4(1.f));
    scene_->scene.lighting.shadows = false;
    const Vector3 middle{0.f, 0.f, 2.f};
    ground.splatControl = &onlyFirst;
    const Color first = PixelAt(Render(), middle);
    ground.splatControl = &onlySecond;
    const Color second = PixelAt(Render(), middle);
    // The lighting scales the layer colours, so the test compares channels with each other and not
    // with the 0.9 and 0.1 of the textures.
    EXPECT_GT(first.r, first.b * 2.f);
    EXPECT_GT(second.b, second.r * 2.f);
}

TEST_F(RenderTest, PropsBehindAWallAreSkippedWithoutChangingThePicture) {
    // A wall across the view, a row of boxes before it and a crowd behind it (casting no
    // shadows, so only being seen could show them): enough things for occlusion to be tried.
    TestScene& t = *scene_;
    // The wall covers heights 0 to 4. A line from the eye (y 3, z -6) over its top passes z = 12
    // at about 4.8, well above the props there, whose tops reach y = 1.
    t.Add(t.box, t.white,
          glm::translate(Matrix4(1.f), Vector3(0.f, 2.f, 4.f)) * glm::scale(Matrix4(1.f), Vector3(30.f, 4.f, 0.3f)));
    for (int i = 0; i < 70; ++i) {
        t.Add(t.box, t.red,
              glm::translate(Matrix4(1.f), Vector3(-3.5f + 0.1f * i, 0.05f, 1.f)) *
                  glm::scale(Matrix4(1.f), Vector3(0.05f)));
    }
    // 3 props of the scene + the wall + 70 small boxes = 74 items. The crowd is added after them,
    // so cutting the list back to this size removes exactly the crowd.
    const size_t shown = t.scene.items.size();
    for (int i = 0; i < 80; ++i) {
        t.Add(i % 2 ? t.box : t.sphere, t.red,
              glm::translate(Matrix4(1.f), Vector3(-4.f + 0.1f * i, 0.5f, 8.f + i % 5)));
        t.scene.items.back().castShadows = false;
    }
    const Image all = Render();
    EXPECT_EQ(gl_->renderer->Stats().occluded, 80);
    t.scene.items.resize(shown);
    // Skipping the 80 hidden props must give the very same picture as not having them, so no
    // difference is allowed.
    EXPECT_EQ(test::DifferingFraction(Render(), all, 2), 0.0);
}

TEST_F(RenderTest, StaticBatchDrawsTheSamePictureAsSeparateProps) {
    const MeshData boxData = MakeBox();
    const MeshData sphereData = MakeSphere(0.5f, 24, 16);
    const MeshData planeData = MakePlane(12.f, 12.f);
    const Image separate = Render();
    std::vector<StaticSource> sources;
    // The order must match the scene's items, since shapes[i] is paired with the material and
    // matrix of item i. The shapes are built with the same arguments as the scene's own meshes.
    const MeshData* shapes[] = {&boxData, &sphereData, &planeData};
    for (size_t i = 0; i < 3; ++i) {
        const DrawItem& item = scene_->scene.items[i];
        sources.push_back({shapes[i], 0, item.material, item.world});
    }
    StaticBatch batch;
    batch.Build(sources, 100.f);
    EXPECT_EQ(batch.Items().size(), 3u);  // three materials, one cell
    scene_->scene.items = batch.Items();
    EXPECT_LT(test::DifferingFraction(Render(), separate, 24), 0.01);

    // A mirrored prop keeps its front faces; props far apart land in different cells.
    sources[0].world = sources[0].world * glm::scale(Matrix4(1.f), Vector3(-1.f, 1.f, 1.f));
    // The box is symmetric, so mirroring it leaves the expected picture unchanged. The negative
    // scale does reverse the winding of its triangles, and unless the batch makes up for that, the
    // visible faces would be culled as back faces.
    batch.Build(sources, 100.f);
    scene_->scene.items = batch.Items();
    EXPECT_LT(test::DifferingFraction(Render(), separate, 24), 0.01);
    // With cells of 100, x = 500 is several cells away from the box. Sharing the box's material
    // leaves distance as the only reason to keep the two apart.
    sources[1].world = glm::translate(Matrix4(1.f), Vector3(500.f, 0.f, 0.f));
    sources[1].material = sources[0].material;
    batch.Build(sources, 100.f);
    EXPECT_EQ(batch.Items().size(), 3u);  // box and far sphere apart despite one material
}

TEST_F(RenderTest, CanvasDrawsQuadsTextAndChangedTextures) {
    Renderer& r = *gl_->renderer;
    const RenderSurface surface = RenderSurface::Of(*target_);
    std::string error;
    std::unique_ptr<Font> font = Font::Load(Font::DefaultPath(), &error);
    ASSERT_TRUE(font) << error;
    Texture painted(Image(4, 4, Color::Red()), {TextureFilter::Nearest, TextureWrap::Clamp});
    Texture frame(Image(8, 8, Color::White()), {TextureFilter::Nearest, TextureWrap::Clamp});

    // Clearing before each draw keeps pixels of the previous one from passing for new output.
    auto draw = [&](Canvas& canvas) {
        r.ClearSurface(surface, Color::Black());
        r.DrawCanvas(canvas, surface);
        return target_->ReadPixels();
    };
    Canvas canvas;
    canvas.DrawRect({0.f, 0.f, 20.f, 20.f}, Color::Green());
    canvas.DrawTexture({30.f, 0.f, 20.f, 20.f}, &painted);
    // The rectangle spans x 60 to 100 and y 0 to 30, so the pixel (80, 15) checked below lies in
    // its stretched middle and not in the 2 wide border.
    canvas.DrawSliced({60.f, 0.f, 40.f, 30.f}, &frame, Vector4(2.f), Color::Blue());
    TextStyle style;
    style.pixelSize = 20;
    // The Cyrillic word is spelled as UTF-8 bytes, two for each letter. A hex escape takes in
    // every hex digit after it, so a letter such as A right behind \x8C would change the string;
    // the space ends it.
    canvas.DrawText(*font, "\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C Road", {0.f, 60.f, 160.f, 60.f}, style);  // Путь
    Image image = draw(canvas);
    EXPECT_GT(image.GetPixel(10, 10).g, 0.9f);
    EXPECT_GT(image.GetPixel(40, 10).r, 0.9f);
    EXPECT_GT(image.GetPixel(80, 15).b, 0.9f);
    int lit = 0;
    for (int y = 60; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) lit += image.GetPixel(x, y).r > 0.5f;
    }
    EXPECT_GT(lit, 100) << "text left no ink";

    // Painting into the texture shows on the next draw without any explicit upload.
    painted.Pixels().Fill(Color::Blue());
    // The canvas is not rebuilt, so this also shows that drawing leaves its quads in place and
    // that it refers to the texture instead of holding its old pixels.
    image = draw(canvas);
    EXPECT_GT(image.GetPixel(40, 10).b, 0.9f);
    EXPECT_LT(image.GetPixel(40, 10).r, 0.1f);
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
    Image image = Render();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rq_render_screenshot_" + std::to_string(::getpid()) + ".png"))
            .string();
    std::string error;
    // Render left its picture in target_, so the file must hold the same pixels as the image read
    // above.
    ASSERT_TRUE(gl_->renderer->SaveScreenshot(path, RenderSurface::Of(*target_), &error)) << error;
    Image back;
    ASSERT_TRUE(LoadImageFile(path, &back, &error)) << error;
    // PNG is lossless, so not even the smallest difference is accepted.
    EXPECT_EQ(test::DifferingFraction(image, back, 0), 0.0);
    std::filesystem::remove(path);
    // The folder does not exist, so the write has to fail and name the path in its error.
    EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", image, &error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
}

TEST_F(RenderTest, WindowTogglesFullScreen) {
    GlWindow& window = *gl_->window;
    // The window is shared, so the switch below only means something if it starts out windowed.
    ASSERT_FALSE(window.IsFullScreen());
    if (!window.SetFullScreen(true)) GTEST_SKIP() << "the display refuses full screen: " << SDL_GetError();
    EXPECT_TRUE(window.IsFullScreen());
    // Toggling from full screen leads back to a window, which also leaves the shared window as it
    // was found.
    window.ToggleFullScreen();
    EXPECT_FALSE(window.IsFullScreen());
}

// A plain TEST without the fixture, because SharedGl would open the very video system that has to
// be closed here.
TEST(GlWindowTest, NoDisplayGivesAReasonInsteadOfACrash) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already open in this process";
    const char* old = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the text that getenv returned.
    const std::string saved = old ? old : "";
    setenv("DISPLAY", ":4242", 1);
    // Naming the driver keeps SDL from falling back to another one that would work without an X
    // server.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    WindowDesc desc;
    desc.hidden = true;
    EXPECT_EQ(GlWindow::Create(desc, &error), nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    unsetenv("SDL_VIDEODRIVER");
    // A DISPLAY that was not set is removed again rather than left empty, because programs can
    // tell the two apart.
    if (old) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace
}  // namespace rq::gfx
