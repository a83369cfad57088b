#pragma once
// The OnGUI pass of the frame (step 8): every active behaviour's OnGUI runs once, in scene
// order, against the pointer of this frame, and the GUI's draw list is filled for the renderer.
// Headless runs keep the pass (buttons still click through scripted input); nothing draws the list.

#include <memory>

#include "platform/engine/Input.h"
#include "platform/engine/WorldSystem.h"
#include "platform/gui/Gui.h"

namespace rq {

class World;

class GuiSystem : public WorldSystem {
public:
    explicit GuiSystem(World& world) : world_(world) {}
    void Render() override;

    // The pointer of this frame as the GUI reads it: the first finger when one touches the
    // screen, else the mouse's left button; flipped to interface pixels (origin top left).
    static GuiPointer ReadPointer(const Input& input);

private:
    void DrawToast(Gui& gui);
    World& world_;
    std::unique_ptr<GUIStyle> toastStyle_;
};

// Adds the pass once (again: the one already there). Install it before the renderer, so the
// renderer draws this frame's list rather than the last one.
GuiSystem& InstallGui(World& world);

}  // namespace rq
