/*
 * Loads assets by content path and shares them through a cache, and holds the CPU side of textures
 * and materials. Assets::Load tries run-time names, then the cache, then built-in primitive
 * meshes, and last the loader registered for the type. A failure returns null with `error` filled
 * and leaves no cache entry. Callers asking for the same type and path get the same object, so a
 * change made through one pointer shows for all of them; Texture::Copy gives separate pixels.
 * Texture edits gather into one changed area that the renderer collects.
 */
#include "platform/engine/Assets.h"

#include <filesystem>

#include "platform/engine/FieldJson.h"
#include "platform/engine/FileRead.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

namespace rq {

namespace fs = std::filesystem;

// Negative sizes become 0, which leaves `pixels` empty; GetPixel then returns white and SetPixel
// does nothing.
std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    // Four bytes per pixel. The factors are widened before multiplying, so a large picture does
    // not overflow int.
    t->pixels.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->SetPixel(x, y, fill);
    t->revision = 1;
    return t;
}

// The copy gets no path, so Keep treats it as a run-time asset, and no GPU data, so it is uploaded
// on its own. If the source has no CPU pixels, the copy has a size but no pixels either.
std::shared_ptr<Texture> Texture::Copy() const {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = width;
    t->height = height;
    t->pixels = pixels;
    t->revision = 1;
    return t;
}

// Records an edit already made to `pixels`; it writes none itself. The rectangle is clipped first:
// x = -2 with w = 5 covers columns 0 to 2. One wholly outside leaves the revision as it was, so no
// upload is triggered.
void Texture::ChangedRect(int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    if (x1 <= x0 || y1 <= y0) return;
    ++revision;
    if (changed_.Empty()) {
        changed_ = {x0, y0, x1, y1};
    } else {
        // Keeps a single box around all edits: columns 0..4 and then 10..12 become 0..12, so
        // untouched pixels between them are uploaded too.
        changed_ = {std::min(changed_.x0, x0), std::min(changed_.y0, y0), std::max(changed_.x1, x1),
                    std::max(changed_.y1, y1)};
    }
}

// Reading clears the record, so a second caller would miss the changes. A new texture starts with
// the whole picture marked, so its first call returns the full size.
Texture::ChangedArea Texture::TakeChanges(bool& all) {
    all = changedAll_;
    ChangedArea area = all ? ChangedArea{0, 0, width, height} : changed_;
    changed_ = {};
    changedAll_ = false;
    return area;
}

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5, which is stored as 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); }

Color Texture::GetPixel(int x, int y) const {
    if (pixels.empty() || width <= 0 || height <= 0) return Color::White();
    // Reads outside the picture take the nearest edge pixel.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Writes outside the picture are dropped, not moved to the edge as reads are. The revision is left
// alone so many pixels can be set cheaply; call ChangedRect or Changed afterwards, or the renderer
// will not see them.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// The getters search without inserting, so reading a missing property does not create it. Missing
// ones read as white, 0, null or a zero offset; HasProperty tells them from stored values.
Color Material::GetColor(const std::string& name) const {
    auto it = colors.find(name);
    return it == colors.end() ? Color::White() : it->second;
}
float Material::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.f : it->second;
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}
Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = textureOffsets.find(name);
    return it == textureOffsets.end() ? Vector2(0.f) : it->second;
}
// Offsets and scales do not count as properties, while a texture entry holding null does.
bool Material::HasProperty(const std::string& name) const {
    return colors.count(name) || floats.count(name) || textures.count(name);
}

