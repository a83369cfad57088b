/*
 * Merges static meshes into larger ones so that they draw with fewer calls. Build sorts sources
 * into groups by material, layer mask, shadow casting and grid cell, and Append bakes each source
 * into its group's vertices in world space. Each group with triangles then becomes one GpuMesh and
 * one DrawItem.
 */
#include "platform/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/CameraMath.h"

namespace rq::gfx {

namespace {

// The cell is part of the key so that a merged mesh stays local and can still be culled, instead
// of spanning the whole level.
struct Key {
    const Material* material;
    std::uint32_t layerMask;
    bool castShadows;
    int cellX, cellZ;
    bool operator<(const Key& o) const {
        return std::tie(material, layerMask, castShadows, cellX, cellZ) <
               std::tie(o.material, o.layerMask, o.castShadows, o.cellX, o.cellZ);
    }
};

void Append(const StaticSource& s, MeshData* out) {
    const MeshData& src = *s.mesh;
    if (src.normals.size() != src.positions.size() || src.uvs.size() != src.positions.size()) return;
    const SubMesh sub = src.GetSubMesh(s.subMesh);
    const glm::mat3 linear(s.world);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring scale turns the winding over; swap corners to keep the front face in front.
    const bool mirrored = glm::determinant(linear) < 0.f;
    const bool hasTangents = src.tangents.size() == src.positions.size();
    // Only the vertices this sub-mesh uses are copied, renumbered in first-use order.
    std::vector<std::uint32_t> remap(src.positions.size(), UINT32_MAX);
    std::vector<std::uint32_t> tri(3);
    for (std::uint32_t i = 0; i + 2 < sub.indexCount; i += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = src.indices[sub.indexStart + i + k];
            if (v >= src.positions.size()) return;  // a broken mesh is left out, not half merged
            if (remap[v] == UINT32_MAX) {
                remap[v] = static_cast<std::uint32_t>(out->positions.size());
                out->positions.push_back(Vector3(s.world * Vector4(src.positions[v], 1.f)));
                out->normals.push_back(glm::normalize(normalMatrix * src.normals[v]));
                out->uvs.push_back(src.uvs[v]);
                const Vector4 t = hasTangents ? src.tangents[v] : Vector4(1.f, 0.f, 0.f, 1.f);
                const Vector3 tw = linear * Vector3(t);
                const float len = glm::length(tw);
                // Mirroring reverses cross(n, t), so w changes sign to keep the bitangent on its
                // side. A tangent scaled to zero length falls back to the right axis, avoiding a
                // division by zero.
                out->tangents.push_back(Vector4(len > 0.f ? tw / len : Vec3::right, mirrored ? -t.w : t.w));
            }
            tri[k] = remap[v];
        }
        if (mirrored) std::swap(tri[1], tri[2]);
        out->indices.insert(out->indices.end(), tri.begin(), tri.end());
    }
}

// Hand-built meshes may not have had their bounds computed.
Bounds LocalBounds(const MeshData& m) {
    if (m.bounds.extents != Vector3(0.f)) return m.bounds;
    Vector3 lo = m.positions[0], hi = m.positions[0];
    for (const Vector3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace

// items_ holds raw pointers to the meshes owned by meshes_, so both are emptied together.
void StaticBatch::Clear() {
    meshes_.clear();
    items_.clear();
}

void StaticBatch::Build(const std::vector<StaticSource>& sources, float cellSize) {
    Clear();
    if (cellSize <= 0.f) cellSize = 50.f;
    std::map<Key, MeshData> groups;
    for (const StaticSource& s : sources) {
        if (!s.mesh || !s.material || s.mesh->positions.empty()) continue;
        const Bounds wb = TransformBounds(LocalBounds(*s.mesh), s.world);
        // floor, not a plain cast, keeps cells equal in size around zero: with 50-unit cells, x =
        // -10 lands in cell -1 and x = 10 in cell 0.
        const Key key{s.material, s.layerMask, s.castShadows, static_cast<int>(std::floor(wb.center.x / cellSize)),
                      static_cast<int>(std::floor(wb.center.z / cellSize))};
        Append(s, &groups[key]);
    }
    for (auto& [key, data] : groups) {
        // groups[key] creates an entry even when Append adds nothing to it.
        if (data.indices.empty()) continue;
        data.RecalculateBounds();
        meshes_.push_back(std::make_unique<GpuMesh>(data));
        // The vertices are already in world space, so no world matrix is set.
        DrawItem item;
        item.mesh = meshes_.back().get();
        item.material = key.material;
        item.layerMask = key.layerMask;
        item.castShadows = key.castShadows;
        items_.push_back(item);
    }
}

}  // namespace rq::gfx
