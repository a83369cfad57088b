/*
 * Checks how engine assets are turned into what the renderer uses: materials, projector settings,
 * textures and primitive meshes. The texture tests follow a picture into its mirror, whose rows
 * run the other way and which is refreshed when the asset reports a change. Conversions are
 * cached, so several tests compare pointers to show that nothing was made twice. An asset without
 * content gives null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/AssetBridge.h"
#include "platform/render/MeshPrimitives.h"

namespace rq::gfx {
namespace {

TEST(AssetBridgeTest, ShaderNamesAndPropertiesBecomeMaterialSettings) {
    struct Case {
        const char* shader;
        float mode;  // "_Mode", or -1 for none
        ShadingModel shading;
        BlendMode blend;
    };
    // The shader name decides the shading. The blend comes from the name too, or for the Standard
    // shader from the mode: 1 is cutout, 3 is transparent, and without a mode it is opaque.
    const Case cases[] = {
        {"Standard", -1.f, ShadingModel::Standard, BlendMode::Opaque},
        {"Standard", 1.f, ShadingModel::Standard, BlendMode::Cutout},
        {"Standard", 3.f, ShadingModel::Standard, BlendMode::Transparent},
        {"Unlit/Texture", -1.f, ShadingModel::Unlit, BlendMode::Opaque},
        {"Unlit/Transparent Cutout", -1.f, ShadingModel::Unlit, BlendMode::Cutout},
        {"Legacy Shaders/Transparent/Diffuse", -1.f, ShadingModel::Standard, BlendMode::Transparent},
        {"Particles/Additive", -1.f, ShadingModel::Unlit, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        rq::Material asset;
        asset.shader = c.shader;
        // Left unset for -1, so that the row tests a material lacking the property and not one
        // with an odd value.
        if (c.mode >= 0.f) asset.SetFloat("_Mode", c.mode);
        Material m;
        ToMaterial(asset, &m);
        EXPECT_EQ(m.shading, c.shading) << c.shader;
        EXPECT_EQ(m.blend, c.blend) << c.shader << " mode " << c.mode;
    }

    rq::Material asset;
    asset.SetColor("_Color", Color::Red());
    asset.SetColor("_EmissionColor", Color(0.f, 0.2f, 0.f));
    asset.SetFloat("_Metallic", 0.7f);
    asset.SetFloat("_Glossiness", 0.9f);
    asset.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    asset.textureScales["_MainTex"] = {2.f, 3.f};
    auto picture = rq::Texture::Create(2, 2, Color::Blue());
    asset.SetTexture("_MainTex", picture);
    Material m;
    ToMaterial(asset, &m);
    EXPECT_EQ(m.color, Color::Red());
    EXPECT_EQ(m.emission, Color(0.f, 0.2f, 0.f));
    EXPECT_FLOAT_EQ(m.metallic, 0.7f);
    EXPECT_FLOAT_EQ(m.glossiness, 0.9f);
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale, Vector2(2.f, 3.f));
    ASSERT_NE(m.mainTexture, nullptr);
    EXPECT_EQ(m.mainTexture, TextureOf(*picture));  // one GPU copy per asset
}

TEST(AssetBridgeTest, ProjectorMaterialSuppliesItsTexturesAndBlend) {
    rq::Material asset;
    asset.shader = "Projector/Multiply";
    auto shadow = rq::Texture::Create(4, 4, Color::Black());
    asset.SetTexture("_ShadowTex", shadow);
    asset.SetColor("_Color", Color(1.f, 1.f, 1.f, 0.5f));
    ProjectorDesc p;
    ApplyProjectorMaterial(asset, &p);
    EXPECT_EQ(p.shadowTex, TextureOf(*shadow));
    // The asset has no falloff texture, and that must come out as null rather than fail.
    EXPECT_EQ(p.falloffTex, nullptr);
    EXPECT_EQ(p.color.a, 0.5f);
    EXPECT_EQ(p.blend, ProjectorBlend::Multiply);
    asset.shader = "Projector/Light";
    // Applied to the same description again, so the blend left by the first call has to be
    // replaced.
    ApplyProjectorMaterial(asset, &p);
    EXPECT_EQ(p.blend, ProjectorBlend::Additive);
}

TEST(AssetBridgeTest, TextureFollowsTheAssetsRevisionAndRowOrder) {
    auto asset = rq::Texture::Create(2, 2, Color::White());
    asset->SetPixel(0, 0, Color::Red());  // the asset's first row is the top one
    asset->Changed();
    // The mirror's row is height - 1 - row: the red pixel at (0, 0) lands at (0, 1), and the green
    // one written later at (1, 1) lands at (1, 0).
    Texture* t = TextureOf(*asset);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(0, 1), Color::Red());  // top row, counted from the bottom
    EXPECT_EQ(t->GetPixel(0, 0), Color::White());

    asset->SetPixel(1, 1, Color::Green());
    // Writing a pixel does not move the revision. Until Changed() is called the mirror keeps its
    // old content, so code that paints has to report when it is done.
    EXPECT_EQ(TextureOf(*asset)->GetPixel(1, 0), Color::White()) << "unchanged revision: no copy";
    asset->Changed();
    EXPECT_EQ(TextureOf(*asset)->GetPixel(1, 0), Color::Green());
    // Read through the first pointer: the mirror is refreshed in place, so a pointer held by a
    // material stays good.
    EXPECT_TRUE(t->Dirty());

    rq::Texture empty;
    EXPECT_EQ(TextureOf(empty), nullptr);
}

TEST(AssetBridgeTest, MaterialTableSharesOneConversionPerFrame) {
    rq::Material a, b;
    a.SetColor("_Color", Color::Red());
    MaterialTable table;
    table.NewFrame();
    const Material* first = table.Get(a);
    EXPECT_EQ(table.Get(a), first);
    EXPECT_NE(table.Get(b), first);
    a.SetColor("_Color", Color::Blue());
    // The table hands out a converted copy, so a change to the asset shows up only through Get()
    // in a later frame.
    EXPECT_EQ(first->color, Color::Red()) << "converted once per frame";
    table.NewFrame();
    EXPECT_EQ(table.Get(a)->color, Color::Blue());
    // b was last asked for in frame 1 and a in frame 2. At the start of frame 4, b is gone while
    // a, idle just for frame 3, is still held.
    table.NewFrame();
    table.NewFrame();
    EXPECT_EQ(table.Size(), 1u);  // b went unused for a frame and was dropped
}

TEST(AssetBridgeTest, EveryEnginePrimitiveNameHasAShape) {
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane", "quad", "roundedbox"}) {
        MeshData m;
        EXPECT_TRUE(MakePrimitive(name, &m)) << name;
        EXPECT_GT(m.TriangleCount(), 0u) << name;
    }
    MeshData m;
    // An unknown name is reported by the return value.
    EXPECT_FALSE(MakePrimitive("teapot", &m));
}

TEST(AssetBridgeTest, LoadedTexturesKeepTheTopRowFirst) {
    // The process id keeps test runs going on side by side from writing the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rq_bridge_texture_" + std::to_string(::getpid()) + ".png"))
            .string();
    Image image(2, 2, Color::Black());
    // An Image counts rows from the bottom, so y = 1 is the top of two rows. The asset counts from
    // the top and finds the same pixel at (0, 0).
    image.SetPixel(0, 1, Color::Red());  // top left
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;
    auto asset = LoadTextureAsset(path, error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->GetPixel(0, 0), Color::Red());
    std::filesystem::remove(path);
    // With the file gone, loading gives null and the error has to name the path.
    EXPECT_EQ(LoadTextureAsset(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos);
}

TEST(AssetBridgeTest, APaintedRectangleReachesTheMirrorAloneAndFlipped) {
    auto asset = rq::Texture::Create(8, 4, Color::White());
    Texture* t = TextureOf(*asset);
    ASSERT_NE(t, nullptr);
    // Behind the asset's back, outside the rectangle: must not be copied.
    asset->SetPixel(7, 3, Color::Blue());
    asset->SetPixel(2, 0, Color::Red());  // top row of the asset
    asset->ChangedRect(2, 0, 1, 1);
    // Called for its effect: it copies the reported rectangle into the mirror and uses up the
    // pending change, which the area taken further down relies on.
    TextureOf(*asset);
    EXPECT_EQ(t->GetPixel(2, 3), Color::Red()) << "top row of the asset is the mirror's last";
    // The blue pixel at (7, 3) would land at (7, 0) if the whole picture were copied.
    EXPECT_EQ(t->GetPixel(7, 0), Color::White()) << "outside the changed rectangle";

    // Rectangles clip to the picture; one wholly outside changes nothing.
    const uint64_t before = asset->revision;
    // Covers -5 up to -2 on both axes, so nothing is left after clipping.
    asset->ChangedRect(-5, -5, 3, 3);
    EXPECT_EQ(asset->revision, before);
    asset->ChangedRect(6, 2, 10, 10);
    // Starts as true, so the check below passes only if TakeChanges() clears it.
    bool all = true;
    rq::Texture::ChangedArea area = asset->TakeChanges(all);
    EXPECT_FALSE(all);
    // The rectangle runs from (6, 2) to (16, 12) and is cut to the 8 x 4 picture, with ends
    // exclusive. Had the earlier change at (2, 0) still been pending, the area would start there.
    EXPECT_EQ(area.x0, 6);
    EXPECT_EQ(area.y0, 2);
    EXPECT_EQ(area.x1, 8);
    EXPECT_EQ(area.y1, 4);
}

TEST(AssetBridgeTest, PrimitivesHaveCpuGeometryWithoutAContext) {
    rq::Mesh box;
    box.primitive = "box";
    const MeshData* data = MeshDataOf(box);
    ASSERT_NE(data, nullptr);
    // Six faces of two triangles.
    EXPECT_EQ(data->TriangleCount(), 12u);
    EXPECT_EQ(data->uvs.size(), data->positions.size());
    // The same pointer comes back, so the geometry is built on the first request and kept with or
    // for this mesh.
    EXPECT_EQ(MeshDataOf(box), data) << "made once";
    rq::Mesh none;
    EXPECT_EQ(MeshDataOf(none), nullptr);
}

}  // namespace
}  // namespace rq::gfx
