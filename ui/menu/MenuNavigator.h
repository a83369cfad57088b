#pragma once
// Keyboard and game-controller use of a menu: the arrows (the d-pad) move a focus frame between
// the buttons that can be reached, Return or Space (the A button) presses the focused one and
// works a slider with Left and Right, Escape or Backspace (the B button) closes the open panel or
// goes back. The focus shows only once a key was used, so mouse and touch players never see it;
// that first key already moves, from the scene's first widget, as if the focus had been there.
// The frame is an outline around the widget: the widget's own colours and pictures stay as
// they are.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventBinding.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class RectTransform;
class Selectable;

class MenuNavigator : public Behaviour {
public:
    Ref<RectTransform> highlight;     // the focus frame, moved onto the focused widget
    EventBinding onBack;              // Escape with no panel open
    std::vector<Ref<Object>> panels;  // overlay panels: while one is open only its widgets count
    Ref<Object> first;                // focused by the first key; else the top-left widget

    Selectable* focused() const;
    // The candidate nearest in `direction` from `from` (screen rectangles), or -1. Only what
    // lies ahead within the layout's row or column counts, or diagonally no further aside than
    // ahead (measured between the rectangles' edges), so a corner widget far across the screen
    // is never the next one up from a column.
    static int Nearest(const std::vector<Rect>& candidates, const Rect& from, Vector2 direction);

    static void Reflect(TypeInfo<MenuNavigator>& t);

protected:
    void Update() override;

private:
    std::vector<Selectable*> Reachable() const;
    void Focus(Selectable* s);
    RectTransform* FallbackFrame(Selectable& s);
    Selectable* Start(const std::vector<Selectable*>& reachable) const;
    void Press(Selectable& s);
    Object* OpenPanel() const;
    Ref<Object> focus_;
};

}  // namespace rq
