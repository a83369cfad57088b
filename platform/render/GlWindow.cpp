/*
 * Opens an SDL window with a GL 3.3 core or ES 3.0 context, then handles buffer swaps, vsync and
 * full screen for it. Create takes one count of the video subsystem, then makes the window, then
 * the context; each failure undoes the steps before it, and the destructor undoes all three in
 * reverse. The context attributes are SDL-wide state, so they are set before the window is made.
 */
#include "platform/render/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace rq::gfx {

namespace {

// SDL's video subsystem is reference counted, so every window takes and gives back one count.
bool InitVideo(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (error) {
        *error = std::string("could not open a display for the game window (") + SDL_GetError() +
                 "); set DISPLAY or run headless";
    }
    return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowDesc& desc, std::string* error) {
    if (!InitVideo(error)) return nullptr;

    // Attributes outlive the window they were set for, so values from an earlier Create are
    // cleared, such as the forward-compatible flag that the ES branch does not set.
    SDL_GL_ResetAttributes();
    if (desc.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // High-DPI drawables can have more pixels than the window has units, which is why Width() and
    // Height() ask for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (desc.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          desc.width > 0 ? desc.width : 1, desc.height > 0 ? desc.height : 1, flags);
    if (!window) {
        // The SDL error is read before the cleanup, which could replace it.
        if (error) *error = std::string("could not create the game window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) {
            *error = std::string("could not create an ") + (desc.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                     " context: " + SDL_GetError();
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GlWindow> result(new GlWindow());
    result->window_ = window;
    result->context_ = context;
    result->fullScreen_ = desc.fullScreen;
    result->gles_ = desc.gles;
    // The swap interval applies to the current context, so this must come before SetVSync.
    SDL_GL_MakeCurrent(window, context);
    result->SetVSync(desc.vsync);
    return result;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // Gives back the count taken by InitVideo; video shuts down with the last one.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int GlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool GlWindow::SetFullScreen(bool on) {
    // On failure fullScreen_ keeps its value, so the next toggle asks for the same mode again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    fullScreen_ = on;
    return true;
}

void GlWindow::SetVSync(bool on) {
    // Adaptive sync first: it avoids a stutter when a frame is late; fall back to plain vsync.
    if (on) {
        // An interval of -1 asks for adaptive sync; SDL returns non-zero where it is not
        // supported.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void GlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

std::string GlWindow::Description() const {
    // glGetString returns null without a current context, and std::string cannot be built from
    // null, hence the "?".
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace rq::gfx
