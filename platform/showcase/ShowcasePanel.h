#pragma once
// The developer showcase (the "Showcase" scene, scenes/showcase.json): its on-screen tool panel,
// drawn with the immediate-mode GUI from OnGUI: a box with labels, a slider, a toggle that
// switches the neon under the car, a button, a picture and a scroll view, so every kind of
// control can be seen (and clicked) in one place. A demo, kept out of the renderer it shows off.

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/components/Lights.h"
#include "platform/gui/GuiStyle.h"

namespace rq {

class ShowcasePanel : public Behaviour {
public:
    Ref<Projector> neon;               // switched by the toggle
    std::shared_ptr<Texture> picture;  // shown in the panel
    float speedLimit = 90.f;
    bool neonOn = true;
    int honks = 0;
    Vector2 scroll{0.f};

    void OnGUI() override;

    static void Reflect(TypeInfo<ShowcasePanel>& t);

private:
    // The default skin with its text sized for the screen, kept here because the GUI only
    // borrows it for the call.
    GUISkin skin_;
    float skinScale_ = 0.f;
};

void RegisterShowcaseComponents(TypeRegistry& registry);

}  // namespace rq
