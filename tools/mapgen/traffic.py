"""Traffic on a map's roads: each chosen road becomes one closed lane that a car can drive for
ever, on the right-hand side out, a U-turn at the far end, the other side back and a U-turn at
the start (a ring road gives one closed lane each way). Cars of the traffic pool keep to their
lane, so they never turn into a crossing at random, and the network needs no junction tables.

A road with a parked car standing in one of its lanes is left without traffic, so moving cars
never drive through parked ones.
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
COLOURS = ("blue", "red", "silver")
CAR_PREFABS = ["%s/prefabs/trafficcar_%s.json" % (GEN, c) for c in COLOURS]


def write_prefabs(folder):
    """The traffic's cars: the parked cars' looks, named "TrafficCar" and driving."""
    parked = models.prefabs()
    for colour in COLOURS:
        doc = copy.deepcopy(parked["parkedcar_" + colour])
        doc["name"] = "TrafficCar"
        root = doc["objects"][0]
        root["name"] = "TrafficCar"
        root["tag"] = "Traffic"
        root["components"].append({"type": "TrafficCar"})
        with open(os.path.join(folder, "trafficcar_%s.json" % colour), "w") as f:
            json.dump(doc, f, sort_keys=True)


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
            "network": {"ref": net["id"], "component": "TrafficNetwork"}, "carPrefabs": CAR_PREFABS,
            "carCount": cars, "activeRadius": radius, "respawnDistance": respawn, "cruiseSpeed": speed,
            "keepClear": {"ref": "spawn", "component": "Transform"}, "keepClearRadius": 40.0}}])
    return len(lanes)
