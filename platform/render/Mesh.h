#pragma once
// Mesh data in the game's frame (+X right, +Y up, +Z forward). Triangles are wound clockwise
// when seen from their front, so the front normal is cross(b - a, c - a).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace rq::gfx {

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Vector4> tangents;  // xyz along +u, w = +-1 so that bitangent = cross(normal, tangent) * w
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty means one sub-mesh over all indices
    Bounds bounds;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int i) const;

    void RecalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Tangents for normal mapping; needs normals and uvs.
    void RecalculateTangents();
    // Fills missing normals / uvs / tangents and the bounds, so any mesh can go to the GPU.
    void Complete();
};

// The geometry on the GPU. Needs a current GL context to create and destroy.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the vertices and indices (a deforming or rebuilt mesh).
    void Update(const MeshData& data);
    unsigned Vao() const { return vao_; }
    const Bounds& LocalBounds() const { return bounds_; }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    const SubMesh& GetSubMesh(int i) const { return subMeshes_[i]; }
    std::uint32_t IndexCount() const { return indexCount_; }

    // Meshes of up to this many vertices keep their positions and indices on the CPU too, so
    // that they can hide what stands behind them (see OcclusionBuffer); bigger ones keep none.
    // A terrain tile of 32 x 32 cells (33 x 33 vertices) still counts: hills hide whole woods.
    static constexpr size_t kOccluderMaxVertices = 1089;
    bool CanOcclude() const { return !occluderPositions_.empty(); }
    const std::vector<Vector3>& OccluderPositions() const { return occluderPositions_; }
    const std::vector<std::uint32_t>& OccluderIndices() const { return occluderIndices_; }

    // A cheaper stand-in with the same shape and sub-meshes, drawn while this mesh's bounding
    // sphere has a radius of fewer than `belowPixels` on screen. Stand-ins chain (each may have
    // its own, for a smaller size); Update() drops them, as they no longer match.
    void SetLod(std::unique_ptr<GpuMesh> cheaper, float belowPixels);
    // This mesh or the stand-in to draw when its bounding sphere is `pixelRadius` on screen.
    const GpuMesh* ForPixelRadius(float pixelRadius) const {
        const GpuMesh* m = this;
        while (m->lod_ && pixelRadius < m->lodBelowPixels_) m = m->lod_.get();
        return m;
    }

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::unique_ptr<GpuMesh> lod_;
    float lodBelowPixels_ = 0.f;
    std::uint32_t indexCount_ = 0;
    std::vector<SubMesh> subMeshes_;
    std::vector<Vector3> occluderPositions_;
    std::vector<std::uint32_t> occluderIndices_;
    Bounds bounds_;
};

// Vertex attribute slots shared by the mesh upload and the shaders.
enum VertexSlot : unsigned {
    kSlotPosition = 0,
    kSlotNormal = 1,
    kSlotUv = 2,
    kSlotTangent = 3,
    kSlotInstanceWorld = 4,  // 4..7, one column each
    kSlotInstanceColor = 8,
};

}  // namespace rq::gfx
