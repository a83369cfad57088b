#pragma once
// A FreeType font rasterised on demand into glyph atlases, one set per pixel size. Measuring
// needs no GL, so layout code and headless runs share it; the atlas pages are Textures that
// upload themselves when first drawn.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/TextAnchor.h"
#include "platform/render/Texture.h"

namespace rq::gfx {

using TextAnchor = ::rq::TextAnchor;

struct TextStyle {
    int pixelSize = 16;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = false;  // break lines at spaces to fit the rect's width
    float lineSpacing = 1.f;
    Color color = Color::White();
};

// A glyph quad in pixels (lower left origin) with its atlas page and uv rectangle.
struct GlyphQuad {
    Rect screen;
    Rect uv;
    int page = 0;
};

class Font {
public:
    // Null with a reason when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    // DejaVu Sans from the system fonts: the game's text face (Latin and Cyrillic).
    static std::string DefaultPath();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of the widest line and height of all lines, in pixels, at `pixelSize`.
    Vector2 Measure(std::string_view text, int pixelSize, float lineSpacing = 1.f);
    // The same when lines are wrapped to `maxWidth`.
    Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth);
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    bool HasGlyph(char32_t codepoint) const;

    // Lays `text` out inside `rect` and returns one quad per visible glyph.
    std::vector<GlyphQuad> Layout(std::string_view text, const Rect& rect, const TextStyle& style);
    Texture* Page(int index);

private:
    struct Glyph {
        float advance = 0.f;
        int left = 0, top = 0, width = 0, height = 0;  // bitmap placement from the pen, y up
        int page = -1;
        int x = 0, y = 0;  // position in the page
        unsigned index = 0;
    };
    struct SizeCache {
        std::map<char32_t, Glyph> glyphs;
        float lineHeight = 0.f, ascender = 0.f;
    };
    struct Line {
        std::vector<char32_t> chars;
        float width = 0.f;
    };

    Font() = default;
    SizeCache& Size(int pixelSize);
    const Glyph& GetGlyph(SizeCache& cache, int pixelSize, char32_t cp);
    float Kerning(int pixelSize, const Glyph& left, const Glyph& right);
    std::vector<Line> BreakLines(const std::vector<char32_t>& text, int pixelSize, float maxWidth);
    bool Place(int width, int height, int* x, int* y, int* page);

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    int currentSize_ = 0;
    bool kerning_ = false;
    std::map<int, SizeCache> sizes_;
    std::vector<std::unique_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace rq::gfx
