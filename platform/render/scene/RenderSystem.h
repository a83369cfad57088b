#pragma once
// The renderer as a world service: at frame step 8 it draws every camera by depth (world-space
// canvases among the scene's transparent things), then the overlay widget canvases, then the
// immediate-mode GUI pass, and presents. It draws into a window or into an offscreen target of
// a fixed size (tests, benchmarks, `--screenshot` under Xvfb); either way it keeps the input's
// screen size equal to the surface, so layout, pointer routing and camera queries agree with
// what is drawn.
//
// GL objects die with the world's services, so a window passed in must outlive the world.

#include <memory>
#include <string>

#include "platform/engine/WorldSystem.h"
#include "platform/render/Canvas.h"
#include "platform/render/Font.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/scene/SceneGather.h"
#include "platform/render/scene/WidgetDrawer.h"
#include "platform/render/scene/WorldCanvasBuilder.h"

namespace rq {

class World;

// The immediate-mode GUI's side of the frame: runs the OnGUI pass and draws its controls into
// `out` (pixels, origin lower left). Called once per drawn frame, after the widget canvases.
class GuiDrawHook {
public:
    virtual ~GuiDrawHook() = default;
    virtual void DrawGui(gfx::Canvas& out, gfx::Font& font, Vector2 screenSize) = 0;
};

struct RenderSetup {
    // Draws into this window and presents (its context must be current). Null: offscreen.
    gfx::GlWindow* window = nullptr;
    // Size of the offscreen target; ignored for a window.
    int width = 1280;
    int height = 720;
    // An offscreen renderer opens its own hidden window for a GL context unless given one here
    // (tests share one context between their worlds).
    gfx::GlWindow* context = nullptr;
};

struct RenderFrameStats {
    int drawCalls = 0;  // everything issued: shadows, cameras, sky, canvases
    int shadowDrawCalls = 0;
    int drawItems = 0;  // renderer sub-meshes gathered this frame
    int cameras = 0;
    double gatherMs = 0.0;  // walking the scene for renderers, lights, cameras and canvases
    double cpuMs = 0.0;     // the whole frame's drawing on this thread: gathering and issuing
};

class RenderSystem : public WorldSystem {
public:
    // Null with the reason (no display, no GL 3.3, a shader the driver refused) in `error`.
    static std::unique_ptr<RenderSystem> Create(World& world, const RenderSetup& setup, std::string& error);
    ~RenderSystem() override;

    void PollEvents() override;
    void Render() override;

    // Draws the current state of the scene into the surface without presenting.
    void DrawFrame();
    // Draws the current frame and writes it as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // The pixels of a freshly drawn frame, bottom row first.
    gfx::Image Capture();

    void SetGuiDrawHook(GuiDrawHook* hook) { gui_ = hook; }
    const RenderFrameStats& LastFrame() const { return last_; }
    gfx::Renderer& renderer() { return *renderer_; }
    gfx::Font* font() { return font_.get(); }
    int width() const;
    int height() const;
    bool offscreen() const { return !window_; }

private:
    explicit RenderSystem(World& world) : world_(world), gather_(world) {}
    gfx::RenderSurface Surface() const;
    void MakeCurrent();
    void SyncScreenSize();

    World& world_;
    // Declared first so it is destroyed last: the GL objects below need its context.
    std::unique_ptr<gfx::GlWindow> ownContext_;
    gfx::GlWindow* window_ = nullptr;
    gfx::GlWindow* context_ = nullptr;
    std::unique_ptr<gfx::Renderer> renderer_;
    std::unique_ptr<gfx::RenderTarget> target_;
    std::unique_ptr<gfx::Font> font_;
    SceneGather gather_;
    std::unique_ptr<WidgetDrawer> widgets_;
    WorldCanvasBuilder worldCanvases_;
    gfx::Canvas widgetCanvas_;
    gfx::Canvas guiCanvas_;
    GuiDrawHook* gui_ = nullptr;
    RenderFrameStats last_;
};

// Gives the world its renderer (a world system and a service); also makes texture and mesh
// assets decode for real from now on. Call before loading scenes. Null with `error` on failure.
RenderSystem* InstallRenderer(World& world, gfx::GlWindow* window, std::string& error);
RenderSystem* InstallRenderer(World& world, const RenderSetup& setup, std::string& error);
// The world's renderer, or null when none was installed (headless runs).
RenderSystem* RendererOf(World& world);

// Renders the current frame and writes it to `path` as a PNG. False with a reason when the
// world has no renderer or the file cannot be written.
bool SaveScreenshot(World& world, const std::string& path, std::string& error);

}  // namespace rq
