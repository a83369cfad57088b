/*
 * Draws canvas trees as quads: the walk goes down the transform tree, parents before children, and
 * sends each enabled graphic to the routine for its kind. Draw first rebuilds the state shared by
 * the pass (tints, which text belongs to which input field, the focused field), then walks, and
 * adds the caret last so that it lies over everything. DrawWorld uses the same walk under a
 * temporary scale and root, without rebuilding that state or drawing a caret. Coordinates have y
 * pointing up.
 */
#include "platform/render/scene/WidgetDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/LineEdit.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Selectables.h"
#include "platform/engine/components/WidgetEvents.h"

namespace rq {

namespace {

// A scene file may hold any number; out-of-range ones draw at the nearest anchor.
TextAnchor AnchorOf(TextAnchor alignment) {
    // The result lies within the anchor range, which DrawFieldText needs when it splits the value
    // by 3 into row and column. -1 becomes the first anchor.
    return static_cast<TextAnchor>(
        std::clamp(static_cast<int>(alignment), 0, static_cast<int>(TextAnchor::LowerRight)));
}

// The part [t0, t1] x [s0, s1] (0..1 of each axis) of a rectangle.
Rect Part(const Rect& r, float x0, float y0, float x1, float y1) {
    // For x = 10 and width = 200, the span 0.25 to 0.75 gives x = 60 and width = 100.
    return {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -450 gives -90 here and becomes 270 below.
    float d = std::fmod(degrees, 360.f);
    return d < 0.f ? d + 360.f : d;
}

// The pie of a radial fill: centre, the direction it starts from and the angle it sweeps.
struct Pie {
    // The centre is in 0..1 of the rectangle. Angles are in degrees, counterclockwise from the +x
    // axis, and the sweep is that of a full fill.
    Vector2 center;
    float start;
    float sweep;
};

Pie PieOf(int method, int origin, bool clockwise) {
    // Keeps any stored origin a valid index into the four-entry tables: 5 becomes 1 and -1 becomes
    // 3.
    origin &= 3;
    if (method == Image::Radial90) {
        static const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        // The angle from each corner towards the middle of the square. Half the quarter turn is
        // added or taken off to reach the side the fill starts from: corner (0, 0) clockwise
        // starts at 45 + 45 = 90, straight up, and sweeps down to 0.
        static const float inward[4] = {45.f, -45.f, -135.f, 135.f};
        return {corners[origin], inward[origin] + (clockwise ? 45.f : -45.f), 90.f};
    }
    if (method == Image::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        // Same idea from the middle of an edge: the bottom edge looks up at 90, so a clockwise
        // fill starts at 180 and passes over the top to 0.
        static const float inward[4] = {90.f, 0.f, -90.f, 180.f};
        return {edges[origin], inward[origin] + (clockwise ? 90.f : -90.f), 180.f};
    }
    // Any other method is a full circle. The direction does not change where it starts, so only
    // FillPieces applies it.
    static const float starts[4] = {-90.f, 0.f, 90.f, 180.f};
    return {{0.5f, 0.5f}, starts[origin], 360.f};
}

}  // namespace

std::vector<FillPiece> FillPieces(const Rect& rect, const Rect& uv, int method, int origin, bool clockwise,
                                  float amount) {
    amount = Clamp01(amount);
    std::vector<FillPiece> out;
    if (amount <= 0.f) return out;
    // Cuts the same fractions out of the rectangle and its texture coordinates, so a partly filled
    // image is cropped rather than squeezed.
    auto piece = [&](float x0, float y0, float x1, float y1) {
        out.push_back({Part(rect, x0, y0, x1, y1), Part(uv, x0, y0, x1, y1)});
    };
    // A full fill is one quad for every method, which spares the radial ones their strips.
    if (amount >= 1.f) {
        piece(0.f, 0.f, 1.f, 1.f);
        return out;
    }
    if (method == Image::Horizontal) {
        // Origin 1 keeps the far end: an amount of 0.25 covers x from 0.75 to 1 instead of 0 to
        // 0.25.
        origin == 1 ? piece(1.f - amount, 0.f, 1.f, 1.f) : piece(0.f, 0.f, amount, 1.f);
        return out;
    }
    if (method == Image::Vertical) {
        origin == 1 ? piece(0.f, 1.f - amount, 1.f, 1.f) : piece(0.f, 0.f, 1.f, amount);
        return out;
    }
    // Radial: columns of cells, each column's covered cells merged into runs. Fine enough for
    // gauges and cooldown rings, and it needs nothing but quads.
    const Pie pie = PieOf(method, origin, clockwise);
    const float limit = amount * pie.sweep;
    // Cells are tested at their centres, so the slanted edge of a pie is stepped by 1/64 of the
    // rectangle's width and height.
    constexpr int kCells = 64;
    constexpr float kStep = 1.f / kCells;
    for (int i = 0; i < kCells; ++i) {
        const float x = (i + 0.5f) * kStep;
        int runStart = -1;
        // Runs one step past the last cell. That extra step is never inside, so it closes a run
        // that reaches the top of the column.
        for (int j = 0; j <= kCells; ++j) {
            bool inside = false;
            if (j < kCells) {
                const float y = (j + 0.5f) * kStep;
                const float angle = std::atan2(y - pie.center.y, x - pie.center.x) * kRad2Deg;
                // How far the cell lies from the start, measured in the direction of the fill.
                // With a start of 90, a cell at angle 0 is 90 along clockwise but 270 along
                // counterclockwise, so a full circle reaches it at an amount of 0.25 or 0.75.
                const float from = clockwise ? Wrap360(pie.start - angle) : Wrap360(angle - pie.start);
                inside = from <= limit;
            }
            if (inside && runStart < 0) runStart = j;
            if (!inside && runStart >= 0) {
                piece(i * kStep, runStart * kStep, (i + 1) * kStep, j * kStep);
                // Reset so that a column the pie crosses twice gives two separate strips.
                runStart = -1;
            }
        }
    }
    return out;
}

namespace {

// Selectables on active objects under `t`. Walking the canvases rather than the whole world
// keeps the widget pass cheap in scenes with thousands of props.
void CollectSelectables(Transform& t, std::vector<Selectable*>* out) {
    // An inactive object ends the descent, so nothing below it is collected either.
    if (!t.object().activeInHierarchy()) return;
    for (Selectable* s : t.object().GetComponents<Selectable>()) out->push_back(s);
    for (Transform* child : t.children()) CollectSelectables(*child, out);
}

}  // namespace

void WidgetDrawer::Draw(const std::vector<Canvas*>& canvases, gfx::Canvas& out) {
    // Must come before the walk: DrawGraphic looks up tints and DrawText looks up input fields in
    // the maps filled here.
    ComputeTints(canvases);
    for (Canvas* c : canvases) Visit(c->transform(), out);
    DrawCaret(out);
}

void WidgetDrawer::DrawWorld(Canvas& canvas, float unitScale, gfx::Canvas& out) {
    // Visit and DrawText read these two members during the walk. They are put back afterwards, or
    // the next Draw would scale its widgets and treat its texts as lettering in the world.
    unitScale_ = unitScale > 0.f ? unitScale : 1.f;
    worldRoot_ = &canvas.transform();
    Visit(canvas.transform(), out);
    unitScale_ = 1.f;
    worldRoot_ = nullptr;
}

void WidgetDrawer::ComputeTints(const std::vector<Canvas*>& canvases) {
    tintOf_.clear();
    selectables_.clear();
    fieldOf_.clear();
    // Stays false unless the walk reaches the focused field's text, so no caret is left at a place
    // from an earlier pass.
    caretPlaced_ = false;
    WidgetEvents* events = ServiceOf<WidgetEvents>(world_);
    focusedField_ = events ? events->focused() : nullptr;
    for (Canvas* c : canvases) CollectSelectables(c->transform(), &selectables_);
    for (Selectable* s : selectables_)
        if (auto* field = dynamic_cast<InputField*>(s); field && field->textComponent)
            fieldOf_[field->textComponent.get()] = field;
    if (selectables_.empty()) return;
    const Input& in = InputOf(world_);
    std::vector<Vector2> pointers;
    // The mouse has to be entry 0, because the tint loop below tells it from the touches by index.
    pointers.push_back(in.mousePosition());
    for (const Touch& t : in.touches()) pointers.push_back(t.position);
    std::vector<Object*> hovered;
    // Resolved once per pointer here, so the loop over selectables only compares objects and does
    // no hit testing.
    for (Vector2 p : pointers) hovered.push_back(PointerHandlerFor(TopmostWidgetAt(canvases, p)));
    for (Selectable* s : selectables_) {
        // Without an explicit target the selectable tints a graphic on its own object; with
        // neither there is nothing to tint.
        Graphic* target = s->targetGraphic.get();
        if (!target) target = s->GetComponent<Graphic>();
        if (!target) continue;
        Color tint = tints.normal;
        if (!s->IsInteractable()) {
            tint = tints.disabled;
        } else {
            // Pressed wins over highlighted: a mouse resting on the widget with its button up sets
            // highlighted but lets the loop go on, so a finger on the same widget can still turn
            // it to pressed.
            for (size_t i = 0; i < hovered.size(); ++i) {
                if (hovered[i] != &s->object()) continue;
                const bool held = i == 0 ? in.GetMouseButton(0) : true;  // a finger on it presses it
                tint = held ? tints.pressed : tints.highlighted;
                if (held) break;
            }
        }
        // Keyed by graphic, so when two selectables share a target the later one decides the tint.
        tintOf_[target] = tint;
    }
}

void WidgetDrawer::Visit(Transform& t, gfx::Canvas& out) {
    Object& o = t.object();
    if (!o.activeInHierarchy()) return;
    // A disabled canvas hides its whole subtree, nested canvases included.
    if (Canvas* c = o.GetComponent<Canvas>(); c && !c->enabled()) return;
    // Marks where this widget's vertices begin, so that the turn at the end covers its own
    // graphics and those of its descendants.
    const size_t first = out.Vertices().size();
    RectTransform* rt = o.GetComponent<RectTransform>();
    Rect rect{};
    if (rt) {
        rect = rt->ScreenRect();
        rect = {rect.x * unitScale_, rect.y * unitScale_, rect.width * unitScale_, rect.height * unitScale_};
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled()) DrawGraphic(*g, rect, out);
        }
    }
    // Also reached without a RectTransform: such an object draws nothing itself but its children
    // still do.
    for (Transform* child : t.children()) Visit(*child, out);
    // A widget turned about z (a needle, a dial's zero mark) turns with everything under it.
    const Quaternion q = t.localRotation();
    // The root of a world canvas is left unturned here since its rotation comes with the matrix
    // that places it in the world.
    if (!rt || &t == worldRoot_ || (q.x == 0.f && q.y == 0.f && q.z == 0.f)) return;
    float turn = Quat::ToEuler(q).z;
    // Takes the short way round: 350 becomes -10. It also lets an angle just under 360 count as
    // almost no turn in the next test.
    if (turn > 180.f) turn -= 360.f;
    if (std::fabs(turn) < 1e-3f) return;
    // The pivot is a fraction of the rectangle: x = 100, width = 200 and a pivot of 0.5 turn about
    // x = 200.
    const Vector2 centre{rect.x + rt->pivot.x * rect.width, rect.y + rt->pivot.y * rect.height};
    out.RotateFrom(first, centre, turn);
}

