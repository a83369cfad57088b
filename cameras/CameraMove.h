#pragma once
// The orbit camera: circles a target at a set distance. While the player drags, one finger (or
// the mouse) turns it and two fingers or the wheel change the distance; 15 s after the player
// lets go it starts turning slowly around the target by itself. DragCamera connects the
// on-screen drag area to it.

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace rq {

class CameraMove : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 4.f;
    int cameraSpeed = 5;  // blend of the dragging placement, used limited to [0, 1]
    float myCoolTimer = 15.f;
    float xSpeed = 175.f;
    float ySpeed = 75.f;
    float pinchSpeed = 0.f;
    float lastDist = 0.f;
    float curDist = 0.f;
    float rotationSpeed = 0.f;  // 0 while dragging, 20 once idle long enough
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    Quaternion rotation{0.f, 0.f, 0.f, 0.f};
    Vector3 position{0.f};
    float x = 0.f;  // yaw, never wrapped
    float y = 0.f;  // pitch
    Touch touch;
    bool canDrag = false;  // written by DragCamera
    bool isGarage = false;
    float newXValue = -15.f;
    Ref<Object> cam360;
    float yOffset = 0.f;

    static float ClampAngle(float angle, float min, float max);

    static void Reflect(TypeInfo<CameraMove>& t);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Routine StartUp();
    Ref<Transform> PlayerTransform();
    void Place(float pitchDeg, float yawDeg);
};

class DragCamera : public Behaviour {
public:
    Ref<CameraMove> cm;

    void EnableDrag(bool drag) {
        if (cm) cm->canDrag = drag;
    }

    static void Reflect(TypeInfo<DragCamera>& t);

protected:
    void Start() override;

private:
    Routine FindCamera();
};

}  // namespace rq
