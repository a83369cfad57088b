/*
 * An immediate-mode GUI: each control call tests the pointer, returns its result and appends its
 * drawing to drawList_ in one go. A pass runs BeginFrame, then BeginOwner, the owner's controls
 * and EndOwner for each owner, then EndFrame. Controls give rectangles local to the current area;
 * ToScreen shifts them, and the area's clip limits both drawing and pointer hits. Scroll views and
 * groups push areas that must be popped in reverse order. hotControl_ remembers across frames
 * which control took the press, so the others stay quiet until the release.
 */
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldShared.h"

namespace rq {

namespace {

constexpr int kDefaultFontSize = 12;
// Used when the thumb style sets no fixedWidth.
constexpr float kDefaultThumbWidth = 10.f;
constexpr float kWheelStep = 20.f;  // pixels scrolled per wheel notch
// Keeps the thumb of a very long view large enough to grab.
constexpr float kMinScrollThumb = 10.f;

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Places a box of `size` inside `area` as the anchor says.
Rect Anchored(const Rect& area, Vector2 size, TextAnchor anchor) {
    // Relies on the anchors being numbered row by row, three to a row. Value 5 gives column 2 and
    // row 1: all the spare width goes to the left of the box and half the spare height above it.
    const int a = static_cast<int>(anchor);
    const int col = a % 3, row = a / 3;
    const float x = area.x + (area.width - size.x) * 0.5f * static_cast<float>(col);
    const float y = area.y + (area.height - size.y) * 0.5f * static_cast<float>(row);
    return {x, y, size.x, size.y};
}

// The state a style is drawn in: the first of the wanted states that has a background picture,
// else the plain one, so a style that only sets `normal` keeps its look when hovered.
const GUIStyleState& PickState(const GUIStyle& s, bool hover, bool active, bool on) {
    // The on states come first and the off states serve as fallback, which makes six candidates at
    // most. The active states also need hover, so a held button looks released while the pointer
    // is away from it.
    const GUIStyleState* order[6];
    int n = 0;
    if (on) {
        if (active && hover) order[n++] = &s.onActive;
        if (hover) order[n++] = &s.onHover;
        order[n++] = &s.onNormal;
    }
    if (active && hover) order[n++] = &s.active;
    if (hover) order[n++] = &s.hover;
    order[n++] = &s.normal;
    for (int i = 0; i < n; ++i)
        if (order[i]->background) return *order[i];
    // With no picture anywhere the text colour comes from `normal` too; a hover state that sets
    // only a text colour has no effect.
    return s.normal;
}

}  // namespace

Gui& Gui::Of(World& world) {
    Gui& gui = SharedOf<Gui>(world);
    // Set on first use only, so a sink installed earlier is kept. The lambda holds the world by
    // reference and must not outlive it.
    if (!gui.warn_) gui.warn_ = [&world](const std::string& line) { LogOf(world).Warning(line); };
    return gui;
}

// ---------------------------------------------------------------------------------------------
// The pass

void Gui::BeginFrame(Vector2 screenSize, const GuiPointer& pointer) {
    screen_ = screenSize;
    pointer_ = pointer;
    drawList_.Clear();
    drawList_.screenSize = screenSize;
    // The first area is the screen itself. It stays at the bottom of the stack for the whole pass,
    // which is why the closing calls never pop the last entry.
    areas_.assign(1, Area{{0.f, 0.f}, {0.f, 0.f, screenSize.x, screenSize.y}, false});
    // A release we never saw (the window lost the pointer) must not leave a control stuck.
    if (!pointer_.held && !pointer_.up) hotControl_ = 0;
    owner_ = 0;
    sequence_ = 0;
}

void Gui::BeginOwner(uint32_t owner, std::string_view name) {
    owner_ = owner;
    ownerName_ = name;
    sequence_ = 0;
    // Tints and flags set by one owner must not leak into the next one's controls.
    color = backgroundColor = contentColor = Color::White();
    enabled = true;
    changed = false;
    skin_ = nullptr;
    areas_.resize(1);
}

void Gui::EndOwner() {
    // One entry is the screen, so a stack of three means two areas were left open. They are cut
    // off here so that the next owner starts in screen coordinates.
    if (areas_.size() > 1) {
        Warn("OnGUI of " + (ownerName_.empty() ? std::string("a behaviour") : ownerName_) + " left " +
             std::to_string(areas_.size() - 1) + " scroll view(s) or group(s) open");
        areas_.resize(1);
    }
    skin_ = nullptr;
}

void Gui::EndFrame() {
    // Frees the press of a control that was not called in the release frame and so could not let
    // go itself.
    if (pointer_.up) hotControl_ = 0;
    areas_.resize(1);
}

void Gui::Warn(const std::string& line) {
    if (!warned_.insert(line).second) return;  // once per run is enough for a panel drawn every frame
    if (warn_) warn_(line);
}

// ---------------------------------------------------------------------------------------------
// Geometry and hit tests

Rect Gui::ToScreen(const Rect& r) const { return {r.x + area().origin.x, r.y + area().origin.y, r.width, r.height}; }

// Disabled controls never count as under the pointer, and neither does a part scrolled or clipped
// out of view, even if its rectangle holds the point.
bool Gui::PointerOver(const Rect& screenRect) const {
    return enabled && area().clip.Contains(pointer_.position) && screenRect.Contains(pointer_.position);
}

// The inverse of ToScreen: with the area's origin at x = 20, a pointer at screen x = 50 reads as
// 30.
Vector2 Gui::mousePosition() const { return pointer_.position - area().origin; }

// Takes the press, then reports a click if the release also happens over the control. The two
// checks run in this order so that a press and release within one frame still click. Where
// controls overlap, the first one called gets the press, since hotControl_ is no longer 0 for the
// next.
bool Gui::Clickable(uint64_t id, const Rect& screenRect) {
    const bool over = PointerOver(screenRect);
    if (pointer_.down && over && hotControl_ == 0) hotControl_ = id;
    if (pointer_.up && hotControl_ == id) {
        hotControl_ = 0;
        // Letting go elsewhere, or after the control was disabled, frees the press without a
        // click.
        return over;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Gui::AddQuad(Rect rect, Rect uv, Color c, std::shared_ptr<Texture> texture, bool alphaBlend) {
    if (!ClipQuad(rect, uv, area().clip)) return;
    GuiDrawCommand cmd;
    cmd.kind = GuiDrawCommand::Kind::Quad;
    cmd.rect = rect;
    cmd.uv = uv;
    cmd.color = c;
    cmd.clip = area().clip;
    cmd.texture = std::move(texture);
    cmd.alphaBlend = alphaBlend;
    drawList_.commands.push_back(std::move(cmd));
}

// Draws the picture as a 3 by 3 grid: corners keep their size, edges stretch in one direction and
// the middle in both.
void Gui::AddSliced(const Rect& r, const std::shared_ptr<Texture>& texture, const RectOffset& border, Color c) {
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    // Without borders a single quad will do; the size check also guards the divisions by tw and th
    // below.
    if (border == RectOffset{} || tw <= 0.f || th <= 0.f) {
        AddQuad(r, {0.f, 0.f, 1.f, 1.f}, c, texture, true);
        return;
    }
    float left = static_cast<float>(border.left), right = static_cast<float>(border.right);
    float top = static_cast<float>(border.top), bottom = static_cast<float>(border.bottom);
    // A control smaller than its borders shrinks them evenly instead of folding them over.
    const float kx = left + right > r.width && left + right > 0.f ? r.width / (left + right) : 1.f;
    const float ky = top + bottom > r.height && top + bottom > 0.f ? r.height / (top + bottom) : 1.f;
    const float xs[4] = {r.x, r.x + left * kx, r.xMax() - right * kx, r.xMax()};
    const float ys[4] = {r.y, r.y + top * ky, r.yMax() - bottom * ky, r.yMax()};
    // Texture coordinates use the unshrunk borders, so a squeezed corner still shows its whole
    // picture. A border of 8 in a texture 32 wide cuts at 0.25 and 0.75.
    const float us[4] = {0.f, left / tw, 1.f - right / tw, 1.f};
    const float vs[4] = {0.f, top / th, 1.f - bottom / th, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c, texture, true);
}

void Gui::DrawBackground(const Rect& screenRect, const GUIStyle& style, const GUIStyleState& state) {
    if (!state.background) return;
    AddSliced(screenRect, state.background, style.border, Dim(color * backgroundColor));
}

void Gui::DrawContent(const Rect& screenRect, const GUIStyle& style, const GUIStyleState& state,
                      const GUIContent& content) {
    // A control no larger than its padding draws no content at all.
    Rect inner = style.padding.Remove(screenRect);
    if (inner.width <= 0.f || inner.height <= 0.f) return;
    if (content.image && content.image->width > 0 && content.image->height > 0) {
        // Pictures shrink to fit their control but are never blown up past their own size.
        const float iw = static_cast<float>(content.image->width), ih = static_cast<float>(content.image->height);
        // Beside text a picture may be no wider than the control is high. A 64 by 32 picture in a
        // 100 by 20 space gets room = 20 and k = 20 / 64 = 0.3125, so it is drawn 20 by 10.
        const float room = content.text.empty() ? inner.width : std::min(inner.width, inner.height);
        const float k = std::min({1.f, room / iw, inner.height / ih});
        const Vector2 size{iw * k, ih * k};
        Rect place = content.text.empty()
                         ? Anchored(inner, size, style.alignment)
                         : Anchored({inner.x, inner.y, size.x, inner.height}, size, TextAnchor::MiddleLeft);
        AddQuad(place, {0.f, 0.f, 1.f, 1.f}, Dim(color * contentColor), content.image, true);
        if (!content.text.empty()) {
            // The text gets only what the picture leaves to its right.
            inner.x += size.x;
            inner.width -= size.x;
        }
    }
    // Text wholly outside the clip is skipped; text partly inside goes out whole, with the clip in
    // the command.
    if (content.text.empty() || !Overlaps(inner, area().clip)) return;
    GuiDrawCommand cmd;
    cmd.kind = GuiDrawCommand::Kind::Text;
    cmd.rect = inner;
    cmd.clip = area().clip;
    // The style's textColor tints the text only; the picture above takes just color and
    // contentColor.
    cmd.color = Dim(state.textColor * color * contentColor);
    cmd.text = content.text;
    cmd.fontSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
    cmd.alignment = style.alignment;
    cmd.wordWrap = style.wordWrap;
    drawList_.commands.push_back(std::move(cmd));
}

void Gui::DrawStyle(const Rect& screenRect, const GUIStyle& style, const GUIContent& content, bool hover, bool active,
                    bool on) {
    const GUIStyleState& state = PickState(style, hover, active, on);
    DrawBackground(screenRect, style, state);
    DrawContent(screenRect, style, state, content);
}

// ---------------------------------------------------------------------------------------------
// Controls

void Gui::Box(const Rect& rect, const GUIContent& content) { Box(rect, content, skin().box); }

void Gui::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    // The id is not kept, since a box never takes a press.
    NextId();
    const Rect sr = ToScreen(rect);
    DrawStyle(sr, style, content, PointerOver(sr), false, false);
}

void Gui::Label(const Rect& rect, const GUIContent& content) { Label(rect, content, skin().label); }

void Gui::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    NextId();
    const Rect sr = ToScreen(rect);
    DrawStyle(sr, style, content, PointerOver(sr), false, false);
}

bool Gui::Button(const Rect& rect, const GUIContent& content) { return Button(rect, content, skin().button); }

bool Gui::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    const uint64_t id = NextId();
    const Rect sr = ToScreen(rect);
    // Runs before the look is chosen, so the pressed state shows in the very frame of the press.
    // On release hotControl_ is already 0, and the button falls back to its hover look.
    const bool clicked = Clickable(id, sr);
    const bool over = PointerOver(sr);
    const bool held = hotControl_ == id && pointer_.held;
    // While another control holds the press, this one does not light up under the pointer.
    DrawStyle(sr, style, content, over && (hotControl_ == 0 || hotControl_ == id), held, false);
    if (clicked) changed = true;
    return clicked;
}

