/*
 * Turns the engine's plain texture, mesh and material assets into what the renderer draws, and
 * loads textures and meshes from disk. Render-side state hangs on the asset itself, as a
 * TextureSlot or MeshSlot behind a shared pointer that is cast back here, so it is built on first
 * request and found again later. Textures are copied again when the asset's revision moves, while
 * a mesh is uploaded once per slot. Materials are derived from the shader name and properties, and
 * MaterialTable converts each at most once per frame. Assets list the top row first and render
 * images the bottom row first, so rows flip at each crossing.
 */
#include "platform/render/AssetBridge.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/render/GltfLoader.h"
#include "platform/render/MeshPrimitives.h"

namespace rq::gfx {

namespace {

struct TextureSlot {
    Texture texture;
    // The asset revision last copied into the texture; equality means there is nothing to copy.
    std::uint64_t revision = 0;
};

// The CPU data feeds the upload and may be emptied afterwards by ReleaseMeshData(), while gpu
// stays for the life of the slot.
struct MeshSlot {
    MeshData data;
    std::unique_ptr<GpuMesh> gpu;
    std::string primitive;           // set when the data is a built-in shape, which has cheaper versions
    std::vector<PrimitiveLod> lods;  // a model's own stand-ins, most detailed first
};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

Texture* TextureOf(rq::Texture& asset) {
    // Four bytes per pixel, so 256 by 128 needs 131072. Negative sizes count as 0, and the cast
    // comes first so the product is formed in size_t. A pixel buffer shorter than this yields null
    // instead of a read past its end.
    const size_t bytes = static_cast<size_t>(std::max(asset.width, 0)) * std::max(asset.height, 0) * 4;
    if (bytes == 0 || asset.pixels.size() < bytes) return nullptr;
    auto slot = std::static_pointer_cast<TextureSlot>(asset.gpu);
    if (!slot) {
        slot = std::make_shared<TextureSlot>();
        asset.gpu = slot;
        slot->revision = asset.revision + 1;  // forces the first copy
    }
    if (slot->revision == asset.revision) {
        slot->texture.Settle();
        return &slot->texture;
    }
    bool all = false;
    const rq::Texture::ChangedArea area = asset.TakeChanges(all);
    const Image& mirror = slot->texture.GetImage();
    // A size mismatch forces the full copy too, because the partial path writes into rows of the
    // existing image and needs equal dimensions.
    if (all || mirror.width != asset.width || mirror.height != asset.height) {
        Image& image = slot->texture.Pixels();
        image.width = asset.width;
        image.height = asset.height;
        image.pixels.assign(asset.pixels.begin(), asset.pixels.begin() + static_cast<std::ptrdiff_t>(bytes));
        image.FlipRows();  // the asset lists the top row first
    } else if (!area.Empty()) {
        // A painted stroke: copy and send only the rectangle it touched.
        Image& image = slot->texture.PixelsInPlace();
        const size_t rowBytes = static_cast<size_t>(area.x1 - area.x0) * 4;
        for (int y = area.y0; y < area.y1; ++y) {
            const std::uint8_t* from = asset.pixels.data() + (static_cast<size_t>(y) * asset.width + area.x0) * 4;
            std::memcpy(image.At(area.x0, asset.height - 1 - y), from, rowBytes);
        }
        // The rectangle is half-open and flips with the rows: at height 100, asset rows 10 to 29
        // (y0 10, y1 30) land in rows 89 down to 70, so the region starts at 100 - 30 = 70 and is
        // 20 high.
        slot->texture.MarkDirtyRegion(area.x0, asset.height - area.y1, area.x1 - area.x0, area.y1 - area.y0);
    }
    slot->revision = asset.revision;
    return &slot->texture;
}

// Gives the asset a fresh slot, so it lets go of any earlier upload and the next GpuMeshOf()
// builds a new one. Bounds and sub-mesh count are read after Complete() and before the data is
// moved away.
void AttachMeshData(rq::Mesh& asset, MeshData data, std::vector<PrimitiveLod> lods) {
    data.Complete();
    auto slot = std::make_shared<MeshSlot>();
    for (PrimitiveLod& lod : lods) lod.data.Complete();
    slot->lods = std::move(lods);
    asset.bounds = data.bounds;
    asset.subMeshCount = data.SubMeshCount();
    slot->data = std::move(data);
    asset.data = slot;
}

// Builds a built-in shape on first request and returns null if there is neither data nor a shape
// of that name. After ReleaseMeshData() the pointer is still non-null, but the data behind it is
// empty.
const MeshData* MeshDataOf(rq::Mesh& asset) {
    if (!asset.data && !asset.primitive.empty()) {
        MeshData data;
        if (!MakePrimitive(asset.primitive, &data)) return nullptr;
        AttachMeshData(asset, std::move(data));
        // Set after attaching, since that replaces the slot; GpuMeshOf() needs the name to make
        // the shape's cheaper versions.
        static_cast<MeshSlot*>(asset.data.get())->primitive = asset.primitive;
    }
    auto* slot = static_cast<MeshSlot*>(asset.data.get());
    return slot ? &slot->data : nullptr;
}

const MeshData* CheapestMeshDataOf(rq::Mesh& asset) {
    const MeshData* data = MeshDataOf(asset);
    auto* slot = static_cast<MeshSlot*>(asset.data.get());
    return slot && !slot->lods.empty() ? &slot->lods.back().data : data;
}

bool ReleaseMeshData(rq::Mesh& asset) {
    auto* slot = static_cast<MeshSlot*>(asset.data.get());
    // Before the upload the CPU data is the only source for it, so it is kept and the call returns
    // false.
    if (!slot || !slot->gpu) return false;
    slot->data = MeshData{};
    // Pointers that CheapestMeshDataOf() returned into this list are invalid from here on.
    slot->lods = {};
    return true;
}

const GpuMesh* GpuMeshOf(rq::Mesh& asset) {
    // Asked for every renderer every frame: the uploaded mesh is found without a shared copy.
    if (auto* ready = static_cast<MeshSlot*>(asset.data.get()); ready && ready->gpu) return ready->gpu.get();
    auto slot = std::static_pointer_cast<MeshSlot>(asset.data);
    if (!slot) {
        MeshData data;
        if (asset.primitive.empty() || !MakePrimitive(asset.primitive, &data)) return nullptr;
        AttachMeshData(asset, std::move(data));
        slot = std::static_pointer_cast<MeshSlot>(asset.data);
        slot->primitive = asset.primitive;
    }
    if (!slot->gpu) {
        slot->gpu = std::make_unique<GpuMesh>(slot->data);
        // Chained from the cheapest up, so each stand-in owns the next cheaper one.
        const std::vector<PrimitiveLod> lods = slot->lods.empty() ? MakePrimitiveLods(slot->primitive) : slot->lods;
        std::unique_ptr<GpuMesh> chain;
        for (size_t i = lods.size(); i-- > 0;) {
            auto lod = std::make_unique<GpuMesh>(lods[i].data);
            if (chain) lod->SetLod(std::move(chain), lods[i + 1].belowPixels);
            chain = std::move(lod);
        }
        if (chain) slot->gpu->SetLod(std::move(chain), lods.front().belowPixels);
    }
    return slot->gpu.get();
}

std::shared_ptr<rq::Texture> LoadTextureAsset(const std::string& fullPath, std::string& error) {
    Image image;
    if (!LoadImageFile(fullPath, &image, &error)) return nullptr;
    // Turned to the asset's top-first order; TextureOf() turns it back when it copies.
    image.FlipRows();
    auto t = std::make_shared<rq::Texture>();
    t->width = image.width;
    t->height = image.height;
    t->pixels = std::move(image.pixels);
    t->revision = 1;
    return t;
}

std::shared_ptr<rq::Mesh> LoadMeshAsset(const std::string& fullPath, std::string& error) {
    GltfModel model;
    if (!LoadGltf(fullPath, &model, &error)) return nullptr;
    if (model.meshes.empty()) {
        error = "model '" + fullPath + "' has no meshes";
        return nullptr;
    }
    // Later meshes named "lod:N" stand in for the first below N pixels of radius on screen,
    // most detailed first; they must carry the first mesh's sub-meshes.
    std::vector<PrimitiveLod> lods;
    for (size_t i = 1; i < model.meshes.size(); ++i) {
        const std::string& name = model.meshes[i].name;
        // Searching backwards from position 0 matches only a prefix. Other extra meshes are passed
        // over without an error.
        if (name.rfind("lod:", 0) != 0) continue;
        char* end = nullptr;
        const float below = std::strtof(name.c_str() + 4, &end);
        // Refuses a missing number ("lod:"), trailing text ("lod:40px"), and zero or less; the
        // negated comparison also catches NaN.
        if (end == name.c_str() + 4 || *end != '\0' || !(below > 0.f)) {
            error = "model '" + fullPath + "': stand-in '" + name + "' needs a pixel radius, as in \"lod:40\"";
            return nullptr;
        }
        if (model.meshes[i].SubMeshCount() != model.meshes[0].SubMeshCount()) {
            error = "model '" + fullPath + "': stand-in '" + name + "' has " +
                    std::to_string(model.meshes[i].SubMeshCount()) + " sub-meshes, the model " +
                    std::to_string(model.meshes[0].SubMeshCount());
            return nullptr;
        }
        // Radii must strictly fall: 80, 40, 15 passes, while 40, 40 fails. GpuMeshOf() and
        // CheapestMeshDataOf() rely on this order.
        if (!lods.empty() && below >= lods.back().belowPixels) {
            error = "model '" + fullPath + "': stand-ins must come from the most detailed down ('" + name + "')";
            return nullptr;
        }
        // The name is a reference into this mesh, so it must not be read after the move.
        lods.push_back({std::move(model.meshes[i]), below});
    }
    auto m = std::make_shared<rq::Mesh>();
    AttachMeshData(*m, std::move(model.meshes[0]), std::move(lods));
    return m;
}

// Builds a new material and overwrites the target whole, so nothing from an earlier conversion
// lingers. Shader names are matched by substring, so one name can set both shading and blend.
void ToMaterial(const rq::Material& asset, Material* out) {
    Material m;
    const std::string& shader = asset.shader;
    if (Contains(shader, "Unlit") || Contains(shader, "Particles") || Contains(shader, "UI/")) {
        m.shading = ShadingModel::Unlit;
    }
    // Order matters: "Particles/Additive" must stop here, before the Particles test would make it
    // Transparent.
    if (Contains(shader, "Additive")) {
        m.blend = BlendMode::Additive;
    } else if (Contains(shader, "Cutout")) {
        m.blend = BlendMode::Cutout;
    } else if (Contains(shader, "Transparent") || Contains(shader, "Fade") || Contains(shader, "Particles")) {
        m.blend = BlendMode::Transparent;
    }
    if (shader == "Standard" && asset.floats.count("_Mode")) {
        // The standard shader's rendering mode: opaque, cut-out, fade, transparent.
        const int mode = static_cast<int>(asset.GetFloat("_Mode"));
        // Replaces the blend chosen by name; fade (2) and transparent (3) share one blend mode.
        m.blend = mode == 1 ? BlendMode::Cutout : mode >= 2 ? BlendMode::Transparent : BlendMode::Opaque;
    }
    if (asset.colors.count("_Color")) {
        m.color = asset.GetColor("_Color");
    } else if (asset.colors.count("_TintColor")) {
        m.color = asset.GetColor("_TintColor");
    }
    // TextureOf() also copies changed pixels, so converting a material brings its textures up to
    // date. The pointer leads into the asset's slot and is not owned here.
    if (auto t = asset.GetTexture("_MainTex")) m.mainTexture = TextureOf(*t);
    if (auto t = asset.GetTexture("_BumpMap")) m.normalMap = TextureOf(*t);
    m.mainTextureOffset = asset.GetTextureOffset("_MainTex");
    if (auto it = asset.textureScales.find("_MainTex"); it != asset.textureScales.end())
        m.mainTextureScale = it->second;
    if (asset.floats.count("_BumpScale")) m.normalScale = asset.GetFloat("_BumpScale");
    m.metallic = asset.GetFloat("_Metallic");
    // A missing value means 0.5, not whatever GetFloat gives for an absent name.
    m.glossiness = asset.floats.count("_Glossiness") ? asset.GetFloat("_Glossiness") : 0.5f;
    if (asset.colors.count("_EmissionColor")) m.emission = asset.GetColor("_EmissionColor");
    if (asset.floats.count("_Cutoff")) m.cutoff = asset.GetFloat("_Cutoff");
    if (Contains(shader, "Splat")) {
        // The terrain's ground: "_Control" weighs "_Splat0".."_Splat3" by its r, g, b and a.
        if (auto t = asset.GetTexture("_Control")) m.splatControl = TextureOf(*t);
        static const char* const kLayers[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
        for (int i = 0; i < 4; ++i)
            if (auto t = asset.GetTexture(kLayers[i])) m.splatLayers[i] = TextureOf(*t);
        if (asset.floats.count("_SplatTiling")) m.splatTiling = asset.GetFloat("_SplatTiling");
    }
    // The asset's default queue is the opaque one; only a deliberate change overrides the mode's own.
    if (asset.renderQueue != 2000) m.renderQueue = asset.renderQueue;
    *out = m;
}

// Writes only the textures, colour and blend; the projector's other settings stay as the caller
// left them. A texture that is missing or unusable becomes null.
void ApplyProjectorMaterial(const rq::Material& asset, ProjectorDesc* out) {
    // Painting tools put their brush on "_MainTex", as a material would carry it.
    auto shadow = asset.GetTexture("_ShadowTex");
    if (!shadow) shadow = asset.GetTexture("_MainTex");
    auto falloff = asset.GetTexture("_FalloffTex");
    out->shadowTex = shadow ? TextureOf(*shadow) : nullptr;
    out->falloffTex = falloff ? TextureOf(*falloff) : nullptr;
    out->color = asset.colors.count("_Color") ? asset.GetColor("_Color") : Color::White();
    out->blend = Contains(asset.shader, "Light") || Contains(asset.shader, "Additive") ? ProjectorBlend::Additive
                                                                                       : ProjectorBlend::Multiply;
}

void MaterialTable::NewFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Compared before the counter advances: with frame_ at 10, entries last used in 9 or 10
        // stay and 8 is dropped. Call this once per frame, ahead of that frame's Get() calls.
        if (it->second.frame + 1 < frame_) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

const Material* MaterialTable::Get(const rq::Material& asset) {
    Entry& e = entries_[&asset];
    // The first request in a frame converts and later ones reuse the result, so an asset changed
    // in between shows its change from the next frame.
    if (e.frame != frame_) {
        ToMaterial(asset, &e.material);
        e.frame = frame_;
    }
    return &e.material;
}

}  // namespace rq::gfx
