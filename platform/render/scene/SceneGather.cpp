/*
 * Turns the live world into the flat lists the renderer draws from. Gather empties last frame's
 * lists, walks all objects once and sends each component to the branch for its type, then merges
 * in the far looks and sorts cameras and overlay canvases. The far looks have to wait for the end
 * of the walk, because they put LOD groups on items, projectors and canvases already collected.
 * Owner lists run parallel to the items and projectors so that this second pass can find which
 * component each entry came from. DescribeCamera is separate and is called by the frame for each
 * camera.
 */
#include "platform/render/scene/SceneGather.h"

#include <algorithm>

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/WorldTypes.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/ParticleSystem.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/FarLook.h"
#include "platform/render/scene/FarModel.h"
#include "platform/render/scene/RenderComponents.h"

namespace rq {

namespace {

// Flags outside the three listed cases fall back to the sky, so a camera with an odd value still
// clears its view.
gfx::ClearMode ClearModeOf(int clearFlags) {
    switch (clearFlags) {
        case Camera::SolidColor:
            return gfx::ClearMode::SolidColor;
        case Camera::Depth:
            return gfx::ClearMode::DepthOnly;
        case Camera::Nothing:
            return gfx::ClearMode::Nothing;
        default:
            return gfx::ClearMode::Sky;
    }
}

// The mode is a reflected int and may hold any number; 0 or 7, for instance, gives squared
// exponential fog, which is also the default in RenderSettings.
gfx::FogMode FogModeOf(int mode) {
    switch (mode) {
        case RenderSettings::Linear:
            return gfx::FogMode::Linear;
        case RenderSettings::Exponential:
            return gfx::FogMode::Exponential;
        default:
            return gfx::FogMode::ExponentialSquared;
    }
}

}  // namespace

// Copies the camera into a plain description, so the drawing layer needs no access to the
// component. It is read afresh for each drawn frame, after gathering.
gfx::CameraDesc DescribeCamera(const Camera& camera) {
    gfx::CameraDesc d;
    const Transform& t = camera.transform();
    d.position = t.position();
    d.rotation = t.rotation();
    d.orthographic = camera.orthographic;
    d.fieldOfView = camera.fieldOfView;
    d.orthographicSize = camera.orthographicSize;
    d.nearClip = camera.nearClipPlane;
    d.farClip = camera.farClipPlane;
    d.aspect = camera.aspect();
    d.viewport = camera.rect;
    d.clear = ClearModeOf(camera.clearFlags);
    d.background = camera.backgroundColor;
    // The background is forced opaque whatever alpha the scene gives it.
    d.background.a = 1.f;
    d.cullingMask = static_cast<std::uint32_t>(camera.cullingMask);
    // Bloom is looked up on the camera's own object, and a disabled one leaves the description's
    // bloom settings untouched.
    if (const Bloom* bloom = camera.GetComponent<Bloom>(); bloom && bloom->enabled()) {
        d.bloom.enabled = true;
        d.bloom.intensity = bloom->intensity;
        d.bloom.threshold = bloom->threshold;
        // Keeps the passes within 1 to 8: a scene value of 0 becomes 1, and 20 becomes 8.
        d.bloom.iterations = std::clamp(bloom->iterations, 1, 8);
    }
    return d;
}

// The type descriptors are looked up once here, so the walk compares pointers instead of searching
// the registry for each component. The render component types must therefore be registered before
// this runs.
SceneGather::SceneGather(World& world)
    : world_(world),
      decoder_(world),
      rendererType_(&TypesOf(world).Of<Renderer>()),
      lightType_(&TypesOf(world).Of<Light>()),
      projectorType_(&TypesOf(world).Of<Projector>()),
      particlesType_(&TypesOf(world).Of<ParticleSystem>()),
      cameraType_(&TypesOf(world).Of<Camera>()),
      canvasType_(&TypesOf(world).Of<Canvas>()),
      settingsType_(&TypesOf(world).Of<RenderSettings>()),
      farLookType_(&TypesOf(world).Of<FarLook>()) {
    fallback_.color = {0.8f, 0.8f, 0.8f, 1.f};
}

void SceneGather::Gather() {
    scene_.items.clear();
    scene_.projectors.clear();
    scene_.particles.clear();
    // Lighting starts from defaults each frame, so fog or clouds from a scene that has since been
    // unloaded do not linger.
    scene_.lighting = gfx::LightingDesc{};
    cameras_.clear();
    canvases_.clear();
    worldCanvases_.clear();
    worldCanvasLods_.clear();
    farLooks_.clear();
    itemOwners_.clear();
    projectorOwners_.clear();
    scene_.lodGroups.clear();
    materials_.NewFrame();

    // The first match in walk order wins for both the sun and the settings; later ones are
    // ignored.
    bool haveSun = false, haveSettings = false;
    for (Object* o : AllObjects(world_)) {
        // Objects waiting to be destroyed are still in the list but must no longer show.
        if (!o->activeInHierarchy() || o->destroyPending()) continue;
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            const TypeDesc* type = &c->type();
            // IsA also accepts derived types, so one test covers every kind of renderer, and it is
            // what makes the static_cast valid. A component is handled by the first branch that
            // matches.
            if (type->IsA(rendererType_)) {
                if (c->enabled()) AddRenderer(*static_cast<Renderer*>(c));
            } else if (type->IsA(cameraType_)) {
                if (c->enabled()) cameras_.push_back(static_cast<Camera*>(c));
            } else if (type->IsA(canvasType_)) {
                auto* canvas = static_cast<Canvas*>(c);
                if (c->enabled() && canvas->isRootCanvas())
                    (canvas->renderMode == Canvas::WorldSpace ? worldCanvases_ : canvases_).push_back(canvas);
            } else if (type->IsA(projectorType_)) {
                if (c->enabled()) AddProjector(*static_cast<Projector*>(c));
            } else if (type->IsA(particlesType_)) {
                if (c->enabled()) AddParticles(*static_cast<ParticleSystem*>(c));
            } else if (type->IsA(lightType_)) {
                auto* light = static_cast<Light*>(c);
                // Only an enabled directional light claims the sun; a disabled one earlier in the
                // walk does not block a later one.
                if (c->enabled() && !haveSun && light->type == Light::Directional) {
                    ApplySun(*light);
                    haveSun = true;
                }
            } else if (type->IsA(settingsType_)) {
                if (!haveSettings) ApplySettings(*static_cast<RenderSettings*>(c));
                haveSettings = true;
            } else if (type->IsA(farLookType_)) {
                if (c->enabled()) farLooks_.push_back(static_cast<FarLook*>(c));
            }
        }
    }
    // Must follow the walk, which fills the far looks, the owner lists and the world canvases that
    // this call reads.
    AddFarLooks();
    // Without a sun only the ambient and the sky light the scene.
    if (!haveSun) {
        // Set after the walk because ApplySettings may have switched the sky's sun on from the
        // scene's settings.
        scene_.lighting.sunIntensity = 0.f;
        scene_.lighting.shadows = false;
        scene_.lighting.sky.sun = false;
    }
    // The stable sort keeps scene order between cameras of equal depth. World canvases are left
    // unsorted, so their LOD list still matches them by index.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// Adds one draw item per sub-mesh; they share the mesh, transform and bounds and differ only in
// material and sub-mesh index. A renderer without a mesh, or whose mesh has no GPU copy, adds
// nothing.
void SceneGather::AddRenderer(Renderer& renderer) {
    const std::shared_ptr<Mesh>& mesh = renderer.drawnMesh();
    if (!mesh) return;
    const gfx::GpuMesh* gpu = decoder_.MeshOf(*mesh);
    if (!gpu) return;
    gfx::DrawItem item;
    item.mesh = gpu;
    item.world = renderer.transform().localToWorldMatrix();
    item.layerMask = LayerBit(renderer.object().layer());
    item.castShadows = renderer.castShadows;
    gfx::FillWorldBounds(item);
    const auto& slots = renderer.sharedMaterials;
    for (int sub = 0; sub < gpu->SubMeshCount(); ++sub) {
        // The last material serves any sub-meshes left over: with two materials and three
        // sub-meshes, sub-mesh 2 uses slot 1. An empty list or an empty slot gives the grey
        // fallback.
        const Material* asset = slots.empty() ? nullptr : slots[std::min<size_t>(sub, slots.size() - 1)].get();
        if (asset) {
            decoder_.PrepareMaterial(*asset);
            item.material = materials_.Get(*asset);
        } else {
            item.material = &fallback_;
        }
        item.subMesh = sub;
        scene_.items.push_back(item);
        // Pushed together with the item, so the same index in both lists means the same renderer;
        // AddFarLooks relies on this.
        itemOwners_.push_back(&renderer);
    }
}

void SceneGather::AddFarLooks() {
    // Sized before the early return, so the list matches the world canvases even in a scene
    // without far looks.
    worldCanvasLods_.assign(worldCanvases_.size(), -1);
    if (farLooks_.empty()) return;
    lodOf_.clear();
    for (FarLook* look : farLooks_) {
        const std::vector<Renderer*> renderers = look->object().GetComponentsInChildren<Renderer>();
        std::vector<Renderer*> shown;
        shown.reserve(renderers.size());
        for (Renderer* r : renderers)
            if (r->enabled()) shown.push_back(r);
        // If the model cannot be refreshed, the look gets no group, and its parts keep drawing as
        // ordinary items. Only enabled renderers are passed on, so hidden parts stay out of the
        // merged model.
        if (!look->Refresh(decoder_, shown)) continue;
        const FarLook::Model& model = look->model();
        const gfx::GpuMesh* gpu = decoder_.MeshOf(*model.mesh);
        if (!gpu) continue;
        gfx::ReleaseMeshData(*model.mesh);  // dozens of cars: only the GPU keeps their far models
        // The group's number is its position in the scene's list, so it is read before the group
        // is pushed below.
        const int group = static_cast<int>(scene_.lodGroups.size());
        gfx::DrawItem item;
        item.mesh = gpu;
        item.world = look->transform().localToWorldMatrix();
        const Renderer* paint = look->paintRenderer.get();
        // The far model takes the layer of the paint renderer's object, or the look's own without
        // one, so that camera culling masks apply to it.
        item.layerMask = LayerBit((paint ? paint->object() : look->object()).layer());
        item.lodGroup = group;
        item.lodFar = true;
        gfx::FillWorldBounds(item);
        scene_.lodGroups.push_back({item.worldBounds.center, item.worldRadius, look->belowPixels});
        // The paint, the flat parts and the cut-outs for the view; all the solid triangles at
        // once for the shadow map.
        for (size_t sub = 0; sub <= model.materials.size(); ++sub) {
            // The loop runs one step past the materials to reach the shadow sub-mesh. With three
            // materials, 0 to 2 are for the view and 3 is the shadow part, which borrows the flat
            // material.
            const bool shadow = sub == model.materials.size();
            const Material* asset = shadow ? model.materials[FarModel::kFlatSlot].get() : model.materials[sub].get();
            // Slots without triangles are skipped. The shadow part lies outside the materials and
            // is not checked against the filled list.
            if (!shadow && !model.filled[sub]) continue;
            if (asset) {
                decoder_.PrepareMaterial(*asset);
                item.material = materials_.Get(*asset);
            } else {
                item.material = &fallback_;
            }
            item.subMesh = static_cast<int>(sub);
            item.shadowOnly = shadow;
            // Paint and flat parts already cast through the combined shadow sub-mesh, so casting
            // again would draw them twice. Cut-outs are not in it and cast for themselves.
            item.castShadows = shadow || item.material->blend == gfx::BlendMode::Cutout;
            scene_.items.push_back(item);
            // The null owner keeps the lists aligned and tells the pass below to leave this item's
            // group alone.
            itemOwners_.push_back(nullptr);
        }
        // Everything under the look joins its group, so near parts, projectors and canvases can
        // give way to the far model together. A component under two looks ends up in the group of
        // the one handled last.
        for (const Renderer* r : renderers) lodOf_[r] = group;
        for (const Projector* p : look->object().GetComponentsInChildren<Projector>()) lodOf_[p] = group;
        for (const Canvas* c : look->object().GetComponentsInChildren<Canvas>()) lodOf_[c] = group;
    }
    if (lodOf_.empty()) return;
    const auto groupOf = [this](const Component* c) {
        auto it = c ? lodOf_.find(c) : lodOf_.end();
        return it == lodOf_.end() ? -1 : it->second;
    };
    // Walks the items by index, relying on the parallel owner list. Renderers under no look get
    // -1, which means no group.
    for (size_t i = 0; i < itemOwners_.size(); ++i)
        if (itemOwners_[i]) scene_.items[i].lodGroup = groupOf(itemOwners_[i]);
    for (size_t i = 0; i < projectorOwners_.size(); ++i) scene_.projectors[i].lodGroup = groupOf(projectorOwners_[i]);
    for (size_t i = 0; i < worldCanvases_.size(); ++i) worldCanvasLods_[i] = groupOf(worldCanvases_[i]);
}

void SceneGather::AddProjector(Projector& projector) {
    // The projected picture comes from the material, so without one there is nothing to add.
    if (!projector.material) return;
    gfx::ProjectorDesc d;
    const Transform& t = projector.transform();
    d.position = t.position();
    d.rotation = t.rotation();
    d.orthographic = projector.orthographic;
    d.fieldOfView = projector.fieldOfView;
    d.orthographicSize = projector.orthographicSize;
    d.aspectRatio = projector.aspectRatio;
    d.nearClip = projector.nearClipPlane;
    d.farClip = projector.farClipPlane;
    d.ignoreLayers = static_cast<std::uint32_t>(projector.ignoreLayers);
    decoder_.PrepareMaterial(*projector.material);
    gfx::ApplyProjectorMaterial(*projector.material, &d);
    scene_.projectors.push_back(d);
    projectorOwners_.push_back(&projector);
}

void SceneGather::AddParticles(ParticleSystem& system) {
    // An idle system adds no batch, which avoids an empty entry in the frame.
    if (system.particleCount() == 0) return;
    gfx::ParticleBatch batch;
    batch.layerMask = LayerBit(system.object().layer());
    batch.particles.reserve(system.particles().size());
    for (const ParticleSystem::Particle& p : system.particles()) {
        // Fade out over the last third of a particle's life instead of popping.
        const float life = p.lifetime > 0.f ? p.age / p.lifetime : 1.f;
        Color c = p.color;
        // With a lifetime of 3 seconds, alpha is full until age 2, half at 2.5 and zero at 3. A
        // lifetime of zero counts as fully aged and gives alpha 0.
        c.a *= Clamp01((1.f - life) * 3.f);
        batch.particles.push_back({p.position, p.size, c});
    }
    scene_.particles.push_back(std::move(batch));
}

void SceneGather::ApplySun(Light& light) {
    gfx::LightingDesc& l = scene_.lighting;
    // Light travels along the object's forward axis, normalised so the stored direction has unit
    // length.
    l.sunDirection = glm::normalize(light.transform().forward());
    l.sunColor = light.color;
    l.sunIntensity = light.intensity;
    l.shadows = light.shadows != Light::NoShadows;
}

// Writes only the fields that come from settings; the sun's direction, colour and intensity belong
// to ApplySun, so the two may run in either order.
void SceneGather::ApplySettings(const RenderSettings& s) {
    gfx::LightingDesc& l = scene_.lighting;
    l.ambient = s.ambientLight;
    l.fog.mode = s.fog ? FogModeOf(s.fogMode) : gfx::FogMode::Off;
    l.fog.color = s.fogColor;
    l.fog.density = s.fogDensity;
    l.fog.start = s.fogStartDistance;
    l.fog.end = s.fogEndDistance;
    l.sky.top = s.skyTopColor;
    l.sky.horizon = s.skyHorizonColor;
    l.sky.ground = s.skyGroundColor;
    l.sky.sun = s.sunDisc;
    if (s.skyClouds) {
        l.sky.clouds = decoder_.TextureOf(*s.skyClouds);
        // A slow drift on unscaled time, so the clouds move on in a paused game too.
        const float t = static_cast<float>(TimeOf(world_).unscaledTime);
        // The offset grows with time: after 100 seconds it is 0.15 along one axis and 0.06 along
        // the other.
        l.sky.cloudOffset = {t * 0.0015f, t * 0.0006f};
    }
    l.shadowDistance = s.shadowDistance;
    l.shadowStrength = s.shadowStrength;
    // Limits the map to between 256 and 4096 pixels a side, so 100 becomes 256 and 8192 becomes
    // 4096, whatever the scene asks for.
    l.shadowMapSize = std::clamp(s.shadowResolution, 256, 4096);
}

}  // namespace rq