bool Gui::Toggle(const Rect& rect, bool value, const GUIContent& content) {
    return Toggle(rect, value, content, skin().toggle);
}

bool Gui::Toggle(const Rect& rect, bool value, const GUIContent& content, const GUIStyle& style) {
    const uint64_t id = NextId();
    const Rect sr = ToScreen(rect);
    // The value flips before drawing, so the frame of the click already shows the new state.
    if (Clickable(id, sr)) {
        value = !value;
        changed = true;
    }
    const bool over = PointerOver(sr);
    const bool held = hotControl_ == id && pointer_.held;
    DrawStyle(sr, style, content, over && (hotControl_ == 0 || hotControl_ == id), held, value);
    return value;
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right) {
    return HorizontalSlider(rect, value, left, right, skin().horizontalSlider, skin().horizontalSliderThumb);
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right, const GUIStyle& slider,
                            const GUIStyle& thumb) {
    const uint64_t id = NextId();
    const Rect sr = ToScreen(rect);
    const Rect track = slider.padding.Remove(sr);
    // left may be greater than right for a reversed slider. Clamp needs the bounds in order, while
    // the mapping below keeps the direction: from 10 to 0, a quarter of the way gives 7.5.
    const float lo = std::min(left, right), hi = std::max(left, right);
    value = Clamp(value, lo, hi);
    // A thumb never exceeds its track, and travel is what remains for its left edge to move in.
    const float thumbW = std::min(thumb.fixedWidth > 0.f ? thumb.fixedWidth : kDefaultThumbWidth, track.width);
    const float travel = std::max(0.f, track.width - thumbW);
    auto thumbX = [&](float v) {
        // Equal ends would divide by zero; the thumb then rests at the start.
        const float t = right == left ? 0.f : (v - left) / (right - left);
        return track.x + Clamp01(t) * travel;
    };
    auto valueAt = [&](float x) {
        const float t = travel > 0.f ? Clamp01((x - track.x) / travel) : 0.f;
        return left + t * (right - left);
    };

    if (pointer_.down && hotControl_ == 0 && PointerOver(sr)) {
        hotControl_ = id;
        // With a track from 0 to 110 and a thumb 10 wide, travel is 100. A press at 55 on the bare
        // track stores a grip of 5, which puts the value at (55 - 5) / 100 = 0.5 of the range and
        // the thumb at 50 to 60.
        const Rect thumbRect{thumbX(value), sr.y, thumbW, sr.height};
        // A press on the thumb keeps its grip; a press on the track brings the thumb's middle to the pointer.
        drag_.grabOffset = thumbRect.Contains(pointer_.position) ? pointer_.position.x - thumbRect.x : thumbW * 0.5f;
    }
    // The release frame is handled as well, so the last pointer position counts before the press
    // is freed.
    if (hotControl_ == id && (pointer_.held || pointer_.up)) {
        const float v = valueAt(pointer_.position.x - drag_.grabOffset);
        // Holding the thumb still does not report a change.
        if (v != value) {
            value = v;
            changed = true;
        }
        if (pointer_.up) hotControl_ = 0;
    }

    const bool over = PointerOver(sr);
    Rect bar = sr;
    // A thin bar is centred in the control, but the whole height still takes presses.
    if (slider.fixedHeight > 0.f && slider.fixedHeight < sr.height) {
        bar.y += (sr.height - slider.fixedHeight) * 0.5f;
        bar.height = slider.fixedHeight;
    }
    DrawBackground(bar, slider, PickState(slider, over, hotControl_ == id, false));
    const float thumbH = thumb.fixedHeight > 0.f ? std::min(thumb.fixedHeight, sr.height) : sr.height;
    const Rect thumbRect{thumbX(value), sr.y + (sr.height - thumbH) * 0.5f, thumbW, thumbH};
    // During a drag the thumb stays lit even if the pointer slips off it; otherwise it lights only
    // when no control holds the press.
    const bool thumbHot = hotControl_ == id || (hotControl_ == 0 && over && thumbRect.Contains(pointer_.position));
    DrawBackground(thumbRect, thumb, PickState(thumb, thumbHot, hotControl_ == id, false));
    return value;
}

