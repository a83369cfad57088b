#pragma once
// Frames of the GUI without a world: a pointer per frame and the OnGUI body to run against it.

#include <functional>

#include "platform/gui/Gui.h"

namespace rq::test {

inline constexpr Vector2 kScreen{800.f, 600.f};

inline GuiPointer Move(float x, float y) { return {{x, y}, false, false, false, 0.f}; }
inline GuiPointer Press(float x, float y) { return {{x, y}, true, false, true, 0.f}; }
inline GuiPointer Hold(float x, float y) { return {{x, y}, false, false, true, 0.f}; }
inline GuiPointer Release(float x, float y) { return {{x, y}, false, true, false, 0.f}; }
inline GuiPointer Tap(float x, float y) { return {{x, y}, true, true, false, 0.f}; }

inline void Frame(Gui& gui, const GuiPointer& pointer, const std::function<void()>& onGui) {
    gui.BeginFrame(kScreen, pointer);
    gui.BeginOwner(1, "Panel");
    onGui();
    gui.EndOwner();
    gui.EndFrame();
}

}  // namespace rq::test
