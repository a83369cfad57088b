#include "platform/render/scene/FarModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace rq {

namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Pieces of fewer triangles than this are kept whole: a pane of glass, a sticker.
constexpr size_t kThinFromTriangles = 64;

enum class Kind { Paint, Flat, Cutout, Skipped };

Kind KindOf(const Material* m, const Material* paint) {
    if (!m) return Kind::Flat;
    if (m == paint) return Kind::Paint;
    const std::string& s = m->shader;
    if (Has(s, "Additive") || Has(s, "Particles")) return Kind::Skipped;
    const bool cutout = Has(s, "Cutout") ||
                        (s == "Standard" && static_cast<int>(m->GetFloat("_Mode")) == 1 && m->floats.count("_Mode"));
    return cutout ? Kind::Cutout : Kind::Flat;
}

// Triangles of one sub-mesh slot while the model is put together.
struct SlotGeometry {
    gfx::MeshData part;  // positions, normals, uvs, tangents and indices of this slot only
};

void Append(const gfx::MeshData& from, int sub, const Matrix4& toModel, const Vector2* flatUv, SlotGeometry& into) {
    const gfx::SubMesh range = from.GetSubMesh(sub);
    if (range.indexCount == 0) return;
    gfx::MeshData& to = into.part;
    const glm::mat3 linear(toModel);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.f;
    // Only the vertices this sub-mesh uses, renumbered.
    constexpr std::uint32_t kNone = ~0u;
    std::vector<std::uint32_t> renumbered(from.positions.size(), kNone);
    const auto vertex = [&](std::uint32_t v) {
        if (renumbered[v] != kNone) return renumbered[v];
        renumbered[v] = static_cast<std::uint32_t>(to.positions.size());
        to.positions.push_back(Vector3(toModel * Vector4(from.positions[v], 1.f)));
        const Vector3 n = v < from.normals.size() ? from.normals[v] : Vec3::up;
        const Vector3 tn = normalMatrix * n;
        to.normals.push_back(glm::length(tn) > 1e-12f ? glm::normalize(tn) : Vec3::up);
        to.uvs.push_back(flatUv ? *flatUv : v < from.uvs.size() ? from.uvs[v] : Vector2(0.f));
        Vector4 t = v < from.tangents.size() ? from.tangents[v] : Vector4(1.f, 0.f, 0.f, 1.f);
        Vector3 tt = linear * Vector3(t);
        tt = glm::length(tt) > 1e-12f ? glm::normalize(tt) : Vec3::right;
        to.tangents.push_back(Vector4(tt, mirrored ? -t.w : t.w));
        return renumbered[v];
    };
    const std::uint32_t end =
        std::min<std::uint32_t>(range.indexStart + range.indexCount, static_cast<std::uint32_t>(from.indices.size()));
    for (std::uint32_t i = range.indexStart; i + 2 < end; i += 3) {
        std::uint32_t a = from.indices[i], b = from.indices[i + 1], c = from.indices[i + 2];
        if (a >= from.positions.size() || b >= from.positions.size() || c >= from.positions.size()) continue;
        if (mirrored) std::swap(b, c);  // a mirrored piece turns its faces inside out otherwise
        const std::uint32_t va = vertex(a), vb = vertex(b), vc = vertex(c);
        to.indices.insert(to.indices.end(), {va, vb, vc});
    }
}

