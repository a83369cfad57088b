/*
 * Draws a text into a copy of the plate picture on the CPU and gives the result to the plate's
 * material. Awake finds the text, Start may replace it with a stored one, and LateUpdate letters
 * the plate again when the string differs from the last one seen. The unlettered picture is kept
 * from the first drawing, so each new text starts from a blank plate and not from the previous
 * letters.
 */
#include "platform/vehicle/components/PlateLettering.h"

#include <algorithm>

#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/Font.h"

namespace rq {

namespace {

// The plate's writing area, as fractions of the picture: right of the blue band.
constexpr float kAreaLeft = 0.13f, kAreaRight = 0.98f;

// Loads the font on first use and shares it between plates. A failed load is remembered too, so
// later calls return null without trying again.
gfx::Font* PlateFont() {
    static std::unique_ptr<gfx::Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string error;
        font = gfx::Font::Load(gfx::Font::DefaultPath(), &error);
    }
    return font.get();
}

}  // namespace

std::shared_ptr<Texture> LetterPlate(const Texture& plate, const std::string& text) {
    const int w = plate.width, h = plate.height;
    // Four bytes per pixel are needed, because the loop below indexes the pixels without further
    // checks.
    if (w <= 0 || h <= 0 || plate.pixels.size() < static_cast<size_t>(w) * h * 4) return nullptr;
    auto out = std::make_shared<Texture>(plate);
    // The copy drops the source's path and gpu member, since its pixels are about to differ from
    // both.
    out->path.clear();
    out->gpu.reset();
    out->revision = plate.revision + 1;
    gfx::Font* font = PlateFont();
    if (!font || text.empty()) return out;
    const Rect area{kAreaLeft * w, 0.f, (kAreaRight - kAreaLeft) * w, static_cast<float>(h)};
    gfx::TextStyle style;
    style.anchor = TextAnchor::MiddleCenter;
    style.pixelSize = static_cast<int>(h * 0.62f);
    // Long texts shrink to fit the plate.
    while (style.pixelSize > 8 && font->Measure(text, style.pixelSize).x > area.width) style.pixelSize -= 2;
    const std::vector<gfx::GlyphQuad> quads = font->Layout(text, area, style);
    for (const gfx::GlyphQuad& q : quads) {
        const gfx::Image& page = font->Page(q.page)->GetImage();
        const int x0 = std::max(0, static_cast<int>(q.screen.x)), y0 = std::max(0, static_cast<int>(q.screen.y));
        const int x1 = std::min(w, static_cast<int>(q.screen.xMax())),
                  y1 = std::min(h, static_cast<int>(q.screen.yMax()));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Samples at the pixel's centre, hence the 0.5, and maps its place in the quad to
                // the same place in the glyph's part of the page.
                const float u = q.uv.x + (x + 0.5f - q.screen.x) / q.screen.width * q.uv.width;
                const float v = q.uv.y + (y + 0.5f - q.screen.y) / q.screen.height * q.uv.height;
                const int px = std::clamp(static_cast<int>(u * page.width), 0, page.width - 1);
                const int py = std::clamp(static_cast<int>(v * page.height), 0, page.height - 1);
                const float ink = page.At(px, py)[3] / 255.f;
                if (ink <= 0.f) continue;
                // The layout counts rows from the bottom; the texture lists the top row first.
                std::uint8_t* p = out->pixels.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
                // Blends towards 20 by the ink: a value of 200 under half ink becomes 110. Alpha
                // stays as it was.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * (1.f - ink) + 20.f * ink);
            }
        }
    }
    return out;
}

void PlateLettering::Reflect(TypeInfo<PlateLettering>& t) {
    t.Base<Behaviour>()
        .Field("text", &PlateLettering::text)
        .Field("preferenceKey", &PlateLettering::preferenceKey)
        .Getter("lettered", &PlateLettering::lettered);
}

void PlateLettering::Start() {
    if (text && !preferenceKey.empty() && PrefsOf(world()).HasKey(preferenceKey)) {
        const std::string stored = PrefsOf(world()).GetString(preferenceKey);
        if (!stored.empty()) text->text = stored;
    }
}

void PlateLettering::Awake() {
    if (!text) text = Ref<Text>(object().GetComponentInChildren<Text>(true));
}

// After the frame's updates, so a text typed this frame is on the plate in the same frame.
void PlateLettering::LateUpdate() {
    if (!text) return;
    // first_ lets the first pass through even when the text is empty and so equal to the initial
    // lettered_.
    if (!first_ && text->text == lettered_) return;
    first_ = false;
    // Stored before the checks below, so lettered() follows the text even where no picture can be
    // drawn.
    lettered_ = text->text;
    // Text on a world-space canvas is drawn on the plate by the renderer itself.
    if (RectTransform* rt = text->rectTransform(); rt && rt->canvas() && rt->canvas()->isWorldSpace()) return;
    Renderer* r = GetComponent<Renderer>();
    if (!r || r->sharedMaterials.empty() || !r->sharedMaterials[0]) return;
    if (!blank_) blank_ = r->sharedMaterials[0]->GetTexture("_MainTex");
    if (!blank_) return;
    if (std::shared_ptr<Texture> lettered = LetterPlate(*blank_, lettered_))
        r->material()->SetTexture("_MainTex", lettered);
}

}  // namespace rq
