#pragma once
// The plain data a frame is drawn from. The scene layer fills these from its cameras, lights,
// renderers, projectors and particle systems; nothing here knows about scene objects.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/WorldQuads.h"

namespace rq::gfx {

class GpuMesh;
class Texture;
class RenderTarget;

enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

struct BloomSettings {
    bool enabled = false;
    float threshold = 0.8f;  // brightness where glow starts
    float intensity = 0.8f;
    int iterations = 2;  // blur passes; more is wider
};

struct CameraDesc {
    Vector3 position{0.f};
    Quaternion rotation = Quat::Identity();
    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the view's height in metres
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float aspect = 0.f;                 // 0: from the viewport
    Rect viewport{0.f, 0.f, 1.f, 1.f};  // fraction of the target, lower left origin
    ClearMode clear = ClearMode::Sky;
    Color background{0.19f, 0.3f, 0.47f, 1.f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    BloomSettings bloom;
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct FogDesc {
    FogMode mode = FogMode::Off;
    Color color{0.5f, 0.5f, 0.5f, 1.f};
    float density = 0.01f;
    float start = 0.f;
    float end = 300.f;
};

struct SkyDesc {
    Color top{0.25f, 0.45f, 0.8f, 1.f};
    Color horizon{0.7f, 0.8f, 0.9f, 1.f};
    Color ground{0.35f, 0.33f, 0.3f, 1.f};
    float exponent = 0.6f;          // how fast the sky turns from horizon to top colour
    bool sun = true;                // a bright disc where the sun is
    Texture* clouds = nullptr;      // cover in alpha, on a layer overhead; none for a clear sky
    Vector2 cloudOffset{0.f, 0.f};  // drifts the layer
};

struct LightingDesc {
    Vector3 sunDirection = glm::normalize(Vector3(0.3f, -1.f, 0.45f));  // the way the light travels
    Color sunColor{1.f, 0.96f, 0.88f, 1.f};
    float sunIntensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.8f;
    float shadowDistance = 80.f;  // shadows are drawn up to this far from the camera
    int shadowMapSize = 2048;
    Color ambient{0.35f, 0.38f, 0.45f, 1.f};
    FogDesc fog;
    SkyDesc sky;
};

// A thing drawn from many parts near by and from one cheap merged model far away (a parked car):
// its parts show while the group's bounding sphere is at least `belowPixels` in radius on
// screen, its far model below that. Each camera decides for itself, and its shadow pass follows.
struct LodGroup {
    Vector3 center{0.f};
    float radius = 0.f;
    float belowPixels = 0.f;
};

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4 world{1.f};
    std::uint32_t layerMask = 1u;  // one bit: the object's layer
    bool castShadows = true;
    bool visible = true;      // switched-off renderers can stay in the list
    bool shadowOnly = false;  // drawn into the shadow map only
    int lodGroup = -1;        // index into RenderScene::lodGroups; -1: drawn at any size
    bool lodFar = false;      // in its group: the far model (true) or a part of the near look
    // The world box and bounding-sphere radius, when the scene layer has filled them in once
    // for the frame (FillWorldBounds); otherwise every view works them out again.
    bool boundsKnown = false;
    Bounds worldBounds;
    float worldRadius = 0.f;
};

enum class ProjectorBlend {
    Multiply,  // darkens: blob shadows, dirt, tyre marks
    Additive,  // lights: headlight pools
};

struct ProjectorDesc {
    Vector3 position{0.f};
    Quaternion rotation = Quat::Identity();  // projects along its +Z
    bool orthographic = false;
    float fieldOfView = 60.f;
    float orthographicSize = 1.f;
    float aspectRatio = 1.f;
    float nearClip = 0.1f;
    float farClip = 10.f;
    Texture* shadowTex = nullptr;   // "_ShadowTex": the picture laid down
    Texture* falloffTex = nullptr;  // "_FalloffTex": fade by distance, x from near to far (alpha)
    Color color = Color::White();   // "_Color"
    ProjectorBlend blend = ProjectorBlend::Multiply;
    std::uint32_t ignoreLayers = 0;  // receivers on these layers are skipped
    bool enabled = true;
    int lodGroup = -1;  // shown only while the group shows its near look
};

struct Particle {
    Vector3 position{0.f};
    float size = 1.f;
    Color color = Color::White();
};

struct ParticleBatch {
    Texture* texture = nullptr;  // null: a soft round dot
    bool additive = false;
    std::uint32_t layerMask = 1u;
    std::vector<Particle> particles;  // world space, filled every frame by the caller
};

// Everything drawn by the cameras of one frame.
struct RenderScene {
    LightingDesc lighting;
    std::vector<DrawItem> items;
    std::vector<ProjectorDesc> projectors;
    std::vector<ParticleBatch> particles;
    WorldQuads worldQuads;  // world-space canvases
    std::vector<LodGroup> lodGroups;
};

// Where a camera draws: the window (framebuffer 0) or a render target.
struct RenderSurface {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    static RenderSurface Window(int width, int height) { return {0, width, height}; }
    static RenderSurface Of(const RenderTarget& target);
};

struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int shadowCasters = 0;
    int instances = 0;  // drawn by the cameras (shadow casters not counted)
    int culled = 0;
    int occluded = 0;  // in the view but hidden behind something solid
    long long triangles = 0;
    void Reset() { *this = {}; }
};

}  // namespace rq::gfx
