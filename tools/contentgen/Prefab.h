#pragma once
// The car prefabs: every object of a car, named and tagged for the components that other parts
// of the game hang on it (see content/prefabs/cars/README.md). Written by `contentgen prefabs`
// and committed; a test keeps the committed files equal to what this writes.

#include <string>

#include "tools/contentgen/CarModel.h"

namespace rq::contentgen {

struct CarIdentity {
    CarMeasures measures;
    int carNumber = 0;  // the garage's car index
    float mass = 2000.f;
    float maxSpeedKmh = 190.f;
};

CarIdentity RangerIdentity();
CarIdentity TrailIdentity();

// The prefab file's text (JSON, one object per line).
std::string CarPrefabText(const CarIdentity& car);

}  // namespace rq::contentgen
