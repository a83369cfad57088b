/*
 * Keeps a car's paint choice in the preferences and puts it on the car's material. The two store
 * functions are static and only write keys, so they need no loader and repaint nothing.
 * ApplyStored reads the keys back, decides between the texture and the colour list, and paints
 * through PaintMaterial; it runs at Start and must be called again for a later choice to show.
 */
#include "platform/kit/CarColorLoader.h"

#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Renderers.h"
#include "platform/kit/KitKeys.h"
#include "platform/kit/PaintLook.h"

namespace rq {

std::shared_ptr<Material> CarColorLoader::PaintMaterial() {
    Renderer* r = paintRenderer.get();
    if (!r) {
        // The renderer found is remembered in the field. When none is found the field stays empty,
        // and the next call searches again.
        r = object().GetComponentInChildren<Renderer>(true);
        paintRenderer = Ref<Renderer>(r);
    }
    return CarPaintMaterial(r, materialSlot);
}

void CarColorLoader::SetPaintColor(Color c) {
    // Without a paint material the call does nothing.
    if (auto m = PaintMaterial()) m->SetColor(kColorProperty, c);
}

void CarColorLoader::SetPaintTexture(std::shared_ptr<Texture> t) {
    if (auto m = PaintMaterial()) m->SetTexture(kMainTexProperty, std::move(t));
}

void CarColorLoader::StoreColorChoice(World& world, int car, int index) {
    PrefStore& prefs = PrefsOf(world);
    prefs.SetInt(kit::CarColorKey(car), index);
    // Clears the marker of an earlier texture choice. Otherwise picking colour 2 after texture 2
    // would leave both keys at 2 and read back as the texture. A missing key needs no write, since
    // ApplyStored reads it as kNoTexture.
    if (prefs.HasKey(kit::CarColorTextureKey(car))) prefs.SetInt(kit::CarColorTextureKey(car), kit::kNoTexture);
}

void CarColorLoader::StoreTextureChoice(World& world, int car, int index) {
    PrefStore& prefs = PrefsOf(world);
    prefs.SetInt(kit::CarColorKey(car), index);
    // Both keys must hold the same index, as that equality is what marks the choice as a texture.
    prefs.SetInt(kit::CarColorTextureKey(car), index);
}

void CarColorLoader::ApplyStored() {
    PrefStore& prefs = PrefsOf(world());
    // A car never painted keeps its factory paint.
    if (!prefs.HasKey(kit::CarColorKey(carID))) return;
    const int index = prefs.GetInt(kit::CarColorKey(carID), 0);
    const int texture = prefs.GetInt(kit::CarColorTextureKey(carID), kit::kNoTexture);
    // The marker counts only while it names the index the colour key holds: a colour chosen by a
    // build that did not know the marker leaves it stale.
    if (texture >= 0 && texture == index) {
        if (index < static_cast<int>(textures.size())) {
            SetPaintTexture(textures[static_cast<size_t>(index)]);
        } else {
            LogOf(world()).Warning("colour loader on '" + object().name() + "': no texture " + std::to_string(index));
        }
        // A missing texture leaves the paint as it is: the index counts in the texture list and
        // would pick an unrelated colour.
        return;
    }
    // With no colours to choose from the paint stays, and front() below is never reached on an
    // empty list.
    if (colors.empty()) return;
    // With five colours, 0 to 4 are valid; -1 or 5 paints colour 0, and the stored index is left
    // unchanged.
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        LogOf(world()).Warning("colour loader on '" + object().name() + "': no colour " + std::to_string(index) +
                               ", painting colour 0");
        SetPaintColor(colors.front());
        return;
    }
    SetPaintColor(colors[static_cast<size_t>(index)]);
}

void CarColorLoader::Start() { ApplyStored(); }

void CarColorLoader::Reflect(TypeInfo<CarColorLoader>& t) {
    t.Base<Behaviour>()
        .Field("carID", &CarColorLoader::carID)
        .Field("paintRenderer", &CarColorLoader::paintRenderer)
        .Field("materialSlot", &CarColorLoader::materialSlot)
        .Field("colors", &CarColorLoader::colors)
        .Field("textures", &CarColorLoader::textures)
        .Operation("ApplyStored", &CarColorLoader::ApplyStored);
}

}  // namespace rq
