// The free-roam maps' traffic: every car of a map's pool is painted at random from a seed of its
// own, unlike the other traffic cars and the parked cars of the map.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using Json = nlohmann::json;

Json ReadContent(const std::string& path) {
    std::ifstream in(std::string(RQ_CONTENT_DIR) + "/" + path);
    if (!in) return Json();
    return Json::parse(in);
}

// The paint seed of a traffic car's prefab; 0 when it has no random colour.
int PaintSeed(const Json& prefab) {
    for (const Json& o : prefab.value("objects", Json::array()))
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == "RandomColor") return c.value("fields", Json::object()).value("seed", 0);
    return 0;
}

TEST(TrafficLooks, EveryTrafficCarOfAMapHasAPaintOfItsOwn) {
    for (const char* map : {"city", "forest", "desert", "countryside"}) {
        const Json scene = ReadContent(std::string("gen/maps/") + map + ".json");
        ASSERT_FALSE(scene.is_null()) << map << ": the map is generated at build time";
        std::set<int> parkedSeeds;
        Json spawner;
        for (const Json& o : scene.at("objects")) {
            for (const Json& ov : o.value("overrides", Json::array()))
                if (int s = ov.at("fields").value("seed", 0)) parkedSeeds.insert(s);
            for (const Json& c : o.value("components", Json::array()))
                if (c.value("type", "") == "TrafficSpawner") spawner = c.at("fields");
        }
        ASSERT_FALSE(spawner.is_null()) << map << ": no traffic";
        const Json& prefabs = spawner.at("carPrefabs");
        // One prefab per car: the pool takes them in turn, so fewer would repeat a look.
        EXPECT_EQ(prefabs.size(), spawner.at("carCount").get<size_t>()) << map;
        std::set<int> seeds;
        for (const Json& path : prefabs) {
            const Json prefab = ReadContent(path.get<std::string>());
            ASSERT_FALSE(prefab.is_null()) << map << ": " << path << " missing";
            const int seed = PaintSeed(prefab);
            EXPECT_NE(seed, 0) << map << " " << path << ": painted by the world's random source, not its own";
            EXPECT_TRUE(seeds.insert(seed).second) << map << " " << path << ": seed " << seed << " twice";
            EXPECT_EQ(parkedSeeds.count(seed), 0u) << map << " " << path << ": a parked car's seed";
        }
    }
}

}  // namespace
