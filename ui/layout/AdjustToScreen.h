#pragma once
// Fits one object to the screen's aspect ratio when it first becomes active: its position x,
// and optionally its width (or width and height), times the layout multiplier.

#include "platform/engine/Component.h"

namespace rq {

class adjustToScreen : public Behaviour {
public:
    bool ShouldScale = false;
    bool scalexy = false;
    static void Reflect(TypeInfo<adjustToScreen>& t);

protected:
    void Start() override;
};

}  // namespace rq
