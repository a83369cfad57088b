"""Traffic on a map's roads: each chosen road becomes one closed lane that a car can drive for
ever, on the right-hand side out, a U-turn at the far end, the other side back and a U-turn at
the start (a ring road gives one closed lane each way). Cars of the traffic pool keep to their
lane, so they never turn into a crossing at random, and the network needs no junction tables.

A road with a parked car standing in one of its lanes is left without traffic, so moving cars
never drive through parked ones.

Every car of a map's pool has a prefab of its own: the light parked-car model with a paint drawn
by the garage's random colour from a seed of its own, so no two cars of a map look alike and a
map's traffic looks the same on every visit. (The fully fitted random-look SUV costs some fifty
draw calls near by; a pool of a dozen or more of them would not fit the draw budget.)
"""

import copy
import json
import math
import os

import models
from world import GEN, r2

# Metres right of the centre line: the middle of the right-hand half, clear of a car driving
# down the middle; where cars are parked at the kerb, closer in.
WIDE_LANE = 0.55  # of the road's half width
NARROW_LANE = 1.8
LIFT = 0.08  # the road ribbon's height over its centre line
SAMPLE = 3  # every third point of a road's path (its points are 2 m apart)
ARC_POINTS = 8
PARKED_CLEARANCE = 1.95  # closer than this across, a parked car and a lane car would touch
COLOUR_SEEDS = 500  # past the parked cars' seeds (map seed * 100 + a few hundred at most)


def colour_seed(b, k):
    return b.seed * 1000 + COLOUR_SEEDS + k + 1


def write_prefabs(b, cars):
    """The traffic's cars of map `b`: the parked car's light model, named "TrafficCar", driving,
    each painted from a seed of its own. Returns the prefabs' paths."""
    folder = os.path.join(b.out, "prefabs")
    os.makedirs(folder, exist_ok=True)
    base = models.prefabs()["parkedcar_silver"]
    paths = []
    for k in range(cars):
        doc = copy.deepcopy(base)
        doc["name"] = "TrafficCar"
        root = doc["objects"][0]
        root["name"] = "TrafficCar"
        root["tag"] = "Traffic"
        root["components"].append({"type": "TrafficCar"})
        root["components"].append({"type": "RandomColor", "fields": {"MatIndex": 0, "seed": colour_seed(b, k)}})
        name = "trafficcar_%s_%d.json" % (b.name, k)
        with open(os.path.join(folder, name), "w") as f:
            json.dump(doc, f, sort_keys=True)
        paths.append("%s/prefabs/%s" % (GEN, name))
    return paths


def _frame(path, k):
    """The unit heading (fx, fz) and the right-hand unit vector at path point k."""
    a = path[max(0, k - 1)]
    b = path[min(len(path) - 1, k + 1)]
    fx, fz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(fx, fz) or 1.0
    fx, fz = fx / n, fz / n
    return (fx, fz), (fz, -fx)


def _side(road, indices, offset):
    pts = []
    for k in indices:
        (x, z), h = road.path[k], road.heights[k]
        _, (rx, rz) = _frame(road.path, k)
        pts.append((x + rx * offset, h + LIFT, z + rz * offset))
    return pts


def _u_turn(road, k, forward, offset):
    """Half a circle round the road's point k, from the right-hand lane to the other one,
    turning left, ahead of the point in the direction of travel."""
    (x, z), h = road.path[k], road.heights[k]
    (fx, fz), (rx, rz) = _frame(road.path, k)
    if not forward:
        fx, fz, rx, rz = -fx, -fz, -rx, -rz
    pts = []
    for n in range(1, ARC_POINTS):
        a = math.pi * n / ARC_POINTS
        c, s = math.cos(a), math.sin(a)
        pts.append((x + offset * (rx * c + fx * s), h + LIFT, z + offset * (rz * c + fz * s)))
    return pts


def road_lanes(road, offset, closed=False):
    """The closed lanes of one road, `offset` metres right of its centre line, each a list of
    (x, y, z) whose last point is its first."""
    last = len(road.path) - 1
    indices = list(range(0, last, SAMPLE)) + [last]
    if closed:
        out = []
        for side, order in ((offset, indices), (-offset, indices[::-1])):
            pts = _side(road, order, side)
            pts.append(pts[0])
            out.append(pts)
        return out
    pts = _side(road, indices, offset)
    pts += _u_turn(road, last, True, offset)
    pts += _side(road, indices[::-1], -offset)
    pts += _u_turn(road, 0, False, offset)
    pts.append(pts[0])
    return [pts]


def _parked_spots(b):
    spots = []
    for o in b.objects:
        if "parked" in o.get("prefab", "") and "position" in o:
            spots.append((o["position"][0], o["position"][2]))
    return spots


def _blocked(lane, spots):
    for px, pz in spots:
        for (ax, _, az), (bx, _, bz) in zip(lane, lane[1:]):
            dx, dz = bx - ax, bz - az
            length2 = dx * dx + dz * dz
            if length2 <= 0.0:
                continue
            t = max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length2))
            if math.hypot(ax + dx * t - px, az + dz * t - pz) < PARKED_CLEARANCE:
                return True
    return False


def add_traffic(b, roads, cars, speed, closed=(), speed_limit=14.0, radius=300.0, respawn=120.0):
    """A traffic network of `roads` (the ones in `closed` are rings) and a pool of `cars`
    cruising at `speed` m/s, kept within `radius` metres of the player (a car that falls behind
    comes back on a lane at least `respawn` metres away) and clear of the spawn. Call it after
    every parked car is placed."""
    spots = _parked_spots(b)
    lanes = []
    for road in roads:
        for offset in (road.half_width * WIDE_LANE, NARROW_LANE):
            ways = road_lanes(road, offset, road in closed)
            if not any(_blocked(lane, spots) for lane in ways):
                break
        else:
            continue  # parked cars in the way however close in: no traffic on this road
        for lane in ways:
            lanes.append({"points": [[r2(x), r2(y), r2(z)] for x, y, z in lane], "speedLimit": speed_limit})
    print("mapgen: %s, %d traffic lane(s) of %d road(s), %d car(s)" % (b.name, len(lanes), len(roads), cars))
    if not lanes:
        return None
    net = b.obj("trafficRoads", "TrafficRoads", (0, 0, 0), comps=[
        {"type": "TrafficNetwork", "fields": {"junctionRadius": 0.5, "lanes": lanes}}])
    b.obj("traffic", "Traffic", (0, 0, 0), comps=[
        {"type": "TrafficSpawner", "fields": {
            "network": {"ref": net["id"], "component": "TrafficNetwork"}, "carPrefabs": write_prefabs(b, cars),
            "carCount": cars, "activeRadius": radius, "respawnDistance": respawn, "cruiseSpeed": speed,
            "keepClear": {"ref": "spawn", "component": "Transform"}, "keepClearRadius": 40.0}}])
    return len(lanes)
