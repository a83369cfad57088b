#pragma once
// Assets named in scene files as {"asset": "path"}: textures, sprites, audio clips, materials,
// meshes and prefabs. Paths are relative to the content folder and never leave it. Each kind has
// a loader; the engine's own loaders keep what headless runs need (sizes, lengths, properties),
// and the render and audio services replace them with ones that also decode for real.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class World;

struct Asset {
    virtual ~Asset() = default;
    std::string path;  // as written in the scene file; empty for assets made at run time
};

// A picture. Pixels are kept on the CPU only when something changes or reads them (the painting
// tools stamp into them); `revision` goes up on every change so the renderer re-uploads.
struct Texture : Asset {
    static constexpr const char* kAssetKind = "texture";
    // Pixels changed since the renderer last took them: x0..x1, y0..y1 (ends excluded), rows from the top.
    struct ChangedArea {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    std::string name;  // what tools call it ("Worked" for a painted copy); empty for most
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows from the top, empty when not loaded on the CPU
    uint64_t revision = 0;
    std::shared_ptr<void> gpu;  // the renderer's own data

    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::White());
    // A run-time copy with its own pixels, so painting it leaves the loaded asset clean.
    std::shared_ptr<Texture> Copy() const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Everything may have changed: the renderer uploads the whole picture.
    void Changed() {
        ++revision;
        changedAll_ = true;
    }
    // Only this rectangle changed (clipped to the picture): the renderer uploads just that part.
    void ChangedRect(int x, int y, int w, int h);
    // What changed since the last call, for the renderer; `all` is set when the whole picture did.
    ChangedArea TakeChanges(bool& all);

private:
    ChangedArea changed_;
    bool changedAll_ = true;
};

struct Sprite : Asset {
    static constexpr const char* kAssetKind = "sprite";
    std::shared_ptr<Texture> texture;
    Rect rect;                  // pixels of the texture
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect
    float pixelsPerUnit = 100.f;
    Vector4 border{0.f};  // sliced borders in pixels: left, bottom, right, top
};

struct AudioClip : Asset {
    static constexpr const char* kAssetKind = "audio clip";
    float length = 0.f;  // seconds
    int channels = 1;
    int frequency = 22050;
    std::shared_ptr<void> data;  // the audio service's decoded samples
};

struct Mesh : Asset {
    static constexpr const char* kAssetKind = "mesh";
    // Built-in primitives are named "primitive:box", "primitive:sphere", ...
    std::string primitive;
    Bounds bounds{Vector3(0.f), Vector3(0.5f)};
    int subMeshCount = 1;
    std::shared_ptr<void> data;  // the renderer's geometry
};

// Shader properties by their conventional names ("_Color", "_EmissionColor", "_MainTex", ...).
struct Material : Asset {
    static constexpr const char* kAssetKind = "material";
    std::string shader = "Standard";
    std::unordered_map<std::string, Color> colors;
    std::unordered_map<std::string, float> floats;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, Vector2> textureOffsets;
    std::unordered_map<std::string, Vector2> textureScales;
    int renderQueue = 2000;

    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color c) { colors[name] = c; }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures[name] = std::move(t); }
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 o) { textureOffsets[name] = o; }
    bool HasProperty(const std::string& name) const;
    Color color() const { return GetColor("_Color"); }
    void SetColorMain(Color c) { SetColor("_Color", c); }
};

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Asset>(World& world, const std::string& fullPath,
                                                        const std::string& path, std::string& error)>;
    explicit Assets(World& world);

    template <class A>
    std::shared_ptr<A> Load(const std::string& path, std::string& error) {
        return std::static_pointer_cast<A>(Load(typeid(A), path, error));
    }
    std::shared_ptr<Asset> Load(std::type_index type, const std::string& path, std::string& error);
    void SetLoader(std::type_index type, Loader loader) { loaders_[type] = std::move(loader); }
    // The file a content path names, or empty with `error` set when it would leave the content folder.
    std::string Resolve(const std::string& path, std::string& error) const;
    void Clear() { cache_.clear(); }
    // A name ("#runtime:N") under which an asset made at run time loads again while it lives,
    // so objects using it can be copied.
    std::string Keep(const std::shared_ptr<Asset>& asset);

private:
    World& world_;
    std::unordered_map<std::type_index, Loader> loaders_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
    std::unordered_map<std::string, std::weak_ptr<Asset>> runtime_;
    std::unordered_map<const Asset*, std::string> runtimeNames_;
    uint64_t nextRuntime_ = 1;
};

}  // namespace rq
