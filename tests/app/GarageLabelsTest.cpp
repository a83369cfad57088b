// The garage's row titles as a player reads them: in every language the title's words end before
// the row of choices beside it begins.

#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Selectables.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/Font.h"

namespace rq {
namespace {

TEST(GarageLabels, RowTitlesEndBeforeTheirRowsInEveryLanguage) {
    GameConfig config;
    config.contentDir = RQ_CONTENT_DIR;
    GameWorld game = CreateGameWorld(config);
    ASSERT_TRUE(game) << game.error;
    World& w = *game.world;
    std::string error;
    ASSERT_TRUE(w.scenes().LoadNow("Garage", error)) << error;
    w.Step();
    Object* decalsTab = w.Find("MenuDecal");
    ASSERT_TRUE(decalsTab);
    decalsTab->GetComponent<Button>()->onClick.Invoke(w);  // opens the decal panel
    w.Step();
    std::unique_ptr<gfx::Font> font = gfx::Font::Load(gfx::Font::DefaultPath(), &error);
    ASSERT_TRUE(font) << error;
    const std::pair<const char*, const char*> rows[] = {{"DecalRowTitle", "DecalSet1"},
                                                        {"NumberRowTitle", "NumberSet1"}};
    for (const char* language : {"English", "Russian", "French"}) {
        ASSERT_TRUE(Localise(w).SetCurrent(language));
        w.Step();
        for (const auto& [title, row] : rows) {
            Object* t = w.Find(title);
            Object* r = w.Find(row);
            ASSERT_TRUE(t && r) << title << ", " << row;
            const Text* text = t->GetComponent<Text>();
            const RectTransform* box = t->GetComponent<RectTransform>();
            ASSERT_TRUE(text && box);
            // The canvas scale is 1 on the headless 1280 x 720 screen, so the font size is in pixels.
            const float ends = box->ScreenRect().x + font->Measure(text->text, text->fontSize).x;
            EXPECT_LT(ends, r->GetComponent<RectTransform>()->ScreenRect().x)
                << language << ": \"" << text->text << "\" runs into its row";
        }
    }
}

}  // namespace
}  // namespace rq
