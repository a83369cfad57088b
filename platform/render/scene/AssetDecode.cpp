/*
 * Fills texture and mesh assets that have a path but no pixels or geometry yet: the path is
 * resolved, the file is loaded into a temporary asset, and its contents go into the object the
 * caller already holds. AssetDecoder does this for drawing, logs a failure and remembers the path
 * in failed_. The Ensure functions keep no such memory and hand the reason back to their caller.
 * InstallDecodingLoaders registers loaders that decode at load time, with sprites made from a
 * picture or a JSON description.
 */
#include "platform/render/scene/AssetDecode.h"

#include <algorithm>

#include "platform/engine/FileRead.h"
#include "platform/engine/Json.h"
#include "platform/engine/WorldContent.h"
#include "platform/engine/WorldLog.h"

namespace rq {

bool AssetDecoder::Decode(Texture& asset) {
    if (!asset.pixels.empty()) return true;
    // Without a file to read there is nothing to try and nothing is logged; a path that failed
    // before stays refused for as long as this decoder lives.
    if (asset.path.empty() || asset.path.rfind("#runtime:", 0) == 0 || failed_.count(asset.path)) return false;
    std::string error;
    const std::string full = AssetsOf(world_).Resolve(asset.path, error);
    std::shared_ptr<Texture> decoded = full.empty() ? nullptr : gfx::LoadTextureAsset(full, error);
    if (!decoded) {
        failed_.insert(asset.path);
        LogOf(world_).Error("texture '" + asset.path + "' cannot be shown: " + error);
        return false;
    }
    asset.width = decoded->width;
    asset.height = decoded->height;
    asset.pixels = std::move(decoded->pixels);
    asset.Changed();
    return true;
}

// Decoding comes first, so the bridge is not asked for a texture that has no pixels.
gfx::Texture* AssetDecoder::TextureOf(Texture& asset) {
    if (!Decode(asset)) return nullptr;
    return gfx::TextureOf(asset);
}

void AssetDecoder::PrepareMaterial(const Material& asset) {
    for (const auto& [name, texture] : asset.textures) {
        // The result is ignored on purpose of the loop: one unreadable picture does not keep the
        // others from being decoded.
        if (texture) Decode(*texture);
    }
}

const gfx::GpuMesh* AssetDecoder::MeshOf(Mesh& asset) {
    // Attached data and primitives take precedence over the file. A path that failed earlier skips
    // this block and goes on to GpuMeshOf without data.
    if (!asset.data && asset.primitive.empty() && !asset.path.empty() && !failed_.count(asset.path)) {
        std::string error;
        const std::string full = AssetsOf(world_).Resolve(asset.path, error);
        std::shared_ptr<Mesh> decoded = full.empty() ? nullptr : gfx::LoadMeshAsset(full, error);
        if (!decoded) {
            failed_.insert(asset.path);
            LogOf(world_).Error("mesh '" + asset.path + "' cannot be shown: " + error);
            return nullptr;
        }
        asset.data = decoded->data;
        asset.bounds = decoded->bounds;
        asset.subMeshCount = decoded->subMeshCount;
    }
    return gfx::GpuMeshOf(asset);
}

bool EnsureTexturePixels(World& world, Texture& asset, std::string& error) {
    // Four bytes a pixel, so 256 x 128 needs 131072. Negative sizes count as zero, and the factors
    // are widened before multiplying so the product does not overflow an int.
    const size_t bytes =
        static_cast<size_t>(std::max(asset.width, 0)) * static_cast<size_t>(std::max(asset.height, 0)) * 4;
    // A pixel buffer shorter than its size calls for is read again from the file, where
    // AssetDecoder accepts one that is merely not empty.
    if (bytes > 0 && asset.pixels.size() >= bytes) return true;
    if (asset.path.empty() || asset.path.rfind("#runtime:", 0) == 0)
        return error = "texture has no pixels and no file to read them from", false;
    const std::string full = AssetsOf(world).Resolve(asset.path, error);
    std::shared_ptr<Texture> decoded = full.empty() ? nullptr : gfx::LoadTextureAsset(full, error);
    // The right side is built before the assignment, so the reason left by Resolve or the loader
    // survives inside the new text.
    if (!decoded) return error = "texture '" + asset.path + "': " + error, false;
    asset.width = decoded->width;
    asset.height = decoded->height;
    asset.pixels = std::move(decoded->pixels);
    asset.Changed();
    return true;
}

// Nothing is remembered about a failure, so calling again for a broken file reads it again.
const gfx::MeshData* EnsureMeshData(World& world, Mesh& asset, std::string& error) {
    if (!asset.data && asset.primitive.empty()) {
        if (asset.path.empty()) return error = "mesh has no geometry and no file", nullptr;
        const std::string full = AssetsOf(world).Resolve(asset.path, error);
        std::shared_ptr<Mesh> decoded = full.empty() ? nullptr : gfx::LoadMeshAsset(full, error);
        if (!decoded) return error = "mesh '" + asset.path + "': " + error, nullptr;
        asset.data = decoded->data;
        asset.bounds = decoded->bounds;
        asset.subMeshCount = decoded->subMeshCount;
    }
    // A primitive arrives here without having touched a file.
    const gfx::MeshData* data = gfx::MeshDataOf(asset);
    if (!data) error = "mesh '" + asset.path + "' has no geometry";
    return data;
}

namespace {

// A missing key is a success and leaves `out` alone, which is how the caller's defaults survive.
// On a failure part of `out` may already be overwritten, so the values must then be dropped.
bool ReadNumbers(const Json& j, const char* key, float* out, size_t count, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_array() || v.size() != count)
        return error = std::string("'") + key + "' must be a list of " + std::to_string(count) + " numbers", false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return error = std::string("'") + key + "' must hold numbers", false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// A sprite file names its texture and the parts a picture alone cannot say: the rectangle used,
// the sliced borders, the pivot and the pixels per unit.
std::shared_ptr<Asset> LoadSpriteFile(World& world, const std::string& full, const std::string& path,
                                      std::string& error) {
    std::string text;
    if (!ReadRegularFile(full, text, error)) return nullptr;
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = full + ": malformed JSON", nullptr;
    if (!j.contains("texture") || !j["texture"].is_string())
        return error = full + ": 'texture' must name the sprite's picture", nullptr;
    std::string e;
    auto texture = AssetsOf(world).Load<Texture>(j["texture"].get<std::string>(), e);
    if (!texture) return error = full + ": " + e, nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    // The default rectangle is the whole picture, so the texture has to be loaded before the
    // numbers are read.
    float rect[4] = {0.f, 0.f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    float border[4] = {0.f, 0.f, 0.f, 0.f};
    float pivot[2] = {0.5f, 0.5f};
    float ppu[1] = {100.f};
    if (!ReadNumbers(j, "rect", rect, 4, e) || !ReadNumbers(j, "border", border, 4, e) ||
        !ReadNumbers(j, "pivot", pivot, 2, e) || !ReadNumbers(j, "pixelsPerUnit", ppu, 1, e))
        return error = full + ": " + e, nullptr;
    sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
    sprite->border = {border[0], border[1], border[2], border[3]};
    sprite->pivot = {pivot[0], pivot[1]};
    sprite->pixelsPerUnit = ppu[0];
    (void)path;
    return sprite;
}

std::shared_ptr<Asset> LoadSprite(World& world, const std::string& full, const std::string& path, std::string& error) {
    // "panel.json" has 10 characters, so the comparison starts at 5. The length test keeps the
    // subtraction from wrapping and leaves a bare ".json" to the picture branch.
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
        return LoadSpriteFile(world, full, path, error);
    auto texture = AssetsOf(world).Load<Texture>(path, error);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    // Border, pivot and pixels per unit stay as a new Sprite has them.
    sprite->rect = Rect{0.f, 0.f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return sprite;
}

}  // namespace

// Loading a sprite asks the same store for its texture, so the texture loader set here serves
// sprites too.
void InstallDecodingLoaders(World& world) {
    AssetsOf(world).SetLoader(typeid(Sprite), LoadSprite);
    AssetsOf(world).SetLoader(
        typeid(Texture),
        [](World&, const std::string& full, const std::string&, std::string& error) -> std::shared_ptr<Asset> {
            return gfx::LoadTextureAsset(full, error);
        });
    AssetsOf(world).SetLoader(
        typeid(Mesh),
        [](World&, const std::string& full, const std::string&, std::string& error) -> std::shared_ptr<Asset> {
            return gfx::LoadMeshAsset(full, error);
        });
}

}  // namespace rq