void WidgetDrawer::DrawGraphic(Graphic& g, const Rect& rect, gfx::Canvas& out) {
    Color color = g.color;
    if (auto it = tintOf_.find(&g); it != tintOf_.end()) color = color * it->second;
    // Leaves before any texture is looked up or text laid out, as nothing would show.
    if (color.a <= 0.f) return;
    if (auto* image = dynamic_cast<Image*>(&g)) {
        DrawImage(*image, rect, color, out);
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        DrawRawImage(*raw, rect, color, out);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        DrawText(*text, rect, color, out);
    }
}

void WidgetDrawer::DrawImage(Image& image, const Rect& rect, Color color, gfx::Canvas& out) {
    gfx::Texture* texture = nullptr;
    Rect uv{0.f, 0.f, 1.f, 1.f};
    Vector4 border{0.f};
    if (Sprite* sprite = image.sprite.get(); sprite && sprite->texture) {
        texture = decoder_.TextureOf(*sprite->texture);
        const float w = static_cast<float>(sprite->texture->width), h = static_cast<float>(sprite->texture->height);
        // Texture coordinates of the sprite's part of its texture: x = 64 and width = 32 in a
        // texture 128 wide give 0.5 and 0.25. If a size is zero the whole texture is used, which
        // avoids dividing by it.
        if (texture && w > 0.f && h > 0.f && sprite->rect.width > 0.f && sprite->rect.height > 0.f)
            uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
        border = sprite->border;
    }
    // The offset is added after the sprite's part is chosen, so it counts in whole textures, not
    // in sprite widths.
    if (image.material) {
        const Vector2 offset = image.material->GetTextureOffset("_MainTex");
        uv.x += offset.x;
        uv.y += offset.y;
    }
    Rect shown = rect;
    // Fits the sprite's shape inside the rectangle and centres it. A 200 x 100 sprite in a 300 x
    // 100 rectangle becomes 200 wide and moves right by 50; in a 100 x 100 one it becomes 50 high
    // and moves up by 25.
    if (image.preserveAspect && image.sprite && image.sprite->rect.height > 0.f && rect.height > 0.f) {
        const float want = image.sprite->rect.width / image.sprite->rect.height;
        if (rect.width / rect.height > want) {
            shown.width = rect.height * want;
            shown.x += (rect.width - shown.width) * 0.5f;
        } else {
            shown.height = rect.width / want;
            shown.y += (rect.height - shown.height) * 0.5f;
        }
    }
    // A sliced image without a border, or without a texture, is drawn as one plain quad below.
    const bool sliced = border != Vector4(0.f);
    if (image.type == Image::Sliced && texture && sliced) {
        out.DrawSliced(shown, texture, border, color);
    } else if (image.type == Image::Filled) {
        for (const FillPiece& p :
             FillPieces(shown, uv, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount))
            out.DrawTexture(p.rect, texture, color, p.uv);
    } else {
        out.DrawTexture(shown, texture, color, uv);
    }
}

