#pragma once
// Looks of the immediate-mode GUI: a style per kind of control (background picture and text
// colour per state, borders for nine-slicing, padding, font size, alignment) and a skin that
// bundles the styles of every control. Both are plain records, so scene files can set them as
// fields of the components that draw panels.

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/TextAnchor.h"

namespace rq {

// Edges of a rectangle in pixels: nine-slice borders of a background, padding around content.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    // `r` with the edges taken off (padding: the content area inside a control).
    Rect Remove(const Rect& r) const {
        return {r.x + static_cast<float>(left), r.y + static_cast<float>(top),
                r.width - static_cast<float>(left + right), r.height - static_cast<float>(top + bottom)};
    }
    bool operator==(const RectOffset&) const = default;
    static void Reflect(RecordInfo<RectOffset>& r) {
        r.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

// How a control looks in one state (normal, hovered, held; and the same for a switched-on toggle).
struct GUIStyleState {
    std::shared_ptr<Texture> background;  // null: no background drawn
    Color textColor = Color::Black();
    static void Reflect(RecordInfo<GUIStyleState>& r) {
        r.Field("background", &GUIStyleState::background).Field("textColor", &GUIStyleState::textColor);
    }
};

struct GUIStyle {
    std::string name;
    GUIStyleState normal, hover, active;        // off, or a control without an on state
    GUIStyleState onNormal, onHover, onActive;  // a toggle that is on
    RectOffset border;                          // of the background picture, in its pixels: corners keep their size
    RectOffset padding;                         // space between the edge of the control and its text or image
    int fontSize = 0;                           // 0: the GUI's default size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    // A size of 0 means "as the rectangle says"; slider thumbs and scroll bars use these.
    float fixedWidth = 0.f;
    float fixedHeight = 0.f;

    static void Reflect(RecordInfo<GUIStyle>& r);
};

struct GUISkin {
    std::string name;
    GUIStyle box, button, label, toggle;
    GUIStyle horizontalSlider, horizontalSliderThumb;
    GUIStyle scrollView;
    GUIStyle horizontalScrollbar, horizontalScrollbarThumb;
    GUIStyle verticalScrollbar, verticalScrollbarThumb;

    // The look every panel starts with: flat grey boxes and buttons with white text, so a
    // tool panel reads without any pictures of its own.
    static GUISkin MakeDefault();
    static void Reflect(RecordInfo<GUISkin>& r);
};

}  // namespace rq