// Vertex clustering: vertices that fall in one cell of `cell` metres, face into the same octant
// and read about the same part of the picture become one, and triangles that collapse go. Far away
// a cell is a few pixels, so the shape holds while most of the small detail's triangles go.
void Simplify(gfx::MeshData& m, float cell) {
    // Below a millimetre there is nothing to gain (and 65536 cells would span less than a thing).
    if (!(cell >= 1e-3f) || m.positions.empty()) return;
    struct Cluster {
        Vector3 position{0.f}, normal{0.f};
        Vector2 uv{0.f};
        Vector4 tangent{0.f};
        int count = 0;
    };
    std::unordered_map<std::uint64_t, std::uint32_t> index;
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> clusterOf(m.positions.size());
    const auto q = [](float v, float step, int bits) {
        const auto k = static_cast<std::int64_t>(std::floor(v / step));
        return static_cast<std::uint64_t>(k) & ((1ull << bits) - 1);
    };
    for (size_t v = 0; v < m.positions.size(); ++v) {
        const Vector3& p = m.positions[v];
        const Vector3& n = m.normals[v];
        const Vector2& uv = m.uvs[v];
        // 16 bits a coordinate (65536 cells, so far-apart vertices never share a key), the
        // normal's octant (the two faces of a thin panel stay apart), a sixteenth of a texture
        // coordinate (a seam of a picture stays).
        std::uint64_t key = q(p.x, cell, 16) | q(p.y, cell, 16) << 16 | q(p.z, cell, 16) << 32;
        key |= static_cast<std::uint64_t>(n.x < 0.f) << 48 | static_cast<std::uint64_t>(n.y < 0.f) << 49 |
               static_cast<std::uint64_t>(n.z < 0.f) << 50;
        key |= q(uv.x, 1.f / 16.f, 6) << 51 | q(uv.y, 1.f / 16.f, 6) << 57;
        auto [it, added] = index.try_emplace(key, static_cast<std::uint32_t>(clusters.size()));
        if (added) {
            clusters.emplace_back();
            clusters.back().uv = uv;  // one texel of the cluster, not a blend across a seam
        }
        Cluster& c = clusters[it->second];
        c.position += p;
        c.normal += n;
        c.tangent += m.tangents[v];
        ++c.count;
        clusterOf[v] = it->second;
    }
    gfx::MeshData out;
    out.name = m.name;
    for (const Cluster& c : clusters) {
        out.positions.push_back(c.position / static_cast<float>(c.count));
        out.normals.push_back(glm::length(c.normal) > 1e-12f ? glm::normalize(c.normal) : Vec3::up);
        out.uvs.push_back(c.uv);
        const Vector3 t(c.tangent);
        out.tangents.push_back(
            Vector4(glm::length(t) > 1e-12f ? glm::normalize(t) : Vec3::right, c.tangent.w < 0.f ? -1.f : 1.f));
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const std::uint32_t a = clusterOf[m.indices[i]], b = clusterOf[m.indices[i + 1]],
                            c = clusterOf[m.indices[i + 2]];
        if (a == b || b == c || a == c) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    m = std::move(out);
}

// Adds `from`'s vertices and triangles to `to`.
void Concat(const gfx::MeshData& from, gfx::MeshData& to) {
    const auto base = static_cast<std::uint32_t>(to.positions.size());
    for (std::uint32_t i : from.indices) to.indices.push_back(base + i);
    to.positions.insert(to.positions.end(), from.positions.begin(), from.positions.end());
    to.normals.insert(to.normals.end(), from.normals.begin(), from.normals.end());
    to.uvs.insert(to.uvs.end(), from.uvs.begin(), from.uvs.end());
    to.tangents.insert(to.tangents.end(), from.tangents.begin(), from.tangents.end());
}

// The slots laid one after the other, plus the shadow map's sub-mesh over the first two.
gfx::MeshData Join(std::vector<SlotGeometry>& slots, float shadowCell) {
    gfx::MeshData out;
    out.name = "far";
    for (SlotGeometry& s : slots) {
        out.subMeshes.push_back(
            {static_cast<std::uint32_t>(out.indices.size()), static_cast<std::uint32_t>(s.part.indices.size())});
        Concat(s.part, out);
    }
    // The shadow map's: paint and flat parts once more, thinned to coarse cells of their own (a
    // shadow needs the outline only, and dozens of cars cast one).
    gfx::MeshData shadow;
    Concat(slots[FarModel::kPaintSlot].part, shadow);
    Concat(slots[FarModel::kFlatSlot].part, shadow);
    Simplify(shadow, shadowCell);
    out.subMeshes.push_back(
        {static_cast<std::uint32_t>(out.indices.size()), static_cast<std::uint32_t>(shadow.indices.size())});
    Concat(shadow, out);
    out.RecalculateBounds();
    return out;
}

}  // namespace

Color FlatColorOf(const Material& m) {
    Color c = m.colors.count("_Color")       ? m.GetColor("_Color")
              : m.colors.count("_TintColor") ? m.GetColor("_TintColor")
                                             : Color::White();
    if (const std::shared_ptr<Texture> t = m.GetTexture("_MainTex")) {
        const size_t count = static_cast<size_t>(std::max(t->width, 0)) * std::max(t->height, 0);
        if (count > 0 && t->pixels.size() >= count * 4) {
            // A grid of samples is enough for a mean, and keeps a big picture cheap.
            const int step = std::max(1, std::max(t->width, t->height) / 64);
            double sum[3] = {0.0, 0.0, 0.0};
            long n = 0;
            for (int y = 0; y < t->height; y += step)
                for (int x = 0; x < t->width; x += step) {
                    const std::uint8_t* p = t->pixels.data() + (static_cast<size_t>(y) * t->width + x) * 4;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k];
                    ++n;
                }
            c.r *= static_cast<float>(sum[0] / (255.0 * n));
            c.g *= static_cast<float>(sum[1] / (255.0 * n));
            c.b *= static_cast<float>(sum[2] / (255.0 * n));
        }
    }
    c.a = 1.f;
    return c;
}

