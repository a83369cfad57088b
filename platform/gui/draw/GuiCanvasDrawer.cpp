/*
 * Translates the GUI's draw list into canvas calls, in list order so that later commands cover
 * earlier ones. Rectangles and uvs are flipped from top-left to lower-left on the way. Texts are
 * laid out and cut glyph by glyph, while quads arrive already cut. Pictures go through a texture
 * cache that also keeps the opaque copies, pruned after each drawing.
 */
#include "platform/gui/draw/GuiCanvasDrawer.h"

#include "platform/engine/WorldServices.h"
#include "platform/gui/Gui.h"
#include "platform/render/AssetBridge.h"

namespace rq {

namespace {

// Top-left interface rectangle to the canvas's lower-left pixels.
Rect FlipRect(const Rect& r, float screenHeight) { return {r.x, screenHeight - r.y - r.height, r.width, r.height}; }

// The GUI counts v from the picture's top row; uploaded textures count it from the bottom row.
Rect FlipUv(const Rect& uv) { return {uv.x, 1.f - uv.y - uv.height, uv.width, uv.height}; }

void DrawText(const GuiDrawCommand& cmd, float screenHeight, gfx::Canvas& out, gfx::Font& font) {
    gfx::TextStyle style;
    style.pixelSize = cmd.fontSize;
    // The cast goes by number, so both TextAnchor enums must list their anchors in the same order.
    style.anchor = static_cast<gfx::TextAnchor>(static_cast<int>(cmd.alignment));
    style.wrap = cmd.wordWrap;
    style.color = cmd.color;
    const Rect clip = FlipRect(cmd.clip, screenHeight);
    // Glyphs are cut to the visible area one by one, so text scrolled half out of a view stays tidy.
    for (const gfx::GlyphQuad& q : font.Layout(cmd.text, FlipRect(cmd.rect, screenHeight), style)) {
        Rect screen = q.screen, uv = q.uv;
        if (ClipQuad(screen, uv, clip)) out.DrawTexture(screen, font.Page(q.page), cmd.color, uv);
    }
}

}  // namespace

GuiTextures::GuiTextures(World* world) {
    if (world) decoder_.emplace(*world);
}

gfx::Texture* GuiTextures::Get(const std::shared_ptr<Texture>& picture, bool opaque) {
    if (!picture) return nullptr;
    // Asked for first even when an opaque copy is wanted: a picture with nothing drawable ends
    // here and gets no copy.
    gfx::Texture* drawable = decoder_ ? decoder_->TextureOf(*picture) : gfx::TextureOf(*picture);
    if (!drawable || !opaque) return drawable;
    OpaqueCopy& entry = opaque_[picture.get()];
    // The map is keyed by address, and a new picture can be allocated where a dead one was. The
    // weak source tells the two apart, the revision catches changed pixels of the same picture.
    if (!entry.copy || entry.source.lock() != picture || entry.revision != picture->revision) {
        entry.source = picture;
        entry.revision = picture->revision;
        entry.copy = std::make_shared<Texture>();
        entry.copy->width = picture->width;
        entry.copy->height = picture->height;
        entry.copy->pixels = picture->pixels;
        // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
        for (size_t i = 3; i < entry.copy->pixels.size(); i += 4) entry.copy->pixels[i] = 255;
        entry.copy->Changed();
    }
    return gfx::TextureOf(*entry.copy);
}

void GuiTextures::Prune() {
    // The entries hold their sources weakly, so the cache itself never keeps a picture alive.
    for (auto it = opaque_.begin(); it != opaque_.end();)
        it = it->second.source.expired() ? opaque_.erase(it) : std::next(it);
}

void DrawGuiList(const GuiDrawList& list, float screenHeight, gfx::Canvas& out, gfx::Font& font,
                 GuiTextures& textures) {
    for (const GuiDrawCommand& cmd : list.commands) {
        if (cmd.kind == GuiDrawCommand::Kind::Text) {
            DrawText(cmd, screenHeight, out, font);
            continue;
        }
        // On a surface 720 high, a quad at y 10 with height 30 lands at 720 - 10 - 30 = 680.
        const Rect rect = FlipRect(cmd.rect, screenHeight);
        Color color = cmd.color;
        if (!cmd.alphaBlend) color.a = 1.f;  // unblended: neither the picture nor the tint lets anything through
        // A null texture, or a picture that yields no drawable, falls through to a plain rectangle
        // in the tint.
        if (gfx::Texture* texture = textures.Get(cmd.texture, !cmd.alphaBlend))
            out.DrawTexture(rect, texture, color, FlipUv(cmd.uv));
        else
            out.DrawRect(rect, color);
    }
}

void GuiCanvasDrawer::DrawGui(gfx::Canvas& out, gfx::Font& font, Vector2 screenSize) {
    DrawGuiList(Gui::Of(world_).drawList(), screenSize.y, out, font, textures_);
    textures_.Prune();
}

bool AttachGuiDrawing(World& world) {
    RenderSystem* renderer = RendererOf(world);
    if (!renderer) return false;
    GuiCanvasDrawer* drawer = ServiceOf<GuiCanvasDrawer>(world);
    if (!drawer) drawer = &SetService(world, std::make_unique<GuiCanvasDrawer>(world));
    // The renderer is handed a plain pointer; the drawer itself belongs to the world's services,
    // and a repeated call hooks up the same one.
    renderer->SetGuiDrawHook(drawer);
    return true;
}

}  // namespace rq
