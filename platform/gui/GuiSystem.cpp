/*
 * Drives the immediate-mode GUI once per frame: the pointer is read a single time, every active
 * behaviour then draws between its own BeginOwner and EndOwner, and the pass closes with EndFrame.
 * The toast goes in after the behaviours because the draw list is painted in order, so the last
 * entry lies on top. The result stays in the world's Gui, where the renderer picks it up.
 */
#include "platform/gui/GuiSystem.h"

#include <algorithm>

#include "platform/device/Toasts.h"
#include "platform/engine/Assets.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"

namespace rq {

GuiPointer GuiSystem::ReadPointer(const Input& input) {
    GuiPointer p;
    const float height = input.screenSize().y;
    if (input.touchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.position = {t.position.x, height - t.position.y};
        // A cancelled touch counts as a release, so a held control is let go. In that frame `held`
        // is already false while `up` is true.
        p.down = t.phase == TouchPhase::Began;
        p.up = ended;
        p.held = !ended;
    } else {
        const Vector2 m = input.mousePosition();
        p.position = {m.x, height - m.y};
        p.down = input.GetMouseButtonDown(0);
        p.up = input.GetMouseButtonUp(0);
        p.held = input.GetMouseButton(0);
    }
    p.wheel = input.mouseScrollDelta();
    return p;
}

void GuiSystem::Render() {
    Gui& gui = Gui::Of(world_);
    gui.BeginFrame(InputOf(world_).screenSize(), ReadPointer(InputOf(world_)));
    world_.ForEachActiveBehaviour([&gui](Behaviour& b) {
        gui.BeginOwner(b.handle().index, b.type().name);
        b.OnGUI();
        gui.EndOwner();
    });
    DrawToast(gui);
    gui.EndFrame();
}

// The current toast, over everything, in a dark box near the bottom of the screen.
void GuiSystem::DrawToast(Gui& gui) {
    const std::string* text = SharedOf<Toasts>(world_).Current(TimeOf(world_).unscaledTime);
    if (!text) return;
    Vector2 screen = InputOf(world_).screenSize();
    // Sized by bytes, not by measured glyphs: 10 bytes on a 1000 pixel wide screen give 184, long
    // texts stop at 800. UTF-8 letters of several bytes widen the box.
    float width = std::min(screen.x * 0.8f, 12.f * static_cast<float>(text->size()) + 64.f);
    Rect box(0.5f * (screen.x - width), screen.y * 0.85f - 24.f, width, 48.f);
    // Made per world: a texture keeps the renderer's data of the world that drew it.
    if (!toastStyle_) {
        toastStyle_ = std::make_unique<GUIStyle>();
        toastStyle_->name = "toast";
        toastStyle_->normal.background = Texture::Create(1, 1, Color(0.05f, 0.06f, 0.08f, 0.85f));
        toastStyle_->normal.textColor = Color::White();
        toastStyle_->alignment = TextAnchor::MiddleCenter;
        toastStyle_->fontSize = 22;
    }
    gui.BeginOwner(0, "Toast");
    gui.Box(box, GUIContent(*text), *toastStyle_);
    gui.EndOwner();
}

GuiSystem& InstallGui(World& world) {
    if (GuiSystem* existing = ServiceOf<GuiSystem>(world)) return *existing;
    GuiSystem& system = SetService(world, std::make_unique<GuiSystem>(world));
    // The world's service owns the system and the system list gets only its address, so the
    // service is set first.
    AddSystem(world, &system);
    return system;
}

}  // namespace rq
