/*
 * Draws a panel of sample controls anew on each OnGUI call. Every control gets the current value
 * and hands back the new one, which is kept in the component's fields, and the panel's own skin is
 * set only while it draws.
 */
#include "platform/showcase/ShowcasePanel.h"

#include <cmath>

#include "platform/engine/Object.h"  // the reflection codecs of Ref fields need the full Object
#include "platform/engine/Object.h"
#include "platform/gui/Gui.h"

namespace rq {

void ShowcasePanel::OnGUI() {
    Gui& gui = Gui::Of(world());
    // Laid out for a 720-pixel-high screen and scaled, so the panel keeps its place at any size.
    const float k = gui.screenSize().y > 0.f ? gui.screenSize().y / 720.f : 1.f;
    // The stored scale starts at 0, so the first call builds the skin; later ones rebuild it only
    // when the screen height changes. At 1080 high the scale is 1.5 and the text size 27.
    if (k != skinScale_) {
        skin_ = gui.defaultSkin();
        const int text = std::max(6, static_cast<int>(std::lround(18.f * k)));
        for (GUIStyle* s : {&skin_.box, &skin_.button, &skin_.label, &skin_.toggle}) s->fontSize = text;
        skinScale_ = k;
    }
    gui.SetSkin(&skin_);
    auto at = [k](float x, float y, float w, float h) { return Rect{x * k, y * k, w * k, h * k}; };

    gui.Box(at(20, 170, 300, 330), "OnGUI panel");
    gui.Label(at(35, 205, 270, 26), "Speed limit: " + std::to_string(static_cast<int>(speedLimit)) + " km/h");
    speedLimit = gui.HorizontalSlider(at(35, 236, 270, 20), speedLimit, 0.f, 200.f);
    const bool wanted = gui.Toggle(at(35, 262, 270, 28), neonOn, "Neon under the car");
    // The projector is switched only when the toggle changes, and the reference may be empty.
    if (wanted != neonOn) {
        neonOn = wanted;
        if (Projector* p = neon.get()) p->SetEnabled(neonOn);
    }
    if (gui.Button(at(35, 298, 130, 34), "Honk")) ++honks;
    gui.Label(at(175, 302, 130, 26), "Honks: " + std::to_string(honks));
    if (picture) gui.DrawTexture(at(35, 342, 80, 60), picture, ScaleMode::ScaleAndCrop);
    // The content is 200 high in a view of 146, so it scrolls; seven lines of 28 take 196 of it.
    scroll = gui.BeginScrollView(at(125, 342, 180, 146), scroll, Rect{0.f, 0.f, 160.f * k, 200.f * k});
    static const char* const kLines[] = {"Ground", "Buildings", "Trees", "Car", "Neon", "Blob shadow", "Smoke"};
    float y = 0.f;
    for (const char* line : kLines) {
        gui.Label(Rect{4.f * k, y, 150.f * k, 26.f * k}, line);
        y += 28.f * k;
    }
    gui.EndScrollView();
    // Ends the loan of the skin, which belongs to this component.
    gui.SetSkin(nullptr);
}

// The scroll position and the skin are not registered, being state of the running panel only.
void ShowcasePanel::Reflect(TypeInfo<ShowcasePanel>& t) {
    t.Base<Behaviour>()
        .Field("neon", &ShowcasePanel::neon)
        .Field("picture", &ShowcasePanel::picture)
        .Field("speedLimit", &ShowcasePanel::speedLimit)
        .Field("neonOn", &ShowcasePanel::neonOn)
        .Field("honks", &ShowcasePanel::honks);
}

void RegisterShowcaseComponents(TypeRegistry& registry) { registry.Register<ShowcasePanel>("ShowcasePanel"); }

}  // namespace rq
