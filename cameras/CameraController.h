#pragma once
// The chase camera: a rig that glides after the player's car and turns with it, so the camera
// (the rig's child) stays behind the car looking the way it drives. The child keeps its place
// on the rig unless a wall or the ground stands between it and the car; then it is drawn in
// in front of the obstacle, and it never dips under the ground.

#include "platform/engine/Component.h"

namespace rq {

class CameraController : public Behaviour {
public:
    Ref<Transform> Target;        // the player's car, looked up every frame
    float FollowIntensity = 3.f;  // position follow rate per second
    float TurnIntensity = 2.5f;   // heading follow rate per second
    float pivotHeight = 1.4f;     // the point over the car the camera is kept in sight of
    float clearance = 0.35f;      // kept from walls and the ground
    // The camera's place on the rig when nothing is in the way; left at zero, the place the
    // scene gave the camera. Views that move the camera set this.
    Vector3 cameraOffset{0.f};

    static void Reflect(TypeInfo<CameraController>& t);

protected:
    void Start() override;
    void Update() override;

private:
    // Where the camera may stand: `wanted` or nearer the pivot, clear of what is in between.
    Vector3 ClearView(Vector3 pivot, Vector3 wanted) const;
    bool IsTargetPart(const Transform& t) const;

    Transform* camera_ = nullptr;  // the first child: the camera itself
};

void RegisterCameraComponents(TypeRegistry& registry);

}  // namespace rq
