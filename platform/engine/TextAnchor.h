#pragma once
// Where a text (or a picture) sits inside its rectangle: the nine anchors, upper left to lower
// right, row by row. Widgets, the immediate-mode GUI and the renderer all use this one order.

namespace rq {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace rq
