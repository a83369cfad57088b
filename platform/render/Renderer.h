#pragma once
// The drawing layer: cameras over a RenderScene (lit surfaces, shadows, sky, fog, projectors,
// particles, bloom) and the 2D canvas pass for widgets and text. It takes plain data only;
// the scene layer gathers that data from its components each frame.
//
// Items that share a mesh, sub-mesh and material are drawn as one instanced call, so a field
// of thousands of props costs a handful of draw calls. Stats() tells how many were issued.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraMath.h"
#include "platform/render/GlShader.h"
#include "platform/render/Image.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace rq::gfx {

class Canvas;

class Renderer {
public:
    // Needs a current GL 3.3 core (or ES 3.0) context. Null with the reason (usually a shader
    // the driver rejected) in `error`.
    static std::unique_ptr<Renderer> Create(bool gles, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene as `camera` sees it into its viewport of `surface`.
    void DrawCamera(const RenderScene& scene, const CameraDesc& camera, const RenderSurface& surface);
    // Clears the whole surface (colour and depth), e.g. before cameras that do not clear.
    void ClearSurface(const RenderSurface& surface, Color color);
    // Draws 2D quads and text over the whole surface, in the order they were added.
    void DrawCanvas(const Canvas& canvas, const RenderSurface& surface);

    const RenderStats& Stats() const { return stats_; }
    void ResetStats() { stats_.Reset(); }

    // The surface's pixels, bottom row first; and the same written as a PNG.
    Image ReadPixels(const RenderSurface& surface) const;
    bool SaveScreenshot(const std::string& path, const RenderSurface& surface, std::string* error) const;

    // A 1x1 white texture (what a material without a main texture samples).
    Texture& WhiteTexture() { return white_; }

private:
    struct Visible {
        const DrawItem* item;
        const GpuMesh* mesh;  // the item's mesh or its cheaper stand-in for this view
        Bounds bounds;
        float distance;
        float pixels;  // radius of its bounding sphere on screen
    };
    struct Drawn {
        const DrawItem* item;
        const GpuMesh* mesh;
    };
    struct Batch {
        const GpuMesh* mesh;
        int subMesh;
        const Material* material;
        int firstInstance;
        int count;
    };
    struct PassUniforms {
        Matrix4 viewProj{1.f};
        Vector3 cameraPos{0.f};
        Matrix4 shadowMatrix{1.f};
        bool shadows = false;
        const LightingDesc* lighting = nullptr;
    };

    Renderer() = default;
    bool Init(bool gles, std::string* error);
    GlShader* SurfaceShader(unsigned variant);
    GlShader* DepthShader(bool cutout);
    unsigned SurfaceVariant(const Material& m, const PassUniforms& pass) const;

    // Groups `items` into instanced batches (items must already be in draw order) and uploads
    // their world matrices.
    void BuildBatches(const std::vector<Drawn>& items, bool mergeAll, std::vector<Batch>* batches);
    void DrawBatch(const Batch& batch);
    void BindInstances(const GpuMesh& mesh, int firstInstance);
    void DrawSurfaceBatches(const std::vector<Batch>& batches, const PassUniforms& pass);
    Matrix4 RenderShadowMap(const RenderScene& scene, const CameraDesc& camera, float aspect);
    void DrawSky(const LightingDesc& lighting, const Matrix4& viewProj);
    // `target` is where the view lands in the bound framebuffer (pixels); the view keeps to it
    // with the scissor test, which is left that way afterwards.
    void DrawProjectors(const RenderScene& scene, const std::vector<Visible>& visible, const Matrix4& viewProj,
                        const Rect& target);
    void DrawParticles(const RenderScene& scene, const CameraDesc& camera, const Matrix4& view, const Matrix4& proj);
    // Panels of world-space widgets in the order given; `upload` sends the frame's quads first.
    void DrawWorldPanels(const RenderScene& scene, const std::vector<const WorldPanel*>& panels,
                         const PassUniforms& pass, bool upload);
    // Which look each of the scene's LOD groups shows in this view (lodFar_).
    void ChooseLods(const RenderScene& scene, const CameraDesc& camera, float pixelScale);
    // Whether something of `group` is left out of this view: the far model while the group
    // shows its parts, or a part while it shows the far model.
    bool LodSkips(int group, bool far) const {
        return group >= 0 && static_cast<size_t>(group) < lodFar_.size() && (lodFar_[group] != 0) != far;
    }
    // Drops from visible_ what the view's biggest solid things hide.
    void CullHidden(const Matrix4& viewProj, float aspect);
    bool EnsureBloomTargets(int width, int height);
    void ApplyBloom(const BloomSettings& bloom, const RenderSurface& surface, const Rect& viewport);
    void SetCull(CullMode mode);
    void SetBlend(BlendMode mode);

    bool gles_ = false;
    std::string lastError_;
    RenderStats stats_;
    std::map<unsigned, std::unique_ptr<GlShader>> surfaceShaders_;
    std::unique_ptr<GlShader> depthShaders_[2];
    GlShader skyShader_, cloudySkyShader_, projectorShader_, particleShader_, brightShader_, blurShader_,
        compositeShader_, screenShader_, worldQuadShader_;

    Texture white_;
    Texture flatNormal_;
    unsigned emptyVao_ = 0;
    unsigned instanceVbo_ = 0;
    std::vector<float> instanceData_;

    unsigned shadowFbo_ = 0, shadowDepth_ = 0;
    int shadowSize_ = 0;

    unsigned particleVao_ = 0, particleQuadVbo_ = 0, particleInstanceVbo_ = 0;
    unsigned screenVao_ = 0, screenVbo_ = 0;
    unsigned worldVao_ = 0, worldVbo_ = 0;

    std::unique_ptr<RenderTarget> bloomHalf_, bloomA_, bloomB_;

    OcclusionBuffer occlusion_;
    std::vector<Visible> visible_;
    std::vector<Drawn> ordered_;
    std::vector<Batch> batches_;
    std::vector<const WorldPanel*> panels_;
    std::vector<char> lodFar_;  // per LOD group of the scene, for the camera being drawn
};

}  // namespace rq::gfx
