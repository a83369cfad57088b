#include <gtest/gtest.h>

#include "../texpaint/PaintTestMesh.h"
#include "painting/BrushPaint.h"
#include "painting/PaintingComponents.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"

using namespace rq;

namespace {

// The paint screen on the test slab: the camera 3 m in front of it, the pointer in the middle
// of a 1280 x 720 screen, so strokes land on the middle of the front face.
struct PaintScreen {
    texpaint::testing::PaintFixture f;
    ScriptedInput input;
    BrushPaint* paint = nullptr;
    Object* brush = nullptr;
    Vector2 pointer{640.f, 360.f};

    PaintScreen() {
        RegisterPaintingComponents(f.world.types());
        f.world.input().SetSource(&input);
        Move({640.f, 360.f});
        Open();
    }
    // Enters the paint screen (again): a new camera and brush, as a scene load would make them.
    void Open() {
        Object& cam = f.world.CreateObject("PaintCamera");
        cam.SetActive(false);
        cam.transform().SetPosition({0.f, 0.f, -3.f});
        cam.AddComponent<Camera>();
        brush = &f.world.CreateObject("Brush");
        auto* projector = brush->AddComponent<Projector>();
        projector->orthographic = true;
        projector->orthographicSize = 0.2f;
        projector->material = std::make_shared<Material>();
        paint = cam.AddComponent<BrushPaint>();
        paint->brush = {f.decal};
        paint->Brush = Ref<Object>(brush);
        paint->Obj = Ref<Object>(f.body);
        paint->texture = f.clean;
        paint->RR = 0.f;  // the picked hue itself
        paint->HH = 1.f;
        cam.SetActive(true);
        f.world.Step();
    }
    // A stroke takes the colour the picker left in an earlier frame: pick it before the press.
    void Pick(Color hue) { paint->SetupColor = paint->SetColor = hue; }
    void Move(Vector2 at) {
        pointer = at;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        e.position = at;
        input.Push(e);
    }
    void Button(bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        e.position = pointer;
        input.Push(e);
    }
    void Key(const char* key, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        input.Push(e);
    }
    uint64_t Revision() { return f.Shown()->revision; }
};

bool Near(Color a, Color b) {
    const float t = 2.5f / 255.f;
    return std::fabs(a.r - b.r) <= t && std::fabs(a.g - b.g) <= t && std::fabs(a.b - b.b) <= t;
}

TEST(BrushPaint, StartReadiesACopyWithAnInvisibleStamp) {
    PaintScreen s;
    EXPECT_NE(s.f.Shown(), s.f.clean);
    EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color(0.2f, 0.2f, 0.2f, 1.f)));
    EXPECT_EQ(s.paint->posPalette, (Rect{20.f, 20.f, 100.f, 100.f}));
    EXPECT_EQ(s.paint->RightPickPalette, (Rect{132.f, 20.f, 20.f, 100.f}));
    EXPECT_EQ(s.paint->currentI, 3);
}

TEST(BrushPaint, OneStampPerPressOrOnePerFrameWhileHeld) {
    for (bool everyFrame : {false, true}) {
        PaintScreen s;
        s.paint->everyFrame = everyFrame;
        const uint64_t before = s.Revision();
        s.Button(true);
        s.f.world.RunFrames(5);
        s.Button(false);
        s.f.world.Step();
        EXPECT_EQ(s.Revision() - before, everyFrame ? 5u : 1u) << "everyFrame " << everyFrame;
        EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color::Red()));
        EXPECT_TRUE(Near(s.f.FrontTexel(0.8f, 0.f), Color(0.2f, 0.2f, 0.2f, 1.f))) << "outside the brush";
    }
}

TEST(BrushPaint, EraseReturnsToTheBakedStateAndClearLeavesTheCleanTextureClean) {
    PaintScreen s;
    s.Button(true);
    s.f.world.Step();
    s.Button(false);
    s.f.world.Step();
    s.paint->Bake();
    s.Pick(Color::Blue());
    s.Button(true);
    s.f.world.Step();
    s.Button(false);
    s.f.world.Step();
    ASSERT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color::Blue()));
    s.paint->Erase = true;
    s.Button(true);
    s.f.world.Step();
    s.Button(false);
    s.f.world.Step();
    EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color::Red())) << "back to what was baked";

    s.paint->Clear();
    EXPECT_EQ(s.f.Shown(), s.f.clean);
    // Leaving right after a clear keeps the clean texture; the next visit leaves it unrenamed.
    s.paint->StartGame();
    s.Open();
    EXPECT_EQ(s.f.Shown(), s.f.clean);
    EXPECT_TRUE(s.f.clean->name.empty());
    s.paint->Erase = false;
    s.Button(true);
    s.f.world.Step();
    EXPECT_NE(s.f.Shown(), s.f.clean) << "painting after a clear works on a copy again";
    EXPECT_EQ(s.f.clean->GetPixel(16, 32), Color(0.2f, 0.2f, 0.2f, 1.f));
}

