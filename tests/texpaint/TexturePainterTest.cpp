/*
 * Stamps decals onto a two-faced slab and reads back single texels to see what was painted. A
 * stamp leaves the loaded texture alone: it makes a run-time copy, puts that into the material and
 * paints there, and Restore goes back to the state kept by SaveState, or to the clean texture if
 * nothing was saved. Options are passed with the call through the world; colour and shader
 * property carry over to later stamps, while opacity does not. Most tests build a fresh
 * PaintFixture, so that no such setting leaks in from another test.
 */
#include <gtest/gtest.h>

#include "PaintTestMesh.h"

namespace rq::texpaint {
namespace {

using testing::PaintFixture;

// Compares channel by channel, alpha included. The default allows two and a half steps of an
// eight-bit channel, which covers rounding in blending but not a wrong colour.
bool Near(Color a, Color b, float tolerance = 2.5f / 255.f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

// The fixture's clean colour; the two must stay the same. 0.2 is 51/255, so it survives eight-bit
// storage and untouched texels can be compared exactly.
const Color kGrey(0.2f, 0.2f, 0.2f, 1.f);

TEST(TexturePainter, AStampPaintsTheFacingSurfaceInsideItsFootprintOnACopy) {
    PaintFixture f;
    // Taken before the stamp, so that any write to the loaded texture would show, even one that
    // leaves the colours as they were.
    const uint64_t cleanRevision = f.clean->revision;
    ASSERT_TRUE(f.StampAt({0.f, 0.f}, {DecalSize(f.world, 1.f), DecalColor(f.world, Color::Red())}));

    auto shown = f.Shown();
    ASSERT_NE(shown, f.clean) << "the material shows a run-time copy";
    EXPECT_TRUE(shown->path.empty());
    EXPECT_EQ(f.clean->revision, cleanRevision);
    // Texel (16, 32) is the middle of the front face: (0 + 1) * 0.25 * 64 = 16 across and half of
    // 64 down. It is the very spot painted in the copy.
    EXPECT_EQ(f.clean->GetPixel(16, 32), kGrey) << "the loaded texture stays clean";

    struct Case {
        Vector2 at;
        bool painted;
    };
    for (const Case& c :
         {Case{{0.f, 0.f}, true}, Case{{0.4f, -0.4f}, true}, Case{{0.7f, 0.f}, false}, Case{{0.f, -0.8f}, false}}) {
        // A decal of size 1 reaches 0.5 to either side, so 0.4 is inside while 0.7 and -0.8 are
        // outside. Comparing the two flags checks painted and unpainted points alike.
        EXPECT_EQ(Near(f.FrontTexel(c.at.x, c.at.y), Color::Red()), c.painted) << c.at.x << ", " << c.at.y;
    }
    // The back face (right half of the texture) faces away: untouched.
    for (int x = 32; x < 64; ++x)
        for (int y = 0; y < 64; ++y) ASSERT_EQ(shown->GetPixel(x, y), kGrey) << x << ", " << y;
}

TEST(TexturePainter, OnlyTheFootprintIsMarkedForUpload) {
    PaintFixture f(256);
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 0.25f)});
    auto shown = f.Shown();
    bool all = true;
    // Takes away the changes of the first stamp, so the area read after the second one belongs to
    // that stamp alone.
    shown->TakeChanges(all);  // the copy itself is new: uploaded whole
    f.StampAt({0.5f, 0.5f}, {DecalSize(f.world, 0.25f)});
    const Texture::ChangedArea area = shown->TakeChanges(all);
    EXPECT_FALSE(all);
    // 0.25 m of a 2 m face spread over 128 texels: 16 texels, a texel either way for rounding.
    EXPECT_LE(area.x1 - area.x0, 18);
    EXPECT_LE(area.y1 - area.y0, 34);  // v spans the whole height for 2 m: 32 texels
    // The lower limit catches an area that is empty or cuts off part of the decal, which the upper
    // limits would let through.
    EXPECT_GE(area.x1 - area.x0, 14);
}

