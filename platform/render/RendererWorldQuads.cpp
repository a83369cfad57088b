/*
 * Draws the triangles of world-space panels from one shared vertex buffer, in the order the panels
 * are given. State and uniforms that hold for the whole pass are set first. The panels' runs are
 * then gathered into a pending draw, which is issued when the lit flag changes, when a run cannot
 * join it, or after the last panel.
 */
#include <epoxy/gl.h>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace rq::gfx {

namespace {
Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

void Renderer::DrawWorldPanels(const RenderScene& scene, const std::vector<const WorldPanel*>& panels,
                               const PassUniforms& pass, bool upload) {
    const WorldQuads& quads = scene.worldQuads;
    if (panels.empty() || quads.vertices.empty()) return;
    glBindVertexArray(worldVao_);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    // Without `upload` the buffer's present contents are drawn, so an earlier call must have sent
    // these same vertices.
    if (upload) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(WorldVertex)),
                     quads.vertices.data(), GL_STREAM_DRAW);
    }
    const LightingDesc& l = *pass.lighting;
    worldQuadShader_.Use();
    worldQuadShader_.Set("uViewProj", pass.viewProj);
    worldQuadShader_.Set("uCameraPos", pass.cameraPos);
    worldQuadShader_.Set("uLightDir", glm::normalize(l.sunDirection));
    worldQuadShader_.Set("uLightColor", Rgb(l.sunColor) * l.sunIntensity);
    worldQuadShader_.Set("uAmbient", Rgb(l.ambient));
    worldQuadShader_.Set("uFogColor", l.fog.color);
    worldQuadShader_.Set("uFogParams", Vector4(static_cast<float>(l.fog.mode), l.fog.density, l.fog.start, l.fog.end));
    worldQuadShader_.Set("uTex", 0);
    SetCull(CullMode::Off);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    // Lettering lies on its plate: pulled towards the eye so it never fights the plate's depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);

    // Neighbouring runs on one page that follow each other in the buffer go in one call.
    Texture* open = nullptr;
    int first = 0, count = 0;
    // Matches neither 0 nor 1, so the first panel sets `uLit` whatever its flag.
    float lit = -1.f;
    auto flush = [&] {
        if (count == 0) return;
        (open ? *open : white_).Bind(0);
        glDrawArrays(GL_TRIANGLES, first, count);
        ++stats_.drawCalls;
        stats_.triangles += count / 3;
        count = 0;
    };
    for (const WorldPanel* p : panels) {
        const float panelLit = p->lit ? 1.f : 0.f;
        if (panelLit != lit) {
            flush();
            lit = panelLit;
            worldQuadShader_.Set("uLit", lit);
        }
        for (int i = p->firstRun; i < p->firstRun + p->runCount; ++i) {
            const WorldRun& r = quads.runs[static_cast<size_t>(i)];
            // A run starting at 6 joins a pending 0..5. A run without a texture fits beside either
            // kind, and the first textured one decides what the flush binds.
            const bool joins = count > 0 && r.first == first + count && (!r.texture || !open || r.texture == open);
            if (!joins) {
                flush();
                first = r.first;
                open = r.texture;
            } else if (r.texture) {
                open = r.texture;
            }
            count += r.count;
        }
    }
    flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

}  // namespace rq::gfx
