#pragma once
// Screen-space 2D drawing for widgets: coloured and textured quads, nine-sliced panels and
// text, in pixels from the lower left corner of the surface. Collected on the CPU and drawn
// by Renderer::DrawCanvas in the order added; neighbours with the same texture share a call.

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Font.h"

namespace rq::gfx {

class Texture;

struct ScreenVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class Canvas {
public:
    // Texture coordinates of plain-colour quads: the screen shader draws them without a fetch.
    static constexpr float kPlainUv = -8.f;

    // Quads in a row drawn with one texture; plain quads join any run.
    struct Run {
        Texture* texture;  // null: only plain colour
        size_t first;
        size_t count;
    };

    void Clear();
    void DrawRect(const Rect& rect, Color color);
    // `uv` is the part of the texture shown (whole texture by default).
    void DrawTexture(const Rect& rect, Texture* texture, Color tint = Color::White(),
                     const Rect& uv = {0.f, 0.f, 1.f, 1.f});
    // Nine-slice: `border` is left, bottom, right, top in texture pixels; the corners keep
    // their size and the edges and centre stretch.
    void DrawSliced(const Rect& rect, Texture* texture, Vector4 border, Color tint = Color::White());
    void DrawText(Font& font, std::string_view text, const Rect& rect, const TextStyle& style);

    // Turns the vertices added since `firstVertex` by `degrees` (counter-clockwise) about `centre`:
    // a widget turned about its z axis, such as a gauge needle.
    void RotateFrom(size_t firstVertex, Vector2 centre, float degrees);
    // The same for the texture coordinates of those vertices, about `uvCentre`: the picture turns
    // inside a quad that stays in place.
    void RotateUvFrom(size_t firstVertex, Vector2 uvCentre, float degrees);

    const std::vector<ScreenVertex>& Vertices() const { return vertices_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    void Quad(const Rect& rect, const Rect& uv, Color color, Texture* texture);
    std::vector<ScreenVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace rq::gfx
