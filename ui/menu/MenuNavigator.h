#pragma once
// Keyboard and game-controller use of a menu: the arrows (the d-pad) move a focus frame between
// the buttons that can be reached, Return or Space (the A button) presses the focused one and
// works a slider with Left and Right, Escape or Backspace (the B button) closes the open panel or
// goes back. The focus shows only once a key was used, so mouse and touch players never see it.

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
    // The candidate nearest in `direction` from `from` (screen centres), or -1.
    static int Nearest(const std::vector<Vector2>& centres, Vector2 from, Vector2 direction);

    static void Reflect(TypeInfo<MenuNavigator>& t);

protected:
    void Update() override;

private:
    std::vector<Selectable*> Reachable() const;
    void Focus(Selectable* s);
    void Press(Selectable& s);
    Object* OpenPanel() const;
    Ref<Object> focus_;
};

}  // namespace rq