void Gui::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, ScaleMode scaleMode, bool alphaBlend,
                      float imageAspect) {
    if (!texture || rect.width <= 0.f || rect.height <= 0.f) return;
    const Rect sr = ToScreen(rect);
    float aspect = imageAspect;
    // An aspect of zero or less means the picture's own, or square if the texture has no size.
    if (aspect <= 0.f) {
        aspect = texture->height > 0 && texture->width > 0
                     ? static_cast<float>(texture->width) / static_cast<float>(texture->height)
                     : 1.f;
    }
    // The height is above zero because empty rectangles returned at the top.
    const float rectAspect = sr.width / sr.height;
    Rect place = sr;
    Rect uv{0.f, 0.f, 1.f, 1.f};
    switch (scaleMode) {
        case ScaleMode::StretchToFill:
            break;
        case ScaleMode::ScaleToFit:
            // A square picture in a 200 by 100 rectangle becomes 100 wide and moves 50 to the
            // right.
            if (rectAspect > aspect) {
                place.width = sr.height * aspect;
                place.x += (sr.width - place.width) * 0.5f;
            } else {
                place.height = sr.width / aspect;
                place.y += (sr.height - place.height) * 0.5f;
            }
            break;
        case ScaleMode::ScaleAndCrop:
            // Only the middle of the picture that has the rectangle's shape is shown.
            if (rectAspect > aspect) {
                // The same square picture in the same rectangle fills it, showing uv.height = 0.5
                // from uv.y = 0.25.
                uv.height = aspect / rectAspect;
                uv.y = (1.f - uv.height) * 0.5f;
            } else {
                uv.width = rectAspect / aspect;
                uv.x = (1.f - uv.width) * 0.5f;
            }
            break;
    }
    AddQuad(place, uv, Dim(color), texture, alphaBlend);
}

