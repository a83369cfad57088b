#pragma once
// Gathers one frame's drawing data from the scene: renderers, the sun and the scene's render
// settings, projectors, particles, cameras and canvases. One walk over the objects per frame,
// matching component types through the reflection table rather than a cast per query, so a
// scene with thousands of props costs little CPU here.

#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/AssetBridge.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/scene/AssetDecode.h"

namespace rq {

class World;

class Camera;
class Canvas;
class FarLook;
class Light;
class ParticleSystem;
class Projector;
class Renderer;
class RenderSettings;

// The layer bit of an object, as draw items and culling masks use it.
inline std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// A camera as the drawing layer sees it, with its bloom effect.
gfx::CameraDesc DescribeCamera(const Camera& camera);

class SceneGather {
public:
    explicit SceneGather(World& world);

    // Rebuilds scene(), cameras(), canvases() and worldCanvases() from the world as it is now. Needs a current
    // GL context (meshes and textures are uploaded on first use).
    void Gather();

    // The frame's drawing data; the frame may adjust the lighting per camera.
    gfx::RenderScene& scene() { return scene_; }
    // Enabled cameras on active objects, in drawing order (depth, then scene order).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Enabled root canvases on active objects, in drawing order (sorting order, then scene order).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Enabled world-space root canvases on active objects (drawn by the cameras).
    const std::vector<Canvas*>& worldCanvases() const { return worldCanvases_; }
    // The LOD group of each world canvas (-1: none), in the order of worldCanvases().
    const std::vector<int>& worldCanvasLods() const { return worldCanvasLods_; }
    AssetDecoder& decoder() { return decoder_; }

private:
    void AddRenderer(Renderer& renderer);
    void AddProjector(Projector& projector);
    // Each far look's merged model joins the frame, and everything under it joins its LOD group.
    void AddFarLooks();
    void AddParticles(ParticleSystem& particles);
    void ApplySun(Light& light);
    void ApplySettings(const RenderSettings& settings);

    World& world_;
    AssetDecoder decoder_;
    gfx::MaterialTable materials_;
    gfx::Material fallback_;  // renderers without a material still show their shape
    gfx::RenderScene scene_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> worldCanvases_;
    std::vector<int> worldCanvasLods_;
    std::vector<FarLook*> farLooks_;
    std::vector<const Component*> itemOwners_;  // the renderer of each of scene_.items
    std::vector<const Component*> projectorOwners_;
    std::unordered_map<const Component*, int> lodOf_;
    const TypeDesc* rendererType_;
    const TypeDesc* lightType_;
    const TypeDesc* projectorType_;
    const TypeDesc* particlesType_;
    const TypeDesc* cameraType_;
    const TypeDesc* canvasType_;
    const TypeDesc* settingsType_;
    const TypeDesc* farLookType_;
};

}  // namespace rq
