/*
 * Parses a glTF model with tinygltf and rebuilds it as meshes, materials and nodes mirrored in X.
 * LoadGltf drives the work: AddPrimitive reads a triangle primitive's attributes through
 * ReadAccessor as doubles and appends them to the mesh being built, and Complete then fills in
 * what the model left out. Nodes are converted after the meshes, because a node's mesh index is
 * checked against the finished list. The parts gather in a local result that is moved to the
 * caller at the very end, so a failed load leaves the output as it was.
 */
#include "platform/render/GltfLoader.h"

// Textures are loaded by the caller from the names the model gives, so tinygltf decodes no
// images itself (a missing or broken picture then cannot fail the whole model).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace rq::gfx {

namespace {

// Bytes in one component. 0 marks a type that ReadAccessor refuses, doubles among them.
size_t ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Widening to double loses nothing: a 32-bit integer fits exactly, so vertex indices survive the
// trip through ReadAccessor's output.
double ReadComponent(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied byte by byte because p may not be aligned for a float.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0 : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            auto v = static_cast<signed char>(*p);
            // Signed types reach one step further down than up: -128 / 127 is about -1.008, so the
            // result is held at -1.
            return normalized ? std::max(v / 127.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            // 32-bit integers come back as plain numbers whether or not the accessor says
            // normalized.
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_INT: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0.0;
    }
}

// Reads an accessor into doubles, `components` per element, checking every offset against the
// buffer so a damaged file gives an error instead of a read past the end.
bool ReadAccessor(const tinygltf::Model& model, int index, int components, std::vector<double>* out,
                  std::string* error) {
    // The error string is written without a null check from here on, so callers must pass a real
    // one, as LoadGltf does with its local `why`.
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
        *error = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& acc = model.accessors[index];
    const size_t compSize = ComponentSize(acc.componentType);
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    // The caller names the layout it expects (3 for positions, 2 for uvs, 1 for indices) and other
    // layouts are refused rather than converted. Sparse accessors keep part of their values
    // elsewhere, which the loop below does not read.
    if (compSize == 0 || have != components || acc.sparse.isSparse) {
        *error = "accessor " + std::to_string(index) + " has an unsupported layout";
        return false;
    }
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(model.bufferViews.size())) {
        *error = "accessor " + std::to_string(index) + " has no buffer view";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[acc.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        *error = "buffer view " + std::to_string(acc.bufferView) + " has no buffer";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
    const size_t elementSize = compSize * components;
    // A stride of 0 means tightly packed. Three floats take 12 bytes, but when interleaved with a
    // normal the next position starts 24 bytes on.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + acc.byteOffset;
    // With no elements, count - 1 would wrap round to a huge unsigned number.
    if (acc.count > 0) {
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 24 end at 24 * 2 + 12 = 60 bytes past the start.
        const size_t end = start + stride * (acc.count - 1) + elementSize;
        if (end > data.size() || end > view.byteOffset + view.byteLength || stride < elementSize) {
            *error = "accessor " + std::to_string(index) + " reads past the end of its buffer";
            return false;
        }
    }
    out->resize(acc.count * components);
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = data.data() + start + i * stride;
        for (int c = 0; c < components; ++c) {
            (*out)[i * components + c] = ReadComponent(p + c * compSize, acc.componentType, acc.normalized);
        }
    }
    return true;
}

// The 16 numbers are stored column by column, so number i goes to column i / 4, row i % 4, and
// numbers 12 to 14, the translation, land in m[3]. The matrix is still in the file's frame;
// LoadGltf mirrors it after splitting it up.
Matrix4 NodeMatrixRightHanded(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Matrix4 m;
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
        return m;
    }
    return Matrix4(1.f);
}

