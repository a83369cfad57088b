/*
 * Checks what widgets put on the screen by reading single pixels or counting bright ones. The
 * fixture builds a canvas whose units are pixels; a test places widgets on it, queues pointer or
 * key events if it needs them, and calls Frame, which steps the world and captures the result.
 * Events and changed properties therefore show only in the next Frame. Two groups at the end need
 * no renderer: one measures the pieces that a partly filled image is cut into, the other loads
 * sprite files from a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/LineEdit.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Selectables.h"
#include "platform/render/scene/AssetDecode.h"
#include "platform/render/scene/WidgetDrawer.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A canvas at the surface's own size (one canvas unit is one pixel) and no camera, so only the
// widgets draw, over black.
class WidgetDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        rw_ = test::MakeRenderedWorld(RQ_CONTENT_DIR, kWidth, kHeight, &why);
        if (!rw_.world) GTEST_SKIP() << why;
        world().input().SetSource(&input_);
        Object& root = world().CreateObject("Canvas");
        canvas_ = root.AddComponent<Canvas>();
        canvas_->referenceResolution = {kWidth, kHeight};
        root.AddComponent<RectTransform>();
    }
    World& world() { return *rw_.world; }
    // A widget at a rectangle of pixels (lower left origin) on the canvas.
    template <class G>
    G* Widget(const char* name, Rect r, Object* parent = nullptr) {
        // Without a parent the widget hangs directly on the canvas.
        Object& o = world().CreateObject(name, parent ? &parent->transform() : &canvas_->transform());
        auto* rt = o.AddComponent<RectTransform>();
        // With anchors and pivot all at the parent's lower left, the position is the widget's own
        // lower left corner and sizeDelta its full size: {10, 10, 60, 40} covers x 10 to 70 and y
        // 10 to 50.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 0.f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o.AddComponent<G>();
    }
    // The step comes first so that queued input and changed widgets are taken in before the
    // picture is drawn.
    gfx::Image Frame() {
        world().Step();
        return rw_.renderer->Capture();
    }
    // Only queues the event; it takes effect in the step of the next Frame.
    void Pointer(InputEvent::Kind kind, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        input_.Push(e);
    }

    test::RenderedWorld rw_;
    ScriptedInput input_;
    Canvas* canvas_ = nullptr;
};

// Compares red, green and blue and leaves alpha out. The default tolerance is about 7 of 255
// levels.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(WidgetDrawTest, WidgetsDrawWhereTheirRectTransformsSay) {
    Widget<Image>("Red", {10, 10, 60, 40})->color = Color::Red();
    auto* raw = Widget<RawImage>("Picture", {100, 10, 40, 40});
    raw->texture = Texture::Create(2, 2, Color::Blue());
    Object* panel = &Widget<Image>("Panel", {200, 100, 100, 60})->object();
    panel->GetComponent<Image>()->color = Color::Green();
    // A child anchored to its parent's top right corner, drawn over it.
    Object& corner = world().CreateObject("Corner", &panel->transform());
    auto* rt = corner.AddComponent<RectTransform>();
    // Anchor and pivot are both the top right, so the 20 x 20 child fills x 280 to 300 and y 140
    // to 160 of the panel.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1.f, 1.f};
    rt->sizeDelta = {20, 20};
    corner.AddComponent<Image>()->color = Color::White();

    const gfx::Image image = Frame();
    struct Probe {
        int x, y;
        Color expected;
    };
    // The points lie just inside and just outside the edges. The red widget ends at x = 70 and y =
    // 50, so (68, 48) is red while (72, 12) and (10, 52) stay black.
    const Probe probes[] = {
        {12, 12, Color::Red()},     {68, 48, Color::Red()},     {72, 12, Color::Black()},
        {10, 52, Color::Black()},   {120, 30, Color::Blue()},   {205, 105, Color::Green()},
        {295, 155, Color::White()}, {285, 135, Color::Green()}, {275, 165, Color::Black()},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(image.GetPixel(p.x, p.y), p.expected))
            << "at " << p.x << "," << p.y << ": " << image.GetPixel(p.x, p.y).r << " " << image.GetPixel(p.x, p.y).g
            << " " << image.GetPixel(p.x, p.y).b;
    }
    // Hidden and disabled widgets draw nothing.
    panel->SetActive(false);
    // Two ways to hide are tried at once: the panel's whole object is inactive, here only the
    // image component is disabled.
    world().Find("Canvas/Red")->GetComponent<Image>()->SetEnabled(false);
    const gfx::Image hidden = Frame();
    EXPECT_TRUE(Near(hidden.GetPixel(30, 30), Color::Black()));
    EXPECT_TRUE(Near(hidden.GetPixel(250, 130), Color::Black()));
    // The picture was left alone and must still show, which proves that the frame was drawn at
    // all.
    EXPECT_TRUE(Near(hidden.GetPixel(120, 30), Color::Blue()));
}

TEST_F(WidgetDrawTest, PicturesChangedAtRunTimeAndScrolledByTheirMaterialShow) {
    // Left half red, right half blue, as a downloaded picture would arrive.
    auto picture = Texture::Create(16, 4, Color::Red());
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 16; ++x) picture->SetPixel(x, y, Color::Blue());
    // Called once after all the pixels are written, to announce the new content.
    picture->Changed();
    auto* raw = Widget<RawImage>("Advert", {0, 0, 160, 40});
    raw->texture = picture;
    gfx::Image image = Frame();
    // Sixteen texels over 160 pixels give ten pixels each, so x = 20 falls in texel 2 on the red
    // side and x = 140 in texel 14 on the blue side, both well away from the seam.
    EXPECT_TRUE(Near(image.GetPixel(20, 20), Color::Red(), 0.1f));
    EXPECT_TRUE(Near(image.GetPixel(140, 20), Color::Blue(), 0.1f));
    // A scrolling texture offset on the widget's material moves the picture by half its width.
    raw->EnsureMaterial().SetTextureOffset("_MainTex", {0.5f, 0.f});
    image = Frame();
    // The offset is added to u: x = 20 goes from about 0.125 to 0.625, in the blue half. At x =
    // 140 it goes from 0.875 to 1.375, which wraps round to 0.375, in the red half.
    EXPECT_TRUE(Near(image.GetPixel(20, 20), Color::Blue(), 0.1f));
    EXPECT_TRUE(Near(image.GetPixel(140, 20), Color::Red(), 0.1f));
    // Pixels painted into the asset show on the next frame.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) picture->SetPixel(x, y, Color::Green());
    picture->Changed();
    EXPECT_TRUE(Near(Frame().GetPixel(20, 20), Color::Green(), 0.1f));
}

TEST_F(WidgetDrawTest, ButtonLooksFollowThePointer) {
    auto* look = Widget<Image>("Button", {100, 60, 120, 60});
    look->color = Color::White();
    auto* button = look->object().AddComponent<Button>();
    // Each call runs a frame, which also takes in the pointer event queued just before it, and
    // reads the middle of the button.
    auto shade = [&] { return Frame().GetPixel(160, 90).r; };
    // This point is outside the button, which covers x 100 to 220 and y 60 to 120.
    Pointer(InputEvent::Kind::MouseMove, {10, 10});
    const float normal = shade();
    Pointer(InputEvent::Kind::MouseMove, {150, 80});
    const float hover = shade();
    InputEvent down;
    down.kind = InputEvent::Kind::MouseDown;
    down.position = {150, 80};
    input_.Push(down);
    const float pressed = shade();
    EXPECT_GT(normal, hover);
    EXPECT_GT(hover, pressed + 0.1f);
    button->interactable = false;
    // The pointer was never released, so the button is switched off while still held down.
    EXPECT_LT(shade(), hover);  // dimmed, whatever the pointer does
}

TEST_F(WidgetDrawTest, TextLeavesInkInsideItsBoxOnly) {
    auto* text = Widget<Text>("Label", {20, 60, 280, 60});
    // Cyrillic and Latin letters together, so the text needs glyphs from both scripts.
    text->text = "Дорога Road";
    text->fontSize = 32;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleCenter;
    const gfx::Image image = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Only pixels brighter than half count as ink; the faint fringe of smoothed letters
            // does not.
            const bool ink = image.GetPixel(x, y).r > 0.5f;
            const bool in = x >= 20 && x < 300 && y >= 60 && y < 120;
            (in ? inside : outside) += ink;
        }
    }
    // The box holds 280 x 60 = 16800 pixels, so 300 is a low bar that merely proves letters were
    // drawn. The count outside is exact: not one bright pixel may spill over.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

// A needle: a thin bar with its pivot at the bottom, turned about z, turns what hangs under it too.
TEST_F(WidgetDrawTest, TurnedWidgetsTurnAboutTheirPivotWithTheirChildren) {
    // The dial has no size and no colour. It serves as a fixed point at the middle of the screen
    // for the needle to turn about.
    auto* dial = Widget<Image>("Dial", {160, 90, 0, 0});
    dial->color = Color(0, 0, 0, 0);
    auto* needle = Widget<Image>("Needle", {0, 0, 6, 60}, &dial->object());
    needle->color = Color::Red();
    auto* rt = needle->object().GetComponent<RectTransform>();
    // Replaces the lower left pivot that Widget sets. The needle now stands centred on the dial,
    // from x 157 to 163 and y 90 to 150.
    rt->pivot = {0.5f, 0.f};
    rt->anchoredPosition = {0, 0};
    // Placed from the needle's lower left corner, so it covers x 152 to 162 and y 145 to 155,
    // across the needle's upper end.
    auto* tip = Widget<Image>("Tip", {-5, 55, 10, 10}, &needle->object());
    tip->color = Color::White();

    const gfx::Image up = Frame();
    EXPECT_TRUE(Near(up.GetPixel(160, 130), Color::Red()));
    EXPECT_TRUE(Near(up.GetPixel(200, 91), Color::Black()));

    needle->object().transform().SetLocalEulerAngles({0, 0, -90});  // clockwise: pointing right
    // A quarter turn clockwise takes an offset (dx, dy) from the pivot to (dy, -dx). The needle's
    // point (160, 130) is 40 above the pivot and lands at (200, 90), and the tip moves to x 215 to
    // 225, where 218 hits it.
    const gfx::Image right = Frame();
    EXPECT_TRUE(Near(right.GetPixel(160, 130), Color::Black()));
    EXPECT_TRUE(Near(right.GetPixel(200, 90), Color::Red()));
    EXPECT_TRUE(Near(right.GetPixel(218, 90), Color::White())) << "the child turned with it";
}

TEST_F(WidgetDrawTest, FilledAndSlicedImages) {
    auto* bar = Widget<Image>("Bar", {0, 0, 200, 20});
    bar->type = Image::Filled;
    bar->fillMethod = Image::Horizontal;
    bar->fillAmount = 0.25f;
    bar->color = Color::Green();
    gfx::Image image = Frame();
    // A quarter of 200 pixels is 50, so x = 40 is filled and x = 60 is not. From the other end the
    // filled part is x 150 to 200.
    EXPECT_TRUE(Near(image.GetPixel(40, 10), Color::Green()));
    EXPECT_TRUE(Near(image.GetPixel(60, 10), Color::Black()));
    bar->fillOrigin = 1;  // from the right
    image = Frame();
    EXPECT_TRUE(Near(image.GetPixel(40, 10), Color::Black()));
    EXPECT_TRUE(Near(image.GetPixel(190, 10), Color::Green()));

    // A sliced frame keeps its border pixels however large it is drawn.
    auto picture = Texture::Create(8, 8, Color::White());
    // Paints the inner 4 x 4 texels red and leaves a white rim two texels wide, the same width as
    // the border set on the sprite.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) picture->SetPixel(x, y, Color::Red());
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = picture;
    sprite->rect = {0, 0, 8, 8};
    sprite->border = {2, 2, 2, 2};
    auto* frame = Widget<Image>("Frame", {100, 60, 200, 100});
    frame->sprite = sprite;
    frame->type = Image::Sliced;
    image = Frame();
    EXPECT_TRUE(Near(image.GetPixel(200, 110), Color::Red(), 0.05f));
    EXPECT_TRUE(Near(image.GetPixel(100, 110), Color::White(), 0.05f));
    // A border of 2 pixels, not 50 (which stretching the picture would give).
    EXPECT_TRUE(Near(image.GetPixel(130, 110), Color::Red(), 0.05f));
}

TEST_F(WidgetDrawTest, FocusedInputFieldShowsACaretAfterItsText) {
    auto* back = Widget<Image>("Field", {20, 60, 280, 40});
    back->color = Color(0.2f, 0.2f, 0.2f, 1.f);
    auto* field = back->object().AddComponent<InputField>();
    auto* text = Widget<Text>("Text", {0, 0, 280, 40}, &back->object());
    text->fontSize = 24;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleLeft;
    // The text covers the whole field; with this off it does not catch the press meant for the
    // field beneath it.
    text->raycastTarget = false;
    field->textComponent = Ref<Text>(text);
    field->SetText("Ab");
    // The caret's column is ink where the text has none.
    auto inkColumns = [&](const gfx::Image& image) {
        int columns = 0;
        for (int x = 20; x < 300; ++x) {
            int ink = 0;
            for (int y = 62; y < 98; ++y) ink += image.GetPixel(x, y).r > 0.6f;
            columns += ink > 12;
        }
        return columns;
    };
    const int unfocused = inkColumns(Frame());
    Pointer(InputEvent::Kind::MouseDown, {150, 80});
    // A frame between press and release, so the field sees them in separate steps.
    Frame();
    Pointer(InputEvent::Kind::MouseUp, {150, 80});
    const gfx::Image focused = Frame();
    ASSERT_TRUE(field->isFocused());
    EXPECT_GT(inkColumns(focused), unfocused) << "no caret";
}

TEST_F(WidgetDrawTest, ALongFieldTextStaysInsideTheFieldAndAClickPlacesTheCaret) {
    auto* back = Widget<Image>("Field", {40, 60, 160, 40});
    back->color = Color::Black();
    auto* field = back->object().AddComponent<InputField>();
    auto* text = Widget<Text>("Text", {0, 0, 160, 40}, &back->object());
    text->fontSize = 24;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    field->textComponent = Ref<Text>(text);
    // The field covers x 40 to 200, so bright pixels to either side of that would be letters that
    // escaped the cut.
    field->SetText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");  // far wider than the field
    // Counts bright pixels in the columns from x0 up to but not including x1, over the full height
    // of the screen.
    auto ink = [&](const gfx::Image& image, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = x0; x < x1; ++x) n += image.GetPixel(x, y).r > 0.5f;
        return n;
    };
    const gfx::Image unfocused = Frame();
    EXPECT_EQ(ink(unfocused, 0, 40) + ink(unfocused, 200, kWidth), 0) << "the line is cut at the field's edges";
    EXPECT_GT(ink(unfocused, 40, 60), 0) << "unfocused, the start shows";

    // A press near the field's left edge puts the caret before the first characters, not at the end.
    Pointer(InputEvent::Kind::MouseDown, {42, 80});
    Frame();
    Pointer(InputEvent::Kind::MouseUp, {42, 80});
    Frame();
    ASSERT_TRUE(field->isFocused());
    // The press is two pixels inside the field, on the first letter, so the caret may land on
    // either side of that letter.
    EXPECT_LE(field->caretPosition(), 1u);

    // With the caret at the end the line scrolls: its end shows, still inside the field.
    InputEvent end;
    end.kind = InputEvent::Kind::KeyDown;
    end.key = "End";
    input_.Push(end);
    const gfx::Image scrolled = Frame();
    // The caret counts characters and not bytes, so it is compared with the UTF-8 length of the
    // text.
    EXPECT_EQ(field->caretPosition(), Utf8Length(field->text));
    EXPECT_EQ(ink(scrolled, 0, 40) + ink(scrolled, 200, kWidth), 0);
    EXPECT_GT(ink(scrolled, 185, 200), 0) << "the last characters and the caret at the right edge";
}

TEST(FillPieces, CoverTheFilledShareOfTheRectangle) {
    // One way of filling, with the region that must hold all of the filled area.
    struct Case {
        int method, origin;
        bool clockwise;
        float amount;
        Rect inside;  // a part that must be covered (0..1 of the rectangle)
    };
    const Case cases[] = {
        {Image::Horizontal, 0, true, 0.3f, {0.f, 0.f, 0.3f, 1.f}},
        {Image::Vertical, 1, true, 0.5f, {0.f, 0.5f, 1.f, 0.5f}},
        {Image::Radial360, 2, true, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},  // from the top, clockwise: top right
        {Image::Radial360, 2, false, 0.25f, {0.f, 0.5f, 0.5f, 0.5f}},  // counter-clockwise: top left
        {Image::Radial180, 0, true, 0.5f, {0.f, 0.f, 0.5f, 1.f}},      // bottom edge, from the left
        {Image::Radial90, 0, true, 1.f, {0.f, 0.f, 1.f, 1.f}},
    };
    // The same unit square serves as the rectangle and as the picture's coordinates, so a piece
    // that cuts both alike has equal rect and uv.
    const Rect whole{0.f, 0.f, 1.f, 1.f};
    for (const Case& c : cases) {
        float area = 0.f, areaInside = 0.f;
        for (const FillPiece& p : FillPieces(whole, whole, c.method, c.origin, c.clockwise, c.amount)) {
            area += p.rect.width * p.rect.height;
            EXPECT_EQ(p.rect, p.uv);  // the picture is cut with the rectangle, not squeezed
            // The overlap of the piece with the expected region. Both sides must be positive
            // before it counts, since two negative lengths would multiply to a positive area.
            const float x0 = std::max(p.rect.x, c.inside.x), x1 = std::min(p.rect.xMax(), c.inside.xMax());
            const float y0 = std::max(p.rect.y, c.inside.y), y1 = std::min(p.rect.yMax(), c.inside.yMax());
            if (x1 > x0 && y1 > y0) areaInside += (x1 - x0) * (y1 - y0);
        }
        const float expected = c.method == Image::Radial180 ? c.amount * 0.5f * 1.f : c.amount;
        EXPECT_NEAR(area, c.method == Image::Radial180 ? 0.5f : expected, 0.03f) << c.method << " " << c.origin;
        // The area inside equals the whole area only if no piece lies outside the expected region.
        // Together with the check above, this fixes both the amount and the place.
        EXPECT_NEAR(areaInside, area, 0.03f) << c.method << " " << c.origin;
    }
    // Nothing filled means no pieces at all, not pieces without size.
    EXPECT_TRUE(FillPieces(whole, whole, Image::Radial360, 0, true, 0.f).empty());
}

TEST(SpriteFiles, GiveBordersAndReportBrokenFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rq_sprite_files_" + std::to_string(::getpid()));
    // Creates the outer folder along with the inner one, so it has to run before the copy.
    std::filesystem::create_directories(dir / "sprites");
    std::filesystem::copy_file(std::string(RQ_CONTENT_DIR) + "/textures/ui_panel.png", dir / "panel.png",
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before anything loads it. Its texture path starts at the content folder, not at the
    // sprite's own folder.
    std::ofstream(dir / "sprites" / "good.json")
        << R"({"texture": "panel.png", "border": [4, 5, 6, 7], "pivot": [0, 1]})";
    // A border needs four numbers; this file gives two, and the next one names a picture that does
    // not exist.
    std::ofstream(dir / "sprites" / "broken.json") << R"({"texture": "panel.png", "border": [4, 5]})";
    std::ofstream(dir / "sprites" / "missing.json") << R"({"texture": "nothing.png"})";
    WorldOptions options;
    options.contentDir = dir.string();
    World world(std::move(options));
    InstallDecodingLoaders(world);
    std::string error;
    auto good = world.assets().Load<Sprite>("sprites/good.json", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->border, Vector4(4, 5, 6, 7));
    EXPECT_EQ(good->pivot, Vector2(0, 1));
    // The file gives no rectangle, so the sprite takes in the whole 32 x 32 picture.
    EXPECT_EQ(good->rect, Rect(0, 0, 32, 32));
    ASSERT_FALSE(good->texture->pixels.empty());  // decoded, not just measured
    // A plain picture still makes a whole-picture sprite.
    auto plain = world.assets().Load<Sprite>("panel.png", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->rect.width, 32.f);
    for (const char* bad : {"sprites/broken.json", "sprites/missing.json"}) {
        // Emptied each round, so a message left from the file before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(world.assets().Load<Sprite>(bad, error)) << bad;
        // Adding 8 skips "sprites/", so the message need only contain the bare file name, such as
        // broken.json.
        EXPECT_NE(error.find(bad + 8), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rq
