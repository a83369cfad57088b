#pragma once
// A small garage loaded from data/scenes/shop.json: a wallet, the shop with hood, roof and rim
// prices, two cars (car 2 on show, car 3 hidden) with hood, roof and rim holders and a colour
// loader, the selection controllers and a colour picker.

#include <gtest/gtest.h>

#include <string>

#include "core/CoreComponents.h"
#include "core/T_Money.h"
#include "garage/GarageComponents.h"
#include "garage/T_Parts.h"
#include "garage/T_Shop.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/template/TemplateComponents.h"

namespace rq::test {

inline WorldOptions GarageOptions(uint64_t seed = 12345) {
    WorldOptions o;
    o.clock = std::make_unique<FixedClock>(1.0 / 60.0);
    o.contentDir = RQ_TEST_DATA;
    o.seed = seed;
    return o;
}

inline void RegisterAll(World& w) {
    RegisterAudioComponents(w.types());
    RegisterTemplateComponents(w.types());
    RegisterCoreComponents(w.types());
    RegisterGarageComponents(w.types());
}

class GarageWorld : public ::testing::Test {
protected:
    GarageWorld() : w(GarageOptions()) { RegisterAll(w); }

    // Loads the garage; `money` is the wallet balance stored before it starts.
    void Load(int money = 0) {
        prefs().SetInt("Wallet", money);
        std::string error;
        ASSERT_TRUE(w.scenes().LoadBuildList(std::string(RQ_TEST_DATA) + "/build.json", error)) << error;
        ASSERT_TRUE(w.scenes().LoadNow("Garage", error)) << error;
        w.Step();
    }

    PrefStore& prefs() { return w.Prefs(); }
    Object& Get(const std::string& name) {
        for (Object* o : w.AllObjects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *w.AllObjects().front();
    }
    bool Shown(const std::string& name) { return Get(name).activeInHierarchy(); }
    template <class T>
    T& On(const std::string& name) {
        T* c = Get(name).GetComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    T_Shop& shop() { return On<T_Shop>("Shop"); }
    T_Money& money() { return On<T_Money>("Money"); }
    T_KapotSelection& hoods() { return On<T_KapotSelection>("Hoods"); }
    T_KrishkaSelection& roofs() { return On<T_KrishkaSelection>("Roofs"); }
    // The hood shown on a car: its index, or -1 with none, -2 with several.
    int ShownPart(const std::string& car, const std::string& part, int count) {
        int shown = -1;
        for (int i = 0; i < count; ++i)
            if (Get(car + part + std::to_string(i)).activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    // Car 3 on show instead of car 2.
    void SwapCars() {
        Get("Car2").SetActive(false);
        Get("Car3").SetActive(true);
        w.Step();
    }

    World w;
};

}  // namespace rq::test
