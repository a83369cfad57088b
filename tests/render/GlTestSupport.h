#pragma once
// A GL context for tests: a hidden window on the real display, or on an Xvfb this program
// starts itself when there is no display (Mesa's software rasteriser). Tests that get no
// context from SharedGl() skip with its reason.

#include <memory>
#include <string>

#include "platform/render/GlWindow.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace rq::gfx::test {

// Makes sure DISPLAY points at a usable X server. Empty string on success, else why not.
std::string EnsureDisplay();

struct GlContext {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
};
// The process-wide test context, created on first use; null with `why` when there is none.
GlContext* SharedGl(std::string* why);

// Fraction of pixels whose largest channel difference exceeds `tolerance` (0..255).
double DifferingFraction(const Image& a, const Image& b, int tolerance);

}  // namespace rq::gfx::test