void WidgetDrawer::DrawRawImage(RawImage& image, const Rect& rect, Color color, gfx::Canvas& out) {
    gfx::Texture* texture = image.texture ? decoder_.TextureOf(*image.texture) : nullptr;
    Rect uv = image.uvRect;
    if (image.material) {
        const Vector2 offset = image.material->GetTextureOffset("_MainTex");
        uv.x += offset.x;
        uv.y += offset.y;
    }
    const size_t first = out.Vertices().size();
    out.DrawTexture(rect, texture, color, uv);
    // Turns only the texture coordinates of the quad just added, about their own centre after the
    // offset; the rectangle on screen stays as it is.
    if (image.uvRotation != 0.f && texture)
        out.RotateUvFrom(first, {uv.x + 0.5f * uv.width, uv.y + 0.5f * uv.height}, image.uvRotation);
}

void WidgetDrawer::DrawText(Text& text, const Rect& rect, Color color, gfx::Canvas& out) {
    // Field handling belongs to the screen pass; on a world canvas a field's text is drawn like
    // any other.
    if (!worldRoot_) {
        if (auto it = fieldOf_.find(&text); it != fieldOf_.end())
            return DrawFieldText(*it->second, text, rect, color, out);
    }
    if (!font_ || text.text.empty()) return;
    RectTransform* rt = text.rectTransform();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    gfx::TextStyle style;
    // The font size follows the canvas's scale factor and the drawing scale: 14 at a factor of 1.5
    // gives 21 pixels. It never drops below 1.
    style.pixelSize =
        std::max(1, static_cast<int>(std::lround(text.fontSize * (canvas ? canvas->scaleFactor() : 1.f) * unitScale_)));
    style.anchor = AnchorOf(text.alignment);
    style.wrap = true;
    style.color = color;
    // Lettering in the world (a plate, a sign) keeps to one line and shrinks to stay on it.
    if (worldRoot_) {
        style.wrap = false;
        const float width = font_->Measure(text.text, style.pixelSize).x;
        if (width > rect.width && width > 0.f) {
            // A first guess by proportion: 40 pixels measuring 250 in a width of 200 gives 32. The
            // loop after it then steps down until the text really fits or the size is 1.
            style.pixelSize = std::max(1, static_cast<int>(style.pixelSize * rect.width / width));
            // Small sizes are hinted wider than scaling predicts.
            while (style.pixelSize > 1 && font_->Measure(text.text, style.pixelSize).x > rect.width) --style.pixelSize;
        }
    }
    out.DrawText(*font_, text.text, rect, style);
}

