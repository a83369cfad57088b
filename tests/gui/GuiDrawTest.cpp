// The GUI's draw list on a real surface (Mesa's software renderer under Xvfb): pictures land
// where the top-left interface coordinates say and stay upright, and text is cut to its area.

#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/draw/GuiCanvasDrawer.h"
#include "tests/render/GlTestSupport.h"

namespace rq {
namespace {

// Draws GUI commands with OpenGL and judges the result by pixels read back. The fixture borrows a
// shared GL context, makes it current, and gives each test its own small target and font. Two
// tests record commands through Gui between BeginFrame and EndFrame and one fills a GuiDrawList by
// hand; Draw then turns the list into a canvas, renders it and reads it back. The last test goes
// round Draw: it steps a World whose own renderer uses the same window and captures the picture
// from there.
constexpr int kWidth = 200, kHeight = 100;

class GuiDraw : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string display = gfx::test::EnsureDisplay();
        // GTEST_SKIP returns from SetUp, so a machine without the display server skips these
        // tests, while a missing context, target or font fails them with the reason in why.
        if (display.find("not installed") != std::string::npos) GTEST_SKIP() << display;
        std::string why;
        gl = gfx::test::SharedGl(&why);
        ASSERT_NE(gl, nullptr) << why;
        gl->window->MakeCurrent();
        target = gfx::RenderTarget::Create(kWidth, kHeight, true, &why);
        ASSERT_NE(target, nullptr) << why;
        font = gfx::Font::Load(gfx::Font::DefaultPath(), &why);
        ASSERT_NE(font, nullptr) << why;
    }
    // Draws `list` and returns the pixels, bottom row first.
    gfx::Image Draw(const GuiDrawList& list) {
        const gfx::RenderSurface surface = gfx::RenderSurface::Of(*target);
        // The black ground is what lets a test tell an untouched pixel: its channels add up to
        // about zero.
        gl->renderer->ClearSurface(surface, Color::Black());
        gfx::Canvas canvas;
        DrawGuiList(list, static_cast<float>(kHeight), canvas, *font, textures);
        gl->renderer->DrawCanvas(canvas, surface);
        return gl->renderer->ReadPixels(surface);
    }
    // A pixel by top-left interface coordinates.
    static Color At(const gfx::Image& image, int x, int yFromTop) { return image.GetPixel(x, kHeight - 1 - yFromTop); }

    gfx::test::GlContext* gl = nullptr;
    std::unique_ptr<gfx::RenderTarget> target;
    std::unique_ptr<gfx::Font> font;
    GuiTextures textures;
};

TEST_F(GuiDraw, PicturesSitAtTheirTopLeftRectangleAndStayUpright) {
    // Eight rows stretched over 20 pixels give 2.5 pixels a row, so green should fill y 0 to 10
    // and blue y 10 to 20. The samples at y 2 and 17 keep clear of the border between them, and a
    // picture drawn upside down would swap their colours.
    auto picture = Texture::Create(8, 8, Color::Blue());
    for (int y = 0; y < 4; ++y)  // the first rows are the top of the picture
        for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, Color::Green());
    Gui gui;
    gui.BeginFrame({kWidth, kHeight}, GuiPointer{});
    gui.BeginOwner(1);
    gui.DrawTexture({0, 0, 40, 20}, picture);
    gui.EndOwner();
    gui.EndFrame();

    const gfx::Image image = Draw(gui.drawList());
    const Color top = At(image, 20, 2), bottom = At(image, 20, 17), beside = At(image, 60, 5);
    EXPECT_GT(top.g, 0.8f);
    EXPECT_LT(top.b, 0.2f);
    EXPECT_GT(bottom.b, 0.8f);
    EXPECT_LT(bottom.g, 0.2f);
    EXPECT_LT(beside.r + beside.g + beside.b, 0.05f);
}