// Appends one primitive to the mesh as a new sub-mesh. A bad index is found only after the
// vertices have been pushed, so on false the mesh may hold half a primitive and must be thrown
// away, as LoadGltf does.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, MeshData* mesh, std::string* error) {
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) {
        *error = "a primitive has no POSITION";
        return false;
    }
    std::vector<double> p, n, t, idx;
    if (!ReadAccessor(model, pos->second, 3, &p, error)) return false;
    const size_t count = p.size() / 3;
    auto nit = prim.attributes.find("NORMAL");
    // Normals and uvs may be absent, which leaves their vectors empty, but ones that are present
    // and unreadable fail the primitive.
    if (nit != prim.attributes.end() && !ReadAccessor(model, nit->second, 3, &n, error)) return false;
    auto tit = prim.attributes.find("TEXCOORD_0");
    if (tit != prim.attributes.end() && !ReadAccessor(model, tit->second, 2, &t, error)) return false;
    if (prim.indices >= 0) {
        if (!ReadAccessor(model, prim.indices, 1, &idx, error)) return false;
    } else {
        // Without an index list the vertices themselves form triangles in order, so the list
        // becomes 0, 1, 2 and so on.
        idx.resize(count);
        for (size_t i = 0; i < count; ++i) idx[i] = static_cast<double>(i);
    }
    if ((!n.empty() && n.size() != p.size()) || (!t.empty() && t.size() / 2 != count)) {
        *error = "a primitive's attributes have different lengths";
        return false;
    }
    // Indices count from the primitive's own first vertex, so this must be taken before the
    // vertices are pushed. After a primitive of 24 vertices, index 5 of the next one becomes 29.
    const std::uint32_t base = static_cast<std::uint32_t>(mesh->positions.size());
    for (size_t i = 0; i < count; ++i) {
        mesh->positions.push_back(
            {-static_cast<float>(p[i * 3]), static_cast<float>(p[i * 3 + 1]), static_cast<float>(p[i * 3 + 2])});
        if (!n.empty()) {
            mesh->normals.push_back(
                {-static_cast<float>(n[i * 3]), static_cast<float>(n[i * 3 + 1]), static_cast<float>(n[i * 3 + 2])});
        } else {
            mesh->normals.push_back(Vector3(0.f));  // the whole mesh gets computed normals
        }
        // glTF counts v from the top of the image; the game counts from the bottom.
        if (!t.empty()) {
            mesh->uvs.push_back({static_cast<float>(t[i * 2]), 1.f - static_cast<float>(t[i * 2 + 1])});
        } else {
            // The filler keeps uvs as long as positions, so a later primitive's uvs still line up
            // with its vertices.
            mesh->uvs.push_back({0.f, 0.f});
        }
    }
    SubMesh sub;
    sub.indexStart = static_cast<std::uint32_t>(mesh->indices.size());
    // Leftover indices that do not make a whole triangle are dropped: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        std::uint32_t a = static_cast<std::uint32_t>(idx[i]), b = static_cast<std::uint32_t>(idx[i + 1]),
                      c = static_cast<std::uint32_t>(idx[i + 2]);
        // Compared with this primitive's own count, before base is added, so an index cannot reach
        // into a neighbouring primitive's vertices.
        if (a >= count || b >= count || c >= count) {
            *error = "a primitive has an index past its vertices";
            return false;
        }
        // Mirroring X turns the winding over; swapping two corners turns it back.
        mesh->indices.insert(mesh->indices.end(), {base + a, base + c, base + b});
    }
    // Measured from how far the list grew, so dropped leftovers are not counted. A primitive with
    // no triangles still gets a sub-mesh, which keeps the sub-meshes in step with LoadGltf's
    // material list.
    sub.indexCount = static_cast<std::uint32_t>(mesh->indices.size()) - sub.indexStart;
    mesh->subMeshes.push_back(sub);
    return true;
}

// Returning true tells tinygltf that the picture is dealt with, so loading goes on.
// ConvertMaterial later needs only the image's uri.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

GltfMaterial ConvertMaterial(const tinygltf::Model& model, const tinygltf::Material& m) {
    GltfMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    // A factor without exactly four numbers leaves GltfMaterial's white in place.
    if (pbr.baseColorFactor.size() == 4) {
        out.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                         static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
    }
    // tinygltf fills in 1 for a metallic or roughness factor the file omits, so such a material
    // comes out with metallic 1 and glossiness 0, not with GltfMaterial's own defaults.
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.glossiness = 1.f - static_cast<float>(pbr.roughnessFactor);
    if (m.emissiveFactor.size() == 3) {
        out.emission = {static_cast<float>(m.emissiveFactor[0]), static_cast<float>(m.emissiveFactor[1]),
                        static_cast<float>(m.emissiveFactor[2]), 1.f};
    }
    // At most one of the two flags is set; with any other mode both stay false and the surface is
    // opaque.
    out.transparent = m.alphaMode == "BLEND";
    out.cutout = m.alphaMode == "MASK";
    out.alphaCutoff = static_cast<float>(m.alphaCutoff);
    // The picture is found in two steps: the material names a texture, and the texture names an
    // image. Either index may be -1 for none, which leaves the file name empty.
    int tex = pbr.baseColorTexture.index;
    if (tex >= 0 && tex < static_cast<int>(model.textures.size())) {
        int source = model.textures[tex].source;
        if (source >= 0 && source < static_cast<int>(model.images.size()))
            out.baseColorTexture = model.images[source].uri;
        // A data: uri holds the picture itself, so there is no file name for the caller to open.
        if (out.baseColorTexture.rfind("data:", 0) == 0) out.baseColorTexture.clear();
    }
    return out;
}

}  // namespace

