/*
 * Builds one flat list of triangle vertices and, beside it, runs that say which stretch of it is
 * drawn with which texture. The drawing calls all end in Quad, which either extends the last run
 * or opens a new one. The rotations edit vertices already added, so a caller notes the vertex
 * count before drawing and passes it as `firstVertex`.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace rq::gfx {

void Canvas::Clear() {
    vertices_.clear();
    runs_.clear();
}

void Canvas::Quad(const Rect& r, const Rect& uv, Color color, Texture* texture) {
    if (r.width <= 0.f || r.height <= 0.f) return;
    // Plain quads carry no texture coordinates (the shader then fetches nothing), so they join
    // whatever run is open: panels, text and frames drawn in turn stay one draw call.
    const bool plain = texture == nullptr;
    // A run opened by plain quads has a null texture and adopts the first real one that follows.
    // Plain, A, plain, B gives two runs: 18 vertices with A, then 6 with B.
    if (runs_.empty() || (!plain && runs_.back().texture && runs_.back().texture != texture)) {
        runs_.push_back({texture, vertices_.size(), 0});
    } else if (!plain) {
        runs_.back().texture = texture;
    }
    // The zero size puts exactly kPlainUv on all four corners, which RotateUvFrom compares for
    // equality.
    const Rect t = plain ? Rect{kPlainUv, kPlainUv, 0.f, 0.f} : uv;
    const ScreenVertex a{{r.x, r.y}, {t.x, t.y}, color};
    const ScreenVertex b{{r.x, r.yMax()}, {t.x, t.yMax()}, color};
    const ScreenVertex c{{r.xMax(), r.yMax()}, {t.xMax(), t.yMax()}, color};
    const ScreenVertex d{{r.xMax(), r.y}, {t.xMax(), t.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    runs_.back().count += 6;
}

void Canvas::RotateUvFrom(size_t firstVertex, Vector2 uvCentre, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad);
    const float s = std::sin(degrees * kDeg2Rad);
    for (size_t i = firstVertex; i < vertices_.size(); ++i) {
        Vector2& uv = vertices_[i].uv;
        // Turning the marker would change its value, and the quad would no longer count as plain.
        if (uv.x == kPlainUv && uv.y == kPlainUv) continue;
        const Vector2 d = uv - uvCentre;
        uv = uvCentre + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

void Canvas::RotateFrom(size_t firstVertex, Vector2 centre, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad);
    const float s = std::sin(degrees * kDeg2Rad);
    for (size_t i = firstVertex; i < vertices_.size(); ++i) {
        const Vector2 d = vertices_[i].position - centre;
        vertices_[i].position = centre + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

void Canvas::DrawRect(const Rect& rect, Color color) { Quad(rect, {0.f, 0.f, 1.f, 1.f}, color, nullptr); }

void Canvas::DrawTexture(const Rect& rect, Texture* texture, Color tint, const Rect& uv) {
    Quad(rect, uv, tint, texture);
}

void Canvas::DrawSliced(const Rect& rect, Texture* texture, Vector4 border, Color tint) {
    // Without a texture size the borders cannot become uvs (a division by zero), so one stretched
    // quad is drawn.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
        DrawTexture(rect, texture, tint);
        return;
    }
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // Shrink the borders evenly when the rect is smaller than both borders together.
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // Borders 10 and 30 on a width of 20 give kx = 0.5, so 5 and 15 pixels; the middle column has
    // no width and Quad drops it.
    float kx = left + right > rect.width && left + right > 0.f ? rect.width / (left + right) : 1.f;
    float ky = bottom + top > rect.height && bottom + top > 0.f ? rect.height / (bottom + top) : 1.f;
    const float xs[4] = {rect.x, rect.x + left * kx, rect.xMax() - right * kx, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom * ky, rect.yMax() - top * ky, rect.yMax()};
    // The uvs use the unshrunk borders, so a squeezed corner still shows its whole picture.
    const float us[4] = {0.f, left / tw, 1.f - right / tw, 1.f};
    const float vs[4] = {0.f, bottom / th, 1.f - top / th, 1.f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, tint, texture);
        }
    }
}

void Canvas::DrawText(Font& font, std::string_view text, const Rect& rect, const TextStyle& style) {
    // Glyphs keep their layout order, so each change of atlas page opens a new run.
    for (const GlyphQuad& q : font.Layout(text, rect, style)) Quad(q.screen, q.uv, style.color, font.Page(q.page));
}

}  // namespace rq::gfx