TEST_F(GuiDraw, PicturesDrawnWithoutBlendingHideWhatIsBehind) {
    auto red = Texture::Create(4, 4, Color::Red());
    auto seeThroughGreen = Texture::Create(4, 4, Color(0.f, 1.f, 0.f, 0.5f));
    Gui gui;
    gui.BeginFrame({kWidth, kHeight}, GuiPointer{});
    gui.BeginOwner(1);
    // Red goes in first because later commands are drawn over earlier ones. Blended green with
    // alpha 0.5 then leaves 0.5 red and 0.5 green; with blending off the green replaces the red
    // whatever its alpha, so red reads 0.
    gui.DrawTexture({0, 0, 100, 100}, red);
    gui.DrawTexture({0, 0, 50, 50}, seeThroughGreen, ScaleMode::StretchToFill, true);
    gui.DrawTexture({50, 0, 50, 50}, seeThroughGreen, ScaleMode::StretchToFill, false);
    gui.EndOwner();
    gui.EndFrame();

    const gfx::Image image = Draw(gui.drawList());
    const Color blended = At(image, 25, 25), opaque = At(image, 75, 25);
    EXPECT_NEAR(blended.r, 0.5f, 0.05f);
    EXPECT_NEAR(blended.g, 0.5f, 0.05f);
    EXPECT_LT(opaque.r, 0.05f);
    EXPECT_GT(opaque.g, 0.95f);
}

TEST_F(GuiDraw, TextIsCutToItsVisibleArea) {
    GuiDrawList list;
    GuiDrawCommand text;
    text.kind = GuiDrawCommand::Kind::Text;
    text.text = "MMMM";
    text.fontSize = 40;
    text.rect = {100, 10, 100, 60};
    // The clip is narrower than the rectangle: text may show at x 100 to 129, though its rectangle
    // runs on to 199.
    text.clip = {100, 0, 30, 100};
    list.commands.push_back(text);

    const gfx::Image image = Draw(list);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (At(image, x, y).r < 0.3f) continue;
            (x >= 100 && x < 130 ? inside : outside)++;
        }
    }
    // Without a lower bound a picture with no text at all would pass the check below.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

class ToolPanel : public Behaviour {
public:
    std::shared_ptr<Texture> swatch = Texture::Create(4, 4, Color::Red());
    // The values live in the panel, because the slider and the toggle are handed the current one
    // on each pass and return the new one.
    float alpha = 0.5f;
    bool erase = true;
    void OnGUI() override {
        Gui& gui = Gui::Of(world());
        gui.Box({0, 0, 180, 190}, "Brush");
        gui.Button({15, 30, 150, 30}, "Clear");
        gui.DrawTexture({20, 70, 60, 40}, swatch, ScaleMode::ScaleAndCrop, false, 1.f);
        gui.Label({20, 120, 80, 20}, "Opacity");
        alpha = gui.HorizontalSlider({20, 140, 140, 15}, alpha, 0.f, 1.f);
        erase = gui.Toggle({20, 160, 140, 20}, erase, "Erase(E)");
    }
};

// The whole path of a running game: the OnGUI pass of the frame, then the renderer draws its list.
TEST_F(GuiDraw, APanelOfTheFrameIsInTheRenderedPicture) {
    World world;
    InstallGui(world);
    RenderSetup setup;
    setup.context = gl->window.get();
    setup.width = 320;
    setup.height = 200;
    std::string error;
    ASSERT_NE(InstallRenderer(world, setup, error), nullptr) << error;
    ASSERT_TRUE(AttachGuiDrawing(world));
    world.CreateObject("Camera").AddComponent<ToolPanel>();
    world.Step();
    world.Step();

    const gfx::Image image = RendererOf(world)->Capture();
    auto at = [&](int x, int yFromTop) { return image.GetPixel(x, image.height - 1 - yFromTop); };
    // The swatch sample is the middle of its rectangle, 20 + 30 and 70 + 20. The panel sample lies
    // right of the button, which ends at x 165, but inside the box, which ends at 180; x 250 is
    // past the box and must stay black.
    const Color swatch = at(50, 90), panel = at(170, 100), outside = at(250, 100);
    EXPECT_GT(swatch.r, 0.9f);
    EXPECT_LT(swatch.g, 0.1f);
    EXPECT_GT(panel.r + panel.g + panel.b, 0.f) << "the panel's box is drawn";
    EXPECT_LT(panel.r, 0.5f);
    EXPECT_LT(outside.r + outside.g + outside.b, 0.01f);
}

}  // namespace
}  // namespace rq
