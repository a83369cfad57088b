/*
 * Turns a tapped paint or texture index into a stored choice and an immediate repaint. SetColor
 * and SetTexture take the same path: the index is checked against the picker's own list, stored
 * under the car number found in the preferences, and then applied through the loader that
 * FindLoader looks up on the tagged car. Neon stands apart and shares no state with the picker.
 */
#include "garage/ColorPicker.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/kit/CarColorLoader.h"

namespace rq {

namespace {
constexpr char kVehicleTag[] = "Vehicle";
}

CarColorLoader* ColorPicker::FindLoader() {
    Object* car = FindWithTag(world(), kVehicleTag);
    CarColorLoader* loader = car ? car->GetComponentInChildren<CarColorLoader>() : nullptr;
    if (!loader)
        LogOf(world()).Warning(car ? "colour picker: '" + car->name() + "' has no colour loader"
                                   : std::string("colour picker: no car tagged Vehicle on show"));
    return loader;
}

void ColorPicker::SetColor(int id) {
    // Valid ids run from 0 to size - 1: with 5 colours, 5 is refused and nothing is stored.
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        LogOf(world()).Warning("colour picker: no colour " + std::to_string(id));
        return;
    }
    // Stored before the loader is looked up, so the choice is kept even when there is no car to
    // repaint.
    CarColorLoader::StoreColorChoice(world(), PrefsOf(world()).GetInt(keys::kCarID, 0), id);
    if (CarColorLoader* loader = FindLoader()) loader->SetPaintColor(Colors[static_cast<size_t>(id)]);
}

void ColorPicker::SetTexture(int id) {
    if (id < 0 || id >= static_cast<int>(textures.size())) {
        LogOf(world()).Warning("colour picker: no texture " + std::to_string(id));
        return;
    }
    CarColorLoader::StoreTextureChoice(world(), PrefsOf(world()).GetInt(keys::kCarID, 0), id);
    if (CarColorLoader* loader = FindLoader()) loader->SetPaintTexture(textures[static_cast<size_t>(id)]);
}

void ColorPicker::Reflect(TypeInfo<ColorPicker>& t) {
    t.Base<Behaviour>()
        .Field("Colors", &ColorPicker::Colors)
        .Field("textures", &ColorPicker::textures)
        .Operation("SetColor", &ColorPicker::SetColor)
        .Operation("SetTexture", &ColorPicker::SetTexture);
}

void Neon::Start() {
    // Off and on again: the light's own components run their activation once more.
    if (Object* o = neon.get()) {
        o->SetActive(false);
        o->SetActive(true);
    }
}

}  // namespace rq
