/*
 * Stores, shows and marks the neon, decal and race number chosen for a car. A pick goes from
 * CarExtrasPicker to the loader of the car on show, is checked against that loader's lists, saved
 * under its carID, shown and then marked in the garage. When a loader starts, it reads the same
 * preferences back and dresses the car. Choices count from 1, and 0 means none.
 */
#include "garage/CarExtras.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Renderers.h"
#include "platform/kit/PaintLook.h"

namespace rq {

namespace {

constexpr char kVehicleTag[] = "Vehicle";

// The picker and the loader both build their keys here, so a choice is read back under the key it
// was written to.
std::string KeyOf(CarExtra extra, int car) {
    switch (extra) {
        case CarExtra::Neon:
            return keys::CarNeon(car);
        case CarExtra::Decal:
            return keys::CarDecal(car);
        case CarExtra::RaceNumber:
            return keys::CarRaceNumber(car);
    }
    return {};
}

const char* NameOf(CarExtra extra) {
    switch (extra) {
        case CarExtra::Neon:
            return "neon";
        case CarExtra::Decal:
            return "decal";
        case CarExtra::RaceNumber:
            return "race number";
    }
    return "";
}

}  // namespace

// Also the highest valid choice, since 0 is none: three neons allow 0 to 3.
int CarExtrasLoader::Count(CarExtra extra) const {
    switch (extra) {
        case CarExtra::Neon:
            return static_cast<int>(neons.size());
        case CarExtra::Decal:
            return static_cast<int>(decals.size());
        case CarExtra::RaceNumber:
            return static_cast<int>(numbers.size());
    }
    return 0;
}

void CarExtrasLoader::Show(CarExtra extra, int choice) {
    // Keeps the index in Wear within its list. With two decals, a stored 3 is shown as 0; only the
    // display falls back, and the stored number is left alone.
    if (choice < 0 || choice > Count(extra)) {
        LogOf(world()).Warning("car extras on '" + object().name() + "': no " + NameOf(extra) + " " +
                               std::to_string(choice) + ", showing none");
        choice = 0;
    }
    switch (extra) {
        case CarExtra::Neon:
            // At most one neon is lit: choice 2 shows index 1 and hides the rest, and choice 0
            // matches no index.
            for (size_t i = 0; i < neons.size(); ++i) SetShown(neons[i], static_cast<int>(i) + 1 == choice);
            break;
        case CarExtra::Decal:
            Wear(decalSurfaces, decals, choice);
            break;
        case CarExtra::RaceNumber:
            Wear(numberSurfaces, numbers, choice);
            break;
    }
}

// Puts one picture on all the given surfaces. The choice must already be within the list, which
// Show ensures before calling.
void CarExtrasLoader::Wear(const std::vector<Ref<Object>>& surfaces,
                           const std::vector<std::shared_ptr<Texture>>& pictures, int choice) {
    for (const Ref<Object>& s : surfaces) {
        Object* o = s.get();
        if (!o) continue;
        o->SetActive(choice > 0);
        // A hidden surface keeps its last picture, and choice - 1 would not be a valid index here.
        if (choice == 0) continue;
        // The panel's own copy: the same decal asset on another car keeps that car's picture.
        if (auto* r = o->GetComponent<Renderer>(); r && r->material())
            r->material()->SetTexture(kMainTexProperty, pictures[static_cast<size_t>(choice - 1)]);
    }
}

void CarExtrasLoader::ApplyStored() {
    PrefStore& prefs = PrefsOf(world());
    // The default 0 goes through Show as well, so extras left visible in the scene are hidden on a
    // car with nothing stored.
    for (CarExtra e : {CarExtra::Neon, CarExtra::Decal, CarExtra::RaceNumber})
        Show(e, prefs.GetInt(KeyOf(e, carID), 0));
}

void CarExtrasLoader::Start() { ApplyStored(); }

void CarExtrasLoader::Reflect(TypeInfo<CarExtrasLoader>& t) {
    t.Base<Behaviour>()
        .Field("carID", &CarExtrasLoader::carID)
        .Field("neons", &CarExtrasLoader::neons)
        .Field("decalSurfaces", &CarExtrasLoader::decalSurfaces)
        .Field("decals", &CarExtrasLoader::decals)
        .Field("numberSurfaces", &CarExtrasLoader::numberSurfaces)
        .Field("numbers", &CarExtrasLoader::numbers)
        .Operation("ShowNeon", &CarExtrasLoader::ShowNeon)
        .Operation("ShowDecal", &CarExtrasLoader::ShowDecal)
        .Operation("ShowRaceNumber", &CarExtrasLoader::ShowRaceNumber)
        .Operation("ApplyStored", &CarExtrasLoader::ApplyStored);
}

// Null when no object has the tag or the tagged one holds no loader; callers have to test for it.
// The car is looked up on each call, so no reference to an earlier car is kept.
CarExtrasLoader* CarExtrasPicker::CarOnShow() {
    Object* car = FindWithTag(world(), kVehicleTag);
    return car ? car->GetComponentInChildren<CarExtrasLoader>() : nullptr;
}

// Reads the choices from the preferences instead of being told them, so after a pick it must run
// once the new value is stored.
void CarExtrasPicker::Mark(const CarExtrasLoader& car) {
    PrefStore& prefs = PrefsOf(world());
    const std::pair<CarExtra, const std::vector<Ref<Object>>*> lists[] = {
        {CarExtra::Neon, &neonMarks}, {CarExtra::Decal, &decalMarks}, {CarExtra::RaceNumber, &numberMarks}};
    for (const auto& [extra, marks] : lists) {
        const int choice = prefs.GetInt(KeyOf(extra, car.carID), 0);
        // Marks are indexed by the choice itself, so mark 0 stands for none: choice 2 shows mark
        // 2, while the car lights neons[1].
        for (size_t i = 0; i < marks->size(); ++i) SetShown((*marks)[i], static_cast<int>(i) == choice);
    }
}

void CarExtrasPicker::LateUpdate() {
    // Tries again each frame until a car with a loader is found, then marks once; later changes
    // are marked by Pick.
    if (marked_) return;
    if (CarExtrasLoader* car = CarOnShow()) {
        Mark(*car);
        marked_ = true;
    }
}

void CarExtrasPicker::Pick(CarExtra extra, int id) {
    CarExtrasLoader* loader = CarOnShow();
    // Only what the car on show can wear is stored: a choice the player cannot see is never kept.
    if (!loader) {
        LogOf(world()).Warning(std::string("garage: no car on show to wear the ") + NameOf(extra));
        return;
    }
    // An unknown number is refused here, whereas Show would fall back to none, so the earlier
    // choice stays both stored and worn.
    if (id < 0 || id > loader->Count(extra)) {
        LogOf(world()).Warning(std::string("garage: no ") + NameOf(extra) + " " + std::to_string(id) + " for '" +
                               loader->object().name() + "'");
        return;
    }
    // Kept for the car that wears it, so the choice never lands on another car.
    PrefsOf(world()).SetInt(KeyOf(extra, loader->carID), id);
    loader->Show(extra, id);
    Mark(*loader);
}

void CarExtrasPicker::Reflect(TypeInfo<CarExtrasPicker>& t) {
    t.Base<Behaviour>()
        .Field("neonMarks", &CarExtrasPicker::neonMarks)
        .Field("decalMarks", &CarExtrasPicker::decalMarks)
        .Field("numberMarks", &CarExtrasPicker::numberMarks)
        .Operation("SetNeon", &CarExtrasPicker::SetNeon)
        .Operation("SetDecal", &CarExtrasPicker::SetDecal)
        .Operation("SetRaceNumber", &CarExtrasPicker::SetRaceNumber);
}

}  // namespace rq
