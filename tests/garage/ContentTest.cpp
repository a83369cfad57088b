// The game's own garage content: the scene loads, every car prefab builds, and every part button
// has a part on each car, a price and a lock, so no tap can reach past a list.
#include "app/Game.h"
#include "garage/CarExtras.h"
#include "garage/T_Parts.h"
#include "garage/T_Shop.h"
#include "garage/TuningLoader.h"
#include "platform/engine/components/Selectables.h"
#include "platform/kit/KitParts.h"
#include "tests/garage/GarageWorld.h"

namespace rq::test {
namespace {

// Loads the real garage scene, then builds six car prefabs in turn and compares the sizes of the
// lists on their components with the price, lock and text lists of the shop in that scene. The
// fixture registers the components and reads the build list before the test asks for "Garage" by
// name. Each car is destroyed before the next is built, and the log is read last, so an error
// logged anywhere along the way fails the test too.
class GarageContent : public ::testing::Test {
protected:
    GarageContent() : w(Options()) {
        RegisterGameComponents(w.types());
        std::string error;
        EXPECT_TRUE(w.scenes().LoadBuildList(std::string(RQ_CONTENT_DIR) + "/build.json", error)) << error;
    }
    static WorldOptions Options() {
        // The fixed clock and seed come from GarageOptions; only the content directory is
        // replaced, so the shipped content is loaded instead of the small test data.
        WorldOptions o = GarageOptions();
        o.contentDir = RQ_CONTENT_DIR;
        return o;
    }
    World w;
};

TEST_F(GarageContent, EveryFamilyOfEveryCarMatchesTheShopsLists) {
    std::string error;
    ASSERT_TRUE(w.scenes().LoadNow("Garage", error)) << error;
    w.Step();
    T_Shop* shop = T_Shop::Find(w);
    ASSERT_NE(shop, nullptr);
    for (const char* prefab : {"gen/garage/cars/ranger.json", "gen/garage/cars/trail.json",
                               "gen/garage/cars/ranger_show.json", "gen/garage/cars/trail_show.json",
                               "gen/garage/cars/parked_ranger.json", "gen/garage/cars/parked_trail.json"}) {
        Object* car = w.InstantiatePrefab(prefab, Vector3(0, -50, 0), Quat::Identity());
        ASSERT_NE(car, nullptr) << prefab;
        for (T_PartHolder* h : car->GetComponentsInChildren<T_PartHolder>(true)) {
            ShopLists lists = shop->ListsOf(h->family());
            // Part, price, lock and text are matched by index, so the four lists must be equally
            // long: a holder with 4 parts needs 4 prices, 4 locks and 4 texts.
            EXPECT_EQ(h->Spoilers.size(), lists.price->size()) << prefab << " " << static_cast<int>(h->family());
            EXPECT_EQ(lists.locks->size(), lists.price->size());
            EXPECT_EQ(lists.texts->size(), lists.price->size());
            for (const Ref<Object>& part : h->Spoilers) EXPECT_TRUE(part) << prefab;
        }
        for (KitPartHolder* h : car->GetComponentsInChildren<KitPartHolder>(true)) {
            // The cast relies on the kit's item numbers agreeing with ItemType; renumbering one
            // side alone would pick another family's lists.
            ShopLists lists = shop->ListsOf(static_cast<ItemType>(h->item()));
            EXPECT_EQ(h->parts.size(), lists.price->size()) << prefab << " " << static_cast<int>(h->item());
        }
        for (CarExtrasLoader* extras : car->GetComponentsInChildren<CarExtrasLoader>(true)) {
            for (const auto* list : {&extras->neons, &extras->decalSurfaces, &extras->numberSurfaces}) {
                EXPECT_FALSE(list->empty()) << prefab;
                for (const Ref<Object>& o : *list) EXPECT_TRUE(o) << prefab;
            }
            // The showroom car's tag picks the garage's row of its set: one button per picture and none.
            const std::string& tag = extras->object().tag();
            // A tag such as "P2" leads to the rows "DecalSet2" and "NumberSet2"; a car with
            // another tag skips only this button count.
            if (tag.size() != 2 || tag[0] != 'P') continue;
            for (const auto& [row, count] :
                 {std::pair{"DecalSet", extras->decals.size()}, std::pair{"NumberSet", extras->numbers.size()}}) {
                Object* buttons = nullptr;
                for (Object* o : w.AllObjects())
                    if (o->name() == row + tag.substr(1)) buttons = o;
                ASSERT_NE(buttons, nullptr) << prefab << " " << row << tag;
                // With 5 pictures the row must hold 6 buttons.
                EXPECT_EQ(buttons->GetComponentsInChildren<Button>(true).size(), count + 1) << prefab << " " << row;
            }
        }
        if (auto* loader = car->GetComponent<TuningLoader>()) {
            EXPECT_EQ(loader->TuningCar.Hoods.size(), shop->KapotPrice.size());
            EXPECT_EQ(loader->TuningCar.Wheels.size(), shop->ringPrice.size());
        }
        w.Destroy(car);
        w.Step();
    }
    for (const Log::Line& l : w.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace rq::test
