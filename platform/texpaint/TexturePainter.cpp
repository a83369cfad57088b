/*
 * Paints, restores and saves the textures of a scene object. Stamp and Restore both run through
 * Paint, which checks the renderer, mesh and decal, resolves the options and then handles each
 * material slot with its submesh. For each slot, Prepare makes sure the material shows a private
 * working copy, and PaintUv changes the texels of that copy. The working and saved textures are
 * held in the map of the object's restore container, which SaveState goes through to move the
 * saved state forward.
 */
#include "platform/texpaint/TexturePainter.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Object.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/scene/AssetDecode.h"
#include "platform/texpaint/UvRasterizer.h"

namespace rq::texpaint {

namespace {

// A texture a material lacks is made at this size at most (a normal map for the body, say).
constexpr int kMadeTextureMaxSize = 1024;

// "_MainTex" stays as it is for slot 0 and becomes "_MainTex@2" for slot 2.
std::string KeyOf(const std::string& property, size_t slot) {
    return slot == 0 ? property : property + "@" + std::to_string(slot);
}

bool SameSize(const Texture& a, const Texture& b) { return a.width == b.width && a.height == b.height; }

void CopyPixels(const Texture& from, Texture& to) {
    // The smaller buffer sets the length, so neither one is overrun.
    std::memcpy(to.pixels.data(), from.pixels.data(), std::min(from.pixels.size(), to.pixels.size()));
    to.Changed();
}

// A texture for a property the first slot's material lacks: flat for a normal map, white otherwise.
std::shared_ptr<Texture> MakeBlank(const Material& material, const std::string& property) {
    int w = kMadeTextureMaxSize, h = kMadeTextureMaxSize;
    if (auto main = material.GetTexture("_MainTex"); main && main->width > 0 && main->height > 0) {
        // Each side is capped by itself: a 2048 x 512 main texture gives a 1024 x 512 blank.
        w = std::min(main->width, kMadeTextureMaxSize);
        h = std::min(main->height, kMadeTextureMaxSize);
    }
    // (0.5, 0.5, 1) is the undisturbed normal (0, 0, 1) in the usual value * 2 - 1 encoding.
    auto t = Texture::Create(w, h, property == "_BumpMap" ? Color(0.5f, 0.5f, 1.f, 1.f) : Color::White());
    t->name = property;
    return t;
}

// The working copy of one slot's texture, made (or refilled) when the material shows anything else.
SavedTextureMap::Entry* Prepare(World& world, Renderer& renderer, size_t slot, const std::string& property,
                                SavedTextureMap& map, std::string& error) {
    std::shared_ptr<Material> material = renderer.MaterialAt(slot);
    if (!material) return nullptr;
    std::shared_ptr<Texture> shown = material->GetTexture(property);
    if (!shown) {
        // A null result with an empty error means "skip this slot", which Paint does not count as
        // a failure.
        if (slot != 0) return nullptr;  // glass, chrome and the like stay unpainted
        shown = MakeBlank(*material, property);
        material->SetTexture(property, shown);
    }
    if (!EnsureTexturePixels(world, *shown, error)) return nullptr;
    SavedTextureMap::Entry& entry = map.entries[KeyOf(property, slot)];
    // The material shows something other than the working copy on the first paint, and again after
    // the clean texture was put back or the map was handed to another object.
    if (entry.working != shown) {
        // The last test protects the saved state: if both pointers named one texture, refilling
        // the working copy would overwrite it.
        if (entry.working && SameSize(*entry.working, *shown) && entry.working != entry.saved) {
            CopyPixels(*shown, *entry.working);  // back from a clear: reuse the copy we have
        } else {
            entry.working = shown->Copy();
        }
        material->SetTexture(property, entry.working);
        // Set just once, so a state saved earlier survives a clear and can still be restored.
        if (!entry.saved) entry.saved = shown;
    }
    return &entry;
}

PaintOutcome Paint(Object& target, Vector3 position, Quaternion rotation, Texture& decal, const OptionList& options,
                   PaintBlend blend) {
    PaintOutcome out;
    World& world = target.world();
    Renderer* renderer = target.GetComponent<Renderer>();
    // The comma expression sets the message and then returns out, whose ok is still false.
    if (!renderer) return out.error = "'" + target.name() + "' has no renderer to paint", out;
    const std::shared_ptr<Mesh>& mesh = renderer->drawnMesh();
    if (!mesh) return out.error = "'" + target.name() + "' has no mesh to paint", out;
    const gfx::MeshData* data = EnsureMeshData(world, *mesh, out.error);
    if (!data) return out;
    // UVs are looked up by vertex index, so there must be one for each position.
    if (data->uvs.size() < data->positions.size()) return out.error = "'" + target.name() + "' has no UVs", out;
    if (!EnsureTexturePixels(world, decal, out.error)) return out;

    const ResolvedOptions o = Resolve(world, options);
    SavedTextureMap& map = *RestoreContainerOf(target).textureByProperty;
    PaintScratch& scratch = SharedOf<PaintScratch>(world);
    // Slot n paints submesh n; a material without a submesh, or a submesh without a material, is
    // left out.
    const size_t slots = std::min(renderer->sharedMaterials.size(), static_cast<size_t>(data->SubMeshCount()));
    // From here on a call that hits no triangle still succeeds, with triangles at 0.
    out.ok = true;
    for (size_t slot = 0; slot < slots; ++slot) {
        std::string error;
        SavedTextureMap::Entry* entry = Prepare(world, *renderer, slot, o.property, map, error);
        if (!entry) {
            // A slot that fails makes the whole call report failure, but the other slots are still
            // painted; the last error is the one kept.
            if (!error.empty()) out.error = error, out.ok = false;
            continue;
        }
        if (blend == PaintBlend::Restore && !EnsureTexturePixels(world, *entry->saved, error)) {
            out.error = error, out.ok = false;
            continue;
        }
        const gfx::SubMesh sub = data->GetSubMesh(static_cast<int>(slot));
        PaintJob job;
        job.mesh = data;
        job.indexStart = sub.indexStart;
        job.indexCount = sub.indexCount;
        job.objectToWorld = target.transform().localToWorldMatrix();
        job.spot = {position, rotation, o.size, o.angle};
        job.decal = &decal;
        job.target = entry->working.get();
        job.saved = blend == PaintBlend::Restore ? entry->saved.get() : nullptr;
        job.blend = blend;
        job.color = o.color;
        job.alpha = o.alpha;
        out.triangles += PaintUv(job, scratch).triangles;
    }
    return out;
}

}  // namespace

size_t SavedTextureMap::OwnBytes() const {
    size_t bytes = 0;
    for (const auto& [key, e] : entries) {
        if (e.working) bytes += e.working->pixels.size();
        // Until the first save the saved texture is the clean one, which this map does not own.
        if (e.ownSaved && e.saved) bytes += e.saved->pixels.size();
    }
    return bytes;
}

void PaintRestoreContainer::Reflect(TypeInfo<PaintRestoreContainer>&) {}

PaintRestoreContainer& RestoreContainerOf(Object& target) {
    if (auto* c = target.GetComponent<PaintRestoreContainer>()) return *c;
    return *target.AddComponent<PaintRestoreContainer>();
}

PaintOutcome Stamp(Object& target, Vector3 position, Quaternion rotation, Texture& decal, const OptionList& options) {
    return Paint(target, position, rotation, decal, options, PaintBlend::Stamp);
}

PaintOutcome Restore(Object& target, Vector3 position, Quaternion rotation, Texture& decal, const OptionList& options) {
    return Paint(target, position, rotation, decal, options, PaintBlend::Restore);
}

// Saves each entry in the map, whatever its slot or property; the option list has no influence.
// With no entries it succeeds without saving anything.
PaintOutcome SaveState(Object& target, const OptionList&) {
    PaintOutcome out;
    out.ok = true;
    for (auto& [key, e] : RestoreContainerOf(target).textureByProperty->entries) {
        if (!e.working) continue;
        // Only a copy made by an earlier save may be overwritten. On the first save e.saved is
        // still the clean texture, and writing into it would lose the state a clear goes back to.
        if (e.ownSaved && e.saved && SameSize(*e.saved, *e.working)) {
            CopyPixels(*e.working, *e.saved);
        } else {
            e.saved = e.working->Copy();
            e.saved->name = "Saved";
            e.ownSaved = true;
        }
    }
    return out;
}

void RegisterTexPaintComponents(TypeRegistry& types) { types.Register<PaintRestoreContainer>("PaintRestoreContainer"); }

}  // namespace rq::texpaint