// ---------------------------------------------------------------------------------------------
// Areas

float Gui::Scrollbar(const Rect& sr, float value, float visible, float low, float high, bool horizontal) {
    // Takes a rectangle already in screen coordinates. value is the content position at the start
    // of the window and runs from low to high - visible.
    const uint64_t id = NextId();
    const GUIStyle& barStyle = horizontal ? skin().horizontalScrollbar : skin().verticalScrollbar;
    const GUIStyle& thumbStyle = horizontal ? skin().horizontalScrollbarThumb : skin().verticalScrollbarThumb;
    const float length = horizontal ? sr.width : sr.height;
    const float range = std::max(0.f, high - low);
    // When everything fits, the only position is low.
    const float maxValue = std::max(low, high - visible);
    // A bar 100 long showing 100 of 400 gets a thumb of 25. Showing 100 of 2000 would give 5, so
    // it is raised to 10. Taking the smaller of the minimum and length keeps the bounds of
    // std::clamp in order on a bar shorter than 10.
    const float thumbLen =
        range > 0.f ? std::clamp(length * visible / range, std::min(kMinScrollThumb, length), length) : length;
    const float travel = length - thumbLen;
    const float start = horizontal ? sr.x : sr.y;
    const float span = maxValue - low;
    // thumbAt and valueAt undo each other: with travel 75 and span 300, value 150 puts the thumb
    // 37.5 past the start, and that point gives 150 again.
    auto thumbAt = [&](float v) { return start + (span > 0.f ? (v - low) / span : 0.f) * travel; };
    auto valueAt = [&](float p) { return travel > 0.f ? low + Clamp01((p - start) / travel) * span : low; };
    const float pointer = horizontal ? pointer_.position.x : pointer_.position.y;

    if (pointer_.down && hotControl_ == 0 && PointerOver(sr)) {
        const float t0 = thumbAt(value);
        if (pointer >= t0 && pointer < t0 + thumbLen) {
            hotControl_ = id;
            drag_.grabOffset = pointer - t0;
        } else {
            // A press beside the thumb turns one page towards the pointer.
            value += pointer < t0 ? -visible : visible;
            changed = true;
        }
    }
    if (hotControl_ == id && (pointer_.held || pointer_.up)) {
        value = valueAt(pointer - drag_.grabOffset);
        changed = true;
        if (pointer_.up) hotControl_ = 0;
    }
    // Turning a page can overshoot either end, so the clamp comes after both kinds of input.
    value = Clamp(value, low, maxValue);

    DrawBackground(sr, barStyle, barStyle.normal);
    const float t = thumbAt(value);
    const Rect thumb = horizontal ? Rect{t, sr.y, thumbLen, sr.height} : Rect{sr.x, t, sr.width, thumbLen};
    DrawBackground(thumb, thumbStyle, PickState(thumbStyle, PointerOver(thumb), hotControl_ == id, false));
    return value;
}

