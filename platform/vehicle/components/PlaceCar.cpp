/*
 * Hands the pose to the controller when there is one, because its simulated vehicle holds a pose
 * of its own that AfterStep would copy back over a bare transform write.
 */
#include "platform/vehicle/components/PlaceCar.h"

#include "platform/physics/components/Rigidbody.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {

void PlaceCar(Object& car, Vector3 at, Quaternion facing) {
    if (auto* vehicle = car.GetComponent<VehicleController>()) {
        vehicle->Reset(at, facing);
        return;
    }
    car.transform().SetPositionAndRotation(at, facing);
    if (auto* body = car.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3(0.f));
        body->SetAngularVelocity(Vector3(0.f));
    }
}

}  // namespace rq
