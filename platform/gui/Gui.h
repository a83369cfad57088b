#pragma once
// The immediate-mode GUI that behaviours call from OnGUI: one call per control, drawn where it
// is called and answering the pointer on the spot. Coordinates are interface pixels, origin at
// the top left of the screen, unscaled.
//
// The pass runs once per frame (GuiSystem, step 8). A control that takes a press becomes the
// held control until the release, so a button reports its click once, on a release inside it
// after a press inside it, and a slider keeps following the pointer while it is held, even
// outside its track. The first control called under a press takes it.
//
// One Gui per world: Gui::Of(world()).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/gui/GuiDrawList.h"
#include "platform/gui/GuiStyle.h"

namespace rq {

class World;

enum class ScaleMode {
    StretchToFill,  // the whole picture squeezed or stretched into the rectangle
    ScaleAndCrop,   // the rectangle covered, keeping the picture's aspect; what sticks out is cut off
    ScaleToFit,     // the whole picture inside the rectangle, keeping its aspect, centred
};

// What a control shows: a text, a picture, or both.
struct GUIContent {
    std::string text;
    std::shared_ptr<Texture> image;
    GUIContent() = default;
    GUIContent(const char* t) : text(t ? t : "") {}
    GUIContent(std::string_view t) : text(t) {}
    GUIContent(const std::string& t) : text(t) {}
    GUIContent(std::shared_ptr<Texture> i) : image(std::move(i)) {}
};

// The pointer as the GUI sees it for one frame.
struct GuiPointer {
    Vector2 position{0.f};  // interface pixels, top-left origin
    bool down = false;      // pressed this frame
    bool up = false;        // released this frame
    bool held = false;      // pressed now
    float wheel = 0.f;      // wheel turned this frame (positive: away from the player)
};

class Gui {
public:
    static Gui& Of(World& world);

    // ---- state for the calls that follow; reset to white, enabled and the default skin before
    // every behaviour's OnGUI.
    Color color = Color::White();            // tints everything
    Color backgroundColor = Color::White();  // tints backgrounds of controls
    Color contentColor = Color::White();     // tints texts and pictures inside controls
    bool enabled = true;                     // false: controls are dimmed and ignore the pointer
    bool changed = false;                    // a control changed its value since the last reset

    const GUISkin& skin() const { return skin_ ? *skin_ : defaultSkin_; }
    // The skin must outlive the OnGUI call (a field of the calling behaviour does); null: the default skin.
    void SetSkin(const GUISkin* skin) { skin_ = skin; }
    const GUISkin& defaultSkin() const { return defaultSkin_; }

    // ---- controls
    void Box(const Rect& rect, const GUIContent& content);
    void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    void Label(const Rect& rect, const GUIContent& content);
    void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    // True once per click: the frame of a release inside after a press inside.
    bool Button(const Rect& rect, const GUIContent& content);
    bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    // A press inside flips the value; the flipped value is returned from that click on.
    bool Toggle(const Rect& rect, bool value, const GUIContent& content);
    bool Toggle(const Rect& rect, bool value, const GUIContent& content, const GUIStyle& style);
    // Pressing the track jumps the thumb to the pointer; dragging moves it. Returns the value
    // limited to [left, right] (either may be the larger).
    float HorizontalSlider(const Rect& rect, float value, float left, float right);
    float HorizontalSlider(const Rect& rect, float value, float left, float right, const GUIStyle& slider,
                           const GUIStyle& thumb);
    // A picture in a rectangle, tinted by `color`. `imageAspect` 0 takes the picture's own.
    void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture,
                     ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true, float imageAspect = 0.f);

    // A clipped, scrolled area: `viewRect` is the size of the content, laid out in its own
    // coordinates; controls until EndScrollView are placed in them, moved by the scroll offset
    // and cut to the visible area (so are their hit tests). Scroll bars appear where the
    // content is larger than the area, or always when asked. Returns the offset, limited to
    // the content, and moved by the wheel or a dragged scroll bar.
    Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                            bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
    void EndScrollView();
    // A clipped area whose controls are placed relative to its top left corner.
    void BeginGroup(const Rect& position);
    void EndGroup();

    // The pointer in the coordinates of the current group or scroll view.
    Vector2 mousePosition() const;
    // Interface size in pixels.
    Vector2 screenSize() const { return screen_; }

    // ---- the pass (GuiSystem drives these; tests too)
    void BeginFrame(Vector2 screenSize, const GuiPointer& pointer);
    // Before and after one behaviour's OnGUI: resets the per-call state; `owner` keeps the
    // control ids of different behaviours apart; `name` is for the warning about unbalanced areas.
    void BeginOwner(uint32_t owner, std::string_view name = {});
    void EndOwner();
    void EndFrame();
    const GuiDrawList& drawList() const { return drawList_; }
    // The control holding the pointer (0: none).
    uint64_t hotControl() const { return hotControl_; }
    // Where a warning goes (the world's log); may stay unset in tests.
    void SetWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

private:
    struct Area {
        Vector2 origin{0.f};  // screen position of the area's (0, 0)
        Rect clip;            // screen rectangle visible inside it
        bool scroll = false;
    };
    struct DragState {
        float grabOffset = 0.f;  // pointer minus thumb start at the press
    };

    uint64_t NextId() { return (static_cast<uint64_t>(owner_) << 32) | ++sequence_; }
    Rect ToScreen(const Rect& r) const;
    const Area& area() const { return areas_.back(); }
    bool PointerOver(const Rect& screenRect) const;
    // The press/release logic shared by buttons and toggles; true on a click.
    bool Clickable(uint64_t id, const Rect& screenRect);
    // Draws a style's background and content in the state the flags pick.
    void DrawStyle(const Rect& screenRect, const GUIStyle& style, const GUIContent& content, bool hover, bool active,
                   bool on);
    void DrawBackground(const Rect& screenRect, const GUIStyle& style, const GUIStyleState& state);
    void DrawContent(const Rect& screenRect, const GUIStyle& style, const GUIStyleState& state,
                     const GUIContent& content);
    void AddQuad(Rect rect, Rect uv, Color color, std::shared_ptr<Texture> texture, bool alphaBlend);
    void AddSliced(const Rect& rect, const std::shared_ptr<Texture>& texture, const RectOffset& border, Color color);
    Color Dim(Color c) const { return enabled ? c : Color(c.r, c.g, c.b, c.a * 0.5f); }
    float Scrollbar(const Rect& screenRect, float value, float visible, float low, float high, bool horizontal);
    void Warn(const std::string& line);

    GUISkin defaultSkin_ = GUISkin::MakeDefault();
    const GUISkin* skin_ = nullptr;
    Vector2 screen_{0.f};
    GuiPointer pointer_;
    GuiDrawList drawList_;
    std::vector<Area> areas_;
    uint32_t owner_ = 0;
    std::string ownerName_;
    uint32_t sequence_ = 0;
    uint64_t hotControl_ = 0;
    DragState drag_;
    std::unordered_set<std::string> warned_;
    std::function<void(const std::string&)> warn_;
};

}  // namespace rq