namespace {

bool ReadFile(const std::string& file, std::string& out, std::string& error) {
    return ReadRegularFile(file, out, error);
}

// The size of a PNG from its header, so headless runs know texture sizes without decoding.
bool PngSize(const std::string& bytes, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width sits at byte 16 and height at byte 20, after the signature, the chunk length and the
    // chunk type, so 24 bytes must be present before be32 may read.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(sig), 8) != 0) return false;
    // PNG numbers have the high byte first: 00 00 01 00 is 256. Going through uint8_t keeps bytes
    // of 0x80 and above from being sign-extended.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

// Leaves `pixels` empty, so GetPixel returns white for these textures.
std::shared_ptr<Asset> LoadTextureHeadless(World&, const std::string& full, const std::string&, std::string& error) {
    std::string bytes;
    if (!ReadFile(full, bytes, error)) return nullptr;
    auto t = std::make_shared<Texture>();
    if (!PngSize(bytes, t->width, t->height)) {
        // JPEG and others: the size stays unknown until a renderer decodes it.
        t->width = t->height = 0;
    }
    t->revision = 1;
    return t;
}

// Length of a PCM WAV file from its chunks.
std::shared_ptr<Asset> LoadClipHeadless(World&, const std::string& full, const std::string&, std::string& error) {
    std::string b;
    if (!ReadFile(full, b, error)) return nullptr;
    // WAV numbers have the low byte first, the reverse of PNG.
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
               (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
               (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
    };
    auto clip = std::make_shared<AudioClip>();
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = full + " is not a WAV file";
        return nullptr;
    }
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = le32(at + 4);
        // The chunk's content starts at at + 8: format tag, channel count at +10, sample rate at
        // +12, byte rate at +16. The size test keeps these reads inside the file.
        if (id == "fmt " && at + 8 + 16 <= b.size()) {
            clip->channels = static_cast<uint8_t>(b[at + 10]) | (static_cast<uint8_t>(b[at + 11]) << 8);
            clip->frequency = static_cast<int>(le32(at + 12));
            byteRate = le32(at + 16);
        } else if (id == "data") {
            // Without a byte rate from an earlier "fmt " chunk the length cannot be worked out,
            // and dividing would be by zero, so this ends in the error below.
            if (byteRate == 0) break;
            // The stated size is cut to the bytes really there, so a truncated file gets its true
            // length. For example, 88200 bytes at 44100 bytes per second is 2 seconds.
            uint32_t available = static_cast<uint32_t>(std::min<size_t>(size, b.size() - (at + 8)));
            clip->length = static_cast<float>(available) / static_cast<float>(byteRate);
            return clip;
        }
        at += 8 + size + (size & 1);
    }
    error = full + ": no sound data";
    return nullptr;
}

// Checks just that the file parses as JSON; the document is kept as it is.
std::shared_ptr<Asset> LoadPrefab(World&, const std::string& full, const std::string&, std::string& error) {
    std::string text;
    if (!ReadFile(full, text, error)) return nullptr;
    auto p = std::make_shared<PrefabAsset>();
    if (!ParseJson(text, full, p->document, error)) return nullptr;
    return p;
}

// A shader or renderQueue of the wrong type is ignored and the default stays, but one bad property
// fails the whole material. Section names outside the list below are ignored.
std::shared_ptr<Asset> LoadMaterial(World& world, const std::string& full, const std::string&, std::string& error) {
    std::string text;
    if (!ReadFile(full, text, error)) return nullptr;
    Json j;
    if (!ParseJson(text, full, j, error)) return nullptr;
    if (!j.is_object()) return error = full + ": expected a JSON object", nullptr;
    auto m = std::make_shared<Material>();
    if (j.contains("shader") && j["shader"].is_string()) m->shader = j["shader"].get<std::string>();
    if (j.contains("renderQueue") && j["renderQueue"].is_number_integer()) m->renderQueue = j["renderQueue"].get<int>();
    // The field codecs need a context to load through. This one supplies the world but refuses
    // scene object ids with an error.
    struct NoRefs : LoadContext {
        explicit NoRefs(World& w) : w_(w) {}
        World& world() override { return w_; }
        Object* ResolveObject(const std::string& id, std::string& e) override {
            e = "a material cannot refer to scene object '" + id + "'";
            return nullptr;
        }
        World& w_;
    } ctx(world);
    for (const char* section : {"colors", "floats", "textures", "offsets", "scales"}) {
        if (!j.contains(section)) continue;
        const Json& props = j[section];
        if (!props.is_object()) return error = full + ": '" + section + "' must be an object", nullptr;
        for (auto it = props.begin(); it != props.end(); ++it) {
            std::string e;
            std::string s = section;
            FieldValue value;
            bool ok = FieldFromJson(it.value(), value, e);
            // Each branch runs its codec only if the JSON conversion worked, so `e` keeps the
            // first error. A default may be stored after a failure, but the material is then
            // discarded.
            if (s == "colors") {
                Color c;
                ok = ok && FieldCodec<Color>::Load(c, value, ctx, e);
                m->colors[it.key()] = c;
            } else if (s == "floats") {
                float f = 0;
                ok = ok && FieldCodec<float>::Load(f, value, ctx, e);
                m->floats[it.key()] = f;
            } else if (s == "textures") {
                std::shared_ptr<Texture> t;
                ok = ok && FieldCodec<std::shared_ptr<Texture>>::Load(t, value, ctx, e);
                m->textures[it.key()] = t;
            } else {
                Vector2 v{0.f};
                ok = ok && FieldCodec<Vector2>::Load(v, value, ctx, e);
                (s == "offsets" ? m->textureOffsets : m->textureScales)[it.key()] = v;
            }
            if (!ok) return error = full + ": " + s + " '" + it.key() + "': " + e, nullptr;
        }
    }
    // Makes HasProperty("_Color") true even for files that list no colors.
    if (!m->colors.count("_Color")) m->colors["_Color"] = Color::White();
    return m;
}

// Loads the texture through the cache, so the sprite and direct users of the picture share one
// Texture. The rect covers the whole picture, and is 0 by 0 when the headless loader could not
// tell the size.
std::shared_ptr<Asset> LoadSprite(World& world, const std::string&, const std::string& path, std::string& error) {
    auto tex = world.assets().Load<Texture>(path, error);
    if (!tex) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = tex;
    s->rect = Rect{0.f, 0.f, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    return s;
}

// Confirms that the file exists and leaves the geometry empty, with the default bounds.
std::shared_ptr<Asset> LoadMesh(World&, const std::string& full, const std::string& path, std::string& error) {
    if (!IsRegularFile(full)) return error = "cannot open " + full + " (not a regular file)", nullptr;
    auto m = std::make_shared<Mesh>();
    (void)path;
    return m;
}

}  // namespace

// Sets the default loaders. SetLoader replaces one but does not touch the cache, so assets loaded
// earlier stay as the old loader made them until Clear.
Assets::Assets(World& world) : world_(world) {
    loaders_[typeid(Texture)] = LoadTextureHeadless;
    loaders_[typeid(AudioClip)] = LoadClipHeadless;
    loaders_[typeid(PrefabAsset)] = LoadPrefab;
    loaders_[typeid(Material)] = LoadMaterial;
    loaders_[typeid(Sprite)] = LoadSprite;
    loaders_[typeid(Mesh)] = LoadMesh;
}

std::string Assets::Resolve(const std::string& path, std::string& error) const {
    fs::path p(path);
    if (path.empty() || p.is_absolute()) {
        error = "asset path '" + path + "' must be relative to the content folder";
        return {};
    }
    // The path is normalized first, so "a/../b.png" becomes "b.png" and passes, while
    // "a/../../b.png" becomes "../b.png" and is refused.
    for (const auto& part : p.lexically_normal()) {
        if (part == "..") {
            error = "asset path '" + path + "' leaves the content folder";
            return {};
        }
    }
    return (fs::path(world_.contentDir()) / p.lexically_normal()).string();
}

// Loaded assets answer with their own path; others get a numbered name. Only a weak pointer is
// stored, so the name does not keep the asset alive.
std::string Assets::Keep(const std::shared_ptr<Asset>& asset) {
    if (!asset) return {};
    if (!asset->path.empty()) return asset->path;
    auto it = runtimeNames_.find(asset.get());
    if (it != runtimeNames_.end()) {
        auto alive = runtime_.find(it->second);
        // The name table is keyed by address and can outlast the asset, so an old name is reused
        // only if it still leads to this same object.
        if (alive != runtime_.end() && alive->second.lock() == asset) return it->second;
    }
    std::string name = "#runtime:" + std::to_string(nextRuntime_++);
    runtime_[name] = asset;
    runtimeNames_[asset.get()] = name;
    return name;
}

std::shared_ptr<Asset> Assets::Load(std::type_index type, const std::string& path, std::string& error) {
    // Run-time names are answered before the cache and never enter it, since a cached pointer
    // would keep the asset alive.
    if (path.rfind("#runtime:", 0) == 0) {
        auto it = runtime_.find(path);
        std::shared_ptr<Asset> a = it == runtime_.end() ? nullptr : it->second.lock();
        if (!a) error = "the run-time asset '" + path + "' no longer exists";
        return a;
    }
    // The type is part of the key because one path can be both a Texture and a Sprite.
    std::string key = std::string(type.name()) + "|" + path;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    std::shared_ptr<Asset> loaded;
    if (path.rfind("primitive:", 0) == 0 && type == std::type_index(typeid(Mesh))) {
        static const char* kPrimitives[] = {"box", "sphere", "cylinder", "capsule", "plane", "quad", "roundedbox"};
        // Skips the 10 characters of "primitive:", so "primitive:box" gives "box". No file is read
        // for these.
        std::string name = path.substr(10);
        bool known = false;
        for (const char* k : kPrimitives) known = known || name == k;
        if (!known) return error = "unknown primitive mesh '" + name + "'", nullptr;
        auto m = std::make_shared<Mesh>();
        m->primitive = name;
        loaded = m;
    } else {
        auto loader = loaders_.find(type);
        if (loader == loaders_.end()) return error = "no loader for assets of this kind ('" + path + "')", nullptr;
        std::string full = Resolve(path, error);
        if (full.empty()) return nullptr;
        loaded = loader->second(world_, full, path, error);
        if (!loaded) return nullptr;
    }
    // Set here and not in the loaders; Keep relies on it to tell loaded assets from run-time ones.
    loaded->path = path;  // where it came from, for dumps and saving
    // Failures returned earlier, so a path that failed is tried afresh next time.
    cache_[key] = loaded;
    return loaded;
}

}  // namespace rq
