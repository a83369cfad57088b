#pragma once
// The neon, the decal and the race number chosen for a car in the garage. Each choice is kept per
// car ("CarNeon", "CarDecal" and "CarRaceNumber" + car: 0 or absent is none, n the n-th of the
// car's own list), so the car wears them in the garage and in every map, after a restart too.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

enum class CarExtra { Neon, Decal, RaceNumber };

// On the car: shows the stored choices when the car first becomes active.
class CarExtrasLoader : public Behaviour {
public:
    int carID = 0;
    std::vector<Ref<Object>> neons;                 // choice n lights neons[n - 1]
    std::vector<Ref<Object>> decalSurfaces;         // the panels that wear the decal
    std::vector<std::shared_ptr<Texture>> decals;   // choice n wears decals[n - 1]
    std::vector<Ref<Object>> numberSurfaces;        // the panels that wear the race number
    std::vector<std::shared_ptr<Texture>> numbers;  // choice n wears numbers[n - 1]

    // How many choices there are besides none.
    int Count(CarExtra extra) const;
    // Shows choice `choice` (0: none). One past the list shows none and says so.
    void Show(CarExtra extra, int choice);
    void ShowNeon(int choice) { Show(CarExtra::Neon, choice); }
    void ShowDecal(int choice) { Show(CarExtra::Decal, choice); }
    void ShowRaceNumber(int choice) { Show(CarExtra::RaceNumber, choice); }
    void ApplyStored();

    static void Reflect(TypeInfo<CarExtrasLoader>& t);

protected:
    void Start() override;

private:
    void Wear(const std::vector<Ref<Object>>& surfaces, const std::vector<std::shared_ptr<Texture>>& pictures,
              int choice);
};

// In the garage: the neon, decal and number buttons. Stores the choice for the car on show (the
// object tagged "Vehicle") and shows it there at once.
class CarExtrasPicker : public Behaviour {
public:
    // Marks over the buttons: mark n shows while choice n is the car's. Every set of the garage
    // lays its buttons out alike, so one list per extra serves them all.
    std::vector<Ref<Object>> neonMarks, decalMarks, numberMarks;

    void SetNeon(int id) { Pick(CarExtra::Neon, id); }
    void SetDecal(int id) { Pick(CarExtra::Decal, id); }
    void SetRaceNumber(int id) { Pick(CarExtra::RaceNumber, id); }

    static void Reflect(TypeInfo<CarExtrasPicker>& t);

protected:
    void LateUpdate() override;

private:
    void Pick(CarExtra extra, int id);
    CarExtrasLoader* CarOnShow();
    void Mark(const CarExtrasLoader& car);
    bool marked_ = false;  // the car on show was placed after the picker started
};

}  // namespace rq
