/*
 * Feeds the picture decoder damaged, oversized and good files built in memory, and checks that it
 * either gives the whole picture or refuses with a reason and no pixels.
 */
#include <gtest/gtest.h>

#include "platform/net/PictureDecoder.h"
#include "tests/net/TestPictures.h"

namespace rq {
namespace {

TEST(PictureDecoder, DamagedOrOversizedPicturesAreRefusedWhole) {
    std::string png = test::MakePng(32, 16);
    std::string jpg = test::MakeJpeg(32, 16);
    // The error is only a part of the expected message. In the side limit cases a 32 x 16 picture
    // meets a limit of 16, so the width alone breaks it.
    struct Case {
        const char* name;
        std::string bytes;
        int maxSide;
        const char* error;
    } cases[] = {
        {"empty", "", 4096, "empty"},
        {"cut-off PNG", png.substr(0, png.size() - 20), 4096, "cut off"},
        {"PNG over the side limit", png, 16, "32 x 16 pixels, more than 16 x 16"},
        {"PNG claiming 60000 x 60000", test::MakePngClaiming(60000, 60000), 4096, "60000 x 60000"},
        {"PNG with an empty data chunk", test::MakePngWithEmptyDataChunk(), 4096, "empty picture data chunk"},
        {"PNG claiming 0 x 5", test::MakePngClaiming(0, 5), 4096, "no pixels"},
        {"cut-off JPEG", jpg.substr(0, jpg.size() / 2), 4096, "damaged"},
        {"JPEG over the side limit", jpg, 16, "32 x 16 pixels"},
        {"JPEG claiming 60000 x 60000", test::MakeJpegClaiming(60000, 60000), 4096, "60000 x 60000"},
        {"GIF", "GIF89a\x01\x00\x01\x00", 4096, "neither a PNG nor a JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture out;
        std::string error;
        EXPECT_FALSE(DecodePicture(c.bytes, c.maxSide, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refusal must not leave half a picture in the output.
        EXPECT_TRUE(out.rgba.empty());
    }
}

TEST(PictureDecoder, GoodPicturesDecodeToRgba) {
    for (const std::string& bytes : {test::MakePng(32, 16), test::MakeJpeg(32, 16)}) {
        DecodedPicture out;
        std::string error;
        ASSERT_TRUE(DecodePicture(bytes, 4096, out, error)) << error;
        EXPECT_EQ(out.width, 32);
        EXPECT_EQ(out.height, 16);
        // Four bytes per pixel, 2048 in all, for the JPEG too, although it was made from three
        // channels.
        EXPECT_EQ(out.rgba.size(), 32u * 16u * 4u);
    }
}

}  // namespace
}  // namespace rq
