#pragma once
// Keeps its object at the main camera, looking along the ray through the pointer, so a tool on
// it (the painter) works where the player points.

#include "platform/engine/Component.h"

namespace rq {

class PointerAim : public Behaviour {
public:
    static void Reflect(TypeInfo<PointerAim>& t);

protected:
    void Update() override;
};

}  // namespace rq
