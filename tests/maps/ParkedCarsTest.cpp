// The other drivers' cars parked in the free-roam maps: random looks that repeat on every visit
// (each car has a look seed of its own) and differ from car to car.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using Json = nlohmann::json;

// Reads the generated map files and checks the seeds written as prefab overrides. One car's look
// is spread over three components, which must share one non-zero seed.
TEST(ParkedCars, EveryMapParksRandomLookCarsEachWithItsOwnSeed) {
    struct Case {
        const char* map;
        size_t atLeast;
    } cases[] = {{"city", 30}, {"forest", 8}, {"desert", 6}, {"countryside", 8}};
    for (const Case& c : cases) {
        std::ifstream in(std::string(RQ_CONTENT_DIR) + "/gen/maps/" + c.map + ".json");
        ASSERT_TRUE(in) << c.map << ": the map is generated at build time";
        const Json scene = Json::parse(in);
        // The set is new for each map, so seeds must differ within a map but may recur in another.
        std::set<int> seeds;
        size_t cars = 0;
        for (const Json& o : scene.at("objects")) {
            const std::string prefab = o.value("prefab", "");
            // A result other than 0 means that the path does not begin with this prefix, so the
            // object is not a parked car.
            if (prefab.find("gen/garage/cars/parked_") != 0) continue;
            ++cars;
            std::set<std::string> seeded;
            int seed = 0;
            for (const Json& ov : o.value("overrides", Json::array())) {
                const int s = ov.at("fields").value("seed", 0);
                // A missing seed reads as 0 and is not collected, so a component without one makes
                // the set comparison below fail.
                if (s == 0) continue;
                EXPECT_TRUE(seed == 0 || seed == s) << c.map << " " << o.at("id") << ": one seed for the whole look";
                seed = s;
                seeded.insert(ov.at("component").get<std::string>());
            }
            EXPECT_EQ(seeded, (std::set<std::string>{"RandomTuning", "RandomColor", "RandomNeonColor"}))
                << c.map << " " << o.at("id");
            // The second member is false when the seed was already in the set, meaning that two
            // cars would look alike.
            EXPECT_TRUE(seeds.insert(seed).second) << c.map << " " << o.at("id") << ": seed " << seed << " twice";
        }
        EXPECT_GE(cars, c.atLeast) << c.map;
    }
}

}  // namespace
