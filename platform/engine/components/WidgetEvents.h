#pragma once
// Pointer routing for widgets, at frame step 1: presses, drags, releases and clicks from the
// mouse's left button and from every finger go to the widget drawn on top under the pointer.
// Hidden widgets, widgets covered by another one and widgets under a modal canvas never hear of
// them.

#include <map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/WorldSystem.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

class World;

class Canvas;

// The topmost raycast target under a screen point (pixels, origin lower left), or null.
// Canvases draw by sortingOrder (then scene order), and inside a canvas later objects in the
// hierarchy draw over earlier ones. Under a showing modal canvas only its own widgets (and those
// drawn after it) count; over the rest of the screen the answer is null.
Object* TopmostWidgetAt(World& world, Vector2 screenPoint);
// The same among root canvases already listed in drawing order (what a renderer has gathered
// this frame), without a search through every object of the world.
Object* TopmostWidgetAt(const std::vector<Canvas*>& rootCanvasesInDrawOrder, Vector2 screenPoint);

// The object at or above `widget` whose components take pointer events, or null.
Object* PointerHandlerFor(Object* widget);

class WidgetEvents : public WorldSystem {
public:
    explicit WidgetEvents(World& world) : world_(world) {}
    void PollEvents() override;
    void OnSceneUnloaded() override;

    // The input field typed into, if any.
    InputField* focused() const { return focused_.get(); }
    // Gives the keyboard to `field` (null: to nobody); the one focused before stops editing.
    void SetFocus(InputField* field);
    // Whether this frame's keys went to an input field: menus and shortcuts leave them alone then,
    // so Backspace, Space or Escape typed into a field do not also close or press anything.
    bool keysTaken() const { return keysTaken_; }

private:
    struct Press {
        Ref<Object> target;  // the handler object that took the press; null: it fell on nothing
        Vector2 pressPosition{0.f};
        Vector2 lastPosition{0.f};
    };
    void Down(int pointer, Vector2 position);
    void Move(int pointer, Vector2 position);
    void Up(int pointer, Vector2 position, bool canceled);
    void Focus(Object* handler);

    World& world_;
    std::map<int, Press> presses_;
    void RequestTextInput();
    Ref<InputField> focused_;
    bool keysTaken_ = false;
};

// Whether this frame's keys went to an input field of the world (false without widget events).
bool KeysTakenByInputField(World& world);

// Gives a world its widget event system; safe to call twice.
WidgetEvents& AddWidgetEvents(World& world);

}  // namespace rq
