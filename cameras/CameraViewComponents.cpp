/*
 * Enters fourteen components in the type registry, each under a name equal to its class name.
 * CameraController is not among them: RegisterCameraComponents adds it, so a program that needs
 * all the cameras calls both functions.
 */
#include "cameras/CameraViewComponents.h"

#include "cameras/AuxiliaryCameras.h"
#include "cameras/CameraMove.h"
#include "cameras/CameraOffOn.h"
#include "cameras/Rotators.h"
#include "platform/engine/Reflection.h"

namespace rq {

void RegisterCameraViewComponents(TypeRegistry& registry) {
    // Register needs the complete class, so a component added here also needs its header included
    // above.
    registry.Register<CameraMove>("CameraMove");
    registry.Register<DragCamera>("DragCamera");
    registry.Register<CameraOffOn>("CameraOffOn");
    registry.Register<CarViewParts>("CarViewParts");
    registry.Register<CameraZoom>("CameraZoom");
    registry.Register<CameraLoadOptions>("CameraLoadOptions");
    registry.Register<MenuCamera>("MenuCamera");
    registry.Register<VehicleCameraConfig>("VehicleCameraConfig");
    registry.Register<LookTarget>("LookTarget");
    registry.Register<Rotate>("Rotate");
    registry.Register<Rotator>("Rotator");
    registry.Register<Parallax>("Parallax");
    registry.Register<ProjectorRotation>("ProjectorRotation");
    registry.Register<SeatCamera>("SeatCamera");
}

}  // namespace rq
