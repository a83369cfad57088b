#pragma once
// Traffic: cars that drive a map's road network on their own. The network is a set of lanes,
// each a one-way polyline; where a lane ends, the lanes that start there are its junction's
// ways on. A car follows its lane at its cruising speed, keeps its distance to the car ahead on
// the same lane, brakes for the player's car in front of it, gives way at crossings to cars of
// lanes that go first (and never drives into one that stands in the crossing), and picks a way
// on at random at each junction. Cars are tagged "Traffic" (the near-miss check looks for the tag). The pool keeps a
// fixed number of cars and moves the ones that drifted out of the area around the player (tested
// with BoundsExtension::ContainBounds) to a lane near the player again, clear of the other cars,
// driving.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

struct TrafficLane {
    std::vector<Vector3> points;
    float speedLimit = 12.f;  // m/s

    static void Reflect(RecordInfo<TrafficLane>& r) {
        r.Field("points", &TrafficLane::points).Field("speedLimit", &TrafficLane::speedLimit);
    }
};

class TrafficNetwork : public Behaviour {
public:
    std::vector<TrafficLane> lanes;
    float junctionRadius = 3.f;  // a lane that starts this close to another's end continues it

    float Length(int lane) const;
    // The point and direction `distance` metres along `lane`.
    Vector3 PointAt(int lane, float distance, Vector3* direction = nullptr) const;
    // The lanes a car at the end of `lane` may go on to.
    std::vector<int> WaysOn(int lane) const;
    std::string ContentProblem() const override;

    static void Reflect(TypeInfo<TrafficNetwork>& t);

private:
    // Distance along the lane at each of its points, built on first use: cars ask for points
    // many times a step, on lanes of a thousand points. The lanes are scene data; a change in the
    // number of lanes or of a lane's points builds it anew.
    const std::vector<float>& Distances(int lane) const;
    mutable std::vector<std::vector<float>> distances_;
};

class TrafficCar : public Behaviour {
public:
    Ref<TrafficNetwork> network;
    int lane = 0;
    float distance = 0.f;  // metres along the lane
    float cruiseSpeed = 10.f;
    float speed = 0.f;
    float acceleration = 3.f;  // m/s²
    float braking = 8.f;
    float keepDistance = 9.f;  // metres to the car ahead, bumper to bumper roughly
    float playerLookAhead = 14.f;

    static void Reflect(TypeInfo<TrafficCar>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    float FreeRoadAhead() const;
    // How far this car may go for a car of another lane (a crossing): no limit when the way is
    // clear or this car has the right of way.
    float CrossingGap(const TrafficCar& other, Vector3 at, Vector3 direction) const;
    // The right of way between cars of two lanes that meet: the lower lane's car goes first.
    bool GoesFirst(const TrafficCar& other) const;
};

class TrafficSpawner : public Behaviour {
public:
    Ref<TrafficNetwork> network;
    std::string carPrefab;
    std::vector<std::string> carPrefabs;  // when given, the cars take these in turn instead
    int carCount = 6;
    float activeRadius = 250.f;    // cars further than this from the player are moved near it again
    float respawnDistance = 40.f;  // ... but at least this far from it, out of its way
    float cruiseSpeed = 10.f;
    Ref<Transform> keepClear;  // the player's spawn point: no car starts this close to it
    float keepClearRadius = 0.f;

    const std::vector<Ref<TrafficCar>>& cars() const { return cars_; }
    static void Reflect(TypeInfo<TrafficSpawner>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void Place(TrafficCar& car, int lane, float distance);
    bool ClearOfCars(Vector3 at, const TrafficCar& moving) const;
    std::vector<Ref<TrafficCar>> cars_;
};

void RegisterTrafficComponents(TypeRegistry& registry);

}  // namespace rq
