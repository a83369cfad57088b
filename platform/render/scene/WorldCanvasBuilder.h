#pragma once
// World-space canvases into the frame's world quads: each canvas's widgets drawn by the widget
// drawer at the scale the main view shows them at (so text is rasterised crisp, in a bounded set
// of sizes), then moved onto the canvas object.

#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/RenderTypes.h"

namespace rq {

class Camera;
class Canvas;
class WidgetDrawer;

// Drawn units per canvas unit for a canvas that shows at `pixelsPerUnit` on screen: rounded up
// to a quarter octave so a moving camera reuses a few glyph sizes, and at most `maxPixels` across
// `canvasHeight` (nearer than that the text is magnified rather than rasterised ever bigger).
float WorldCanvasScale(float pixelsPerUnit, float canvasHeight, float maxPixels);

class WorldCanvasBuilder {
public:
    // Replaces `out` with the widgets of `canvases`, sized for the biggest view among `cameras`
    // on a surface of `width` x `height` pixels. `lods`, when given, is each canvas's index into
    // `groups`: a canvas whose group that view sees from afar is left out (its far model stands in).
    void Build(const std::vector<Canvas*>& canvases, const std::vector<Camera*>& cameras, int width, int height,
               WidgetDrawer& widgets, gfx::WorldQuads& out, const std::vector<int>* lods = nullptr,
               const std::vector<gfx::LodGroup>* groups = nullptr);

private:
    gfx::Canvas scratch_;
};

}  // namespace rq
