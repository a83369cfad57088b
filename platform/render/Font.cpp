/*
 * Decodes text, breaks it into lines and places glyph quads, rasterising a glyph through FreeType
 * the first time it is needed and copying it into shared 1024-pixel atlas pages. Measure and
 * Layout both go through BreakLines, so wrapping follows the same rules in each. The single
 * FreeType face holds one pixel size at a time; currentSize_ records which, and code that depends
 * on it must compare and switch first. Glyphs are kept in maps per size, so references to them
 * stay valid while more are added.
 */
#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/render/Utf8.h"

namespace rq::gfx {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding neighbours in

FT_Face AsFace(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

std::string Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::unique_ptr<Font> font(new Font());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        if (error) *error = "cannot start the font rasteriser";
        return nullptr;
    }
    font->library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        if (error) *error = "cannot read font '" + path + "'";
        return nullptr;
    }
    font->face_ = face;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    font->kerning_ = FT_HAS_KERNING(face);
    return font;
}

Font::~Font() {
    // The face goes first: FT_Done_FreeType also destroys the faces its library still holds.
    if (face_) FT_Done_Face(AsFace(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

Font::SizeCache& Font::Size(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    SizeCache& cache = sizes_[pixelSize];
    FT_Set_Pixel_Sizes(AsFace(face_), 0, pixelSize);
    currentSize_ = pixelSize;
    const FT_Size_Metrics& m = AsFace(face_)->size->metrics;
    // FreeType gives metrics in 64ths of a pixel: a height of 1190 is 18.59, rounded up to 19 so
    // lines keep whole-pixel heights.
    cache.lineHeight = std::ceil(m.height / 64.f);
    cache.ascender = std::ceil(m.ascender / 64.f);
    return cache;
}

float Font::LineHeight(int pixelSize) { return Size(pixelSize).lineHeight; }
float Font::Ascender(int pixelSize) { return Size(pixelSize).ascender; }

bool Font::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(AsFace(face_), codepoint) != 0; }

// Packs glyphs left to right on shelves, each as tall as its tallest glyph plus padding. Returns
// false, leaving the outputs untouched, when a glyph cannot fit even an empty page.
bool Font::Place(int width, int height, int* x, int* y, int* page) {
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
    if (pages_.empty() || shelfX_ + width + kPadding > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height + kPadding > kPageSize) {
        // White with zero alpha: glyph coverage goes into alpha only, so filtering at the edges
        // does not pull in a dark colour. Earlier pages are kept, because cached glyphs refer to
        // them by index.
        auto texture = std::make_unique<Texture>(Image(kPageSize, kPageSize, Color(1.f, 1.f, 1.f, 0.f)),
                                                 SamplerDesc{TextureFilter::Bilinear, TextureWrap::Clamp});
        pages_.push_back(std::move(texture));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    *x = shelfX_;
    *y = shelfY_;
    *page = static_cast<int>(pages_.size()) - 1;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const Font::Glyph& Font::GetGlyph(SizeCache& cache, int pixelSize, char32_t cp) {
    auto it = cache.glyphs.find(cp);
    if (it != cache.glyphs.end()) return it->second;
    // Entered before loading, so a glyph that fails below stays cached with page -1 and is not
    // tried again.
    Glyph& g = cache.glyphs[cp];
    FT_Face face = AsFace(face_);
    if (currentSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, pixelSize);
        currentSize_ = pixelSize;
    }
    g.index = FT_Get_Char_Index(face, cp);
    // Falls back to the replacement character; if the font lacks that too, index 0 draws the
    // font's own missing-glyph shape.
    if (g.index == 0) g.index = FT_Get_Char_Index(face, 0xFFFD);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    g.advance = slot->advance.x / 64.f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    // A space ends here: its advance is set but page stays -1, so Layout moves the pen without a
    // quad.
    if (g.width == 0 || g.height == 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    if (!Place(g.width, g.height, &g.x, &g.y, &g.page)) return g;
    Image& pixels = pages_[g.page]->Pixels();
    for (int r = 0; r < g.height; ++r) {
        // FreeType lists the top row first; the atlas keeps the bottom row first.
        const unsigned char* src = slot->bitmap.buffer + r * slot->bitmap.pitch;
        for (int c = 0; c < g.width; ++c) pixels.At(g.x + c, g.y + g.height - 1 - r)[3] = src[c];
    }
    return g;
}

float Font::Kerning(int pixelSize, const Glyph& left, const Glyph& right) {
    if (!kerning_ || left.index == 0 || right.index == 0) return 0.f;
    if (currentSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(AsFace(face_), 0, pixelSize);
        currentSize_ = pixelSize;
    }
    FT_Vector delta{};
    FT_Get_Kerning(AsFace(face_), left.index, right.index, FT_KERNING_DEFAULT, &delta);
    return delta.x / 64.f;
}

// Collects words up to each space or newline and moves a word to a new line when it would
// overflow; a maxWidth of 0 or less turns wrapping off. A trailing newline yields an empty last
// line.
std::vector<Font::Line> Font::BreakLines(const std::vector<char32_t>& text, int pixelSize, float maxWidth) {
    SizeCache& cache = Size(pixelSize);
    std::vector<Line> lines(1);
    auto widthOf = [&](const std::vector<char32_t>& chars) {
        float w = 0.f;
        const Glyph* prev = nullptr;
        for (char32_t c : chars) {
            const Glyph& g = GetGlyph(cache, pixelSize, c);
            if (prev) w += Kerning(pixelSize, *prev, g);
            w += g.advance;
            prev = &g;
        }
        return w;
    };
    size_t wordStart = 0;
    // Runs one step past the end, where a pretend newline flushes the last word.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char32_t c = end ? U'\n' : text[i];
        if (c != U'\n' && c != U' ') continue;
        std::vector<char32_t> word(text.begin() + wordStart, text.begin() + i);
        Line& line = lines.back();
        // An empty line takes its word whatever the width, so a word wider than maxWidth is kept
        // whole on a line of its own.
        if (maxWidth > 0.f && !line.chars.empty()) {
            std::vector<char32_t> candidate = line.chars;
            candidate.insert(candidate.end(), word.begin(), word.end());
            if (widthOf(candidate) > maxWidth) {
                while (!line.chars.empty() && line.chars.back() == U' ') line.chars.pop_back();
                lines.emplace_back();
            }
        }
        // Uses back() again because emplace_back may have moved the lines and left `line`
        // dangling.
        lines.back().chars.insert(lines.back().chars.end(), word.begin(), word.end());
        if (c == U' ') lines.back().chars.push_back(U' ');
        if (c == U'\n' && !end) lines.emplace_back();
        wordStart = i + 1;
    }
    for (Line& line : lines) line.width = widthOf(line.chars);
    return lines;
}

Vector2 Font::Measure(std::string_view text, int pixelSize, float lineSpacing) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.lineSpacing = lineSpacing;
    return Measure(text, style, 0.f);
}

Vector2 Font::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    if (text.empty()) return {0.f, 0.f};
    std::vector<Line> lines = BreakLines(DecodeUtf8(text), style.pixelSize, style.wrap ? maxWidth : 0.f);
    float width = 0.f;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float lh = LineHeight(style.pixelSize);
    // Spacing counts only between lines: three lines of 20 at spacing 1.5 give 20 + 2 * 20 * 1.5 =
    // 80.
    return {width, lh + (lines.size() - 1) * lh * style.lineSpacing};
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, const Rect& rect, const TextStyle& style) {
    std::vector<GlyphQuad> quads;
    if (text.empty()) return quads;
    const int size = std::clamp(style.pixelSize, 1, 512);
    SizeCache& cache = Size(size);
    std::vector<Line> lines = BreakLines(DecodeUtf8(text), size, style.wrap ? rect.width : 0.f);
    const float step = cache.lineHeight * style.lineSpacing;
    const float blockHeight = cache.lineHeight + (lines.size() - 1) * step;
    const int anchor = static_cast<int>(style.anchor);
    // Relies on the enum running row by row from the upper left: value 5 gives column 2 and row 1,
    // right-aligned and centred vertically.
    const int column = anchor % 3, row = anchor / 3;
    float top = rect.yMax();
    // Y points up, so the block hangs from top: a 40-high block in a 100-high rect at y 0 gets top
    // 70 and spans 30 to 70.
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        x = std::round(x);
        const float baseline = std::round(top - cache.ascender - li * step);
        const Glyph* prev = nullptr;
        for (char32_t c : line.chars) {
            const Glyph& g = GetGlyph(cache, size, c);
            if (prev) x += Kerning(size, *prev, g);
            prev = &g;
            if (g.page >= 0) {
                GlyphQuad q;
                q.page = g.page;
                // With the baseline at 50, a glyph with top 12 and height 15 starts at 47, three
                // pixels below the baseline.
                q.screen = {x + g.left, baseline + g.top - g.height, static_cast<float>(g.width),
                            static_cast<float>(g.height)};
                q.uv = {static_cast<float>(g.x) / kPageSize, static_cast<float>(g.y) / kPageSize,
                        static_cast<float>(g.width) / kPageSize, static_cast<float>(g.height) / kPageSize};
                quads.push_back(q);
            }
            x += g.advance;
        }
    }
    return quads;
}

Texture* Font::Page(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[index].get();
}

}  // namespace rq::gfx
