#include "platform/traffic/Traffic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldRandom.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"
#include "platform/traffic/BoundsExtension.h"

namespace rq {

namespace {
constexpr char kTrafficTag[] = "Traffic";
constexpr char kPlayerTag[] = "Player";
// Closer across than this, the player's car and this one would touch.
constexpr float kLaneHalfWidth = 2.f;

// Cars of other lanes: closer across than this, two cars' bodies would touch (one's length
// across the other's way); a meeting this many seconds ahead is one to give way for.
constexpr float kCrossingReach = 3.5f;
constexpr float kCrossingLookAhead = 2.f;
// Ways at a smaller angle than this (its sine) do not cross: they run side by side.
constexpr float kCrossingSine = 0.5f;
// Metres ahead along the lane a car looks for a bend, and the least share of its speed in one.
constexpr float kBendLookAhead = 8.f;
constexpr float kSlowestInBend = 0.33f;
// A car brought back near the player comes in no closer than this to another one: room to brake.
constexpr float kRespawnClearance = 25.f;

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.f, v.z); }

// The cars that drive, so each one finds the others without a search of the whole scene.
struct DrivingCars {
    std::vector<TrafficCar*> cars;
};
}  // namespace

// ---- the network

const std::vector<float>& TrafficNetwork::Distances(int lane) const {
    distances_.resize(lanes.size());
    const auto& p = lanes[static_cast<size_t>(lane)].points;
    std::vector<float>& d = distances_[static_cast<size_t>(lane)];
    if (d.size() != p.size()) {
        d.assign(p.size(), 0.f);
        for (size_t i = 1; i < p.size(); ++i) d[i] = d[i - 1] + glm::length(p[i] - p[i - 1]);
    }
    return d;
}

float TrafficNetwork::Length(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return 0.f;
    const std::vector<float>& d = Distances(lane);
    return d.empty() ? 0.f : d.back();
}

Vector3 TrafficNetwork::PointAt(int lane, float distance, Vector3* direction) const {
    if (direction) *direction = Vector3(0.f, 0.f, 1.f);
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return Vector3(0.f);
    const auto& p = lanes[static_cast<size_t>(lane)].points;
    if (p.empty()) return Vector3(0.f);
    if (p.size() == 1) return p.front();
    const std::vector<float>& d = Distances(lane);
    // The segment that holds `distance`: the first point past it ends it (clamped to the lane).
    size_t i = static_cast<size_t>(std::upper_bound(d.begin(), d.end(), distance) - d.begin());
    i = std::clamp<size_t>(i, 1, p.size() - 1);
    // A zero-length segment has no direction: the nearest real one before it gives it (or after).
    size_t seg = i;
    while (seg > 1 && d[seg] - d[seg - 1] <= 0.f) --seg;
    while (seg + 1 < p.size() && d[seg] - d[seg - 1] <= 0.f) ++seg;
    float length = d[seg] - d[seg - 1];
    if (length <= 0.f) return p.back();
    Vector3 step = p[seg] - p[seg - 1];
    if (direction) *direction = step / length;
    return p[seg - 1] + step * (std::clamp(distance - d[seg - 1], 0.f, length) / length);
}

std::vector<int> TrafficNetwork::WaysOn(int lane) const {
    std::vector<int> ways;
    if (lane < 0 || lane >= static_cast<int>(lanes.size()) || lanes[static_cast<size_t>(lane)].points.empty())
        return ways;
    Vector3 end = lanes[static_cast<size_t>(lane)].points.back();
    for (size_t j = 0; j < lanes.size(); ++j)
        if (!lanes[j].points.empty() && glm::length(lanes[j].points.front() - end) <= junctionRadius)
            ways.push_back(static_cast<int>(j));
    return ways;
}

std::string TrafficNetwork::ContentProblem() const {
    for (size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i].points.size() < 2) return "traffic lane " + std::to_string(i) + " needs at least two points";
    return {};
}

void TrafficNetwork::Reflect(TypeInfo<TrafficNetwork>& t) {
    t.Base<Behaviour>().Field("lanes", &TrafficNetwork::lanes).Field("junctionRadius", &TrafficNetwork::junctionRadius);
}

// ---- a car

void TrafficCar::OnEnable() { SharedOf<DrivingCars>(world()).cars.push_back(this); }

void TrafficCar::OnDisable() {
    auto& cars = SharedOf<DrivingCars>(world()).cars;
    cars.erase(std::remove(cars.begin(), cars.end(), this), cars.end());
}

bool TrafficCar::GoesFirst(const TrafficCar& other) const {
    return lane != other.lane ? lane < other.lane : distance < other.distance;
}

