#pragma once
// The widget pass: every canvas's Text, Image and RawImage in RectTransform layout, in the
// order the pointer routing assumes (canvases by sorting order; inside one, parents before
// children and siblings in order), with buttons and other selectables tinted by the pointer's
// state and a caret in the focused input field.

#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/Canvas.h"
#include "platform/render/Font.h"
#include "platform/render/scene/AssetDecode.h"

namespace rq {

class World;

class Canvas;
class Graphic;
class Image;
class InputField;
class RawImage;
class Selectable;
class Text;

// Colour multipliers of a selectable's target graphic per pointer state.
struct SelectableTints {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class WidgetDrawer {
public:
    WidgetDrawer(World& world, AssetDecoder& decoder, gfx::Font* font)
        : world_(world), decoder_(decoder), font_(font) {}

    // Appends the widgets of `canvases` (already in drawing order) to `out`.
    void Draw(const std::vector<Canvas*>& canvases, gfx::Canvas& out);
    // Appends the widgets of a world-space canvas to `out`, from its lower left corner, at
    // `unitScale` drawn units per canvas unit (text is rasterised at the size it is drawn at,
    // so the caller picks the scale it shows at on screen). The canvas object's own turn and
    // scale are left to its place in the world.
    void DrawWorld(Canvas& canvas, float unitScale, gfx::Canvas& out);

    SelectableTints tints;

private:
    // Only graphics of these canvases are drawn, so only their selectables need a tint.
    void ComputeTints(const std::vector<Canvas*>& canvases);
    void Visit(Transform& t, gfx::Canvas& out);
    void DrawGraphic(Graphic& g, const Rect& rect, gfx::Canvas& out);
    void DrawImage(Image& image, const Rect& rect, Color color, gfx::Canvas& out);
    void DrawRawImage(RawImage& image, const Rect& rect, Color color, gfx::Canvas& out);
    void DrawText(Text& text, const Rect& rect, Color color, gfx::Canvas& out);
    // An input field's text: one line, scrolled so the caret stays inside the field and cut
    // at its edges, with what an input method composes underlined.
    void DrawFieldText(InputField& field, Text& text, const Rect& rect, Color color, gfx::Canvas& out);
    void DrawCaret(gfx::Canvas& out);

    World& world_;
    AssetDecoder& decoder_;
    gfx::Font* font_;
    std::unordered_map<const Graphic*, Color> tintOf_;
    std::vector<Selectable*> selectables_;
    std::unordered_map<const Text*, InputField*> fieldOf_;  // the texts input fields show
    Rect caret_{};                                          // where the focused field's caret goes
    Color caretColor_ = Color::Black();
    bool caretPlaced_ = false;
    InputField* focusedField_ = nullptr;
    float unitScale_ = 1.f;
    const Transform* worldRoot_ = nullptr;
};

// Parts of a filled image: the rectangle kept and its texture coordinates, for the straight
// fills, and strips approximating the pie of the radial ones. Exposed for the tests.
struct FillPiece {
    Rect rect;
    Rect uv;
};
std::vector<FillPiece> FillPieces(const Rect& rect, const Rect& uv, int fillMethod, int fillOrigin, bool clockwise,
                                  float amount);

}  // namespace rq
