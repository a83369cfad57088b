/*
 * Checks UTF-8 decoding, and the measuring and layout of text with the default font, using numbers
 * alone and no GL context. The font is loaded once for all FontTest cases, which skip if it cannot
 * be loaded. Most expectations compare one measurement with another or allow a margin, so they do
 * not depend on exact glyph sizes.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/Utf8.h"

namespace rq::gfx {
namespace {

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // Valid text is decoded by joining the payload bits: E2 82 AC gives 2, 2 and 2C, which make
    // 0x20AC. In the last three rows each broken byte becomes one U+FFFD.
    const Case cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xD0\x9F\xD1\x80", {U'П', U'р'}},
        {"\xE2\x82\xAC", {U'€'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"a\xD0", {U'a', 0xFFFD}},                   // cut off
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // release() hands the font to a plain static pointer, so TearDownTestSuite has to delete
        // it. On failure the pointer is null and why_ keeps the reason for the skip message.
        font_ = Font::Load(Font::DefaultPath(), &error).release();
        if (!font_) why_ = error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override {
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed: " << why_;
    }
    static Font* font_;
    static std::string why_;
};
Font* FontTest::font_ = nullptr;
std::string FontTest::why_;

TEST_F(FontTest, MeasuresLatinAndCyrillic) {
    for (const char* text : {"Garage", "\xD0\x93\xD0\xB0\xD1\x80\xD0\xB0\xD0\xB6"}) {  // Гараж
        const Vector2 small = font_->Measure(text, 16);
        const Vector2 big = font_->Measure(text, 32);
        EXPECT_GT(small.x, 30.f) << text;
        EXPECT_LT(small.x, 80.f) << text;
        EXPECT_FLOAT_EQ(small.y, font_->LineHeight(16)) << text;
        EXPECT_NEAR(big.x / small.x, 2.f, 0.15f) << text;
    }
    EXPECT_TRUE(font_->HasGlyph(U'Ж'));
    EXPECT_TRUE(font_->HasGlyph(U'é'));
    // Wider letters measure wider: a sanity check that advances are really read.
    EXPECT_GT(font_->Measure("WWW", 20).x, font_->Measure("iii", 20).x * 2.f);
    // Empty text has no height either, not the height of one line.
    EXPECT_EQ(font_->Measure("", 20), Vector2(0.f));
}

TEST_F(FontTest, LinesStackAndWrap) {
    const float line = font_->LineHeight(20);
    EXPECT_FLOAT_EQ(font_->Measure("one\ntwo\nthree", 20).y, line * 3.f);
    TextStyle style;
    style.pixelSize = 20;
    style.wrap = true;
    // The width of 0 sets no limit here, which gives the length of the unbroken line.
    const Vector2 one = font_->Measure("fuel fuel fuel fuel", style, 0.f);
    // Two of the four equal words take just under half of the full width and three about three
    // quarters, so a limit of 0.6 puts two words on each of two lines.
    const Vector2 wrapped = font_->Measure("fuel fuel fuel fuel", style, one.x * 0.6f);
    EXPECT_FLOAT_EQ(wrapped.y, line * 2.f);
    EXPECT_LE(wrapped.x, one.x * 0.6f);
}

TEST_F(FontTest, LayoutHonoursTheAnchor) {
    TextStyle style;
    style.pixelSize = 24;
    const Rect rect{100.f, 50.f, 400.f, 100.f};
    auto extent = [&](TextAnchor anchor) {
        style.anchor = anchor;
        std::vector<GlyphQuad> quads = font_->Layout("Road", rect, style);
        // Starts inside out, so the first quad sets all four edges.
        Rect box{1e9f, 1e9f, 0.f, 0.f};
        float right = -1e9f, top = -1e9f;
        for (const GlyphQuad& q : quads) {
            box.x = std::min(box.x, q.screen.x);
            box.y = std::min(box.y, q.screen.y);
            right = std::max(right, q.screen.xMax());
            top = std::max(top, q.screen.yMax());
        }
        box.width = right - box.x;
        box.height = top - box.y;
        return std::make_pair(quads.size(), box);
    };
    auto [count, upperLeft] = extent(TextAnchor::UpperLeft);
    EXPECT_EQ(count, 4u);
    EXPECT_NEAR(upperLeft.x, rect.x, 3.f);
    EXPECT_LE(upperLeft.yMax(), rect.yMax());
    // The upper anchor lies near yMax, so y grows upwards in layout rectangles.
    EXPECT_GT(upperLeft.yMax(), rect.yMax() - 10.f);
    auto [count2, lowerRight] = extent(TextAnchor::LowerRight);
    EXPECT_NEAR(lowerRight.xMax(), rect.xMax(), 3.f);
    EXPECT_LT(lowerRight.y, rect.y + 12.f);
    auto [count3, centre] = extent(TextAnchor::MiddleCenter);
    EXPECT_NEAR(centre.center().x, rect.center().x, 3.f);
}

TEST(FontLoadTest, MissingFileIsAnError) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
    // The message has to name the file that was not found.
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace rq::gfx
