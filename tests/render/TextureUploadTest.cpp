// A painted rectangle reaches the GL texture without a whole upload, and the mip chain catches
// up once the painting pauses.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/AssetBridge.h"
#include "tests/render/GlTestSupport.h"

namespace rq::gfx {
namespace {

std::vector<uint8_t> ReadLevel(Texture& t, int level, int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    glBindTexture(GL_TEXTURE_2D, t.Handle());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

TEST(TextureUpload, ARegionReachesLevelZeroAndTheMipsFollowWhenPaintingPauses) {
    std::string why;
    if (!test::SharedGl(&why)) GTEST_SKIP() << why;
    auto asset = rq::Texture::Create(64, 64, Color::White());
    Texture* t = TextureOf(*asset);
    ASSERT_NE(t, nullptr);
    t->Handle();
    // A 4 x 4 red block at the asset's top left: GL's rows count from the bottom.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) asset->SetPixel(x, y, Color::Red());
    asset->ChangedRect(0, 0, 4, 4);
    TextureOf(*asset);
    std::vector<uint8_t> level0 = ReadLevel(*t, 0, 64);
    auto at = [](const std::vector<uint8_t>& p, int size, int x, int y) {
        return &p[(static_cast<size_t>(y) * size + x) * 4];
    };
    EXPECT_EQ(at(level0, 64, 1, 62)[1], 0) << "the block, top rows of the picture";
    EXPECT_EQ(at(level0, 64, 10, 62)[1], 255) << "beside it, untouched";
    std::vector<uint8_t> level1 = ReadLevel(*t, 1, 32);
    EXPECT_EQ(at(level1, 32, 0, 31)[1], 255) << "mips wait while painting goes on";

    TextureOf(*asset);  // a frame without changes
    level1 = ReadLevel(*t, 1, 32);
    EXPECT_EQ(at(level1, 32, 0, 31)[1], 0) << "and are rebuilt once it pauses";
}

}  // namespace
}  // namespace rq::gfx
