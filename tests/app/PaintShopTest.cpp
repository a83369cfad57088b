// The paint screen and the paint shop as the game ships them: a stroke on the real body, the
// painted texture carried to the "Game" scene and back, one copy however often.

#include <gtest/gtest.h>

#include <cstring>

#include "app/Game.h"
#include "painting/BrushPaint.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Renderers.h"
#include "platform/gui/Gui.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/Font.h"
#include "platform/render/scene/AssetDecode.h"
#include "platform/texpaint/PaintRestoreContainer.h"

namespace rq {
namespace {

std::shared_ptr<Texture> BodyTexture(World& w) {
    Object* body = w.Find("CarBody");
    if (!body) return nullptr;
    return body->GetComponent<Renderer>()->sharedMaterial()->GetTexture("_MainTex");
}

void Load(World& w, const char* scene) {
    std::string error;
    ASSERT_TRUE(w.scenes().LoadNow(scene, error)) << error;
    w.Step();
}

TEST(PaintShop, AStrokeOnTheBodyIsKeptAcrossTheGameSceneAndBack) {
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    GameWorld game = CreateGameWorld(config);
    ASSERT_TRUE(game) << game.error;
    World& w = *game.world;
    Load(w, "BrushPaint");
    std::shared_ptr<Texture> painted = BodyTexture(w);
    ASSERT_TRUE(painted);
    ASSERT_TRUE(painted->path.empty()) << "the screen paints a copy, not the loaded texture";
    auto* screen = w.FindObjectOfType<BrushPaint>();
    ASSERT_NE(screen, nullptr);
    std::shared_ptr<Texture> clean = screen->texture;  // what the clear button puts back
    ASSERT_TRUE(clean);
    std::string error;
    ASSERT_TRUE(EnsureTexturePixels(w, *clean, error)) << error;
    ASSERT_EQ(painted->pixels, clean->pixels) << "the first stamp is invisible";
    const uint64_t cleanRevision = clean->revision;

    // A press in the middle of the screen, where the body's flank is.
    ScriptedInput& input = w.Shared<ScriptedInput>();
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = {640.f, 360.f};
    input.Push(e);
    e.kind = InputEvent::Kind::MouseDown;
    input.Push(e);
    w.Step();
    e.kind = InputEvent::Kind::MouseUp;
    input.Push(e);
    w.Step();
    size_t changed = 0, red = 0;
    for (size_t i = 0; i < painted->pixels.size(); i += 4) {
        if (std::memcmp(&painted->pixels[i], &clean->pixels[i], 4) == 0) continue;
        ++changed;
        red += painted->pixels[i] >= clean->pixels[i] && painted->pixels[i + 1] <= clean->pixels[i + 1] ? 1 : 0;
    }
    EXPECT_GT(changed, 100u);
    EXPECT_EQ(red, changed) << "the brush paints red";
    EXPECT_EQ(clean->revision, cleanRevision) << "the loaded texture is never touched";

    screen->StartGame();
    w.Step();  // the load happens at the end of the frame, the new scene starts in the next
    w.Step();
    EXPECT_EQ(w.scenes().activeSceneName(), "Game");
    EXPECT_EQ(BodyTexture(w), painted) << "the shop's car shows the paint";

    // The painted copy and the saved state, nothing more.
    const size_t kTwoPictures = 2u * clean->pixels.size();
    for (int visit = 0; visit < 3; ++visit) {
        Load(w, "BrushPaint");
        EXPECT_EQ(BodyTexture(w), painted);
        EXPECT_EQ(painted->name, "Worked");
        auto map = BrushPaint::Shared(w).textureByProperty;
        ASSERT_TRUE(map);
        EXPECT_EQ(map->OwnBytes(), kTwoPictures);
        Load(w, "Game");
    }
}

// Each switch of the panel sits beside its label: in no language may the label's words run
// under the switch, where the player could not read them.
TEST(PaintShop, NoLabelRunsUnderASwitchInAnyLanguage) {
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    GameWorld game = CreateGameWorld(config);
    ASSERT_TRUE(game) << game.error;
    World& w = *game.world;
    Load(w, "BrushPaint");
    std::string error;
    std::unique_ptr<gfx::Font> font = gfx::Font::Load(gfx::Font::DefaultPath(), &error);
    ASSERT_TRUE(font) << error;
    for (const char* language : {"English", "Russian", "French"}) {
        ASSERT_TRUE(Localise(w).SetCurrent(language));
        w.Step();
        std::vector<Rect> switches;
        std::vector<const GuiDrawCommand*> labels;
        for (const GuiDrawCommand& c : Gui::Of(w).drawList().commands) {
            if (c.kind == GuiDrawCommand::Kind::Quad && c.texture &&
                c.texture->path.find("check_") != std::string::npos)
                switches.push_back(c.rect);
            if (c.kind == GuiDrawCommand::Kind::Text) labels.push_back(&c);
        }
        ASSERT_EQ(switches.size(), 3u) << language;
        for (const GuiDrawCommand* label : labels) {
            const Vector2 size = font->Measure(label->text, label->fontSize);
            const Rect drawn{label->rect.x, label->rect.y, size.x, size.y};
            for (const Rect& s : switches)
                EXPECT_FALSE(drawn.x < s.xMax() && s.x < drawn.xMax() && drawn.y < s.yMax() && s.y < drawn.yMax())
                    << language << ": \"" << label->text << "\" ends at x " << drawn.xMax()
                    << ", under the switch at x " << s.x;
        }
    }
}

}  // namespace
}  // namespace rq
