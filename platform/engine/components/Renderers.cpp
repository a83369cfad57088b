/*
 * Supplies the materials, mesh and world box of a renderer, whichever kind of renderer holds the
 * mesh. Asking for an own material swaps the pointer in its slot of sharedMaterials for a copy and
 * notes that copy in ownCopies_ as a weak pointer, which is how a later request tells a copy from
 * a newly assigned asset. bounds() reaches the mesh through drawnMesh(), the one point where the
 * renderer classes differ.
 */
#include "platform/engine/components/Renderers.h"

#include <algorithm>

#include "platform/engine/Object.h"

namespace rq {

void MeshFilter::Reflect(TypeInfo<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(m));
    } else {
        sharedMaterials.front() = std::move(m);
    }
}

std::shared_ptr<Material> Renderer::MaterialAt(size_t slot) {
    if (slot >= sharedMaterials.size() || !sharedMaterials[slot]) return nullptr;
    // The list grows with the slots, and an entry that is new or expired locks to null. Null never
    // equals the non-null current pointer, so such a slot gets a copy.
    if (ownCopies_.size() < sharedMaterials.size()) ownCopies_.resize(sharedMaterials.size());
    std::shared_ptr<Material>& current = sharedMaterials[slot];
    // A material assigned after the copy was made is shared again, so copy it too.
    if (current != ownCopies_[slot].lock()) {
        auto copy = std::make_shared<Material>(*current);
        copy->path.clear();
        current = std::move(copy);
        ownCopies_[slot] = current;
    }
    return current;
}

std::shared_ptr<Material> Renderer::material() { return MaterialAt(0); }

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < sharedMaterials.size(); ++i) MaterialAt(i);
    return sharedMaterials;
}

Bounds Renderer::bounds() const {
    const std::shared_ptr<Mesh>& mesh = drawnMesh();
    Bounds local = mesh ? mesh->bounds : Bounds{};
    Matrix4 m = transform().localToWorldMatrix();
    Vector3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the signs: i = 5 is binary 101, giving +x, -y, +z. All
        // eight corners are needed because a rotation can make any of them the outermost.
        Vector3 corner =
            local.center + local.extents * Vector3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        Vector3 w = Vector3(m * Vector4(corner, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Renderer::Reflect(TypeInfo<Renderer>& t) {
    t.Base<Behaviour>()
        .Field("materials", &Renderer::sharedMaterials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

const std::shared_ptr<Mesh>& MeshRenderer::drawnMesh() const {
    // The result is a reference, so the empty pointer has to outlive the call.
    static const std::shared_ptr<Mesh> none;
    MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh : none;
}

void SkinnedMeshRenderer::Reflect(TypeInfo<SkinnedMeshRenderer>& t) {
    t.Base<Renderer>().Field("mesh", &SkinnedMeshRenderer::mesh);
}

}  // namespace rq
