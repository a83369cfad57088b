#pragma once
// Decal stamping along the forward direction of its own object onto every object the line
// passes through. The decal and its size come from the decal picker's shared selection. Left
// button paints, right paints with a random colour of `colors` and a random angle, middle erases.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class Painter : public Behaviour {
public:
    std::shared_ptr<Texture> Decal;
    std::shared_ptr<Texture> Decal2;
    float DecalSize = 2.f;
    bool RandomColor = false;
    std::vector<Color> colors;
    Color current{1.f, 1.f, 1.f, 0.3f};
    bool oneFrame = false;

    static void Reflect(TypeInfo<Painter>& t);

protected:
    void Update() override;

private:
    void Paint(bool right);
    void Erase();
    bool reported_ = false;
};

}  // namespace rq
