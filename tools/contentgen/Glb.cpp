/*
 * Turns a list of meshes into one binary glTF file, in memory first and then on disk. Each mesh
 * becomes a node, and each sub-mesh that has indices becomes a primitive with its own compact
 * vertex set. The numbers collect in a single binary buffer while JSON views and accessors record
 * where they lie, so the buffer length and the file header can only be filled in at the end. On
 * the way X is mirrored, triangle winding is swapped to match, and V is flipped.
 */
#include "tools/contentgen/Glb.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace rq::contentgen {

namespace {

void Align4(std::vector<unsigned char>* bytes, unsigned char pad) {
    while (bytes->size() % 4 != 0) bytes->push_back(pad);
}

// Pads before taking the offset, so the returned position is a multiple of 4 as 4-byte floats and
// indices need: with 10 bytes present, two zeros are added and 12 is returned. The bytes are
// copied in the machine's own order, which must be little-endian for glTF.
template <typename T>
size_t Append(std::vector<unsigned char>* bytes, const T* data, size_t count) {
    Align4(bytes, 0);
    const size_t offset = bytes->size();
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + sizeof(T) * count);
    return offset;
}

// Writes the low byte first whatever the machine's order, so 0x46546C67 comes out as 67 6C 54 46,
// the letters "glTF".
void Put32(std::vector<unsigned char>* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> EncodeGlb(const std::vector<gfx::MeshData>& meshes) {
    using nlohmann::ordered_json;
    ordered_json doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "Road Questa contentgen"}};
    doc["scene"] = 0;
    ordered_json nodes = ordered_json::array(), sceneNodes = ordered_json::array();
    ordered_json jmeshes = ordered_json::array(), accessors = ordered_json::array(), views = ordered_json::array();
    std::vector<unsigned char> bin;

    // Returns the index of the new view, which the accessors use to refer to it. A target of 0
    // leaves the field out.
    const auto addView = [&](size_t offset, size_t length, int target) {
        ordered_json v = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
        if (target) v["target"] = target;
        views.push_back(v);
        return static_cast<int>(views.size() - 1);
    };
    for (size_t mi = 0; mi < meshes.size(); ++mi) {
        const gfx::MeshData& m = meshes[mi];
        ordered_json prims = ordered_json::array();
        // The loader reads every vertex of a primitive's accessors, so each sub-mesh gets its
        // own vertices: those its triangles use, in the order they are first used.
        for (int s = 0; s < m.SubMeshCount(); ++s) {
            const gfx::SubMesh sm = m.GetSubMesh(s);
            // Maps a mesh vertex to its place in this primitive, with -1 for not seen yet. Mesh
            // indices 7 9 4, 4 9 2 give used = 7 9 4 2 and idx = 0 1 2, 2 1 3. The indices must be
            // below positions.size(), as they address this table directly.
            std::vector<std::int64_t> remap(m.positions.size(), -1);
            std::vector<std::uint32_t> used;
            std::vector<std::uint32_t> idx(sm.indexCount);
            for (std::uint32_t t = 0; t < sm.indexCount; ++t) {
                const std::uint32_t v = m.indices[sm.indexStart + t];
                if (remap[v] < 0) {
                    remap[v] = static_cast<std::int64_t>(used.size());
                    used.push_back(v);
                }
                idx[t] = static_cast<std::uint32_t>(remap[v]);
            }
            if (used.empty()) continue;  // an unused slot: no draw call for nothing (see UsedSlots)
            // Mirroring X turns every triangle over; swapping two corners turns it back.
            for (std::uint32_t t = 0; t + 2 < sm.indexCount; t += 3) std::swap(idx[t + 1], idx[t + 2]);
            const size_t count = used.size();
            std::vector<float> pos(count * 3), nor(count * 3), uv(count * 2);
            // The bounds start inside out so that the first vertex replaces both. They are taken
            // from the mirrored position because they must describe the stored values: source X of
            // 2 and 5 gives a range of -5 to -2.
            Vector3 lo(1e30f), hi(-1e30f);
            for (size_t i = 0; i < count; ++i) {
                const std::uint32_t v = used[i];
                const Vector3 src = v < m.positions.size() ? m.positions[v] : Vector3(0.f);
                const Vector3 p(-src.x, src.y, src.z);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                pos[i * 3] = p.x;
                pos[i * 3 + 1] = p.y;
                pos[i * 3 + 2] = p.z;
                // A vertex without a normal gets straight up, and one without a texture coordinate
                // gets (0, 0) before the flip. Normals are mirrored like the positions, or the
                // lighting would not match the shape.
                const Vector3 n = v < m.normals.size() ? m.normals[v] : Vec3::up;
                nor[i * 3] = -n.x;
                nor[i * 3 + 1] = n.y;
                nor[i * 3 + 2] = n.z;
                const Vector2 tc = v < m.uvs.size() ? m.uvs[v] : Vector2(0.f);
                uv[i * 2] = tc.x;
                // V runs the other way in the file, so 0.25 is stored as 0.75.
                uv[i * 2 + 1] = 1.f - tc.y;
            }
            if (count == 0) lo = hi = Vector3(0.f);
            const int posView = addView(Append(&bin, pos.data(), pos.size()), pos.size() * 4, 34962);
            const int norView = addView(Append(&bin, nor.data(), nor.size()), nor.size() * 4, 34962);
            const int uvView = addView(Append(&bin, uv.data(), uv.size()), uv.size() * 4, 34962);
            const int idxView = addView(Append(&bin, idx.data(), idx.size()), idx.size() * 4, 34963);
            // Taken before the four pushes below, whose order is fixed: the primitive finds
            // position, normal, texture coordinate and indices at first, first + 1, first + 2 and
            // first + 3.
            const int first = static_cast<int>(accessors.size());
            accessors.push_back({{"bufferView", posView},
                                 {"componentType", 5126},
                                 {"count", count},
                                 {"type", "VEC3"},
                                 {"min", {lo.x, lo.y, lo.z}},
                                 {"max", {hi.x, hi.y, hi.z}}});
            accessors.push_back({{"bufferView", norView}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
            accessors.push_back({{"bufferView", uvView}, {"componentType", 5126}, {"count", count}, {"type", "VEC2"}});
            accessors.push_back(
                {{"bufferView", idxView}, {"componentType", 5125}, {"count", idx.size()}, {"type", "SCALAR"}});
            prims.push_back({{"attributes", {{"POSITION", first}, {"NORMAL", first + 1}, {"TEXCOORD_0", first + 2}}},
                             {"indices", first + 3},
                             {"mode", 4}});
        }
        jmeshes.push_back({{"name", m.name}, {"primitives", prims}});
        // Nodes and meshes are added in step, so node number and mesh number are both the position
        // in `meshes`, and the input order is kept in the file.
        nodes.push_back({{"name", m.name}, {"mesh", static_cast<int>(mi)}});
        sceneNodes.push_back(static_cast<int>(mi));
    }
    // Padded before its size is read, so the buffer length in the JSON and the chunk length in the
    // header agree.
    Align4(&bin, 0);
    doc["scenes"] = ordered_json::array({{{"nodes", sceneNodes}}});
    doc["nodes"] = nodes;
    doc["meshes"] = jmeshes;
    doc["accessors"] = accessors;
    doc["bufferViews"] = views;
    doc["buffers"] = ordered_json::array({{{"byteLength", bin.size()}}});

    std::string jsonText = doc.dump();
    std::vector<unsigned char> json(jsonText.begin(), jsonText.end());
    // Spaces keep the padded chunk valid JSON, which zero bytes would not.
    Align4(&json, ' ');
    std::vector<unsigned char> out;
    Put32(&out, 0x46546C67u);  // "glTF"
    Put32(&out, 2);
    // The total counts the 12-byte header and an 8-byte header for each of the two chunks, so both
    // must already be padded: 100 bytes of JSON and 64 of binary give 192.
    Put32(&out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Put32(&out, static_cast<std::uint32_t>(json.size()));
    Put32(&out, 0x4E4F534Au);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    Put32(&out, static_cast<std::uint32_t>(bin.size()));
    Put32(&out, 0x004E4942u);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// Lists the slots that EncodeGlb turns into primitives, in the same order, so entry i is the slot
// of primitive i. Index counts of 6, 0 and 3 give {0, 2}. The test here must stay in line with the
// skip there, or materials would land on the wrong primitives.
std::vector<int> UsedSlots(const gfx::MeshData& mesh) {
    std::vector<int> slots;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        if (mesh.GetSubMesh(s).indexCount > 0) slots.push_back(s);
    }
    return slots;
}

// Replaces an existing file, but the folder must already exist, as opening the stream does not
// create it. `error` may be null here.
bool WriteGlb(const std::string& path, const std::vector<gfx::MeshData>& meshes, std::string* error) {
    const std::vector<unsigned char> bytes = EncodeGlb(meshes);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace rq::contentgen