TEST(TexturePainter, OptionsTableColourClampAlphaAndStickyProperty) {
    struct Case {
        const char* what;
        Color color;
        float alpha;
        Color expected;
    };
    // Opacity and colour alpha act alike: white at one half over 0.2 gives 0.5 * 1 + 0.5 * 0.2 =
    // 0.6, and the surface's own alpha stays 1. Out-of-range components are clamped before
    // painting, so 1.7 counts as 1.
    const Case cases[] = {
        {"opaque", Color(0.f, 1.f, 0.f, 1.f), 1.f, Color(0.f, 1.f, 0.f, 1.f)},
        {"components limited to 0..1", Color(-0.5f, 1.7f, 2.f, 1.f), 1.f, Color(0.f, 1.f, 1.f, 1.f)},
        {"half opacity", Color(1.f, 1.f, 1.f, 1.f), 0.5f, Color(0.6f, 0.6f, 0.6f, 1.f)},
        {"colour alpha", Color(1.f, 1.f, 1.f, 0.5f), 1.f, Color(0.6f, 0.6f, 0.6f, 1.f)},
    };
    for (const Case& c : cases) {
        PaintFixture f;
        f.StampAt({0.f, 0.f},
                  {DecalSize(f.world, 1.f), DecalColor(f.world, c.color), NormalizedAlpha(f.world, c.alpha)});
        EXPECT_TRUE(Near(f.FrontTexel(0.f, 0.f), c.expected)) << c.what;
    }
}

TEST(TexturePainter, AnInvisibleStampPreparesTheCopyButChangesNoPixel) {
    PaintFixture f;
    // Opacity 0 is still a success: the copy is made and shown, only without a visible mark.
    ASSERT_TRUE(f.StampAt({0.f, 0.f}, {DecalSize(f.world, 1.f), NormalizedAlpha(f.world, 0.f)}));
    auto shown = f.Shown();
    ASSERT_NE(shown, f.clean);
    bool all = false;
    shown->TakeChanges(all);
    const uint64_t revision = shown->revision;
    // By now the copy exists, so a raised revision could only come from writing pixels, and that
    // would cause a needless upload.
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 1.f), NormalizedAlpha(f.world, 0.f)});
    EXPECT_EQ(shown->revision, revision);
    // Opacity belongs to its call: the next stamp paints fully again.
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 1.f), DecalColor(f.world, Color::Blue())});
    EXPECT_TRUE(Near(f.FrontTexel(0.f, 0.f), Color::Blue()));
}

TEST(TexturePainter, TheShaderPropertyStaysSetUntilSetBack) {
    PaintFixture f;
    f.StampAt({0.f, 0.f},
              {DecalSize(f.world, 1.f), ShaderPropertyName(f.world, "_BumpMap"), DecalColor(f.world, Color::Red())});
    ASSERT_NE(f.Shown("_BumpMap"), nullptr) << "a flat normal map is made for the body";
    EXPECT_TRUE(Near(f.FrontTexel(0.f, 0.f, "_BumpMap"), Color::Red()));
    EXPECT_TRUE(Near(f.FrontTexel(0.f, 0.f), kGrey));
    // Neither a property nor a colour is given, yet red on the normal map is expected: both carry
    // over from the first stamp.
    f.StampAt({0.5f, 0.5f}, {DecalSize(f.world, 0.5f)});
    EXPECT_TRUE(Near(f.FrontTexel(0.5f, 0.5f, "_BumpMap"), Color::Red())) << "still the normal map";
    f.StampAt({-0.5f, -0.5f}, {DecalSize(f.world, 0.5f), ShaderPropertyName(f.world, "_MainTex")});
    EXPECT_TRUE(Near(f.FrontTexel(-0.5f, -0.5f), Color::Red()));
}

TEST(TexturePainter, TheAngleTurnsTheDecalAboutTheSpotsAxis) {
    PaintFixture f;
    // Left half of the decal opaque, right half clear.
    for (int y = 0; y < f.decal->height; ++y)
        for (int x = f.decal->width / 2; x < f.decal->width; ++x) f.decal->SetPixel(x, y, Color::Clear());
    // The clear half leaves what lies beneath it. That is why the left side is still red after the
    // turned blue stamp, which only paints the right.
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 1.f), DecalColor(f.world, Color::Red())});
    EXPECT_TRUE(Near(f.FrontTexel(-0.3f, 0.f), Color::Red()));
    EXPECT_TRUE(Near(f.FrontTexel(0.3f, 0.f), kGrey));
    f.StampAt({0.f, 0.f},
              {DecalSize(f.world, 1.f), DecalColor(f.world, Color::Blue()), AngleInDegrees(f.world, 180.f)});
    EXPECT_TRUE(Near(f.FrontTexel(0.3f, 0.f), Color::Blue()));
    EXPECT_TRUE(Near(f.FrontTexel(-0.3f, 0.f), Color::Red()));
}