float TrafficCar::CrossingGap(const TrafficCar& other, Vector3 at, Vector3 direction) const {
    constexpr float kFree = std::numeric_limits<float>::max();
    const Vector3 to = Flat(other.transform().position() - at);
    const float along = glm::dot(to, direction);
    const float across = glm::length(to - direction * along);
    // Standing in this car's way: it waits, unless the two block each other and it goes first.
    if (along > 0.f && along < playerLookAhead && across < kCrossingReach) {
        Vector3 theirs = Flat(other.transform().forward());
        if (glm::length(theirs) <= 0.f) return along;
        theirs = glm::normalize(theirs);
        const Vector3 back = -to;
        const float theirAlong = glm::dot(back, theirs);
        const bool blockedToo = theirAlong > 0.f && glm::length(back - theirs * theirAlong) < kCrossingReach;
        if (!blockedToo || !GoesFirst(other)) return along;
    }
    // Where the two ways cross ahead: the car that goes first keeps its way; the other stops
    // short of the crossing while the first is on its way there or still in it. Positions alone
    // decide, so slowing down never changes the answer.
    if (GoesFirst(other)) return kFree;
    Vector3 theirs = Flat(other.transform().forward());
    if (glm::length(theirs) <= 0.f) return kFree;
    theirs = glm::normalize(theirs);
    const float sine = direction.x * theirs.z - direction.z * theirs.x;
    if (std::fabs(sine) < kCrossingSine) return kFree;  // side by side, or meeting head on: lanes apart
    // at + direction * mine = other + theirs * them
    const float mine = (to.x * theirs.z - to.z * theirs.x) / sine;
    const float them = (to.x * direction.z - to.z * direction.x) / sine;
    const float myReach = std::max(speed, cruiseSpeed) * kCrossingLookAhead + keepDistance;
    const float theirReach = other.speed * kCrossingLookAhead + kCrossingReach;
    // Already in the crossing itself: better out of it than stopped there.
    if (mine < kCrossingReach || mine > myReach) return kFree;
    if (them < -kCrossingReach || them > theirReach) return kFree;
    return mine;
}

float TrafficCar::FreeRoadAhead() const {
    float gap = std::numeric_limits<float>::max();
    const TrafficNetwork* net = network.get();
    Vector3 direction;
    Vector3 at = net ? net->PointAt(lane, distance, &direction) : transform().position();
    direction = Flat(direction);
    if (glm::length(direction) > 0.f) direction = glm::normalize(direction);
    for (TrafficCar* other : SharedOf<DrivingCars>(world()).cars) {
        if (other == this) continue;
        if (other->lane == lane) {
            if (other->distance > distance) gap = std::min(gap, other->distance - distance);
        } else {
            gap = std::min(gap, CrossingGap(*other, at, direction));
        }
    }
    if (Object* player = FindWithTag(world(), kPlayerTag)) {
        Vector3 to = player->transform().position() - at;
        to.y = 0.f;
        float along = glm::dot(to, direction);
        float across = glm::length(to - direction * along);
        if (along > 0.f && along < playerLookAhead && across < kLaneHalfWidth) gap = std::min(gap, along);
    }
    return gap;
}

void TrafficCar::FixedUpdate() {
    const TrafficNetwork* net = network.get();
    if (!net || net->Length(lane) <= 0.f) return;
    const float dt = TimeOf(world()).fixedDeltaTime;
    float target = std::min(cruiseSpeed, net->lanes[static_cast<size_t>(lane)].speedLimit);
    // Slower into a bend: down to a third of the speed for a turn right round (a U-turn).
    Vector3 now, ahead;
    net->PointAt(lane, distance, &now);
    net->PointAt(lane, distance + kBendLookAhead, &ahead);
    target *= std::max(kSlowestInBend, 0.5f * (1.f + glm::dot(now, ahead)));
    float gap = FreeRoadAhead();
    // Stop short of whatever is ahead, slow down on the way there.
    if (gap < keepDistance) {
        target = 0.f;
    } else if (gap < keepDistance * 2.f) {
        target *= (gap - keepDistance) / keepDistance;
    }
    speed = target > speed ? std::min(target, speed + acceleration * dt) : std::max(target, speed - braking * dt);
    distance += speed * dt;
    float length = net->Length(lane);
    if (distance >= length) {
        std::vector<int> ways = net->WaysOn(lane);
        distance -= length;
        if (!ways.empty())
            lane = ways[static_cast<size_t>(RandomOf(world()).Range(0, static_cast<int>(ways.size()))) % ways.size()];
        else
            distance = 0.f;  // a dead end: the car starts its lane again
    }
    Vector3 direction;
    Vector3 at = net->PointAt(lane, distance, &direction);
    transform().SetPosition(at);
    if (glm::length(direction) > 0.f) transform().LookAt(at + direction);
}

void TrafficCar::Reflect(TypeInfo<TrafficCar>& t) {
    t.Base<Behaviour>()
        .Field("network", &TrafficCar::network)
        .Field("lane", &TrafficCar::lane)
        .Field("distance", &TrafficCar::distance)
        .Field("cruiseSpeed", &TrafficCar::cruiseSpeed)
        .Field("speed", &TrafficCar::speed)
        .Field("acceleration", &TrafficCar::acceleration)
        .Field("braking", &TrafficCar::braking)
        .Field("keepDistance", &TrafficCar::keepDistance)
        .Field("playerLookAhead", &TrafficCar::playerLookAhead);
}

// ---- the pool

