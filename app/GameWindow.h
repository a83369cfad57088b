#pragma once
// The game on a desktop: the SDL2 window with its GL context, SDL input for the world, the
// renderer and the GUI drawn on it, full screen on F11 / Alt+Return and the close button.

#include <memory>
#include <string>
#include <vector>

#include "platform/device/sdl/SdlInputSource.h"
#include "platform/engine/Input.h"
#include "platform/render/GlWindow.h"

namespace rq {

class World;

// Several sources read as one: the device and the scripted events of tests and scenarios.
class MergedInputSource : public InputSource {
public:
    void Add(InputSource* source) { sources_.push_back(source); }
    void Poll(std::vector<InputEvent>& out) override {
        for (InputSource* s : sources_) s->Poll(out);
    }
    bool QuitRequested() const override {
        for (const InputSource* s : sources_)
            if (s->QuitRequested()) return true;
        return false;
    }

private:
    std::vector<InputSource*> sources_;
};

class GameWindow {
public:
    // Opens the window. Null with a one-line explanation (no display, no OpenGL 3.3) that
    // points to --headless and xvfb-run.
    static std::unique_ptr<GameWindow> Open(int width, int height, std::string& error);
    ~GameWindow();

    // Gives the world SDL input (plus its scripted input), the renderer and the GUI drawing.
    // Call before the first scene loads, so textures and meshes decode for the GPU.
    bool Attach(World& world, std::string& error);
    // Between frames: carries out a full-screen toggle the player asked for.
    // Full-screen toggles: F11 / Alt+Return, and the ones game code asked for this frame.
    void AfterFrame(World& world);
    // The window was closed (or the session ends).
    bool QuitRequested() const { return sdl_ && sdl_->QuitRequested(); }

    gfx::GlWindow& window() { return *window_; }

private:
    GameWindow() = default;
    std::unique_ptr<gfx::GlWindow> window_;
    std::unique_ptr<SdlInputSource> sdl_;
    MergedInputSource input_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the full-screen switch checks the window still lives
};

}  // namespace rq