TEST(BrushPaint, SpacePaintsTheNormalMapForThatStampOnly) {
    PaintScreen s;
    s.paint->everyFrame = false;
    s.Key("Space", true);
    s.Button(true);
    s.f.world.Step();
    s.Button(false);
    s.Key("Space", false);
    s.f.world.Step();
    ASSERT_NE(s.f.Shown("_BumpMap"), nullptr);
    EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f, "_BumpMap"), Color::Red()));
    EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color(0.2f, 0.2f, 0.2f, 1.f)));
    s.Pick(Color::Green());
    s.Button(true);
    s.f.world.Step();
    EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color::Green())) << "the colours are painted again";
}

TEST(BrushPaint, ThePaintedTextureComesBackOnTheNextVisitWithOneCopy) {
    PaintScreen s;
    s.Button(true);
    s.f.world.Step();
    s.Button(false);
    s.f.world.Step();
    const Texture* painted = s.f.Shown().get();
    s.paint->StartGame();  // no scene "Game" in this world: the load is refused, the texture kept
    BrushPaintShared& kept = BrushPaint::Shared(s.f.world);
    ASSERT_EQ(kept.paintedTexture.get(), painted);
    ASSERT_TRUE(kept.textureByProperty);
    const size_t bytes = kept.textureByProperty->OwnBytes();

    for (int visit = 0; visit < 3; ++visit) {
        // The model of the next visit shows the clean texture until the screen starts.
        s.f.renderer().sharedMaterial()->SetTexture("_MainTex", s.f.clean);
        s.Open();
        EXPECT_EQ(s.f.Shown().get(), painted);
        EXPECT_EQ(s.f.Shown()->name, "Worked");
        EXPECT_EQ(kept.textureByProperty->OwnBytes(), bytes) << "one copy however often";
        s.paint->StartGame();
    }
    // Erasing on a later visit returns to the state baked when the player left.
    s.Open();
    s.Pick(Color::Blue());
    s.Button(true);
    s.f.world.Step();
    s.paint->Erase = true;
    s.f.world.Step();
    s.Button(false);
    s.f.world.Step();
    EXPECT_TRUE(Near(s.f.FrontTexel(0.f, 0.f), Color::Red()));
}

TEST(BrushPaint, TheHueStripAndTheSquare) {
    struct Case {
        float Y;
        Color hue;
    };
    const Case cases[] = {
        {110.f, {1.f, 0.f, 0.5f}}, {100.f, {1.f, 0.f, 1.f}}, {90.f, {0.5f, 0.f, 1.f}}, {70.f, {0.f, 0.5f, 1.f}},
        {50.f, {0.f, 1.f, 0.5f}},  {30.f, {0.5f, 1.f, 0.f}}, {20.f, {1.f, 1.f, 0.f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(BrushPaint::Hue(c.Y, 20.f, 120.f), c.hue)) << c.Y;

    // Held on the strip at interface y 30 (palette Y 110) on a 720-high screen.
    PaintScreen s;
    s.Move({140.f, 720.f - 30.f});
    s.Button(true);
    s.f.world.Step();
    EXPECT_TRUE(Near(s.paint->SetupColor, Color(1.f, 0.f, 0.5f)));
    // The square's left edge gives a grey of brightness HH.
    s.Move({20.f, 720.f - 70.f});  // Y = 70: HH = 0.5, RR = 1
    s.f.world.Step();
    EXPECT_NEAR(s.paint->RR, 1.f, 1e-4f);
    EXPECT_NEAR(s.paint->HH, 0.5f, 1e-4f);
    EXPECT_TRUE(Near(s.paint->SetColor, Color(0.5f, 0.5f, 0.5f)));
}

TEST(BrushPaint, TheBrushBarAndATapThatSelects) {
    const Rect bar = BrushPaint::BrushBar(1280.f, 720.f);
    EXPECT_NEAR(bar.width, 1280.f / 1200.f * 700.f, 1e-3f);
    EXPECT_NEAR(bar.x, 640.f - bar.width / 2.f, 1e-3f);
    EXPECT_NEAR(bar.height, 720.f / 640.f * 120.f, 1e-3f);

    struct Case {
        float moved;
        bool tap;
    };
    for (const Case& c : {Case{5.f, true}, Case{9.f, true}, Case{10.f, false}, Case{40.f, false}}) {
        PaintScreen s;
        s.Move({600.f, 720.f - 50.f});
        s.Button(true);
        s.f.world.Step();
        s.Move({600.f + c.moved, 720.f - 50.f});
        s.f.world.Step();
        s.Button(false);
        s.f.world.Step();
        EXPECT_EQ(s.paint->btn, c.tap) << c.moved;
    }
}

}  // namespace