void TrafficSpawner::Place(TrafficCar& car, int lane, float distance) {
    car.lane = lane;
    car.distance = distance;
    Vector3 direction;
    Vector3 at = network.get()->PointAt(lane, distance, &direction);
    car.transform().SetPosition(at);
    car.transform().LookAt(at + direction);
}

void TrafficSpawner::Start() {
    TrafficNetwork* net = network.get();
    if (!net || net->lanes.empty()) {
        LogOf(world()).Warning("TrafficSpawner on '" + object().name() + "': no road network to drive");
        return;
    }
    const int lanes = static_cast<int>(net->lanes.size());
    for (int i = 0; i < carCount; ++i) {
        const std::string& prefab =
            carPrefabs.empty() ? carPrefab : carPrefabs[static_cast<size_t>(i) % carPrefabs.size()];
        Object* o = prefab.empty() ? &CreateObject(world(), "TrafficCar")
                                   : InstantiatePrefab(world(), prefab, Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!o) {
            LogOf(world()).Error("TrafficSpawner: cannot make a car from '" + prefab + "'");
            return;
        }
        o->SetTag(kTrafficTag);
        TrafficCar* car = o->GetComponent<TrafficCar>();
        if (!car) car = o->AddComponent<TrafficCar>();
        car->network = Ref<TrafficNetwork>(net);
        car->cruiseSpeed = cruiseSpeed;
        // Already on its way when the drive begins.
        car->speed = std::min(cruiseSpeed, net->lanes[static_cast<size_t>(i % lanes)].speedLimit);
        int lane = i % lanes;
        // Cars of one lane spread along it.
        int onLane = i / lanes, perLane = (carCount + lanes - 1) / lanes;
        float length = net->Length(lane);
        float d = length * static_cast<float>(onLane) / static_cast<float>(std::max(1, perLane));
        // Further along the lane until clear of the spawn point (a lane may pass it twice).
        if (const Transform* spawn = keepClear.get(); spawn && keepClearRadius > 0.f && length > 0.f) {
            for (int step = 0; step < 64; ++step) {
                Vector3 at = net->PointAt(lane, d);
                if (glm::length(at - spawn->position()) >= keepClearRadius) break;
                d = std::fmod(d + keepClearRadius * 0.5f, length);
            }
        }
        Place(*car, lane, d);
        cars_.push_back(Ref<TrafficCar>(car));
    }
}

bool TrafficSpawner::ClearOfCars(Vector3 at, const TrafficCar& moving) const {
    for (const Ref<TrafficCar>& ref : cars_)
        if (const TrafficCar* other = ref.get();
            other && other != &moving && glm::length(other->transform().position() - at) < kRespawnClearance)
            return false;
    return true;
}

void TrafficSpawner::Update() {
    TrafficNetwork* net = network.get();
    Object* player = FindWithTag(world(), kPlayerTag);
    if (!net || !player || net->lanes.empty()) return;
    Bounds area{player->transform().position(), Vector3(activeRadius, activeRadius, activeRadius)};
    for (const Ref<TrafficCar>& ref : cars_) {
        TrafficCar* car = ref.get();
        if (!car) continue;
        Bounds body{car->transform().position(), Vector3(1.f, 1.f, 2.5f)};
        if (BoundsExtension::ContainBounds(car->transform(), area, body)) continue;
        // Out of the area around the player: back onto a lane inside it, out of the player's way.
        for (int attempt = 0; attempt < 12; ++attempt) {
            int lane = RandomOf(world()).Range(0, static_cast<int>(net->lanes.size()));
            lane = std::clamp(lane, 0, static_cast<int>(net->lanes.size()) - 1);
            float d = RandomOf(world()).Range(0.f, net->Length(lane));
            Vector3 at = net->PointAt(lane, d);
            float fromPlayer = glm::length(at - player->transform().position());
            if (!area.Contains(at) || fromPlayer <= respawnDistance || !ClearOfCars(at, *car)) continue;
            // With room all round it comes in driving, as if it had been there all along.
            car->speed = std::min(car->cruiseSpeed, net->lanes[static_cast<size_t>(lane)].speedLimit);
            Place(*car, lane, d);
            break;
        }
    }
}

void TrafficSpawner::Reflect(TypeInfo<TrafficSpawner>& t) {
    t.Base<Behaviour>()
        .Field("network", &TrafficSpawner::network)
        .Field("carPrefab", &TrafficSpawner::carPrefab)
        .Field("carPrefabs", &TrafficSpawner::carPrefabs)
        .Field("carCount", &TrafficSpawner::carCount)
        .Field("activeRadius", &TrafficSpawner::activeRadius)
        .Field("respawnDistance", &TrafficSpawner::respawnDistance)
        .Field("cruiseSpeed", &TrafficSpawner::cruiseSpeed)
        .Field("keepClear", &TrafficSpawner::keepClear)
        .Field("keepClearRadius", &TrafficSpawner::keepClearRadius);
}

void RegisterTrafficComponents(TypeRegistry& registry) {
    registry.Register<TrafficNetwork>("TrafficNetwork");
    registry.Register<TrafficCar>("TrafficCar");
    registry.Register<TrafficSpawner>("TrafficSpawner");
}

}  // namespace rq
