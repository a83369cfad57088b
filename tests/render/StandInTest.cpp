// A model's own stand-ins: later meshes of a glTF file named "lod:N".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/AssetBridge.h"
#include "tests/render/GlTestSupport.h"

namespace rq::gfx {
namespace {

// One triangle (three floats each of position, then two indices' worth of padding), shared
// by every mesh of the file; `meshes` is the JSON of the "meshes" list.
std::string WriteModel(const std::filesystem::path& file, const std::string& meshes) {
    // Positions of one triangle and its indices, base64 of 36 + 6 bytes.
    const std::string json = R"({"asset": {"version": "2.0"},
  "buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "meshes": )" + meshes + R"(,
  "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the path is handed back.
    std::ofstream(file) << json;
    return file.string();
}

// Builds the JSON of one mesh whose primitives all use the same triangle, so two primitives give
// two equal sub-meshes. The name goes in unescaped and must not contain quotes or backslashes.
std::string Mesh(const std::string& name, int primitives = 1) {
    std::string prims;
    for (int i = 0; i < primitives; ++i)
        prims += std::string(i ? "," : "") + R"({"attributes": {"POSITION": 0}, "indices": 1})";
    return R"({"name": ")" + name + R"(", "primitives": [)" + prims + "]}";
}

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // As the process id and the test name are part of the path, runs at the same time do not
        // share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("rq_standin_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(StandInTest, BadStandInsAreRefusedWithTheirName) {
    struct Case {
        // The "meshes" list of the file; its first entry is the model itself.
        std::string meshes;
        const char* error;  // empty: loads
    } cases[] = {
        {"[" + Mesh("tree") + "," + Mesh("lod:40") + "," + Mesh("lod:12") + "]", ""},
        {"[" + Mesh("tree") + "," + Mesh("branch") + "]", ""},  // other meshes are not stand-ins
        {"[" + Mesh("tree") + "," + Mesh("lod:far") + "]", "'lod:far' needs a pixel radius"},
        {"[" + Mesh("tree") + "," + Mesh("lod:-3") + "]", "'lod:-3' needs a pixel radius"},
        {"[" + Mesh("tree") + "," + Mesh("lod:12") + "," + Mesh("lod:40") + "]", "most detailed down ('lod:40')"},
        {"[" + Mesh("tree", 2) + "," + Mesh("lod:12") + "]", "'lod:12' has 1 sub-meshes, the model 2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string error;
        // The counter gives each case a file of its own, m0.gltf to m5.gltf.
        auto mesh = LoadMeshAsset(WriteModel(dir_ / ("m" + std::to_string(n++) + ".gltf"), c.meshes), error);
        if (*c.error == '\0') {
            EXPECT_TRUE(mesh) << c.meshes << ": " << error;
        } else {
            EXPECT_FALSE(mesh) << c.meshes;
            // Only a part of the message is compared, which leaves the wording around it free.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(StandInTest, FarAwayTheStandInsAreDrawn) {
    std::string why;
    // The choice is made between GPU meshes, so a GL context has to exist before the model is
    // loaded.
    if (!test::SharedGl(&why)) GTEST_SKIP() << why;
    std::string error;
    auto mesh = LoadMeshAsset(
        WriteModel(dir_ / "tree.gltf", "[" + Mesh("tree") + "," + Mesh("lod:40") + "," + Mesh("lod:12") + "]"), error);
    ASSERT_TRUE(mesh) << error;
    // The pointer is used only while mesh is alive, which holds for the rest of the test.
    const GpuMesh* full = GpuMeshOf(*mesh);
    ASSERT_TRUE(full);
    const GpuMesh* middle = full->ForPixelRadius(20.f);
    const GpuMesh* far = full->ForPixelRadius(5.f);
    EXPECT_EQ(full->ForPixelRadius(100.f), full);
    EXPECT_NE(middle, full);
    EXPECT_NE(far, middle);
    EXPECT_NE(far, full);
}

}  // namespace
}  // namespace rq::gfx
