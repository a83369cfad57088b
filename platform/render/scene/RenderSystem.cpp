/*
 * Sets up the renderer of a world and runs each of its frames. InstallRenderer registers the
 * component types, creates the system and hands it to the world as a service and a system. Each
 * frame gathers the scene, draws the cameras in order, then the widget canvases, then the GUI, all
 * into one surface that is either a window or an offscreen target. Presenting is left to Render,
 * so Capture and SaveScreenshot can draw a frame and read it without swapping buffers.
 */
#include "platform/render/scene/RenderSystem.h"

#include <chrono>

#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldTypes.h"
#include "platform/engine/components/Camera.h"
#include "platform/render/scene/RenderComponents.h"

namespace rq {

// Builds in dependency order: context, renderer, offscreen target, font, widget drawer. An early
// return destroys the half-built system, whose destructor copes with a context that was never
// opened.
std::unique_ptr<RenderSystem> RenderSystem::Create(World& world, const RenderSetup& setup, std::string& error) {
    std::unique_ptr<RenderSystem> self(new RenderSystem(world));
    self->window_ = setup.window;
    // A window doubles as the GL context. With neither a window nor a shared context, a hidden
    // 64x64 window is opened just for its context; its size has nothing to do with the size drawn.
    self->context_ = setup.window ? setup.window : setup.context;
    if (!self->context_) {
        gfx::WindowDesc desc;
        desc.width = 64;
        desc.height = 64;
        desc.hidden = true;
        desc.vsync = false;
        desc.resizable = false;
        self->ownContext_ = gfx::GlWindow::Create(desc, &error);
        if (!self->ownContext_) return nullptr;
        self->context_ = self->ownContext_.get();
    }
    // The renderer and the render target create GL objects, so the context has to be current
    // before either is made.
    self->MakeCurrent();
    self->renderer_ = gfx::Renderer::Create(self->context_->IsGles(), &error);
    if (!self->renderer_) return nullptr;
    if (!self->window_) {
        // The size matters only offscreen. A setup of 0x720 without a window fails here with a
        // message that names the size.
        if (setup.width <= 0 || setup.height <= 0) {
            error = "an offscreen renderer needs a size, not " + std::to_string(setup.width) + "x" +
                    std::to_string(setup.height);
            return nullptr;
        }
        self->target_ = gfx::RenderTarget::Create(setup.width, setup.height, true, &error);
        if (!self->target_) return nullptr;
    }
    std::string fontError;
    self->font_ = gfx::Font::Load(gfx::Font::DefaultPath(), &fontError);
    // A missing font is logged but not fatal: the scene still draws, and DrawFrame skips the GUI
    // pass while there is no font.
    if (!self->font_) LogOf(world).Error("widget text will not show: " + fontError);
    self->widgets_ = std::make_unique<WidgetDrawer>(world, self->gather_.decoder(), self->font_.get());
    self->SyncScreenSize();
    return self;
}

// The members release their GL objects after this body has run, so the context is made current
// first.
RenderSystem::~RenderSystem() {
    if (context_) context_->MakeCurrent();
}

int RenderSystem::width() const { return window_ ? window_->Width() : target_->Width(); }
int RenderSystem::height() const { return window_ ? window_->Height() : target_->Height(); }

gfx::RenderSurface RenderSystem::Surface() const {
    return window_ ? gfx::RenderSurface::Window(window_->Width(), window_->Height()) : gfx::RenderSurface::Of(*target_);
}

void RenderSystem::MakeCurrent() {
    if (context_) context_->MakeCurrent();
}

void RenderSystem::SyncScreenSize() {
    InputOf(world_).SetScreenSize(Vector2(static_cast<float>(width()), static_cast<float>(height())));
}

// The size is refreshed here as well as in DrawFrame, so code that runs between polling and
// drawing already sees a resized window.
void RenderSystem::PollEvents() { SyncScreenSize(); }

void RenderSystem::Render() {
    DrawFrame();
    if (window_) window_->SwapBuffers();
}

// Gathering comes first because everything later reads its lists. The surface is taken once, so
// all passes of the frame use the same size.
void RenderSystem::DrawFrame() {
    const auto start = std::chrono::steady_clock::now();
    MakeCurrent();
    SyncScreenSize();
    const gfx::RenderSurface surface = Surface();
    renderer_->ResetStats();
    gather_.Gather();
    last_.gatherMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Cameras that keep what was there (depth only, nothing) must not show the last frame.
    renderer_->ClearSurface(surface, Color::Black());
    gfx::RenderScene& scene = gather_.scene();
    // Built once per frame, before the camera loop, since it adds its quads and LOD groups to the
    // scene that every camera then draws.
    worldCanvases_.Build(gather_.worldCanvases(), gather_.cameras(), surface.width, surface.height, *widgets_,
                         scene.worldQuads, &gather_.worldCanvasLods(), &scene.lodGroups);
    // The loop overwrites the scene's shadow flag, so the gathered value is kept and put back
    // afterwards. A 0.5 by 0.5 viewport covers 0.25 and keeps shadows; 0.4 by 0.5 covers 0.2 and
    // loses them.
    const bool sunShadows = scene.lighting.shadows;
    for (Camera* camera : gather_.cameras()) {
        const gfx::CameraDesc desc = DescribeCamera(*camera);
        // Inset views (mini-maps, mirrors) skip the shadow pass: each camera renders its own
        // shadow map, and on a small view the shadows are not worth that.
        scene.lighting.shadows = sunShadows && desc.viewport.width * desc.viewport.height >= 0.25f;
        renderer_->DrawCamera(scene, desc, surface);
    }
    scene.lighting.shadows = sunShadows;

    widgetCanvas_.Clear();
    widgets_->Draw(gather_.canvases(), widgetCanvas_);
    if (!widgetCanvas_.Vertices().empty()) renderer_->DrawCanvas(widgetCanvas_, surface);
    if (gui_ && font_) {
        guiCanvas_.Clear();
        gui_->DrawGui(guiCanvas_, *font_,
                      Vector2(static_cast<float>(surface.width), static_cast<float>(surface.height)));
        if (!guiCanvas_.Vertices().empty()) renderer_->DrawCanvas(guiCanvas_, surface);
    }

    const gfx::RenderStats& s = renderer_->Stats();
    last_.drawCalls = s.drawCalls;
    last_.shadowDrawCalls = s.shadowDrawCalls;
    last_.drawItems = static_cast<int>(gather_.scene().items.size());
    last_.cameras = static_cast<int>(gather_.cameras().size());
    // Taken before Render swaps buffers, so waiting for the display is not counted.
    last_.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

gfx::Image RenderSystem::Capture() {
    DrawFrame();
    return renderer_->ReadPixels(Surface());
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
    DrawFrame();
    std::string why;
    if (!renderer_->SaveScreenshot(path, Surface(), &why)) {
        error = "cannot write the screenshot: " + why;
        return false;
    }
    return true;
}

RenderSystem* InstallRenderer(World& world, const RenderSetup& setup, std::string& error) {
    // A second call returns the first renderer and ignores its own setup, so a different window or
    // size has no effect.
    if (RenderSystem* existing = ServiceOf<RenderSystem>(world)) return existing;
    RegisterRenderComponents(TypesOf(world));
    std::unique_ptr<RenderSystem> system = RenderSystem::Create(world, setup, error);
    if (!system) return nullptr;
    // Done only once creation has succeeded, so a failed install leaves the asset loaders as they
    // were.
    InstallDecodingLoaders(world);
    // The service takes ownership; the system list is given a plain pointer to the same object.
    RenderSystem& installed = SetService(world, std::move(system));
    AddSystem(world, &installed);
    return &installed;
}

RenderSystem* InstallRenderer(World& world, gfx::GlWindow* window, std::string& error) {
    RenderSetup setup;
    setup.window = window;
    return InstallRenderer(world, setup, error);
}

RenderSystem* RendererOf(World& world) { return ServiceOf<RenderSystem>(world); }

bool SaveScreenshot(World& world, const std::string& path, std::string& error) {
    RenderSystem* system = RendererOf(world);
    if (!system) {
        error = "cannot take a screenshot of '" + path + "': this run has no renderer (headless)";
        return false;
    }
    return system->SaveScreenshot(path, error);
}

}  // namespace rq
