#pragma once
// What the immediate-mode GUI drew in a frame, as plain data for the renderer: quads (plain
// colour or a part of a texture) and texts, in drawing order. Coordinates are interface pixels
// with the origin at the top left of the screen, y growing downwards.
//
// Quads come already cut to the visible area (scroll views crop their content) and nine-sliced
// backgrounds come as their nine quads, so the renderer only maps rectangles and uvs. Texts are
// laid out by the renderer inside `rect`; glyphs outside `clip` must not be shown.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/gui/GuiStyle.h"

namespace rq {

struct GuiDrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect;                     // interface pixels, top-left origin
    Color color = Color::White();  // final tint (the GUI colour and the style's colours applied)
    Rect clip;                     // the visible area the command lies in (the screen, or a scroll view)

    // Quad: null texture means a plain colour.
    std::shared_ptr<Texture> texture;
    // The part of the texture shown, 0..1 of its size, with (0, 0) at the picture's top left
    // corner (the first row of the texture's pixels) and v growing downwards.
    Rect uv{0.f, 0.f, 1.f, 1.f};
    bool alphaBlend = true;  // false: the texture's alpha is ignored and the quad is opaque

    // Text: UTF-8, laid out in `rect`.
    std::string text;
    int fontSize = 12;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

struct GuiDrawList {
    std::vector<GuiDrawCommand> commands;
    Vector2 screenSize{0.f};  // interface pixels the list was laid out for

    void Clear() { commands.clear(); }
    bool empty() const { return commands.empty(); }
};

// Cuts a quad to `clip`, moving the uv edges with the rectangle's. False when nothing is left.
bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip);

}  // namespace rq