Vector2 Gui::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical) {
    const Rect sr = ToScreen(position);
    const float hThick = skin().horizontalScrollbar.fixedHeight;
    const float vThick = skin().verticalScrollbar.fixedWidth;
    bool needH = alwaysShowHorizontal || viewRect.width > sr.width;
    bool needV = alwaysShowVertical || viewRect.height > sr.height;
    // One bar takes room from the other direction and may make the second one necessary.
    if (needH && !needV && viewRect.height > sr.height - hThick) needV = true;
    // With bars 10 thick, content 95 by 200 in a 100 by 100 view needs the vertical bar; that
    // leaves 90 across, so the horizontal one is needed too.
    if (needV && !needH && viewRect.width > sr.width - vThick) needH = true;
    Rect clip = sr;
    if (needH) clip.height = std::max(0.f, clip.height - hThick);
    if (needV) clip.width = std::max(0.f, clip.width - vThick);

    // Content smaller than the window would give an upper limit below the lower one; the max pins
    // the scroll to the start instead.
    const float maxX = std::max(viewRect.x, viewRect.xMax() - clip.width);
    const float maxY = std::max(viewRect.y, viewRect.yMax() - clip.height);
    if (pointer_.wheel != 0.f && PointerOver(sr)) {
        // The wheel moves the view vertically where it can, and sideways only if there is no
        // vertical bar.
        if (needV)
            scroll.y -= pointer_.wheel * kWheelStep;
        else if (needH)
            scroll.x -= pointer_.wheel * kWheelStep;
    }
    // Also pulls back a position kept by the caller from when the content was larger.
    scroll.x = Clamp(scroll.x, viewRect.x, maxX);
    scroll.y = Clamp(scroll.y, viewRect.y, maxY);

    NextId();
    DrawStyle(sr, skin().scrollView, GUIContent{}, false, false, false);
    // The bars are handled before the inner area is pushed, so they use the outer clip and do not
    // move with the content.
    if (needH)
        scroll.x = Scrollbar({sr.x, sr.yMax() - hThick, clip.width, hThick}, scroll.x, clip.width, viewRect.x,
                             viewRect.xMax(), true);
    if (needV)
        scroll.y = Scrollbar({sr.xMax() - vThick, sr.y, vThick, clip.height}, scroll.y, clip.height, viewRect.y,
                             viewRect.yMax(), false);

    Area inner;
    // With the window at x = 50 and a scroll of 30 the origin is 20, so content at x = 30 lands on
    // the window's left edge.
    inner.origin = {clip.x - scroll.x, clip.y - scroll.y};
    // A nested view can never draw or take presses outside the one around it.
    inner.clip = Intersect(clip, area().clip);
    inner.scroll = true;
    areas_.push_back(inner);
    return scroll;
}

void Gui::EndScrollView() {
    // The scroll flag tells views from groups. A call that does not match the innermost area warns
    // and pops nothing; EndOwner cuts off whatever is still open.
    if (areas_.size() > 1 && areas_.back().scroll) {
        areas_.pop_back();
        return;
    }
    Warn("EndScrollView without a matching BeginScrollView in OnGUI of " +
         (ownerName_.empty() ? std::string("a behaviour") : ownerName_));
}

void Gui::BeginGroup(const Rect& position) {
    const Rect sr = ToScreen(position);
    // Inside the group (0, 0) is its own top left corner, and its controls are cut at its edges.
    areas_.push_back(Area{{sr.x, sr.y}, Intersect(sr, area().clip), false});
}

void Gui::EndGroup() {
    if (areas_.size() > 1 && !areas_.back().scroll) {
        areas_.pop_back();
        return;
    }
    Warn("EndGroup without a matching BeginGroup in OnGUI of " +
         (ownerName_.empty() ? std::string("a behaviour") : ownerName_));
}

}  // namespace rq
