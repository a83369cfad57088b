#pragma once
// A camera rig that glides after the player's car: it follows the car's position but keeps the
// world's heading, so the view turns only when the player turns the camera itself.

#include "platform/engine/Component.h"

namespace rq {

class CameraController : public Behaviour {
public:
    Ref<Transform> Target;        // the player's car, looked up every frame
    float FollowIntensity = 3.f;  // follow rate per second

    static void Reflect(TypeInfo<CameraController>& t);

protected:
    void Update() override;
};

void RegisterCameraComponents(TypeRegistry& registry);

}  // namespace rq
