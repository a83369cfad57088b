/*
 * Registers the fields of styles and skins by name, and builds in code the skin that a Gui falls
 * back on when none is set. The default skin is put together in two layers: a helper fills in a
 * base style with shared text colour, padding and border, then the builder overrides single fields
 * and attaches small generated pictures as backgrounds. Because the base style replaces the whole
 * object, it has to come before the overrides for that control.
 */
#include "platform/gui/GuiStyle.h"

namespace rq {

// Each string is paired with a member pointer, so renaming a member leaves its registered name
// alone, while a new member stays unregistered until it gets a line here.
void GUIStyle::Reflect(RecordInfo<GUIStyle>& r) {
    r.Field("name", &GUIStyle::name)
        .Field("normal", &GUIStyle::normal)
        .Field("hover", &GUIStyle::hover)
        .Field("active", &GUIStyle::active)
        .Field("onNormal", &GUIStyle::onNormal)
        .Field("onHover", &GUIStyle::onHover)
        .Field("onActive", &GUIStyle::onActive)
        .Field("border", &GUIStyle::border)
        .Field("padding", &GUIStyle::padding)
        .Field("fontSize", &GUIStyle::fontSize)
        .Field("alignment", &GUIStyle::alignment)
        .Field("wordWrap", &GUIStyle::wordWrap)
        .Field("fixedWidth", &GUIStyle::fixedWidth)
        .Field("fixedHeight", &GUIStyle::fixedHeight);
}

void GUISkin::Reflect(RecordInfo<GUISkin>& r) {
    r.Field("name", &GUISkin::name)
        .Field("box", &GUISkin::box)
        .Field("button", &GUISkin::button)
        .Field("label", &GUISkin::label)
        .Field("toggle", &GUISkin::toggle)
        .Field("horizontalSlider", &GUISkin::horizontalSlider)
        .Field("horizontalSliderThumb", &GUISkin::horizontalSliderThumb)
        .Field("scrollView", &GUISkin::scrollView)
        .Field("horizontalScrollbar", &GUISkin::horizontalScrollbar)
        .Field("horizontalScrollbarThumb", &GUISkin::horizontalScrollbarThumb)
        .Field("verticalScrollbar", &GUISkin::verticalScrollbar)
        .Field("verticalScrollbarThumb", &GUISkin::verticalScrollbarThumb);
}

namespace {

// A small picture with a one-pixel edge, nine-sliced so it stretches to any control.
std::shared_ptr<Texture> Framed(Color fill, Color edge) {
    // Six pixels leave a 2 by 2 centre of pure fill once the 2-pixel border from Styled is taken
    // off both sides (6 - 2 - 2). Shrinking the picture or widening that border would use up the
    // part that stretches.
    constexpr int kSize = 6;
    auto t = Texture::Create(kSize, kSize, fill);
    // One pass paints all four sides; the corners are simply written twice with the same colour.
    for (int i = 0; i < kSize; ++i) {
        t->SetPixel(i, 0, edge);
        t->SetPixel(i, kSize - 1, edge);
        t->SetPixel(0, i, edge);
        t->SetPixel(kSize - 1, i, edge);
    }
    return t;
}

// Gives the four sides the same padding and border; callers change single sides afterwards.
GUIStyle Styled(const char* name, TextAnchor alignment, int pad) {
    GUIStyle s;
    s.name = name;
    s.alignment = alignment;
    s.padding = {pad, pad, pad, pad};
    s.border = {2, 2, 2, 2};
    const Color text(0.9f, 0.9f, 0.9f, 1.f);
    // All six states get the colour, so text looks the same whichever state is drawn unless a
    // caller overrides one, as the button does for hover.
    for (GUIStyleState* st : {&s.normal, &s.hover, &s.active, &s.onNormal, &s.onHover, &s.onActive})
        st->textColor = text;
    return s;
}

}  // namespace

// Runs for each Gui through the initializer of defaultSkin_, making 13 Framed calls each time.
GUISkin GUISkin::MakeDefault() {
    const Color edge(0.05f, 0.05f, 0.05f, 0.9f);
    GUISkin skin;
    skin.name = "default";

    skin.box = Styled("box", TextAnchor::UpperCenter, 4);
    skin.box.normal.background = Framed({0.1f, 0.1f, 0.1f, 0.6f}, edge);

    skin.button = Styled("button", TextAnchor::MiddleCenter, 4);
    skin.button.normal.background = Framed({0.35f, 0.35f, 0.35f, 1.f}, edge);
    skin.button.hover.background = Framed({0.45f, 0.45f, 0.45f, 1.f}, edge);
    skin.button.active.background = Framed({0.22f, 0.22f, 0.22f, 1.f}, edge);
    skin.button.hover.textColor = Color::White();

    skin.label = Styled("label", TextAnchor::UpperLeft, 2);
    // No background is set for labels, so there is nothing to slice.
    skin.label.border = {};

    skin.toggle = Styled("toggle", TextAnchor::MiddleLeft, 4);
    // Only the left side grows, so horizontal padding totals 22 pixels: 18 left and 4 right.
    skin.toggle.padding.left = 18;
    skin.toggle.normal.background = Framed({0.25f, 0.25f, 0.25f, 1.f}, edge);
    skin.toggle.hover.background = Framed({0.32f, 0.32f, 0.32f, 1.f}, edge);
    // The on states are blue where the off states are grey, which is what shows the value.
    skin.toggle.onNormal.background = Framed({0.3f, 0.6f, 0.9f, 1.f}, edge);
    skin.toggle.onHover.background = Framed({0.4f, 0.7f, 1.f, 1.f}, edge);

    skin.horizontalSlider = Styled("horizontalslider", TextAnchor::MiddleLeft, 0);
    skin.horizontalSlider.normal.background = Framed({0.2f, 0.2f, 0.2f, 1.f}, edge);
    skin.horizontalSlider.fixedHeight = 6.f;
    skin.horizontalSliderThumb = Styled("horizontalsliderthumb", TextAnchor::MiddleCenter, 0);
    skin.horizontalSliderThumb.normal.background = Framed({0.7f, 0.7f, 0.7f, 1.f}, edge);
    skin.horizontalSliderThumb.hover.background = Framed({0.85f, 0.85f, 0.85f, 1.f}, edge);
    skin.horizontalSliderThumb.fixedWidth = 10.f;

    skin.scrollView = Styled("scrollview", TextAnchor::UpperLeft, 0);
    skin.scrollView.border = {};

    skin.horizontalScrollbar = Styled("horizontalscrollbar", TextAnchor::MiddleLeft, 0);
    skin.horizontalScrollbar.normal.background = Framed({0.15f, 0.15f, 0.15f, 0.8f}, edge);
    skin.horizontalScrollbar.fixedHeight = 12.f;
    skin.horizontalScrollbarThumb = Styled("horizontalscrollbarthumb", TextAnchor::MiddleCenter, 0);
    skin.horizontalScrollbarThumb.normal.background = Framed({0.55f, 0.55f, 0.55f, 1.f}, edge);
    // Copied after the horizontal bar is complete; later changes to that one would not reach the
    // vertical bar.
    skin.verticalScrollbar = skin.horizontalScrollbar;
    skin.verticalScrollbar.name = "verticalscrollbar";
    // The copy brings the 12-pixel height along, so it is cleared before the same thickness is set
    // as a width.
    skin.verticalScrollbar.fixedHeight = 0.f;
    skin.verticalScrollbar.fixedWidth = 12.f;
    // The horizontal thumb sets no fixed size, so only the name needs changing.
    skin.verticalScrollbarThumb = skin.horizontalScrollbarThumb;
    skin.verticalScrollbarThumb.name = "verticalscrollbarthumb";
    return skin;
}

}  // namespace rq
