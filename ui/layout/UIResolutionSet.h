#pragma once
// Layout by aspect ratio: interface scenes are laid out for one reference resolution; on a
// screen of another aspect ratio this moves, turns or scales the listed objects once, at start,
// and publishes the ratio of the two aspect ratios for the components that fit themselves to it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rq {

class Camera;

enum class TransformProperty { POSITION = 0, ROTATION = 1, SCALE = 2 };
enum class Direction { X = 0, Y = 1, Z = 2, XY = 3, YZ = 4, XZ = 5, XYZ = 6 };

struct ObjectCustom {
    Ref<Object> MainObject;
    TransformProperty transformPropery = TransformProperty::POSITION;
    Direction direction = Direction::X;
    float Multiply = 0.f;
    static void Reflect(RecordInfo<ObjectCustom>& r);
};

// The values every instance shares, kept for the whole run.
struct UIResolutionShared {
    float Multiplier = 0.f;  // 0 until a scene has computed it
    bool isDefaultResolution = false;
};

class UIResolutionSet : public Behaviour {
public:
    Ref<Camera> UICamera;
    Vector2 DefaultRes{1280.f, 720.f};
    std::vector<ObjectCustom> UIObjects;
    float screenHeight = 0.f;
    float screenWidth = 0.f;
    float currentAspectRatio = 0.f;
    float defaultAspectRatio = 0.f;

    static UIResolutionShared& Shared(World& world);
    static float newScaleValue(World& world, float scaleValue) { return Shared(world).Multiplier * scaleValue; }
    static float newPosX(World& world, float posX) { return Shared(world).Multiplier * posX; }

    // Width over height rounded to three decimals, ties to even.
    static float RoundedRatio(float ratio);
    // The adjustment of one component: v * (M - m), computed the way the layouts were tuned with.
    static float Adjust(float v, float M, float m);

    void Compute();
    static void Reflect(TypeInfo<UIResolutionSet>& t);

protected:
    void Awake() override { Compute(); }

private:
    void Apply(const ObjectCustom& rule, float M);
};

}  // namespace rq
