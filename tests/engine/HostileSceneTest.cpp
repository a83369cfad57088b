// Scene files as an attacker writes them: each is refused with the file and the place named,
// nothing of it stays behind, and none takes the game down or holds it up.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

using namespace rq;
namespace fs = std::filesystem;

namespace {

// Offers an int, a float and a nested list, so that the range and depth checks on field values
// have something to act on.
class Gauge : public Behaviour {
public:
    int count = 0;
    float speed = 0.f;
    // Takes two levels of lists, while the test feeds it 100. The message expected there speaks of
    // depth, so the depth limit is reported ahead of any mismatch of type.
    std::vector<std::vector<int>> grid;
    static void Reflect(TypeInfo<Gauge>& t) {
        t.Field("count", &Gauge::count).Field("speed", &Gauge::speed).Field("grid", &Gauge::grid);
    }
};

class HostileScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that happen side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("rq_hostile_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Also creates the prefabs folder itself, which must exist before the FIFO can be made in
        // it. An ordinary blocking open of a FIFO without a writer waits, so a loader that did not
        // check the kind of file would hang the test.
        fs::create_directories(dir / "prefabs" / "folder.json");
        ::mkfifo((dir / "prefabs" / "fifo.json").c_str(), 0600);
        WorldOptions o;
        o.contentDir = dir.string();
        world = std::make_unique<World>(std::move(o));
        world->types().Register<Gauge>("Gauge");
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. An earlier file of the same name is replaced.
        std::ofstream(p) << text;
        return p.string();
    }
    std::string Scene(const std::string& objects) { return R"({"name": "Hostile", "objects": )" + objects + "}"; }

    // `depth` objects, each the parent of the next.
    static std::string Chain(int depth) {
        // Chain(3) gives o0, o1 with parent o0, and o2 with parent o1. Each parent is declared
        // ahead of its child.
        std::string s = "[";
        for (int i = 0; i < depth; ++i) {
            if (i) s += ",";
            s += R"({"id": "o)" + std::to_string(i) + "\"";
            if (i) s += R"(, "parent": "o)" + std::to_string(i - 1) + "\"";
            s += "}";
        }
        return s + "]";
    }

    std::unique_ptr<World> world;
    fs::path dir;
};

// Nested(2) gives "[[1]]".
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

}  // namespace

TEST_F(HostileScenes, RefusedWithTheFileAndThePlace) {
    const std::string longName(5000, 'a');
    struct Case {
        const char* what;
        std::string objects;
        // Only a part of the error; the path of the file is looked for separately.
        const char* message;
    } cases[] = {
        {"number beyond a double", R"([{"id": "x", "components": [{"type": "Gauge", "fields": {"speed": 1e400}}]}])",
         "malformed JSON"},
        {"integer beyond an int",
         R"([{"id": "x", "components": [{"type": "Gauge", "fields": {"count": 99999999999}}]}])",
         "field 'Gauge.count': integer 99999999999 is out of range"},
        {"number beyond a float", R"([{"id": "x", "components": [{"type": "Gauge", "fields": {"speed": 1e300}}]}])",
         "field 'Gauge.speed': number 1e+300 is out of range"},
        {"position beyond a float", R"([{"id": "x", "position": [0, 1e300, 0]}])", "field 'position': item 1"},
        {"prefab that is a folder", R"([{"id": "x", "prefab": "prefabs/folder.json"}])", "is not a regular file"},
        {"prefab that is a FIFO", R"([{"id": "x", "prefab": "prefabs/fifo.json"}])", "is not a regular file"},
        {"prefab that is a device", R"([{"id": "x", "prefab": "../../../../../../../../dev/zero"}])",
         "leaves the content folder"},
        {"name longer than the file system allows", R"([{"id": "x", "prefab": "prefabs/)" + longName + R"(.json"}])",
         "cannot open"},
        {"value nested too deep",
         R"([{"id": "x", "components": [{"type": "Gauge", "fields": {"grid": )" + Nested(100) + "}}]}]",
         "nested deeper than 64"},
        {"parent loop", R"([{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}])", "field 'parent': makes a loop"},
        {"parent chain too deep", Chain(kMaxHierarchyDepth + 2), "chain of parents is deeper than 1000"},
        {"parent chain 100,000 deep", Chain(100'000), "chain of parents is deeper than 1000"},
    };
    for (const Case& c : cases) {
        const std::string file = Write("hostile.json", Scene(c.objects));
        std::string error;
        // All cases share one world, so an object left behind by one refusal would also upset the
        // count in the cases after it.
        EXPECT_FALSE(LoadSceneFile(*world, file, error)) << c.what;
        EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(world->ObjectCount(), 0u) << c.what << ": nothing half-built stays";
    }
}

TEST_F(HostileScenes, SceneFilesThatAreNotFiles) {
    std::string error;
    // These are given as the scene itself rather than as a prefab, so the content folder plays no
    // part: /dev/zero is refused for its kind here, while the prefab path to it is refused for
    // leaving the folder.
    for (const fs::path& p : {dir / "prefabs" / "folder.json", dir / "prefabs" / "fifo.json", fs::path("/dev/zero")}) {
        EXPECT_FALSE(LoadSceneFile(*world, p.string(), error)) << p;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    EXPECT_FALSE(LoadSceneFile(*world, (dir / std::string(5000, 'b')).string() + ".json", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(HostileScenes, DeepHierarchiesLoadAndGoWithoutRecursion) {
    // As deep as a file may declare: loads, and is destroyed with the scene.
    std::string error;
    ASSERT_TRUE(LoadSceneFile(*world, Write("deep.json", Scene(Chain(kMaxHierarchyDepth))), error)) << error;
    EXPECT_EQ(world->ObjectCount(), static_cast<size_t>(kMaxHierarchyDepth));
    // Far deeper, built by code: destroying it walks the tree without a call per level.
    Transform* parent = nullptr;
    // The parent starts as null, so the first link becomes a root of its own, apart from the
    // loaded scene. Afterwards it points at the deepest link.
    for (int i = 0; i < 100'000; ++i) parent = &world->CreateObject("link", parent).transform();
    // Climbs from the deepest link to the first, so the whole chain goes and the loaded scene
    // alone remains.
    world->Destroy(&parent->root()->object());
    world->Step();
    EXPECT_EQ(world->ObjectCount(), static_cast<size_t>(kMaxHierarchyDepth));
}
