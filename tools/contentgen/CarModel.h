#pragma once
// The two SUVs: a car is described by a handful of measurements (CarMeasures); every part of it,
// its alternatives, its wheels and its interior are built from them, in the car's own frame
// (origin at the centre of mass, +Z forward, the ground at `groundY`).

#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

namespace rq::contentgen {

struct CarMeasures {
    std::string name;  // file prefix: "ranger", "trail"
    std::uint32_t seed = 1;
    float groundY = -0.7f;  // where the tyres touch at rest, in the car's frame
    // Wheels.
    float frontAxleZ = 1.42f, rearAxleZ = -1.38f;
    float wheelRadius = 0.40f, tyreWidth = 0.28f, halfTrack = 0.82f;
    // Lower body, heights above the ground.
    float frontZ = 2.28f, rearZ = -2.2f;
    float halfWidth = 0.96f;
    float sillY = 0.42f, bonnetFrontY = 1.02f, beltY = 1.14f;
    float archRadius = 0.5f;
    float edgeRadius = 0.07f;
    // Cabin.
    float windshieldBaseZ = 0.9f, windshieldTopZ = 0.12f, roofRearZ = -2.1f, roofY = 1.86f;
    float cabinTumble = 0.1f;
    std::vector<float> pillarsZ{-0.55f, -1.5f};  // door pillars behind the windscreen pillar
    bool spareOnTailgate = false;
};

CarMeasures RangerMeasures();
CarMeasures TrailMeasures();

// A file of the car: "<car>_<part>.glb" with its meshes (the first is drawn, the rest are its
// cheaper stand-ins) and the material slot names of its sub-meshes, in order.
struct CarFile {
    std::string name;
    std::vector<gfx::MeshData> meshes;
};

struct CarPictures {
    std::string name;  // "<car>_body" and friends, written as PNG
    gfx::Image image;
};

struct CarOutput {
    std::vector<CarFile> files;
    std::vector<CarPictures> pictures;
};

CarOutput BuildCar(const CarMeasures& measures);
// Meshes every car shares: "needle" (a gauge needle) and "plate" (a number plate).
std::vector<CarFile> SharedCarFiles();

// Where the car's fitted objects go, in the car's frame (the prefab writer places them).
struct CarLayout {
    Vector3 steeringHub{0.f};
    float columnTilt = 25.f;  // degrees the steering column leans back from upright
    Vector3 dialCentre[2];    // speed, revolutions; the dial faces look along -Z
    Vector3 driverEye{0.f};
    Vector3 plateFront{0.f}, plateRear{0.f};
    Vector3 exhaust{0.f};
    Vector3 wheel[4];  // front left, front right, rear left, rear right: centres at rest
    Vector3 chassisSize{0.f};
    Vector3 headlightLeft{0.f}, headlightRight{0.f};
};
CarLayout LayoutOf(const CarMeasures& measures);
// Pictures every car shares (gauge faces, plates, stickers).
std::vector<CarPictures> SharedCarPictures();

}  // namespace rq::contentgen
