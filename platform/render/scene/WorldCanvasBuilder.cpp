/*
 * Draws each world canvas flat into a scratch canvas, at a resolution picked for the biggest view,
 * then adds the result to the output as a panel placed by the canvas object's matrix. The view is
 * chosen once per call, so every canvas is sized for it even if another camera shows it larger.
 * The scratch canvas is cleared before each use and carries nothing from one canvas to the next.
 */
#include "platform/render/scene/WorldCanvasBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/render/CameraMath.h"
#include "platform/render/scene/SceneGather.h"
#include "platform/render/scene/WidgetDrawer.h"

namespace rq {

float WorldCanvasScale(float pixelsPerUnit, float canvasHeight, float maxPixels) {
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(pixelsPerUnit > 0.f) || !std::isfinite(pixelsPerUnit)) return 1.f;
    // 100 pixels per unit gives 2^6.75, about 107.6. The small slack keeps an exact step such as
    // 64 from being rounded up to the next one.
    float k = std::exp2(std::ceil(std::log2(pixelsPerUnit) * 4.f - 1e-3f) / 4.f);
    if (canvasHeight > 0.f && k * canvasHeight > maxPixels) k = maxPixels / canvasHeight;
    return std::clamp(k, 1.f / 4096.f, 4096.f);
}

void WorldCanvasBuilder::Build(const std::vector<Canvas*>& canvases, const std::vector<Camera*>& cameras, int width,
                               int height, WidgetDrawer& widgets, gfx::WorldQuads& out, const std::vector<int>* lods,
                               const std::vector<gfx::LodGroup>* groups) {
    out.Clear();
    if (canvases.empty() || width <= 0 || height <= 0) return;
    // The view the player looks at: the biggest one (the first of equals).
    gfx::CameraDesc view;
    float viewPixels = 0.f, best = 0.f;
    for (Camera* camera : cameras) {
        const gfx::CameraDesc d = DescribeCamera(*camera);
        const Rect vp = gfx::ViewportPixels(d, width, height);
        if (vp.width * vp.height <= best) continue;
        best = vp.width * vp.height;
        view = d;
        // Pixels per world unit, at distance 1 for a perspective view: 1080 pixels high at 90
        // degrees gives 540.
        viewPixels = d.orthographic
                         ? vp.height * 0.5f / std::max(d.orthographicSize, 1e-4f)
                         : vp.height * 0.5f / std::tan(std::clamp(d.fieldOfView, 1e-3f, 179.f) * kDeg2Rad * 0.5f);
    }
    const Vector3 forward = view.rotation * Vec3::forward;
    const float maxPixels = std::min(256.f, static_cast<float>(height));
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        const int lod = lods && i < lods->size() ? (*lods)[i] : -1;
        if (groups && lod >= 0 && static_cast<size_t>(lod) < groups->size() && !view.orthographic) {
            // Lettering a plate nobody can read costs more than drawing it: skip what is far.
            const gfx::LodGroup& g = (*groups)[static_cast<size_t>(lod)];
            const float d = glm::length(g.center - view.position);
            // Inside the group's radius nothing is skipped. Outside, a radius of 2 seen from 100
            // away at 540 covers 10.8 pixels, which is held against the group's threshold.
            if (d > g.radius && g.radius * viewPixels / d < g.belowPixels) continue;
        }
        RectTransform* rt = canvas->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->rect();
        // Shifts the origin to the rectangle's lower left corner, where DrawWorld starts drawing.
        const Matrix4 toWorld =
            canvas->transform().localToWorldMatrix() * glm::translate(Matrix4(1.f), Vector3(r.x, r.y, 0.f));
        // Pixels per canvas unit where the canvas's centre shows.
        const Vector3 centre = Vector3(toWorld * Vector4(r.width * 0.5f, r.height * 0.5f, 0.f, 1.f));
        // World length of one canvas unit along the canvas's y axis.
        const float unit = glm::length(Vector3(toWorld[1]));
        float distance = view.orthographic ? 1.f : glm::dot(centre - view.position, forward);
        // Keeps the division below valid for a canvas at or behind the camera.
        distance = std::max(distance, std::max(view.nearClip, 1e-3f));
        const float pixelsPerUnit = viewPixels > 0.f ? unit * viewPixels / distance : 1.f;
        const float k = WorldCanvasScale(pixelsPerUnit, r.height, maxPixels);
        scratch_.Clear();
        widgets.DrawWorld(*canvas, k, scratch_);
        const size_t panels = out.panels.size();
        // Dividing by k undoes the drawing scale, so the resolution changes but not the size in
        // the world.
        out.AddPanel(scratch_, toWorld * glm::scale(Matrix4(1.f), Vector3(1.f / k, 1.f / k, 1.f)),
                     LayerBit(canvas->object().layer()), true);
        // Tagged only if a panel was really added; otherwise the index would land on an earlier
        // canvas's panel.
        if (out.panels.size() > panels) out.panels.back().lodGroup = lod;
    }
}

}  // namespace rq
