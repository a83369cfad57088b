#include "app/GameWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/engine/ScreenRequests.h"
#include "platform/engine/World.h"
#include "platform/gui/draw/GuiCanvasDrawer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/template/GameServices.h"

namespace rq {

namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

constexpr const char* kWayOut = "; run with --headless, or under a virtual display: xvfb-run -a roadquesta ...";

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(int width, int height, std::string& error) {
    // Without any display SDL would try video drivers one after another and report only the
    // last one's complaint; say what is actually missing instead. SDL_VIDEODRIVER means the
    // caller chose a driver (offscreen, wayland, ...), so let SDL try it.
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        error = std::string("no display to open the game window on (DISPLAY is not set)") + kWayOut;
        return nullptr;
    }
    // Ask SDL for the display the session names, so a dead one fails here with its own reason
    // instead of after a round of other drivers' complaints.
    if (!Set("SDL_VIDEODRIVER") && Set("DISPLAY") != Set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, Set("DISPLAY") ? "x11" : "wayland");
    gfx::WindowDesc desc;
    desc.width = width;
    desc.height = height;
    desc.resizable = true;
    desc.vsync = true;
    std::string why;
    std::unique_ptr<GameWindow> self(new GameWindow());
    self->window_ = gfx::GlWindow::Create(desc, &why);
    if (!self->window_) {
        error = "cannot open the game window: " + why + kWayOut;
        return nullptr;
    }
    // When the display does not answer, SDL quietly falls back to a driver that shows nothing;
    // a game nobody can see is not what the player asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!Set("SDL_VIDEODRIVER") && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
        const char* display = std::getenv(Set("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
        error = std::string("no display to open the game window on (") + display + " does not answer)" + kWayOut;
        return nullptr;
    }
    return self;
}

GameWindow::~GameWindow() = default;

bool GameWindow::Attach(World& world, std::string& error) {
    sdl_ = std::make_unique<SdlInputSource>(world.input());
    sdl_->SetWindowSize(window_->Width(), window_->Height());
    input_.Add(sdl_.get());
    input_.Add(&world.Shared<ScriptedInput>());
    world.input().SetSource(&input_);

    std::string why;
    if (!InstallRenderer(world, window_.get(), why)) {
        error = "cannot draw in the game window: " + why;
        return false;
    }
    AttachGuiDrawing(world);
    // Game code's full-screen switch reaches the window; F11 keeps the switch in step.
    gfx::GlWindow* window = window_.get();
    std::weak_ptr<int> open = alive_;
    Display(world).SetApply([window, open](bool on) {
        if (open.lock()) window->SetFullScreen(on);
    });
    world.log().Info("window " + std::to_string(window_->Width()) + "x" + std::to_string(window_->Height()) + ", " +
                     window_->Description());
    return true;
}

void GameWindow::AfterFrame(World& world) {
    ScreenRequests& screen = world.Shared<ScreenRequests>();
    bool toggle = sdl_ && sdl_->TakeFullScreenToggle();
    if (screen.toggleFullScreen) toggle = !toggle;
    screen.toggleFullScreen = false;
    if (toggle) window_->ToggleFullScreen();
    screen.fullScreen = window_->IsFullScreen();
    Display(world).Changed(screen.fullScreen);
}

}  // namespace rq
