/*
 * Clears a surface and paints the 2D canvas over it with raw GL calls. Both methods bind the
 * target framebuffer and set the state they rely on first, because earlier passes may leave other
 * settings behind. Canvas triangles go into one streamed buffer, then each run draws its slice
 * with its own texture.
 */
#include <epoxy/gl.h>

#include "platform/render/Canvas.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace rq::gfx {

void Renderer::ClearSurface(const RenderSurface& surface, Color color) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    // glClear obeys the scissor box and the write masks, so a leftover scissor or a disabled depth
    // mask would leave parts of the surface uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawCanvas(const Canvas& canvas, const RenderSurface& surface) {
    const std::vector<ScreenVertex>& vertices = canvas.Vertices();
    if (vertices.empty() || surface.width <= 0 || surface.height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5
    // + 0.25 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    static_assert(sizeof(ScreenVertex) == 32, "the vertex layout below assumes packed floats");
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    screenShader_.Use();
    screenShader_.Set("uScreenSize", Vector2(static_cast<float>(surface.width), static_cast<float>(surface.height)));
    screenShader_.Set("uTex", 0);
    for (const Canvas::Run& run : canvas.Runs()) {
        (run.texture ? *run.texture : white_).Bind(0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace rq::gfx
