/*
 * Works out a mesh's missing normals, tangents and bounds and uploads the result to OpenGL.
 * GpuMesh::Update completes a private copy of the data, packs it into one interleaved vertex
 * buffer and records the sub-meshes and bounds for drawing. The constructor creates the GL objects
 * and then calls Update, so first and later uploads take the same path.
 */
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace rq::gfx {

// An index outside the list picks the nearest sub-mesh.
SubMesh MeshData::GetSubMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes[std::clamp(i, 0, static_cast<int>(subMeshes.size()) - 1)];
}

void MeshData::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps a mesh far from the origin from stretching
    // its box back to it. For x from 2 to 6 the centre is 4 and the extent 2.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0.f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, which is what
        // gives large triangles more say in the sum.
        Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // A vertex in no triangle, or one whose faces cancel out, has a sum of zero and gets the
        // up direction instead of a division by zero.
        n = len > 1e-12f ? n / len : Vec3::up;
    }
}

// For each triangle, solves e1 = d1.x * t + d1.y * s and e2 = d2.x * t + d2.y * s, where t and s
// are the directions in which u and v grow. The results are summed per vertex, then made square to
// the normal.
void MeshData::RecalculateTangents() {
    const size_t count = positions.size();
    std::vector<Vector3> tan(count, Vector3(0.f)), bit(count, Vector3(0.f));
    if (uvs.size() == count) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            Vector3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
            Vector2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // Uvs that lie on one line or point give no direction. The triangle is skipped, and
            // its corners may still get one from their other triangles.
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.f / det;
            Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            Vector3 s = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t v : {a, b, c}) {
                tan[v] += t;
                bit[v] += s;
            }
        }
    }
    tangents.resize(count);
    for (size_t v = 0; v < count; ++v) {
        Vector3 n = v < normals.size() ? normals[v] : Vec3::up;
        Vector3 t = tan[v] - n * glm::dot(n, tan[v]);
        // The fallback crosses with right when the normal is nearly vertical, because up would
        // then be parallel to it and the cross product close to zero.
        if (glm::length(t) < 1e-8f) {
            // No usable uv gradient: any direction across the normal keeps the shader well defined.
            t = glm::cross(std::fabs(n.y) < 0.99f ? Vec3::up : Vec3::right, n);
        }
        t = glm::normalize(t);
        // -1 where the uvs are mirrored, so that cross(n, t) points against the way v grows. With
        // no v direction at all the test gives 1.
        float w = glm::dot(glm::cross(n, t), bit[v]) < 0.f ? -1.f : 1.f;
        tangents[v] = Vector4(t, w);
    }
}

// Tangents are built from normals and uvs, so they come after both. Only the counts are compared:
// if positions move but their number stays the same, old normals and tangents are kept, and the
// caller must recalculate them first. Bounds are redone on each call.
void MeshData::Complete() {
    if (normals.size() != positions.size()) RecalculateNormals();
    if (uvs.size() != positions.size()) uvs.assign(positions.size(), Vector2(0.f));
    if (tangents.size() != positions.size()) RecalculateTangents();
    RecalculateBounds();
}

namespace {

// Twelve floats, 48 bytes. The attribute offsets in Update (0, 12, 24, 32) follow this order and
// must change with it.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float tangent[4];
};

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    Update(data);
}

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::SetLod(std::unique_ptr<GpuMesh> cheaper, float belowPixels) {
    lod_ = std::move(cheaper);
    lodBelowPixels_ = belowPixels;
}

void GpuMesh::Update(const MeshData& source) {
    lod_.reset();
    // Complete changes the data and the vectors may be moved out at the end, so the work is done
    // on a copy.
    MeshData data = source;
    data.Complete();
    std::vector<PackedVertex> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        PackedVertex& v = vertices[i];
        const Vector3& p = data.positions[i];
        const Vector3& n = data.normals[i];
        const Vector2& t = data.uvs[i];
        const Vector4& g = data.tangents[i];
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {g.x, g.y, g.z, g.w}};
    }
    // Bound before the buffers because the vertex array records the index buffer and the attribute
    // pointers; each pointer also remembers the vertex buffer bound when it is set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(kSlotPosition);
    glVertexAttribPointer(kSlotPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(kSlotNormal);
    glVertexAttribPointer(kSlotNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(kSlotUv);
    glVertexAttribPointer(kSlotUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(kSlotTangent);
    glVertexAttribPointer(kSlotTangent, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
    // Unbound so that a later index buffer binding elsewhere does not end up in this vertex array.
    glBindVertexArray(0);
    indexCount_ = static_cast<std::uint32_t>(data.indices.size());
    subMeshes_.clear();
    // SubMeshCount is at least 1, so a mesh without a list still gets one entry over its whole
    // index range.
    for (int i = 0; i < data.SubMeshCount(); ++i) subMeshes_.push_back(data.GetSubMesh(i));
    bounds_ = data.bounds;
    // The vectors are moved out only here, after the upload has read them. A mesh that grows past
    // the limit drops its old copy, and CanOcclude then turns false.
    if (data.positions.size() <= kOccluderMaxVertices) {
        occluderPositions_ = std::move(data.positions);
        occluderIndices_ = std::move(data.indices);
    } else {
        occluderPositions_.clear();
        occluderIndices_.clear();
    }
}

}  // namespace rq::gfx