FarModel BuildFarModel(const std::vector<FarPiece>& pieces, const std::shared_ptr<Material>& paint, float cell) {
    // Every flat material gets a palette texel; every cut-out material a slot of its own.
    std::vector<const Material*> flatMaterials;
    std::vector<std::shared_ptr<Material>> cutouts;
    const auto paletteIndex = [&](const Material* m) {
        auto it = std::find(flatMaterials.begin(), flatMaterials.end(), m);
        if (it != flatMaterials.end()) return static_cast<int>(it - flatMaterials.begin());
        flatMaterials.push_back(m);
        return static_cast<int>(flatMaterials.size()) - 1;
    };
    const auto cutoutSlot = [&](const std::shared_ptr<Material>& m) {
        auto it = std::find(cutouts.begin(), cutouts.end(), m);
        if (it == cutouts.end()) it = cutouts.insert(cutouts.end(), m);
        return 2 + static_cast<int>(it - cutouts.begin());
    };
    struct Placed {
        const FarPiece* piece;
        int sub;
        int slot;
        int palette;  // for the flat slot
    };
    std::vector<Placed> placed;
    for (const FarPiece& p : pieces) {
        if (!p.mesh || !p.cheap || p.materials.empty()) continue;
        for (int sub = 0; sub < p.mesh->SubMeshCount(); ++sub) {
            const std::shared_ptr<Material>& m = p.materials[std::min<size_t>(sub, p.materials.size() - 1)];
            switch (KindOf(m.get(), paint.get())) {
                case Kind::Paint:
                    placed.push_back({&p, sub, FarModel::kPaintSlot, 0});
                    break;
                case Kind::Flat:
                    placed.push_back({&p, sub, FarModel::kFlatSlot, paletteIndex(m.get())});
                    break;
                case Kind::Cutout:
                    placed.push_back({&p, sub, cutoutSlot(m), 0});
                    break;
                case Kind::Skipped:
                    break;
            }
        }
    }
    FarModel model;
    if (placed.empty()) return model;

    // The palette: one texel per flat material, read at its centre (a face of one colour has
    // no texture gradient, so no blurred mip level mixes neighbours).
    auto palette = std::make_shared<Texture>();
    palette->width = static_cast<int>(std::max<size_t>(flatMaterials.size(), 1));
    palette->height = 1;
    palette->pixels.assign(static_cast<size_t>(palette->width) * 4, 255);
    for (size_t i = 0; i < flatMaterials.size(); ++i) {
        const Color c = flatMaterials[i] ? FlatColorOf(*flatMaterials[i]) : Color(0.8f, 0.8f, 0.8f, 1.f);
        const float rgb[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
            palette->pixels[i * 4 + k] = static_cast<std::uint8_t>(std::clamp(rgb[k], 0.f, 1.f) * 255.f + 0.5f);
    }
    palette->revision = 1;
    auto flat = std::make_shared<Material>();
    flat->shader = "Standard";
    flat->SetColor("_Color", Color::White());
    flat->SetTexture("_MainTex", palette);
    flat->SetFloat("_Glossiness", 0.5f);
    flat->SetFloat("_Metallic", 0.15f);

    // Each piece is thinned on its own, so parts never melt into each other (a pane into its
    // neighbour across a pillar); pieces too small to gain anything are kept as they are. A cell
    // is the size given where the far model starts to show, two for its cheaper stand-in; the
    // paint keeps a quarter of it, as its openings (windows, arches) are what the eye reads a car by.
    const size_t slotCount = 2 + cutouts.size();
    std::vector<SlotGeometry> detailed(slotCount), cheap(slotCount);
    const auto add = [](const gfx::MeshData& from, const FarPiece& piece, int sub, const Vector2* flatUv, float c,
                        SlotGeometry& into) {
        SlotGeometry one;
        Append(from, sub, piece.toModel, flatUv, one);
        if (one.part.TriangleCount() >= kThinFromTriangles) Simplify(one.part, c);
        Concat(one.part, into.part);
    };
    for (const Placed& p : placed) {
        const Vector2 uv((static_cast<float>(p.palette) + 0.5f) / static_cast<float>(palette->width), 0.5f);
        const Vector2* flatUv = p.slot == FarModel::kFlatSlot ? &uv : nullptr;
        const float c = p.slot == FarModel::kPaintSlot ? cell * 0.25f : cell;
        add(*p.piece->mesh, *p.piece, p.sub, flatUv, c, detailed[p.slot]);
        // A stand-in may have fewer sub-meshes than its model; the model's own then serves.
        const gfx::MeshData& m = p.sub < p.piece->cheap->SubMeshCount() ? *p.piece->cheap : *p.piece->mesh;
        add(m, *p.piece, p.sub, flatUv, 2.f * c, cheap[p.slot]);
    }
    model.mesh = Join(detailed, 2.f * cell);
    model.cheap = Join(cheap, 4.f * cell);
    model.materials.push_back(paint);
    model.materials.push_back(flat);
    model.materials.insert(model.materials.end(), cutouts.begin(), cutouts.end());
    return model;
}

}  // namespace rq