void WidgetDrawer::DrawFieldText(InputField& field, Text& text, const Rect& rect, Color color, gfx::Canvas& out) {
    if (!font_) return;
    RectTransform* rt = text.rectTransform();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    gfx::TextStyle style;
    style.pixelSize =
        std::max(1, static_cast<int>(std::lround(text.fontSize * (canvas ? canvas->scaleFactor() : 1.f))));
    style.anchor = AnchorOf(text.alignment);
    style.color = color;
    const std::string& shown = text.text;
    // The caret counts characters while the string is cut in bytes, so the position is converted
    // first.
    const std::string_view before = std::string_view(shown).substr(0, Utf8Prefix(shown, field.caretPosition()));
    // The shown text already holds the composition, directly after the caret position.
    const std::string_view composing = std::string_view(shown).substr(before.size(), field.composition().size());
    const float width = font_->Measure(shown, style.pixelSize).x;
    // A twelfth of the text size, so 24 pixels give a caret 2 wide. The line under a composition
    // has the same thickness.
    const float caretWidth = std::max(1.f, static_cast<float>(style.pixelSize) / 12.f);
    // Where the line starts: as the alignment puts it while it fits, else scrolled so the caret shows.
    const int column = static_cast<int>(style.anchor) % 3;
    float start = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) * 0.5f : rect.xMax() - width;
    const float caretAt = font_->Measure(before, style.pixelSize).x + font_->Measure(composing, style.pixelSize).x;
    if (width + caretWidth > rect.width) {
        start = rect.x;
        // Moves the text left just enough to leave one unit after the caret: with a width of 200,
        // a caret at 250 and 2 wide, the shift is 53. A field without focus shows the beginning of
        // its text.
        if (field.isFocused()) start -= std::max(0.f, caretAt + caretWidth + 1.f - rect.width);
        // The start already includes the alignment, so layout must not align again. Taking off the
        // column turns anchor 5 into 3, the left one of the same row.
        style.anchor = static_cast<TextAnchor>(static_cast<int>(style.anchor) - column);  // left of its row
    }
    const float height = font_->LineHeight(style.pixelSize);
    const int row = static_cast<int>(style.anchor) / 3;  // 0 upper, 1 middle, 2 lower
    const float lineBottom = row == 0 ? rect.yMax() - height : row == 1 ? rect.center().y - height * 0.5f : rect.y;
    // Left out during composition, when the shown text has extra characters that the selection's
    // positions do not count.
    if (&field == focusedField_ && composing.empty() && field.selectionAnchor() != field.caretPosition()) {
        // The selection, behind its characters.
        const size_t a = std::min(field.selectionAnchor(), field.caretPosition());
        const size_t b = std::max(field.selectionAnchor(), field.caretPosition());
        const std::string_view all(shown);
        const float from =
            std::max(start + font_->Measure(all.substr(0, Utf8Prefix(all, a)), style.pixelSize).x, rect.x);
        const float to =
            std::min(start + font_->Measure(all.substr(0, Utf8Prefix(all, b)), style.pixelSize).x, rect.xMax());
        if (to > from) out.DrawRect({from, lineBottom, to - from, height}, Color(0.3f, 0.55f, 1.f, 0.45f));
    }
    if (!shown.empty()) {
        // As wide as the whole text and possibly starting left of the field; the loop cuts each
        // glyph to the field's edges.
        const Rect line{start, rect.y, std::max(width, 1.f) + 2.f, rect.height};
        for (const gfx::GlyphQuad& q : font_->Layout(shown, line, style)) {
            // Only the part of a glyph inside the field is drawn.
            const float x0 = std::max(q.screen.x, rect.x), x1 = std::min(q.screen.xMax(), rect.xMax());
            // Also drops glyphs without width, which would divide by zero in the next step.
            if (x1 <= x0 || q.screen.width <= 0.f) continue;
            // The visible part as fractions of the glyph, applied to its texture coordinates too.
            // A glyph 10 wide that starts 5 left of the field gives 0.5 and 1, its right half.
            const float f0 = (x0 - q.screen.x) / q.screen.width, f1 = (x1 - q.screen.x) / q.screen.width;
            out.DrawTexture({x0, q.screen.y, x1 - x0, q.screen.height}, font_->Page(q.page), color,
                            {q.uv.x + q.uv.width * f0, q.uv.y, q.uv.width * (f1 - f0), q.uv.height});
        }
    }
    if (!composing.empty()) {
        const float from = start + font_->Measure(before, style.pixelSize).x;
        const float to = std::min(start + caretAt, rect.xMax());
        if (to > from)
            out.DrawRect({std::max(from, rect.x), lineBottom, to - std::max(from, rect.x), caretWidth}, color);
    }
    // Where each caret place of the typed text lies now, for a press that picks one.
    if (composing.empty()) {
        // One stop before the first character and one after each, so an empty text still has one.
        // They include the scroll shift and may lie outside the field.
        std::vector<float> stops{start};
        for (size_t at = 1; at <= shown.size(); ++at) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter gives a
            // single stop.
            if (at < shown.size() && (static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80) continue;
            stops.push_back(start + font_->Measure(std::string_view(shown).substr(0, at), style.pixelSize).x);
        }
        field.SetCaretStops(std::move(stops));
    }
    if (&field == focusedField_) {
        // Only stored here; DrawCaret draws it once all widgets are in place.
        caret_ = {std::clamp(start + caretAt, rect.x, rect.xMax() - caretWidth), lineBottom, caretWidth, height};
        caretColor_ = color;
        caretPlaced_ = true;
    }
}

void WidgetDrawer::DrawCaret(gfx::Canvas& out) {
    if (!caretPlaced_ || !focusedField_ || !focusedField_->isActiveAndEnabled()) return;
    // Blinks twice a second on unscaled time (so also in a paused menu), shown while typing.
    const double sinceMoved = TimeOf(world_).unscaledTime - focusedField_->caretMovedAt();
    // Each move of the caret restarts a one-second cycle, shown in its first half: 2.3 seconds
    // after a move it is visible, at 2.7 it is hidden.
    if (sinceMoved >= 0.0 && std::fmod(sinceMoved, 1.0) >= 0.5) return;
    out.DrawRect(caret_, caretColor_);
}

}  // namespace rq
