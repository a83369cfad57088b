/*
 * Merges the parts under an object into one far model and keeps it until the parts change. Refresh
 * hashes what is shown and returns early on a known signature. Otherwise it gathers the pieces in
 * this object's space, derives a cell size from their extent, has BuildFarModel merge them and
 * stores the result in model_.
 */
#include "platform/render/scene/FarLook.h"

#include <limits>

#include "platform/engine/Object.h"  // the reflection codecs of Ref fields need the full Object
#include "platform/engine/Reflection.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/AssetBridge.h"
#include "platform/render/scene/AssetDecode.h"
#include "platform/render/scene/FarModel.h"

namespace rq {

namespace {

// Hashes addresses, not contents: swapping a material is noticed, editing one in place is not.
// Order counts too.
std::uint64_t Mix(std::uint64_t h, const void* p) {
    h ^= reinterpret_cast<std::uintptr_t>(p) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

void FarLook::Reflect(TypeInfo<FarLook>& t) {
    t.Base<Behaviour>()
        .Field("belowPixels", &FarLook::belowPixels)
        .Field("paintRenderer", &FarLook::paintRenderer)
        .Field("paintSlot", &FarLook::paintSlot)
        .Field("leaveOut", &FarLook::leaveOut);
}

bool FarLook::Refresh(AssetDecoder& decoder, const std::vector<Renderer*>& renderers) {
    // What is shown: which renderers, with which mesh and materials. Cheap enough for every frame.
    std::uint64_t signature = 1469598103934665603ull;
    for (const Renderer* r : renderers) {
        signature = Mix(Mix(signature, r), r->drawnMesh().get());
        for (const auto& m : r->sharedMaterials) signature = Mix(signature, m.get());
    }
    for (const Ref<Object>& o : leaveOut) signature = Mix(signature, o.get());
    const Renderer* paintOwner = paintRenderer.get();
    // The paint is mixed in separately because its renderer need not be among those passed in.
    if (paintOwner && paintSlot >= 0 && static_cast<size_t>(paintSlot) < paintOwner->sharedMaterials.size())
        signature = Mix(signature, paintOwner->sharedMaterials[static_cast<size_t>(paintSlot)].get());
    if (model_.mesh && signature == model_.signature) return true;
    // The last build for this signature gave nothing, so it is not repeated each frame; the
    // rebuild count tells this from never having built.
    if (!model_.mesh && model_.rebuilds > 0 && signature == model_.signature) return false;
    model_.signature = signature;
    ++model_.rebuilds;
    model_.mesh.reset();
    model_.materials.clear();
    model_.filled.clear();
    model_.triangles = 0;

    std::vector<const Object*> left;
    for (const Ref<Object>& o : leaveOut)
        if (const Object* p = o.get()) left.push_back(p);
    const Transform& root = transform();
    const Matrix4 fromWorld = root.worldToLocalMatrix();
    std::vector<FarPiece> pieces;
    for (Renderer* r : renderers) {
        bool skipped = false;
        // Walks up to the root without testing it, so leaving out an object also drops what hangs
        // below it.
        for (const Transform* t = &r->transform(); t && t != &root && !skipped; t = t->parent())
            for (const Object* o : left) skipped = skipped || &t->object() == o;
        if (skipped) continue;
        const std::shared_ptr<Mesh>& mesh = r->drawnMesh();
        // MeshOf has to run before MeshDataOf below, since it is what fills in missing geometry.
        if (!mesh || !decoder.MeshOf(*mesh)) continue;  // decodes a model loaded without the renderer
        FarPiece piece;
        piece.mesh = gfx::MeshDataOf(*mesh);
        piece.cheap = gfx::CheapestMeshDataOf(*mesh);
        if (!piece.mesh || piece.mesh->indices.empty()) continue;
        // Relative to this object, so moving the whole thing needs no rebuild.
        piece.toModel = fromWorld * r->transform().localToWorldMatrix();
        piece.materials = r->sharedMaterials;
        for (const auto& m : piece.materials)
            if (m) decoder.PrepareMaterial(*m);  // the palette reads the pictures' pixels
        pieces.push_back(std::move(piece));
    }
    std::shared_ptr<Material> paint;
    if (paintOwner && paintSlot >= 0 && static_cast<size_t>(paintSlot) < paintOwner->sharedMaterials.size())
        paint = paintOwner->sharedMaterials[static_cast<size_t>(paintSlot)];
    // Thinned to cells of about three pixels where the model starts to show: below a pixel
    // of error would keep most of a car's triangles, and the difference does not show.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const FarPiece& p : pieces)
        for (int corner = 0; corner < 8; ++corner) {
            const Bounds& b = p.mesh->bounds;
            // The bits of `corner` pick the signs: 5 gives +x, -y, +z. A turned piece needs its
            // eight corners transformed to be enclosed.
            const Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
            const Vector3 at = Vector3(p.toModel * Vector4(b.center + b.extents * sign, 1.f));
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    // Without pieces lo and hi still hold their extreme start values, hence the zero.
    const float radius = pieces.empty() ? 0.f : glm::length(hi - lo) * 0.5f;
    // At the switch the radius spans belowPixels pixels, so a radius of 2.4 with 60 pixels gives a
    // cell of 0.12.
    const float cell = belowPixels > 0.f ? 3.f * radius / belowPixels : 0.f;
    FarModel built = BuildFarModel(pieces, paint, cell);
    // The signature is already stored and the old model cleared, so the next call with the same
    // parts stops early.
    if (built.Empty()) return false;
    // Read before built.mesh is moved away below.
    for (size_t i = 0; i < built.materials.size(); ++i)
        model_.filled.push_back(built.mesh.GetSubMesh(static_cast<int>(i)).indexCount > 0);
    model_.materials = std::move(built.materials);
    model_.triangles = built.mesh.TriangleCount();
    auto mesh = std::make_shared<Mesh>();
    std::vector<gfx::PrimitiveLod> cheaper;
    // The cheaper mesh goes in with half the threshold, 30 for the default 60.
    cheaper.push_back({std::move(built.cheap), belowPixels * 0.5f});
    gfx::AttachMeshData(*mesh, std::move(built.mesh), std::move(cheaper));
    model_.mesh = std::move(mesh);
    return true;
}

}  // namespace rq