bool LoadGltf(const std::string& path, GltfModel* out, std::string* error) {
    tinygltf::TinyGLTF loader;
    // Must come before loading, since tinygltf is built here without a decoder of its own.
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // The length is tested first because size() - 4 would wrap round on a shorter path. The
    // comparison minds case.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                     : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) {
        if (error) *error = "cannot load model '" + path + "': " + (err.empty() ? "unreadable file" : err);
        return false;
    }
    GltfModel result;
    for (size_t mi = 0; mi < model.meshes.size(); ++mi) {
        const tinygltf::Mesh& gm = model.meshes[mi];
        MeshData mesh;
        mesh.name = gm.name.empty() ? "mesh" + std::to_string(mi) : gm.name;
        std::vector<int> materials;
        bool allNormals = true;
        for (const tinygltf::Primitive& prim : gm.primitives) {
            // -1 is a mode left unset and counts as triangles. A skipped primitive adds neither a
            // sub-mesh nor a material.
            if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) continue;  // lines and points are not drawn
            std::string why;
            if (!AddPrimitive(model, prim, &mesh, &why)) {
                if (error) *error = "cannot load model '" + path + "', mesh '" + mesh.name + "': " + why;
                return false;
            }
            allNormals = allNormals && prim.attributes.count("NORMAL") > 0;
            // Pushed once per sub-mesh that AddPrimitive added, so entry k is the material of
            // sub-mesh k.
            materials.push_back(prim.material);
        }
        // One primitive without normals drops them for the whole mesh. This has to happen before
        // Complete, which recomputes normals only when their number differs from the positions;
        // the zero fillers would otherwise pass as real ones.
        if (!allNormals) mesh.normals.clear();
        mesh.Complete();
        // A mesh left with no triangles is kept as well, so the mesh indices in the nodes still
        // match.
        result.meshes.push_back(std::move(mesh));
        result.subMeshMaterials.push_back(std::move(materials));
    }
    for (const tinygltf::Material& m : model.materials) result.materials.push_back(ConvertMaterial(model, m));

    // Sized before the loop because a node may be given its parent before its own turn comes. For
    // the same reason the loop fills in single fields and does not overwrite a whole node.
    result.nodes.resize(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const tinygltf::Node& gn = model.nodes[i];
        GltfNode& node = result.nodes[i];
        node.name = gn.name;
        node.mesh = gn.mesh >= 0 && gn.mesh < static_cast<int>(result.meshes.size()) ? gn.mesh : -1;
        Vector3 t(0.f), s(1.f);
        Quaternion r = Quat::Identity();
        // A matrix is split into its parts: the last column is the translation, the lengths of the
        // first three are the scale, and those columns divided by their lengths give the rotation.
        // A second column of (0, 2, 0) means scale 2 along the axis (0, 1, 0).
        if (gn.matrix.size() == 16) {
            Matrix4 m = NodeMatrixRightHanded(gn);
            t = Vector3(m[3]);
            s = {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
            glm::mat3 rot{Vector3(m[0]) / s.x, Vector3(m[1]) / s.y, Vector3(m[2]) / s.z};
            r = glm::quat_cast(rot);
        } else {
            if (gn.translation.size() == 3) t = {gn.translation[0], gn.translation[1], gn.translation[2]};
            if (gn.scale.size() == 3) s = {gn.scale[0], gn.scale[1], gn.scale[2]};
            if (gn.rotation.size() == 4) {
                // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
                r = Quaternion(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                               static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2]));
            }
        }
        // Mirroring X: the translation's x changes sign, a rotation keeps its x axis part and
        // turns the other way about Y and Z.
        node.position = {-t.x, t.y, t.z};
        // A quarter turn about Y that takes +Z to +X in the file becomes one that takes +Z to -X,
        // the same motion seen in the mirror.
        node.rotation = Quaternion(r.w, r.x, -r.y, -r.z);
        node.scale = s;
        // glTF lists children on the parent; here the link is turned round, so node 0 with
        // children 2 and 3 sets parent 0 on both. Child indices outside the node list are ignored.
        for (int child : gn.children) {
            if (child >= 0 && child < static_cast<int>(result.nodes.size()))
                result.nodes[child].parent = static_cast<int>(i);
        }
    }
    *out = std::move(result);
    return true;
}

}  // namespace rq::gfx
