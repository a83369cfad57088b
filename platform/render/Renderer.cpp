/*
 * Draws the view of a camera, from plain scene data, onto a surface with OpenGL. Init builds the
 * shaders and vertex layouts; after that DrawCamera runs the whole frame path: choose detail
 * levels, cull, render the shadow map, then draw opaque things, sky, projectors, blended things
 * and particles, with bloom last. Drawables become sorted lists that are folded into instanced
 * batches, whose matrices go through one shared instance buffer. The lists and that buffer are
 * members reused by the passes, so a pass has to finish drawing its batches before another fills
 * them. The passes also hand GL state on to one another, which makes their order and their closing
 * state resets matter.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <tuple>

#include "platform/render/Mesh.h"
#include "platform/render/Shaders.h"

namespace rq::gfx {

namespace {

// Bits that pick a build of the surface shader. Their sum is the key of the shader cache and part
// of the opaque sort order. A lit, textured material with shadows and linear fog gets 1 + 128 + 8
// + 16 + 256 = 409.
enum Variant : unsigned {
    kLit = 1,
    kCutout = 2,
    kNormalMap = 4,
    kShadows = 8,
    kFog = 16,
    kAdditive = 32,
    kNoHighlight = 64,
    kMainTexture = 128,  // without one the colour alone is the albedo: a texture fetch less per pixel
    kFogLinear = 256,    // with kFog; neither of these two means exponential squared
    kFogExponential = 512,
    kSplat = 1024,  // terrain ground: four layers blended by a control picture
};

// Turns the bits into the preprocessor lines put before the surface shader source. A new bit needs
// its line here as well, or two keys would compile the same program twice and split batches for
// nothing.
std::string VariantDefines(unsigned v) {
    std::string d;
    if (v & kLit) d += "#define LIT\n";
    if (v & kCutout) d += "#define CUTOUT\n";
    if (v & kNormalMap) d += "#define NORMAL_MAP\n";
    if (v & kShadows) d += "#define SHADOWS\n";
    if (v & kFog) d += "#define FOG\n";
    if (v & kAdditive) d += "#define ADDITIVE\n";
    if (v & kNoHighlight) d += "#define NO_HIGHLIGHT\n";
    if (v & kMainTexture) d += "#define MAIN_TEX\n";
    if (v & kFogLinear) d += "#define FOG_LINEAR\n";
    if (v & kFogExponential) d += "#define FOG_EXP\n";
    if (v & kSplat) d += "#define SPLAT\n";
    return d;
}

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// One instance is a 4x4 world matrix, 64 bytes. The copies into instanceData_ and the attribute
// offsets in BindInstances both count on this size.
constexpr int kInstanceFloats = 16;

// Things whose bounding sphere is smaller than this (a radius in pixels, so about a pixel and a
// half across) are not drawn: they would cost a draw's worth of triangles for a speck.
constexpr float kMinPixelRadius = 0.75f;

// Occlusion culling pays off only in views with many things: it costs a fraction of a
// millisecond, and a small scene has little to hide.
constexpr size_t kOcclusionMinItems = 64;
// The occluders are the things biggest on screen, at most this many of them, and none under
// this radius in pixels (small things hide little and cost as many triangles).
constexpr size_t kMaxOccluders = 96;
constexpr float kMinOccluderPixels = 12.f;

// World-space widgets sort with the transparent things (their default queue).
constexpr int kWorldPanelQueue = 3000;

// Whether the sun's highlight on this material stays under one step of an 8-bit colour even at
// its brightest: rough, dull surfaces then skip the most expensive part of the lighting (a
// power per pixel) and look the same.
bool HighlightIsInvisible(const Material& m, const LightingDesc& l) {
    const float gloss = m.glossiness;
    // The specular colour below is scaled by gloss, so at zero there is no highlight to estimate.
    if (gloss <= 0.f) return true;
    // Texels are at most 1, so the material's colour bounds the albedo.
    const Vector3 albedo = glm::max(Vector3(m.color.r, m.color.g, m.color.b), Vector3(0.f));
    // The mix goes from a 4% grey reflectance for non-metals to the material's own colour for full
    // metals, so a bright metal crosses the limit at a lower gloss than a plastic does.
    const Vector3 specular = glm::mix(Vector3(0.04f), albedo, m.metallic) * gloss;
    // With a non-metal darker than the 0.04 base or of any colour, under a light of 1: gloss 0.1
    // gives power 4 and 0.004 * 12 * 0.0398 = 0.0019, below 1/255 (0.0039), so the highlight is
    // dropped. Gloss 0.2 gives power 8 and 0.008 * 16 * 0.0398 = 0.0051, so it stays.
    const float power = std::exp2(10.f * gloss + 1.f);
    const float light = std::max({l.sunColor.r, l.sunColor.g, l.sunColor.b}) * l.sunIntensity;
    const float brightest = std::max({specular.x, specular.y, specular.z}) * (power + 8.f) * 0.0398f * light;
    return brightest < 1.f / 255.f;
}

}  // namespace

// Needs a current GL context, since Init compiles shaders and creates buffers. When Init fails,
// the half-built renderer is destroyed on return and the caller gets null, with the reason in
// `error`.
std::unique_ptr<Renderer> Renderer::Create(bool gles, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->Init(gles, error)) return nullptr;
    return r;
}

// Compiles shaders first and creates GL buffers and vertex arrays only once they have succeeded,
// so a failure returns before any of those exist. Each vertex array records its layout here, and
// the draw methods later just bind it and refill the buffer; a change of vertex struct or shader
// input has to be matched here.
bool Renderer::Init(bool gles, std::string* error) {
    gles_ = gles;
    std::string why;
    struct Fixed {
        GlShader* shader;
        const char* vs;
        const char* fs;
        const char* name;
    };
    // The programs without variants. The three bloom steps share one full-screen vertex shader;
    // the name is used in the error message and nowhere else.
    const Fixed fixed[] = {
        {&skyShader_, shaders::kSkyVertex, shaders::kSkyFragment, "sky"},
        {&projectorShader_, shaders::kProjectorVertex, shaders::kProjectorFragment, "projector"},
        {&particleShader_, shaders::kParticleVertex, shaders::kParticleFragment, "particles"},
        {&brightShader_, shaders::kFullScreenVertex, shaders::kBrightFragment, "bloom bright pass"},
        {&blurShader_, shaders::kFullScreenVertex, shaders::kBlurFragment, "bloom blur"},
        {&compositeShader_, shaders::kFullScreenVertex, shaders::kCompositeFragment, "bloom composite"},
        {&screenShader_, shaders::kScreenVertex, shaders::kScreenFragment, "screen quads"},
        {&worldQuadShader_, shaders::kWorldQuadVertex, shaders::kWorldQuadFragment, "world-space widgets"},
    };
    for (const Fixed& f : fixed) {
        if (!f.shader->Build(gles, "", f.vs, f.fs, &why)) {
            if (error) *error = std::string("the ") + f.name + " shader does not compile: " + why;
            return false;
        }
    }
    // The same sky sources built a second time with the cloud code switched on, so a clear sky
    // does not pay for the cloud lookup. DrawSky picks between the two by whether a cloud texture
    // is set.
    if (!cloudySkyShader_.Build(gles, "#define CLOUDS\n", shaders::kSkyVertex, shaders::kSkyFragment, &why)) {
        if (error) *error = "the cloudy sky shader does not compile: " + why;
        return false;
    }

    // Compile the common surface variants now so a broken driver shows up at start, not mid-drive.
    for (unsigned v : {kLit | kShadows | kFog, 0u}) {
        // The returned pointer is not needed: the call leaves the program in the cache. The two
        // keys are 25 (lit, shadows, fog) and 0 (plain unlit); other combinations compile when a
        // material first asks for them.
        if (!SurfaceShader(v)) {
            if (error) *error = "the surface shader does not compile: " + lastError_;
            return false;
        }
    }
    // The cut-out caster is not built here but at the first cut-out thing that casts a shadow.
    if (!DepthShader(false)) {
        if (error) *error = "the shadow caster shader does not compile: " + lastError_;
        return false;
    }

    // One white texel, bound wherever a material, projector or particle batch has no picture, so a
    // sampler does not read whatever was bound last.
    white_.Pixels() = Image(1, 1, Color::White());
    white_.SetSampler({TextureFilter::Bilinear, TextureWrap::Repeat});
    // With the usual mapping of colour to direction, twice the value minus one, this texel is (0,
    // 0, 1): a normal that points straight out of the surface.
    flatNormal_.Pixels() = Image(1, 1, Color(0.5f, 0.5f, 1.f, 1.f));
    flatNormal_.SetSampler({TextureFilter::Bilinear, TextureWrap::Repeat});

    // The core profile refuses to draw without a vertex array bound. This one has no attributes
    // and serves the sky and bloom passes, which draw three vertices without any vertex buffer.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleQuadVbo_);
    glGenBuffers(1, &particleInstanceVbo_);
    glBindVertexArray(particleVao_);
    // The corners run bottom left, bottom right, top left, top right, the order a four-vertex
    // triangle strip needs to form a quad.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kSlotPosition);
    glVertexAttribPointer(kSlotPosition, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    // glVertexAttribPointer stores the buffer bound at that moment, so this bind has to come
    // between the quad's attribute and the per-particle ones.
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo_);
    glEnableVertexAttribArray(kSlotInstanceWorld);
    // A particle is 32 bytes: position and size in the first four floats, colour from byte 16.
    // DrawParticles writes its floats in this order. The divisor of 1 moves on once per particle
    // instead of once per corner.
    glVertexAttribPointer(kSlotInstanceWorld, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
    glVertexAttribDivisor(kSlotInstanceWorld, 1);
    glEnableVertexAttribArray(kSlotInstanceColor);
    glVertexAttribPointer(kSlotInstanceColor, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
    glVertexAttribDivisor(kSlotInstanceColor, 1);

    glGenVertexArrays(1, &screenVao_);
    glGenBuffers(1, &screenVbo_);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    glEnableVertexAttribArray(kSlotPosition);
    glVertexAttribPointer(kSlotPosition, 2, GL_FLOAT, GL_FALSE, 32, nullptr);
    glEnableVertexAttribArray(kSlotUv);
    glVertexAttribPointer(kSlotUv, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(kSlotInstanceColor);
    // Colour uses the slot that particles fill per instance, but no divisor is set on this vertex
    // array, so here it is read per vertex.
    glVertexAttribPointer(kSlotInstanceColor, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));

    // The offsets used below follow from the field sizes: position 12 bytes, texture coordinates
    // 8, colour 16 and normal 12, so they start at 0, 12, 20 and 36 and end at 48.
    static_assert(sizeof(WorldVertex) == 48, "the vertex layout below assumes packed floats");
    glGenVertexArrays(1, &worldVao_);
    glGenBuffers(1, &worldVbo_);
    glBindVertexArray(worldVao_);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    glEnableVertexAttribArray(kSlotPosition);
    glVertexAttribPointer(kSlotPosition, 3, GL_FLOAT, GL_FALSE, 48, nullptr);
    glEnableVertexAttribArray(kSlotUv);
    glVertexAttribPointer(kSlotUv, 2, GL_FLOAT, GL_FALSE, 48, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(kSlotInstanceColor);
    glVertexAttribPointer(kSlotInstanceColor, 4, GL_FLOAT, GL_FALSE, 48, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(kSlotNormal);
    glVertexAttribPointer(kSlotNormal, 3, GL_FLOAT, GL_FALSE, 48, reinterpret_cast<void*>(36));
    // Unbinds the last vertex array, so that attribute calls made later elsewhere do not rewrite
    // its layout.
    glBindVertexArray(0);
    return true;
}

// Has to run while the GL context is still current. It also runs after a failed Init, when the
// objects may not have been created, hence the tests for zero.
Renderer::~Renderer() {
    const unsigned buffers[] = {instanceVbo_, particleQuadVbo_, particleInstanceVbo_, screenVbo_, worldVbo_};
    for (unsigned b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    const unsigned arrays[] = {emptyVao_, particleVao_, screenVao_, worldVao_};
    for (unsigned a : arrays) {
        if (a) glDeleteVertexArrays(1, &a);
    }
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
}

// Returns the program for a set of variant bits, compiling it at first use and keeping it in the
// cache. The map owns the program through a unique_ptr, so the raw pointer stays good while the
// map grows. Null means the variant does not compile, and lastError_ then holds the reason.
GlShader* Renderer::SurfaceShader(unsigned variant) {
    auto it = surfaceShaders_.find(variant);
    if (it != surfaceShaders_.end()) return it->second.get();
    auto shader = std::make_unique<GlShader>();
    std::string why;
    if (!shader->Build(gles_, VariantDefines(variant), shaders::kSurfaceVertex, shaders::kSurfaceFragment, &why)) {
        lastError_ = "surface shader variant " + std::to_string(variant) + ": " + why;
        // The failure is cached as well. Otherwise a broken variant would be compiled again for
        // each batch of each frame.
        surfaceShaders_[variant] = nullptr;
        return nullptr;
    }
    // Sampler units are stored in the program, so setting them once is enough, but the program has
    // to be in use while they are set. The numbers must agree with the Bind calls in
    // DrawSurfaceBatches: 0 colour, 1 normals, 2 shadow map.
    shader->Use();
    shader->Set("uMainTex", 0);
    shader->Set("uNormalMap", 1);
    shader->Set("uShadowMap", 2);
    // Terrain adds the control picture on unit 3 and its four layers on units 4 to 7.
    if (variant & kSplat) {
        shader->Set("uControl", 3);
        for (int i = 0; i < 4; ++i) shader->Set(("uSplat" + std::to_string(i)).c_str(), 4 + i);
    }
    GlShader* raw = shader.get();
    surfaceShaders_[variant] = std::move(shader);
    return raw;
}

// Keeps two programs, slot 0 for solid casters and slot 1 for cut-out ones, which have to sample a
// texture to find their holes. A failed build stays in its slot, so later calls find it not valid
// and return null without compiling again.
GlShader* Renderer::DepthShader(bool cutout) {
    std::unique_ptr<GlShader>& slot = depthShaders_[cutout ? 1 : 0];
    if (slot) return slot->Valid() ? slot.get() : nullptr;
    slot = std::make_unique<GlShader>();
    std::string why;
    if (!slot->Build(gles_, cutout ? "#define CUTOUT\n" : "", shaders::kDepthVertex, shaders::kDepthFragment, &why)) {
        lastError_ = "shadow caster shader: " + why;
        return nullptr;
    }
    slot->Use();
    slot->Set("uMainTex", 0);
    return slot.get();
}

// Works out the shader bits from the material and the pass. DrawCamera sorts by this value and
// DrawSurfaceBatches asks for it again, so `pass.shadows` must be settled before the sort and stay
// the same until the draw. Unlit materials get no normal map, shadow or highlight bits, whatever
// their fields say.
unsigned Renderer::SurfaceVariant(const Material& m, const PassUniforms& pass) const {
    unsigned v = 0;
    if (m.shading == ShadingModel::Standard) {
        v |= kLit;
        if (m.normalMap) v |= kNormalMap;
        if (pass.shadows && m.receiveShadows) v |= kShadows;
        if (pass.lighting && HighlightIsInvisible(m, *pass.lighting)) v |= kNoHighlight;
    }
    // Terrain takes its colour from the blended layers, so the splat bit rules out the main
    // texture bit even when a main texture is set.
    if (m.IsSplat()) {
        v |= kSplat;
    } else if (m.mainTexture) {
        v |= kMainTexture;
    }
    if (m.blend == BlendMode::Cutout) v |= kCutout;
    if (m.blend == BlendMode::Additive) v |= kAdditive;
    if (m.receiveFog && pass.lighting && pass.lighting->fog.mode != FogMode::Off) {
        v |= kFog;
        if (pass.lighting->fog.mode == FogMode::Linear) v |= kFogLinear;
        if (pass.lighting->fog.mode == FogMode::Exponential) v |= kFogExponential;
    }
    return v;
}

// GL is told which side to throw away, so Back removes back faces. Which side counts as front
// depends on the clockwise winding set in DrawCamera.
void Renderer::SetCull(CullMode mode) {
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
}

// Blended modes still test depth but do not write it, so one pane of glass does not cut out
// another drawn after it. They leave the depth mask off, and glClear obeys that mask, so it has to
// be switched on again before the next depth clear.
void Renderer::SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
        case BlendMode::Cutout:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Uploads one matrix per item, in list order, and folds neighbours with equal mesh, sub-mesh and
// material into one batch. Only neighbours merge, so the caller sorts first: the run A A B A gives
// three batches, starting at instances 0, 2 and 3. The batches point into the shared instance
// buffer and are good until its next upload.
void Renderer::BuildBatches(const std::vector<Drawn>& items, bool mergeAll, std::vector<Batch>* batches) {
    batches->clear();
    instanceData_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem* item = items[i].item;
        const GpuMesh* mesh = items[i].mesh;
        std::memcpy(instanceData_.data() + i * kInstanceFloats, glm::value_ptr(item->world), sizeof(float) * 16);
        // With `mergeAll` the batch carries a null material and runs of different materials join.
        // The projector pass uses this because it draws with its own shader.
        const Material* material = mergeAll ? nullptr : item->material;
        if (!batches->empty()) {
            Batch& last = batches->back();
            if (last.mesh == mesh && last.subMesh == item->subMesh && last.material == material) {
                ++last.count;
                continue;
            }
        }
        batches->push_back({mesh, item->subMesh, material, static_cast<int>(i), 1});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replaces the buffer's whole content. Draws already issued keep the old data by GL's rules,
    // so this may be called many times in a frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

// Issues one instanced draw; shader, textures, culling and blending must already be set. The
// sub-mesh number is clamped, so an index past the end draws the last sub-mesh. Indices are
// 32-bit, so an indexStart of 300 becomes byte offset 1200.
void Renderer::DrawBatch(const Batch& b) {
    BindInstances(*b.mesh, b.firstInstance);
    const SubMesh& sub = b.mesh->GetSubMesh(std::clamp(b.subMesh, 0, b.mesh->SubMeshCount() - 1));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(sub.indexStart) * 4), b.count);
}

// glDrawElementsInstanced starts at instance 0, so the first instance is chosen by moving the
// attribute pointers instead. For instance 3 the base is 3 * 64 = 192 bytes and the matrix columns
// lie at 192, 208, 224 and 240. This rewrites the mesh's own vertex array, so it has to be
// repeated before each batch.
void Renderer::BindInstances(const GpuMesh& mesh, int firstInstance) {
    glBindVertexArray(mesh.Vao());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = static_cast<size_t>(firstInstance) * kInstanceFloats * sizeof(float);
    for (unsigned c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kSlotInstanceWorld + c);
        glVertexAttribPointer(kSlotInstanceWorld + c, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        glVertexAttribDivisor(kSlotInstanceWorld + c, 1);
    }
}

// Draws batches in the given order and changes state only where shader or material differs from
// the batch before, so a well sorted list is cheap and a badly sorted one is still drawn
// correctly. Cull, blend and depth mask stay as the last material set them.
void Renderer::DrawSurfaceBatches(const std::vector<Batch>& batches, const PassUniforms& pass) {
    GlShader* current = nullptr;
    const Material* boundMaterial = nullptr;
    for (const Batch& b : batches) {
        const Material& m = *b.material;
        GlShader* shader = SurfaceShader(SurfaceVariant(m, pass));
        // A variant that failed to compile loses its batches, while the rest of the view is still
        // drawn.
        if (!shader) continue;
        if (shader != current) {
            current = shader;
            // Uniforms belong to a program, so after a switch the material has to be sent again
            // even if it is the one used last.
            boundMaterial = nullptr;
            shader->Use();
            shader->Set("uViewProj", pass.viewProj);
            shader->Set("uCameraPos", pass.cameraPos);
            const LightingDesc& l = *pass.lighting;
            shader->Set("uLightDir", glm::normalize(l.sunDirection));
            shader->Set("uLightColor", Rgb(l.sunColor) * l.sunIntensity);
            shader->Set("uAmbient", Rgb(l.ambient));
            shader->Set("uFogColor", l.fog.color);
            shader->Set("uFogParams", Vector4(static_cast<float>(l.fog.mode), l.fog.density, l.fog.start, l.fog.end));
            if (pass.shadows) {
                shader->Set("uShadowMatrix", pass.shadowMatrix);
                shader->Set("uShadowStrength", l.shadowStrength);
                // The size of one shadow map texel in texture coordinates, 1/2048 for the default
                // size, set equally for both axes. The max avoids a division by zero.
                shader->Set("uShadowTexel", Vector2(1.f / std::max(shadowSize_, 1)));
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, shadowDepth_);
            }
        }
        if (&m != boundMaterial) {
            boundMaterial = &m;
            shader->Set("uColor", m.color);
            shader->Set("uMainTexST", Vector4(m.mainTextureScale, m.mainTextureOffset));
            shader->Set("uEmission", Rgb(m.emission));
            shader->Set("uMetallic", m.metallic);
            shader->Set("uGlossiness", m.glossiness);
            shader->Set("uCutoff", m.cutoff);
            shader->Set("uNormalScale", m.normalScale);
            (m.mainTexture ? *m.mainTexture : white_).Bind(0);
            (m.normalMap ? *m.normalMap : flatNormal_).Bind(1);
            // A splat material must have its control picture, which is used here without a null
            // test; a missing layer falls back to white.
            if (m.IsSplat()) {
                shader->Set("uSplatTiling", m.splatTiling);
                m.splatControl->Bind(3);
                for (int i = 0; i < 4; ++i) (m.splatLayers[i] ? *m.splatLayers[i] : white_).Bind(4 + i);
            }
            SetCull(m.cull);
            SetBlend(m.blend);
        }
        DrawBatch(b);
        // The same clamp as in DrawBatch, so the triangle count belongs to the sub-mesh that was
        // really drawn.
        const SubMesh& sub = b.mesh->GetSubMesh(std::clamp(b.subMesh, 0, b.mesh->SubMeshCount() - 1));
        ++stats_.drawCalls;
        stats_.instances += b.count;
        stats_.triangles += static_cast<long long>(sub.indexCount / 3) * b.count;
    }
    glBindVertexArray(0);
}

// Fits an orthographic light view around the near part of the camera's view, gathers the casters
// that can matter there and draws their depth. Returns the matrix from world to light clip space.
// It leaves its own framebuffer and viewport bound and overwrites ordered_, batches_ and the
// instance buffer, so DrawCamera calls it before setting up its own target and lists.
Matrix4 Renderer::RenderShadowMap(const RenderScene& scene, const CameraDesc& camera, float aspect) {
    const LightingDesc& l = scene.lighting;
    const int size = std::clamp(l.shadowMapSize, 256, 4096);
    // The texture is allocated again only when the clamped size changes. The same texture and
    // framebuffer names are kept, and the attachment is made anew.
    if (size != shadowSize_) {
        if (!shadowDepth_) glGenTextures(1, &shadowDepth_);
        glBindTexture(GL_TEXTURE_2D, shadowDepth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes lookups return the result of a depth comparison instead of the depth. Together
        // with the linear filter set above, the results of neighbouring texels can be blended,
        // which softens the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
        GLenum none = GL_NONE;
        // The framebuffer has a depth attachment and no colour, so drawing and reading of colour
        // are switched off to keep it complete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }

    // Fit a sphere around the part of the view that gets shadows; a sphere keeps the map the
    // same size while the camera turns, and snapping to texels keeps edges from crawling.
    CameraDesc slice = camera;
    // With the default near 0.3, far 1000 and shadow distance 80 the slice ends at 80 metres. The
    // lower bound keeps the far plane beyond the near one, so the matrix can be inverted even with
    // a shadow distance of 0.
    slice.farClip = std::max(std::min(camera.farClip, l.shadowDistance), camera.nearClip + 0.01f);
    Matrix4 inv = glm::inverse(ProjectionMatrix(slice, aspect) * ViewMatrix(camera.position, camera.rotation));
    Vector3 corners[8];
    Vector3 center(0.f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sign of x, y and z: i = 5 is the corner (1, -1, 1).
        // Dividing by w undoes the perspective and gives the corner in world space.
        Vector4 p = inv * Vector4((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
        corners[i] = Vector3(p) / p.w;
        center += corners[i] / 8.f;
    }
    float radius = 0.f;
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
    // Rounding up to whole metres hides tiny changes from float error. Without it the texel size
    // would vary from frame to frame and the snapping below would not hold.
    radius = std::ceil(radius);
    const Vector3 dir = glm::normalize(l.sunDirection);
    // lookAt breaks down when the up vector is parallel to the view direction, as it is with the
    // sun straight overhead, so another axis is used there.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward : Vec3::up;
    const Matrix4 lightView = glm::lookAt(Vector3(0.f), dir, up);
    Vector3 lc = Vector3(lightView * Vector4(center, 1.f));
    // Metres per texel. A radius of 32 in a map of 2048 gives 0.03125; a centre at x = 10.05 then
    // snaps down to texel 321, at 10.03125.
    const float texel = 2.f * radius / size;
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const float behind = std::max(radius, 150.f);  // casters between the sun and the view still cast
    // The light looks down its own -z, so -lc.z is the centre's distance along the light. With a
    // radius of 42 the range starts 42 + 150 = 192 metres before the centre and ends 42 metres
    // past it. A negative near value is fine for an orthographic projection.
    const Matrix4 lightProj =
        glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - radius - behind, -lc.z + radius);
    const Matrix4 lightViewProj = lightProj * lightView;
    const Frustum lightFrustum = Frustum::FromMatrix(lightViewProj);

    // A caster matters only when its shadow can reach the shadowed part of the view: sweep its
    // box along the light as far as a shadow of its height reaches and test that against the
    // view slice. This keeps the hundreds of props outside the view out of the depth pass.
    const Frustum sliceFrustum =
        Frustum::FromMatrix(ProjectionMatrix(slice, aspect) * ViewMatrix(camera.position, camera.rotation));
    // The share of the light's direction that points down, held at 0.2 or more so that a sun on
    // the horizon does not give endless shadows.
    const float steep = std::max(-dir.y, 0.2f);
    const float texelsPerMetre = size / (2.f * radius);
    ordered_.clear();
    for (const DrawItem& item : scene.items) {
        if (!item.visible || !item.castShadows || !item.mesh || !item.material) continue;
        if (LodSkips(item.lodGroup, item.lodFar)) continue;
        if (item.material->IsTransparent() || !(item.layerMask & camera.cullingMask)) continue;
        const WorldBounds bounds = BoundsOf(item);
        const Bounds& wb = bounds.box;
        if (!lightFrustum.Intersects(wb)) continue;
        // The shadow map has one scale everywhere, so its texels decide the caster's detail.
        const float texels = bounds.radius * texelsPerMetre;
        if (texels < kMinPixelRadius) continue;
        // Height divided by steepness bounds the shadow's length: a box 6 metres tall under a
        // light with y = -0.5 reaches 12 metres. The cap is the sphere's diameter.
        const float reach = std::min(2.f * wb.extents.y / steep, 2.f * radius);
        const Vector3 end = wb.center + dir * reach;
        Bounds swept;
        // The box around both ends of the sweep: centred halfway, and grown on each axis by half
        // the distance moved.
        swept.center = (wb.center + end) * 0.5f;
        swept.extents = wb.extents + glm::abs(end - wb.center) * 0.5f;
        if (!sliceFrustum.Intersects(swept)) continue;
        // Shadow edges are filtered over a texel or two, so casters take a cheaper stand-in
        // than a view would at the same size.
        ordered_.push_back({&item, item.mesh->ForPixelRadius(texels * 0.5f)});
    }
    stats_.shadowCasters += static_cast<int>(ordered_.size());
    // Solid casters come first with their material treated as null, so that equal meshes stand
    // together whatever their look; cut-out ones group by material. The order of the pointers
    // themselves has no meaning beyond putting equals side by side.
    std::sort(ordered_.begin(), ordered_.end(), [](const Drawn& a, const Drawn& b) {
        bool ac = a.item->material->blend == BlendMode::Cutout, bc = b.item->material->blend == BlendMode::Cutout;
        const Material* am = ac ? a.item->material : nullptr;
        const Material* bm = bc ? b.item->material : nullptr;
        return std::tie(ac, am, a.mesh, a.item->subMesh) < std::tie(bc, bm, b.mesh, b.item->subMesh);
    });

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth writes have to be on and the scissor off before the clear, because glClear obeys both.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides of a surface go into the map, so open or single-sided meshes cast from either
    // side. The offset then pushes the stored depth away from the light, more on steep faces, so
    // that surfaces do not shade themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);

    // Opaque casters batch by mesh alone (the material does not matter for depth).
    std::vector<Batch>& batches = batches_;
    batches.clear();
    {
        instanceData_.resize(ordered_.size() * kInstanceFloats);
        for (size_t i = 0; i < ordered_.size(); ++i) {
            const DrawItem* item = ordered_[i].item;
            const GpuMesh* mesh = ordered_[i].mesh;
            std::memcpy(instanceData_.data() + i * kInstanceFloats, glm::value_ptr(item->world), sizeof(float) * 16);
            // The same key as in the sort above: null for solid casters, the material for cut-out
            // ones. Later a non-null key also selects the cut-out shader.
            const Material* key = item->material->blend == BlendMode::Cutout ? item->material : nullptr;
            if (!batches.empty() && batches.back().mesh == mesh && batches.back().subMesh == item->subMesh &&
                batches.back().material == key) {
                ++batches.back().count;
            } else {
                batches.push_back({mesh, item->subMesh, key, static_cast<int>(i), 1});
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                     instanceData_.data(), GL_STREAM_DRAW);
    }
    GlShader* current = nullptr;
    for (const Batch& b : batches) {
        GlShader* shader = DepthShader(b.material != nullptr);
        if (!shader) continue;
        if (shader != current) {
            current = shader;
            shader->Use();
            shader->Set("uViewProj", lightViewProj);
            shader->Set("uMainTexST", Vector4(1.f, 1.f, 0.f, 0.f));
        }
        if (b.material) {
            shader->Set("uMainTexST", Vector4(b.material->mainTextureScale, b.material->mainTextureOffset));
            shader->Set("uColor", b.material->color);
            shader->Set("uCutoff", b.material->cutoff);
            (b.material->mainTexture ? *b.material->mainTexture : white_).Bind(0);
        }
        DrawBatch(b);
        // Shadow draws count towards the total as well as in their own counter.
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);

    return lightViewProj;  // the shader maps clip space to texture space itself
}

// Decides for each group whether this camera sees the far model. In a view 1080 pixels high with a
// 60 degree field, pixelScale is about 935; a group of radius 5 at 100 metres then measures about
// 47 pixels, so with a `belowPixels` of 50 it switches to the far model. A camera inside the
// sphere gets the largest float and so the near look.
void Renderer::ChooseLods(const RenderScene& scene, const CameraDesc& camera, float pixelScale) {
    lodFar_.assign(scene.lodGroups.size(), 0);
    for (size_t i = 0; i < scene.lodGroups.size(); ++i) {
        const LodGroup& g = scene.lodGroups[i];
        // By the distance itself, not the depth along the view: a group beside or behind the
        // camera is as far as it is, so its projectors and shadow casters stay cheap too.
        const float distance = glm::length(g.center - camera.position);
        const float pixels = camera.orthographic   ? g.radius * pixelScale
                             : distance > g.radius ? g.radius * pixelScale / distance
                                                   : std::numeric_limits<float>::max();
        lodFar_[i] = pixels < g.belowPixels ? 1 : 0;
    }
}

// Draws the solid things that are biggest on screen into the occlusion buffer and removes from
// visible_ whatever lies behind them, blended things included. Things with holes or blending
// cannot serve as occluders, since what is behind them may show through.
void Renderer::CullHidden(const Matrix4& viewProj, float aspect) {
    std::vector<const Visible*> occluders;
    for (const Visible& v : visible_) {
        if (v.item->material->blend == BlendMode::Opaque && v.mesh->CanOcclude() && v.pixels >= kMinOccluderPixels)
            occluders.push_back(&v);
    }
    if (occluders.empty()) return;
    const size_t count = std::min(occluders.size(), kMaxOccluders);
    // Only the leading entries need ordering, so the largest 96 at most are moved to the front and
    // the rest stay unsorted.
    std::partial_sort(occluders.begin(), occluders.begin() + static_cast<std::ptrdiff_t>(count), occluders.end(),
                      [](const Visible* a, const Visible* b) { return a->pixels > b->pixels; });
    occlusion_.Begin(viewProj, aspect);
    for (size_t i = 0; i < count; ++i) {
        const Visible& v = *occluders[i];
        const SubMesh& sub = v.mesh->GetSubMesh(std::clamp(v.item->subMesh, 0, v.mesh->SubMeshCount() - 1));
        occlusion_.AddOccluder(v.mesh->OccluderPositions(), v.mesh->OccluderIndices(), sub, v.item->world,
                               v.item->material->cull);
    }
    occlusion_.Finish();
    const size_t before = visible_.size();
    // Removal shifts the remaining entries, so the occluder pointers are dead from here on.
    // Pointers into visible_ that are to last, as in DrawCamera, have to be taken after this.
    std::erase_if(visible_, [this](const Visible& v) { return occlusion_.IsHidden(v.bounds); });
    stats_.occluded += static_cast<int>(before - visible_.size());
}

// Drawn after the opaque things at the far plane, so only the pixels they left empty are shaded.
void Renderer::DrawSky(const LightingDesc& l, const Matrix4& viewProj) {
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is the far plane's own value, so a sky drawn at that depth passes on empty
    // pixels with less-or-equal and would fail with plain less.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlShader& sky = l.sky.clouds ? cloudySkyShader_ : skyShader_;
    sky.Use();
    // The inverse lets the shader turn a screen position back into a direction in the world.
    sky.Set("uInvViewProj", glm::inverse(viewProj));
    sky.Set("uTop", Rgb(l.sky.top));
    sky.Set("uHorizon", Rgb(l.sky.horizon));
    sky.Set("uGround", Rgb(l.sky.ground));
    sky.Set("uExponent", std::max(l.sky.exponent, 0.01f));
    sky.Set("uSunDir", glm::normalize(l.sunDirection));
    sky.Set("uSunColor", Rgb(l.sunColor) * l.sunIntensity);
    sky.Set("uSun", l.sky.sun ? 1.f : 0.f);
    if (l.sky.clouds) {
        sky.Set("uClouds", 0);
        sky.Set("uCloudOffset", l.sky.cloudOffset);
        l.sky.clouds->Bind(0);
    }
    glBindVertexArray(emptyVao_);
    // Three vertices without attributes, covering the view with one triangle.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws one camera's view into its part of the surface. The scene must not change during the call,
// because the work lists hold pointers into it. The order is fixed by what the steps need: culling
// before sorting, the shadow map before the surfaces that read it, solid things before the sky and
// projectors, blended things after them, and bloom on the finished picture.
void Renderer::DrawCamera(const RenderScene& scene, const CameraDesc& camera, const RenderSurface& surface) {
    const Rect vp = ViewportPixels(camera, surface.width, surface.height);
    if (vp.width < 1.f || vp.height < 1.f) return;
    const float aspect = CameraAspect(camera, surface.width, surface.height);
    const Matrix4 view = ViewMatrix(camera.position, camera.rotation);
    const Matrix4 proj = ProjectionMatrix(camera, aspect);
    const Matrix4 viewProj = proj * view;
    const Frustum frustum = Frustum::FromMatrix(viewProj);
    const Vector3 forward = camera.rotation * Vec3::forward;
    // Pixels across one metre: anywhere for an orthographic view, one metre ahead otherwise.
    const float pixelScale =
        camera.orthographic
            ? vp.height * 0.5f / std::max(camera.orthographicSize, 1e-4f)
            : vp.height * 0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.f)) * 0.5f);

    visible_.clear();
    // Has to come before the first use of LodSkips, in the loop below as well as in the shadow
    // pass.
    ChooseLods(scene, camera, pixelScale);
    bool anyShadowReceiver = false;
    for (const DrawItem& item : scene.items) {
        if (!item.visible || item.shadowOnly || !item.mesh || !item.material) continue;
        if (!(item.layerMask & camera.cullingMask) || LodSkips(item.lodGroup, item.lodFar)) continue;
        const WorldBounds bounds = BoundsOf(item);
        const Bounds& wb = bounds.box;
        if (!frustum.Intersects(wb)) {
            ++stats_.culled;
            continue;
        }
        // Depth along the view direction, not the straight distance; it also serves as the sort
        // key later. It may be negative for a big thing around the camera, which then counts as
        // infinitely large on screen and is kept.
        float distance = glm::dot(wb.center - camera.position, forward);
        const float radius = bounds.radius;
        const float pixels = camera.orthographic ? radius * pixelScale
                             : distance > radius ? radius * pixelScale / distance
                                                 : std::numeric_limits<float>::max();
        if (pixels < kMinPixelRadius) {
            ++stats_.culled;
            continue;
        }
        visible_.push_back({&item, item.mesh->ForPixelRadius(pixels), wb, distance, pixels});
        anyShadowReceiver =
            anyShadowReceiver || (item.material->shading == ShadingModel::Standard && item.material->receiveShadows);
    }
    if (visible_.size() >= kOcclusionMinItems) CullHidden(viewProj, vp.width / vp.height);

    PassUniforms pass;
    pass.viewProj = viewProj;
    pass.cameraPos = camera.position;
    pass.lighting = &scene.lighting;
    // When no visible lit material receives shadows, the shadow pass is left out and the shader
    // variants go without the shadow code.
    pass.shadows = scene.lighting.shadows && anyShadowReceiver;
    if (pass.shadows) {
        pass.shadowMatrix = RenderShadowMap(scene, camera, aspect);
    }

    // Bloom works on what the camera leaves in its viewport, so the view is drawn in place either way.
    const bool bloom =
        camera.bloom.enabled && EnsureBloomTargets(static_cast<int>(vp.width), static_cast<int>(vp.height));
    // Bound here and not earlier, because the shadow pass and the making of bloom targets can
    // leave another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(vp.width), static_cast<int>(vp.height));
    // glClear takes no notice of the viewport. The scissor keeps it inside this camera's
    // rectangle, so other views on the same surface survive.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(vp.width), static_cast<int>(vp.height));
    // Blended drawing may have left depth writes off, and the clear below would then do nothing to
    // the depth buffer.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clear) {
        case ClearMode::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;  // the sky fills what stays empty, later
        case ClearMode::SolidColor:
            glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the game winds front faces clockwise

    // Opaque and cut-out: by queue, then shader, material and mesh so identical things batch.
    // Within a batch, near instances go first so the depth test rejects what they hide before
    // it is shaded (this matters most on software rasterisers); the batches then go smallest
    // first, as small things mostly stand in front of big ones (props on the ground, windows
    // on walls) and so keep the big ones' hidden pixels from being shaded.
    struct OpaqueKey {
        int queue;
        unsigned variant;
        const Material* material;
        const GpuMesh* mesh;
        int subMesh;
        float distance;
        const Visible* visible;
    };
    std::vector<OpaqueKey> opaqueKeys;
    opaqueKeys.reserve(visible_.size());
    for (const Visible& v : visible_) {
        if (v.item->material->IsTransparent()) continue;
        const Material* m = v.item->material;
        // The key keeps a pointer into visible_, which therefore must not grow or shrink until the
        // view is drawn.
        opaqueKeys.push_back({m->Queue(), SurfaceVariant(*m, pass), m, v.mesh, v.item->subMesh, v.distance, &v});
    }
    std::sort(opaqueKeys.begin(), opaqueKeys.end(), [](const OpaqueKey& a, const OpaqueKey& b) {
        return std::tie(a.queue, a.variant, a.material, a.mesh, a.subMesh, a.distance) <
               std::tie(b.queue, b.variant, b.material, b.mesh, b.subMesh, b.distance);
    });
    ordered_.clear();
    for (const OpaqueKey& k : opaqueKeys) ordered_.push_back({k.visible->item, k.visible->mesh});
    // ordered_ follows opaqueKeys one to one, so a batch's firstInstance is also the index of its
    // key. The sort below relies on this; it moves batches but not the instance data, so their
    // ranges stay right.
    BuildBatches(ordered_, false, &batches_);
    // A batch's size is that of its first (nearest) instance across the ground: width plus depth.
    std::stable_sort(batches_.begin(), batches_.end(), [&opaqueKeys](const Batch& a, const Batch& b) {
        const OpaqueKey& ka = opaqueKeys[a.firstInstance];
        const OpaqueKey& kb = opaqueKeys[b.firstInstance];
        if (ka.queue != kb.queue) return ka.queue < kb.queue;
        // A crate with half-extents 0.5 and 0.5 scores 1 and goes before a house with 6 and 4,
        // which scores 10. The queue still comes first, and equal sizes keep their order.
        const Vector3& ea = ka.visible->bounds.extents;
        const Vector3& eb = kb.visible->bounds.extents;
        return ea.x + ea.z < eb.x + eb.z;
    });
    DrawSurfaceBatches(batches_, pass);
    if (camera.clear == ClearMode::Sky) DrawSky(scene.lighting, viewProj);

    // Runs once the solid surfaces are in the depth buffer and before anything blended, so glass
    // and particles lie over the projected pictures.
    DrawProjectors(scene, visible_, viewProj, vp);

    // Transparent, with the world-space widgets among them: far to near; neighbours that share
    // mesh and material (or an atlas page) still go in one call.
    struct Blended {
        int queue;
        float distance;
        const Visible* visible;
        const WorldPanel* panel;
    };
    std::vector<Blended> sorted;
    for (const Visible& v : visible_) {
        if (v.item->material->IsTransparent()) sorted.push_back({v.item->material->Queue(), v.distance, &v, nullptr});
    }
    for (const WorldPanel& p : scene.worldQuads.panels) {
        // Panels and projectors pass false as the far flag: in a detail group they belong to the
        // near look and vanish with it.
        if (!(p.layerMask & camera.cullingMask) || LodSkips(p.lodGroup, false)) continue;
        if (!frustum.Intersects(p.bounds)) continue;
        // Seen from behind, a plate or a sign shows nothing (its object hides it anyway).
        const Vector3 toEye = camera.orthographic ? -forward : camera.position - p.center;
        // A positive product means the eye is on the side the normal points to; edge-on panels
        // give zero and are dropped too.
        if (glm::dot(toEye, p.normal) <= 0.f) continue;
        const float distance = glm::dot(p.bounds.center - camera.position, forward);
        const float radius = glm::length(p.bounds.extents);
        const float pixels = camera.orthographic ? radius * pixelScale
                             : distance > radius ? radius * pixelScale / distance
                                                 : std::numeric_limits<float>::max();
        if (pixels < kMinPixelRadius) continue;
        sorted.push_back({kWorldPanelQueue, distance, nullptr, &p});
    }
    // Lower queues first, then farthest first. Being stable, the sort leaves things of equal
    // distance in scene order, which keeps neighbours that can share a draw together.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Blended& a, const Blended& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });
    ordered_.clear();
    panels_.clear();
    // Tells DrawWorldPanels whether this is the camera's first run of panels; later runs pass
    // false.
    bool uploaded = false;
    // A run has to be drawn before the next is gathered, since ordered_, batches_ and the instance
    // buffer are reused.
    auto flushItems = [&] {
        if (ordered_.empty()) return;
        BuildBatches(ordered_, false, &batches_);
        DrawSurfaceBatches(batches_, pass);
        ordered_.clear();
    };
    auto flushPanels = [&] {
        if (panels_.empty()) return;
        DrawWorldPanels(scene, panels_, pass, !uploaded);
        uploaded = true;
        panels_.clear();
    };
    // Switching kind draws the waiting run of the other kind, so at most one of the two lists
    // holds anything and the far to near order is kept. Glass, glass, sign, glass becomes three
    // runs.
    for (const Blended& b : sorted) {
        if (b.panel) {
            flushItems();
            panels_.push_back(b.panel);
        } else {
            flushPanels();
            ordered_.push_back({b.visible->item, b.visible->mesh});
        }
    }
    // One of these two calls finds its list empty, so their order does not matter.
    flushItems();
    flushPanels();

    DrawParticles(scene, camera, view, proj);

    // Undoes the state left by blended materials, so the next camera or pass starts with depth
    // writes on and no scissor.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    if (bloom) ApplyBloom(camera.bloom, surface, vp);
}

namespace {

// The pixels of `target` that a projector's volume can cover, or false when it covers none.
// Receivers such as the ground are often much bigger than a projector, and every pixel of them
// would run the projector's shader only to be thrown away outside its volume.
bool ProjectorScissor(const Matrix4& projectorViewProj, const Matrix4& viewProj, const Rect& target, int out[4]) {
    // Takes the projector's clip cube back to the world and on into the camera's clip space, so
    // its eight corners can be measured on screen.
    const Matrix4 toClip = viewProj * glm::inverse(projectorViewProj);
    // The range starts inside out, so the first corner inside the view sets both ends. If the
    // corners all lie to the right of the view, lo.x stays 1 and hi.x is cut back to 1, which the
    // test below reports as empty.
    Vector2 lo(1.f), hi(-1.f);
    for (int i = 0; i < 8; ++i) {
        const Vector4 c = toClip * Vector4((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
        if (c.w <= 1e-4f) {
            lo = Vector2(-1.f);  // the volume reaches behind the eye: keep the whole view
            hi = Vector2(1.f);
            break;
        }
        const Vector2 ndc = Vector2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    lo = glm::max(lo, Vector2(-1.f));
    hi = glm::min(hi, Vector2(1.f));
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    // One pixel is added on each side against rounding. In a target 800 wide starting at 0, a
    // range from -0.5 to 0.25 covers 200 to 500 and becomes 199 to 501, a width of 302.
    const float x0 = std::floor(target.x + (lo.x * 0.5f + 0.5f) * target.width) - 1.f;
    const float y0 = std::floor(target.y + (lo.y * 0.5f + 0.5f) * target.height) - 1.f;
    const float x1 = std::ceil(target.x + (hi.x * 0.5f + 0.5f) * target.width) + 1.f;
    const float y1 = std::ceil(target.y + (hi.y * 0.5f + 0.5f) * target.height) + 1.f;
    // Cut to the target, so a projector does not spill into a neighbouring view.
    out[0] = static_cast<int>(std::max(x0, target.x));
    out[1] = static_cast<int>(std::max(y0, target.y));
    out[2] = static_cast<int>(std::min(x1, target.x + target.width)) - out[0];
    out[3] = static_cast<int>(std::min(y1, target.y + target.height)) - out[1];
    return out[2] > 0 && out[3] > 0;
}

}  // namespace

// Lays each projector's picture on the scene by drawing the solid things inside its volume once
// more with the projector shader, blended over what is there. It reuses ordered_ and batches_, so
// the opaque batches must be drawn by now.
void Renderer::DrawProjectors(const RenderScene& scene, const std::vector<Visible>& visible, const Matrix4& viewProj,
                              const Rect& target) {
    bool any = false;
    for (const ProjectorDesc& p : scene.projectors) any = any || p.enabled;
    if (!any) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The same surfaces are drawn again at the same depth; the negative offset pulls them slightly
    // towards the eye, so they win the depth test without flicker.
    glPolygonOffset(-1.f, -2.f);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    projectorShader_.Use();
    projectorShader_.Set("uViewProj", viewProj);
    projectorShader_.Set("uShadowTex", 0);
    projectorShader_.Set("uFalloffTex", 1);
    for (const ProjectorDesc& p : scene.projectors) {
        if (!p.enabled || LodSkips(p.lodGroup, false)) continue;
        const Matrix4 pvp = ProjectorViewProjection(p);
        int scissor[4];
        if (!ProjectorScissor(pvp, viewProj, target, scissor)) continue;
        const Frustum frustum = Frustum::FromMatrix(pvp);
        ordered_.clear();
        for (const Visible& v : visible) {
            // Blended things are not yet drawn at this point and do not write depth, so they
            // cannot receive a projection.
            if (v.item->material->IsTransparent() || (v.item->layerMask & p.ignoreLayers)) continue;
            if (!frustum.Intersects(v.bounds)) continue;
            ordered_.push_back({v.item, v.mesh});
        }
        if (ordered_.empty()) continue;
        // Sorting by mesh and sub-mesh is enough, since the batches below ignore the material.
        std::sort(ordered_.begin(), ordered_.end(), [](const Drawn& a, const Drawn& b) {
            return std::tie(a.mesh, a.item->subMesh) < std::tie(b.mesh, b.item->subMesh);
        });
        BuildBatches(ordered_, true, &batches_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        const bool additive = p.blend == ProjectorBlend::Additive;
        if (additive) {
            glBlendFunc(GL_ONE, GL_ONE);
        } else {
            // The result is the shader's colour times what is on screen: white leaves a pixel as
            // it is and 0.5 halves it.
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
        }
        projectorShader_.Set("uProjector", pvp);
        projectorShader_.Set("uColor", p.color);
        projectorShader_.Set("uProjectorDir", glm::normalize(p.rotation * Vec3::forward));
        projectorShader_.Set("uProjectorPos", p.position);
        // The near distance and the length of the range, (0.1, 9.9) for the defaults; the lower
        // bound keeps the length above zero.
        projectorShader_.Set("uProjectorRange", Vector2(p.nearClip, std::max(p.farClip - p.nearClip, 1e-4f)));
        projectorShader_.Set("uAdditive", additive ? 1.f : 0.f);
        (p.shadowTex ? *p.shadowTex : white_).Bind(0);
        (p.falloffTex ? *p.falloffTex : white_).Bind(1);
        // Only faces turned to the view are shaded: from inside a car, its roof's inner side
        // would otherwise darken the sky.
        SetCull(CullMode::Back);
        for (const Batch& b : batches_) {
            DrawBatch(b);
            ++stats_.drawCalls;
        }
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Each projector narrowed the scissor to its own area, so the camera's full rectangle is put
    // back for the blended things that follow.
    glScissor(static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.width),
              static_cast<int>(target.height));
}

// Draws each batch as one instanced quad strip. Particles are sorted within a batch, while the
// batches themselves keep the scene's order. They test against the scene's depth but do not write
// it, so they do not cut into one another.
void Renderer::DrawParticles(const RenderScene& scene, const CameraDesc& camera, const Matrix4& view,
                             const Matrix4& proj) {
    std::vector<float> data;
    for (const ParticleBatch& batch : scene.particles) {
        if (batch.particles.empty() || !(batch.layerMask & camera.cullingMask)) continue;
        std::vector<std::pair<float, const Particle*>> order;
        order.reserve(batch.particles.size());
        for (const Particle& p : batch.particles) order.push_back({(view * Vector4(p.position, 1.f)).z, &p});
        // Adding light gives the same sum in any order, so additive batches save the sort.
        if (!batch.additive) {
            // Far to near (eye space looks down -z), so alpha blending layers them correctly.
            std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        data.clear();
        data.reserve(order.size() * 8);
        for (const auto& [depth, p] : order) {
            // Eight floats per particle, in the layout that Init gave the particle vertex array.
            data.insert(data.end(), {p->position.x, p->position.y, p->position.z, p->size, p->color.r, p->color.g,
                                     p->color.b, p->color.a});
        }
        glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        particleShader_.Use();
        particleShader_.Set("uView", view);
        particleShader_.Set("uProj", proj);
        particleShader_.Set("uTex", 0);
        particleShader_.Set("uHasTexture", batch.texture ? 1.f : 0.f);
        (batch.texture ? *batch.texture : white_).Bind(0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(particleVao_);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(order.size()));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(order.size());
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Makes sure the three bloom targets fit the view and returns false when the driver refuses them.
// A view of 1920 by 1080 gets a copy of 960 by 540 and two blur targets of 480 by 270; no side
// drops below one pixel.
bool Renderer::EnsureBloomTargets(int width, int height) {
    // The glow is soft, so a quarter of the size on each side loses nothing visible and makes
    // the blur passes a sixteenth of the screen's pixels. The half-size copy on the way is
    // made by the driver's blit, whose filter averages each 2x2 block of the view.
    const int hw = std::max(width / 2, 1), hh = std::max(height / 2, 1);
    const int qw = std::max(width / 4, 1), qh = std::max(height / 4, 1);
    // A non-null bloomHalf_ stands for all three, because a failure below clears it. The second
    // blur target is made with the first one's size, so it needs no test of its own.
    if (bloomHalf_ && bloomHalf_->Width() == hw && bloomHalf_->Height() == hh && bloomA_->Width() == qw &&
        bloomA_->Height() == qh)
        return true;
    std::string why;
    bloomHalf_ = RenderTarget::Create(hw, hh, false, &why);
    bloomA_ = RenderTarget::Create(qw, qh, false, &why);
    bloomB_ = RenderTarget::Create(qw, qh, false, &why);
    if (!bloomHalf_ || !bloomA_ || !bloomB_) {
        // Clearing this one is enough to make the next call try again.
        bloomHalf_.reset();
        return false;  // the camera then draws without bloom
    }
    return true;
}

// Copies the view to half size, keeps its bright parts at quarter size, blurs them and adds the
// result to the view. EnsureBloomTargets must have succeeded for this same viewport, since the
// targets are used without a null test.
void Renderer::ApplyBloom(const BloomSettings& bloom, const RenderSurface& surface, const Rect& vp) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const int x0 = static_cast<int>(vp.x), y0 = static_cast<int>(vp.y);
    const int x1 = x0 + static_cast<int>(vp.width), y1 = y0 + static_cast<int>(vp.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bloomHalf_->Framebuffer());
    glBlitFramebuffer(x0, y0, x1, y1, 0, 0, bloomHalf_->Width(), bloomHalf_->Height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindVertexArray(emptyVao_);
    // The bindings below are raw GL calls on whichever unit is active, and earlier draws may have
    // left another one selected.
    glActiveTexture(GL_TEXTURE0);

    // Each tap lands on one texel of the half-size copy: the threshold applies per 2x2 block of
    // the view, so small bright spots still glow.
    bloomA_->Bind();
    brightShader_.Use();
    brightShader_.Set("uSource", 0);
    brightShader_.Set("uThreshold", bloom.threshold);
    brightShader_.Set("uSourceTexel", Vector2(0.5f / bloomHalf_->Width(), 0.5f / bloomHalf_->Height()));
    glBindTexture(GL_TEXTURE_2D, bloomHalf_->ColorTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;

    blurShader_.Use();
    blurShader_.Set("uSource", 0);
    const Vector2 texel{1.f / bloomA_->Width(), 1.f / bloomA_->Height()};
    // One round blurs sideways from A into B and then up and down from B back into A, as a texture
    // cannot be read while it is drawn to. The result therefore ends in A after any number of
    // rounds. There is at least one, and the step widens from 0.5 texels to 1, 1.5 and so on.
    for (int i = 0; i < std::max(bloom.iterations, 1); ++i) {
        // Half a texel per step keeps the glow as wide as the scene's authors tuned it at half size.
        const float spread = 0.5f * (1.f + static_cast<float>(i));
        bloomB_->Bind();
        blurShader_.Set("uStep", Vector2(texel.x * spread, 0.f));
        glBindTexture(GL_TEXTURE_2D, bloomA_->ColorTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        bloomA_->Bind();
        blurShader_.Set("uStep", Vector2(0.f, texel.y * spread));
        glBindTexture(GL_TEXTURE_2D, bloomB_->ColorTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        stats_.drawCalls += 2;
    }

    // The glow is added onto the view where it lies; the view's alpha ends opaque.
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    // Binding the small targets changed the viewport to their size, so the camera's rectangle is
    // set again before the glow is added.
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ZERO);
    compositeShader_.Use();
    compositeShader_.Set("uBloom", 0);
    compositeShader_.Set("uIntensity", bloom.intensity);
    glBindTexture(GL_TEXTURE_2D, bloomA_->ColorTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Leaves depth testing and depth writes on for the camera drawn next.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Reads the whole surface and not one camera's viewport, so the views drawn onto it so far are in
// the picture together.
Image Renderer::ReadPixels(const RenderSurface& surface) const {
    return ReadFramebuffer(surface.framebuffer, 0, 0, surface.width, surface.height);
}

bool Renderer::SaveScreenshot(const std::string& path, const RenderSurface& surface, std::string* error) const {
    return WritePng(path, ReadPixels(surface), error);
}

}  // namespace rq::gfx
