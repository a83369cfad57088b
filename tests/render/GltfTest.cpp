/*
 * Writes a small glTF model to a temporary directory, loads it and checks the result against the
 * source numbers. The model is built in memory: vertex data goes into a byte buffer, which is
 * encoded as text and embedded in the JSON, so no second file is needed. The loaded geometry is
 * expected in the game's frame, with X mirrored. Broken input must come back as an error, not as a
 * model.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/GltfLoader.h"

namespace rq::gfx {
namespace {

// Packs three bytes into 24 bits and emits four characters of six bits. Missing bytes at the end
// count as zero and their characters become '='. The single byte 0x4D gives 19 and 16, so "TQ==".
std::string Base64(const std::vector<unsigned char>& data) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        unsigned n = data[i] << 16;
        if (i + 1 < data.size()) n |= data[i + 1] << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < data.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? table[n & 63] : '=';
    }
    return out;
}

// Copies values in the machine's own byte order, which fits glTF's little-endian buffers on a
// little-endian machine. The caller names T, since plain literals like 0 and 1 would otherwise be
// stored as ints.
template <typename T>
void Append(std::vector<unsigned char>& bytes, std::initializer_list<T> values) {
    for (T v : values) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
}

class GltfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs and tests apart, so removing the directory afterwards
        // cannot take another test's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("rq_gltf_" + std::to_string(::getpid()) + "_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Two triangles in the z = 0 plane facing +Z in glTF's frame (counter-clockwise there),
    // as two primitives with different materials. `indexCount` lets a test break the file.
    std::string Write(int indexCount = 3) {
        // The append order fixes the byte offsets in the JSON: positions at 0, normals at 36, uvs
        // at 72, indices at 96. Change a block's size and the views after it must move too.
        std::vector<unsigned char> bin;
        Append<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 36 bytes
        Append<float>(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36 bytes
        Append<float>(bin, {0, 0, 1, 0, 0, 1});           // uvs, 24 bytes
        Append<std::uint16_t>(bin, {0, 1, 2, 0});         // indices (padded), 8 bytes
        const std::string json = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": )" + std::to_string(bin.size()) +
                                 R"(, "uri": "data:application/octet-stream;base64,)" + Base64(bin) + R"("}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
    {"buffer": 0, "byteOffset": 72, "byteLength": 24},
    {"buffer": 0, "byteOffset": 96, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 3, "componentType": 5123, "count": )" +
                                 std::to_string(indexCount) + R"(, "type": "SCALAR"}],
  "materials": [
    {"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "metallicFactor": 0.5, "roughnessFactor": 0.25}},
    {"name": "Glass", "alphaMode": "BLEND"}],
  "meshes": [{"name": "Door", "primitives": [
    {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 0},
    {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 1}]}],
  "nodes": [{"name": "Car", "children": [1]}, {"name": "DoorNode", "mesh": 0, "translation": [2, 0, 0]}],
  "scenes": [{"nodes": [0]}]
})";
        const auto path = dir_ / "model.gltf";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path) << json;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(GltfTest, LoadsPrimitivesAsSubMeshesInTheGamesFrame) {
    GltfModel model;
    std::string error;
    ASSERT_TRUE(LoadGltf(Write(), &model, &error)) << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    const MeshData& mesh = model.meshes[0];
    EXPECT_EQ(mesh.name, "Door");
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    // Both primitives name the same three vertices, yet each submesh gets its own: 2 * 3 = 6. The
    // second one's indices therefore start at 3.
    EXPECT_EQ(mesh.VertexCount(), 6u);
    EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 3u);
    EXPECT_EQ(model.subMeshMaterials[0], (std::vector<int>{0, 1}));

    // X is mirrored; the triangle still faces its normal (clockwise in the game's frame).
    EXPECT_FLOAT_EQ(mesh.positions[1].x, -1.f);
    const Vector3 a = mesh.positions[mesh.indices[0]], b = mesh.positions[mesh.indices[1]],
                  c = mesh.positions[mesh.indices[2]];
    // Mirroring X moves the second corner to (-1, 0, 0). With the old index order the cross
    // product would point to -Z, against the normal, so the loader also has to reverse the
    // winding.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[0]), 0.f);
    // The third vertex has v = 1 in the file, and flipping gives 1 - 1 = 0.
    EXPECT_FLOAT_EQ(mesh.uvs[2].y, 0.f);  // glTF v = 1 is the bottom of the image

    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_EQ(model.materials[0].baseColor, Color(1.f, 0.f, 0.f, 1.f));
    // Glossiness is the complement of roughness: 1 - 0.25.
    EXPECT_FLOAT_EQ(model.materials[0].glossiness, 0.75f);
    EXPECT_TRUE(model.materials[1].transparent);

    ASSERT_EQ(model.nodes.size(), 2u);
    // The file lists children; the loaded nodes hold the parent's index instead, here Car at 0.
    EXPECT_EQ(model.nodes[1].parent, 0);
    EXPECT_EQ(model.nodes[1].mesh, 0);
    // Node positions are mirrored like the vertices, or the parts would drift away from each
    // other.
    EXPECT_FLOAT_EQ(model.nodes[1].position.x, -2.f);
}

TEST_F(GltfTest, BrokenFilesGiveAnErrorNamingTheFile) {
    GltfModel model;
    std::string error;
    EXPECT_FALSE(LoadGltf((dir_ / "missing.gltf").string(), &model, &error));
    EXPECT_NE(error.find("missing.gltf"), std::string::npos) << error;

    std::ofstream(dir_ / "garbage.gltf") << "{ not json";
    // Cleared before the next load, so a message left by the previous failure cannot satisfy the
    // check.
    error.clear();
    EXPECT_FALSE(LoadGltf((dir_ / "garbage.gltf").string(), &model, &error));
    EXPECT_NE(error.find("garbage.gltf"), std::string::npos) << error;

    // An index accessor that claims more data than its buffer view holds.
    error.clear();
    // Forty 16-bit indices need 80 bytes, but the view holds 6.
    EXPECT_FALSE(LoadGltf(Write(40), &model, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rq::gfx
