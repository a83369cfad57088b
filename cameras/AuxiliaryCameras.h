#pragma once
// Small camera helpers of the menu, garage and driving scenes: a zoom on the Z key, bloom from
// the stored option, a menu camera that leaves garage scenes, and a per-vehicle camera record.

#include "platform/engine/Component.h"

namespace rq {

class Camera;
class Bloom;

class CameraZoom : public Behaviour {
public:
    Ref<Camera> Cam;
    float FOW = 0.f;  // goal field of view this frame

    static void Reflect(TypeInfo<CameraZoom>& t);

protected:
    void Start() override;
    void Update() override;
};

class CameraLoadOptions : public Behaviour {
public:
    Ref<::rq::Bloom> Bloom;  // the camera's bloom effect

    static void Reflect(TypeInfo<CameraLoadOptions>& t);

protected:
    void Update() override;
};

class MenuCamera : public Behaviour {
public:
    static void Reflect(TypeInfo<MenuCamera>& t);

protected:
    void Start() override;
};

// Data only: how far behind and how high a camera sits for this vehicle.
class VehicleCameraConfig : public Component {
public:
    float distance = 10.f;
    float height = 5.f;
    bool reverseCam = true;

    static void Reflect(TypeInfo<VehicleCameraConfig>& t);
};

}  // namespace rq