TEST(TexturePainter, RestoreBringsBackTheSavedStateInsideTheFootprintOnly) {
    PaintFixture f;
    // Size 2 covers the whole 2 x 2 face, so what a later restore brings back stands out against a
    // uniform colour.
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 2.f), DecalColor(f.world, Color::Red())});
    // Before any save, restore brings back the clean texture.
    f.RestoreAt({-0.5f, 0.5f}, {DecalSize(f.world, 0.5f)});
    EXPECT_TRUE(Near(f.FrontTexel(-0.5f, 0.5f), kGrey));
    // Keeps the present look, red with a grey patch at (-0.5, 0.5), as what later restores return
    // to; the clean texture no longer serves for that.
    ASSERT_TRUE(SaveState(*f.body, {}));
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 2.f), DecalColor(f.world, Color::Green())});
    f.RestoreAt({0.5f, -0.5f}, {DecalSize(f.world, 0.5f)});
    EXPECT_TRUE(Near(f.FrontTexel(0.5f, -0.5f), Color::Red())) << "back to the baked state";
    EXPECT_TRUE(Near(f.FrontTexel(-0.5f, 0.5f), Color::Green())) << "outside the footprint";
    // Half way back to what was baked there: the clean grey of the first restore.
    f.RestoreAt({-0.5f, 0.5f}, {DecalSize(f.world, 0.5f), NormalizedAlpha(f.world, 0.5f)});
    // Halfway from green to the saved grey: red and blue are 0.5 * 0 + 0.5 * 0.2 = 0.1, green is
    // 0.5 * 1 + 0.5 * 0.2 = 0.6.
    EXPECT_TRUE(Near(f.FrontTexel(-0.5f, 0.5f), Color(0.1f, 0.6f, 0.1f, 1.f)));
}

TEST(TexturePainter, SavingAgainKeepsOneCopyAndAClearedMaterialIsRefilled) {
    PaintFixture f(128);
    f.StampAt({0.f, 0.f}, {DecalSize(f.world, 1.f)});
    SaveState(*f.body, {});
    SavedTextureMap& map = *RestoreContainerOf(*f.body).textureByProperty;
    const Texture* saved = map.entries["_MainTex"].saved.get();
    const Texture* working = f.Shown().get();
    const size_t bytes = 128 * 128 * 4;
    // Two textures are counted, the working copy and the saved one, at 65536 bytes apiece. The
    // loaded texture is not the map's own and stays out of the sum.
    EXPECT_EQ(map.OwnBytes(), 2 * bytes);
    for (int i = 0; i < 3; ++i) SaveState(*f.body, {});
    // The same address means that repeated saves write into the existing texture, so memory
    // doesn't grow with the number of saves.
    EXPECT_EQ(map.entries["_MainTex"].saved.get(), saved);
    EXPECT_EQ(map.OwnBytes(), 2 * bytes);

    // A clear button puts the clean texture back; the next stamp paints the same copy again.
    f.renderer().sharedMaterial()->SetTexture("_MainTex", f.clean);
    f.StampAt({0.5f, 0.5f}, {DecalSize(f.world, 0.5f), DecalColor(f.world, Color::Blue())});
    EXPECT_EQ(f.Shown().get(), working);
    EXPECT_TRUE(Near(f.FrontTexel(0.f, -0.5f), kGrey)) << "the copy was refilled from the clean texture";
    EXPECT_EQ(f.clean->GetPixel(10, 10), kGrey);
    EXPECT_EQ(map.OwnBytes(), 2 * bytes);
}

TEST(TexturePainter, BadTargetsAndSizesPaintNothingAndSayWhy) {
    PaintFixture f;
    Object& bare = f.world.CreateObject("Bare");
    // This object has no renderer to paint on. The outcome converts to false and carries the
    // reason as text.
    PaintOutcome none = Stamp(bare, Vector3(0.f), Quat::Identity(), *f.decal, {});
    EXPECT_FALSE(none);
    EXPECT_NE(none.error.find("no renderer"), std::string::npos);

    // NaN is listed because it slips through a plain "size <= 0" test: comparisons with it are
    // false.
    for (float size : {0.f, -1.f, std::nanf("")}) {
        PaintOutcome o = f.StampAt({0.f, 0.f}, {DecalSize(f.world, size), DecalColor(f.world, Color::Red())});
        EXPECT_EQ(o.triangles, 0) << size;
        EXPECT_TRUE(Near(f.FrontTexel(0.f, 0.f), kGrey)) << size;
    }
    // A texture without pixels gives the stamp nothing to sample, so the call has to fail before
    // it paints.
    Texture empty;
    EXPECT_FALSE(Stamp(*f.body, Vector3(0.f, 0.f, -3.f), Quat::Identity(), empty, {}));
    // Pointing away from the body.
    EXPECT_EQ(Stamp(*f.body, Vector3(0.f, 0.f, -3.f), Quat::Euler(0.f, 180.f, 0.f), *f.decal, {}).triangles, 0);
}

}  // namespace
}  // namespace rq::texpaint
