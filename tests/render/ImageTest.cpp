/*
 * Checks image files by writing small pictures to disk and loading them again through
 * Texture::FromFile or LoadImageFile. Row 0 of a loaded image must be the bottom one, although PNG
 * and JPEG list the top row first. The fixture gives each test its own folder and removes it
 * afterwards. A failed load must come back as text that names the file.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace rq::gfx {
namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that overlap in time out of each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() /
               ("rq_image_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(ImageTest, PngKeepsPixelsAndRowOrder) {
    Image image(3, 2, Color::Black());
    image.SetPixel(0, 0, Color::Red());   // bottom left
    image.SetPixel(2, 1, Color::Blue());  // top right
    std::string error;
    ASSERT_TRUE(WritePng(Path("a.png"), image, &error)) << error;
    auto texture = Texture::FromFile(Path("a.png"), &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(texture->GetPixel(2, 1), Color::Blue());
    EXPECT_EQ(texture->GetImage().pixels, image.pixels);
}

TEST_F(ImageTest, JpegLoadsWithTheTopRowOnTop) {
    // 8x8 picture, top half white, bottom half black, as a JPEG lists it (top row first).
    std::vector<unsigned char> rgb(8 * 8 * 3, 0);
    // A row is 8 * 3 = 24 bytes, so rows 0 to 3 turn bytes 0 to 95 of 192 white.
    for (int y = 0; y < 4; ++y) std::fill(rgb.begin() + y * 24, rgb.begin() + (y + 1) * 24, 255);
    ASSERT_TRUE(stbi_write_jpg(Path("b.jpg").c_str(), 8, 8, 3, rgb.data(), 95));
    Image image;
    std::string error;
    ASSERT_TRUE(LoadImageFile(Path("b.jpg"), &image, &error)) << error;
    EXPECT_GT(image.GetPixel(4, 7).r, 0.9f);  // top
    EXPECT_LT(image.GetPixel(4, 0).r, 0.1f);  // bottom
    // JPEG carries no alpha, so the loader has to fill in full opacity.
    EXPECT_FLOAT_EQ(image.GetPixel(4, 0).a, 1.f);
}

TEST_F(ImageTest, BrokenFilesAreReportedWithTheirPath) {
    // The signature is a correct PNG one, so the load has to fail on what follows it.
    std::ofstream(Path("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    for (const std::string& path : {Path("broken.png"), Path("missing.png")}) {
        std::string error;
        EXPECT_EQ(Texture::FromFile(path, &error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rq::gfx
