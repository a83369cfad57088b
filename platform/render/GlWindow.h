#pragma once
// The desktop window with its OpenGL context. One window per process is the normal case,
// but nothing here is global: tests open a hidden one to get a context for offscreen work.

#include <memory>
#include <string>

struct SDL_Window;

namespace rq::gfx {

struct WindowDesc {
    std::string title = "Road Questa";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // tests render offscreen and never show the window
    bool fullScreen = false;
    bool gles = false;  // ask for an OpenGL ES 3.0 context instead of 3.3 core
};

class GlWindow {
public:
    // Opens the window and makes its context current. On failure returns null and puts a
    // readable reason in `error` (no display, no GL 3.3, ...); it never aborts the process.
    static std::unique_ptr<GlWindow> Create(const WindowDesc& desc, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    void MakeCurrent();
    void SwapBuffers();
    // Size of the drawable in pixels (may differ from the window size on high-DPI screens).
    int Width() const;
    int Height() const;
    bool IsFullScreen() const { return fullScreen_; }
    // Switches between a desktop-sized borderless full screen and the windowed size.
    bool SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
    void SetVSync(bool on);
    void SetTitle(const std::string& title);
    bool IsGles() const { return gles_; }
    // The GL_VERSION / GL_RENDERER strings of the context, for logs.
    std::string Description() const;
    SDL_Window* Handle() const { return window_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullScreen_ = false;
    bool gles_ = false;
};

}  // namespace rq::gfx
