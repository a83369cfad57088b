#pragma once
// The "+n" / "-n" that rises over the car and fades when coins come or go. It draws as a text on
// an overlay canvas placed where the car appears on screen.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class FloatingPoints : public Behaviour {
public:
    std::string text;
    Ref<Object> follow;
    float lifetime = 1.2f;   // seconds of game time
    float riseSpeed = 1.5f;  // metres a second above the car

    float age() const { return age_; }
    // Makes one over `follow` (a child of nothing, so it stays where it was shown).
    static FloatingPoints* Spawn(World& world, Object& follow, const std::string& text);
    static void Reflect(TypeInfo<FloatingPoints>& t);

protected:
    void Update() override;

private:
    float age_ = 0.f;
};

}  // namespace rq
