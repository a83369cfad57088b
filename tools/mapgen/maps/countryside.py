"""Countryside: rolling hills with dirt tracks, fields behind fences, farms, a village with a
church on the main road, and a lake."""

import math

from terrain import Noise, smoothstep
from traffic import add_traffic
from world import GEN, STATION_OFFSET, Road, beside, lay_out_missions, park_by_the_roads

LAKE = (260, 250)
LAKE_WATER = 4.0
MAIN = [(-420, -380), (-150, -420), (150, -380), (380, -250), (440, 0), (420, 120), (120, 80), (20, 250),
        (-120, 430), (-380, 380), (-460, 100), (-430, -160)]
TRACKS = {
    "trackHills": [(-460, 100), (-330, 160), (-250, 60), (-170, 150)],
    "trackFarm": [(150, -380), (170, -230), (60, -130), (-60, -170)],
    "trackLake": [(420, 120), (400, 300), (330, 420), (180, 420)],
}
VILLAGE = (-300, -395)  # along the main road's southern stretch
FIELDS = [(-120, -250, 150, 90, 12), (80, -250, 110, 110, -8), (-260, 250, 140, 100, 20), (260, -120, 120, 90, 5),
          (-60, 30, 130, 100, -15)]
FARMS = [(-20, -150, 30), (250, -30, -60), (-330, 300, 110)]


def build(b):
    t = b.terrain
    noise = Noise(b.seed)
    t.fill(lambda x, z: 14 + 18 * noise.fbm(x / 450 - 4, z / 450 + 6, 4) + 3 * noise.fbm(x / 80, z / 80, 2))
    lx, lz = LAKE
    for j in range(t.n):
        for i in range(t.n):
            x, z = t.world(i, j)
            d = math.hypot((x - lx) / 1.3, z - lz)
            if d < 150:
                k = j * t.n + i
                bed = LAKE_WATER - 4.0 + 4.5 * smoothstep(60.0, 95.0, d)
                t.h[k] = bed + (max(t.h[k], LAKE_WATER + 1) - bed) * smoothstep(90.0, 150.0, d)
    # Fields lie flat, as ploughed land does.
    for fx, fz, w, dpt, yaw in FIELDS:
        b.pad(fx, fz, max(w, dpt) * 0.45)
    t.rim(540.0, 620.0, 45.0)
    b.water_level = LAKE_WATER

    main = b.add_road(Road("mainRoad", MAIN, 4.0, "countryroad", closed=True, window=14))
    tracks = [b.add_road(Road(name, pts, 2.4, "track", window=8, grade=0.15)) for name, pts in TRACKS.items()]
    # Level ground for the station, the houses, the church and the farms; the roads are then
    # pressed into their edges.
    gx, gz, _ = beside(main, 900.0, STATION_OFFSET)
    b.pad(gx, gz, 12.0)
    houses = village_spots(b, main)
    for x, z, _ in houses:
        b.pad(x, z, 8.0)
    vx, vz, vh = beside(main, village_at(main), -40.0)
    b.pad(vx, vz, 16.0)
    for fx, fz, yaw in FARMS:
        b.pad(fx, fz, 22.0)
    b.settle_roads()

    ground = b.write_splat(lambda x, z: weights(b, noise, x, z), ["grass", "field", "dirt", "meadow"], 0.2)
    b.write_terrain(ground)
    for road in b.roads:
        b.road_meshes(road)
    b.water_plane(LAKE, (260.0, 200.0), LAKE_WATER, "Lake")

    rnd = b.rnd
    kinds = ["building_house", "building_cottage", "building_house", "building_shops"]
    for k, (x, z, heading) in enumerate(houses):
        b.put("house", "%s/prefabs/%s.json" % (GEN, kinds[k % len(kinds)]), x, z, heading, lift=-0.2)
    b.put("church", "%s/prefabs/church.json" % GEN, vx, vz, vh + 90, lift=-0.3)
    for k, (x, z, heading, y) in enumerate(b.along(main, 40.0, 7.0, village_at(main) - 120, village_at(main) + 120)):
        b.put("lamp", "%s/prefabs/lamp.json" % GEN, x, z, heading - 90)
    for fx, fz, yaw in FARMS:
        farm(b, fx, fz, yaw)
    for field in FIELDS:
        fence_field(b, *field)
    trees = 0
    while trees < 900:
        x, z = rnd.uniform(-600, 600), rnd.uniform(-600, 600)
        if not b.is_clear(x, z) or in_field(x, z) or b.ground(x, z) < LAKE_WATER + 0.8:
            continue
        if any(math.hypot(x - fx, z - fz) < 35 for fx, fz, _ in FARMS) or near_village(x, z, houses):
            continue
        if noise.fbm(x / 120 + 3, z / 120, 2) < 0.05 and abs(x) < 540 and abs(z) < 540:
            continue
        kind = ["oak", "birch", "oak", "pine"][trees % 4]
        b.put("tree", "%s/prefabs/%s.json" % (GEN, kind), x, z, rnd.uniform(0, 360), rnd.uniform(0.8, 1.3), lift=-0.1)
        trees += 1
    for side in range(4):
        for k in range(-88, 89):
            s = k * 6.0
            x, z, yaw = [(s, 552.0, 0), (s, -552.0, 0), (552.0, s, 90), (-552.0, s, 90)][side]
            b.put("fence", "%s/prefabs/fence.json" % GEN, x, z, yaw)

    lay_out_missions(b, main, tracks, 900.0, [(-200, 160), (330, -330)])
    park_by_the_roads(b, main, tracks, 900.0)
    b.limits(600.0, LAKE_WATER - 8.0, main)
    b.route_driver(main, 8.0, 900.0, 60.0)
    add_traffic(b, [main], 12, 13.0, closed=[main], respawn=150.0)
    b.sky([48, -120, 0], [1.0, 0.96, 0.88, 1], 1.1, [0.4, 0.42, 0.45, 1], [0.7, 0.76, 0.82, 1], 0.003,
          [0.24, 0.46, 0.82, 1], [0.72, 0.8, 0.88, 1], [0.33, 0.35, 0.28, 1])


def village_at(main):
    return main.length - 260.0


def village_spots(b, main):
    spots = []
    for side in (-1, 1):
        for x, z, heading, y in b.along(main, 26.0, side * 17.0, village_at(main) - 150, village_at(main) + 150):
            spots.append((x, z, heading + (90 if side > 0 else -90)))
    return spots


def near_village(x, z, houses):
    return any(abs(x - hx) < 20 and abs(z - hz) < 20 for hx, hz, _ in houses)


def in_field(x, z):
    for fx, fz, w, d, yaw in FIELDS:
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        lx, lz = (x - fx) * c - (z - fz) * s, (x - fx) * s + (z - fz) * c
        if abs(lx) < w / 2 + 4 and abs(lz) < d / 2 + 4:
            return True
    return False


def fence_field(b, fx, fz, w, d, yaw):
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

    def world(lx, lz):
        return fx + lx * c + lz * s, fz - lx * s + lz * c

    for edge in range(4):
        length = w if edge < 2 else d
        for k in range(int(length / 6)):
            t = -length / 2 + 3 + k * 6
            if edge < 2:
                lx, lz, ly = t, (d / 2 + 2) * (1 if edge == 0 else -1), 0
            else:
                lx, lz, ly = (w / 2 + 2) * (1 if edge == 2 else -1), t, 90
            if k == int(length / 12):
                continue  # a gate
            x, z = world(lx, lz)
            if b.is_clear(x, z):
                b.put("fence", "%s/prefabs/fence.json" % GEN, x, z, yaw + ly)
    for k in range(8):
        x, z = world(b.rnd.uniform(-w / 3, w / 3), b.rnd.uniform(-d / 3, d / 3))
        b.put("hay", "%s/prefabs/hay.json" % GEN, x, z, b.rnd.uniform(0, 180))


def farm(b, fx, fz, yaw):
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

    def put(base, prefab, lx, lz, turn=0.0):
        x, z = fx + lx * c + lz * s, fz - lx * s + lz * c
        b.put(base, "%s/prefabs/%s.json" % (GEN, prefab), x, z, yaw + turn, lift=-0.2)

    put("barn", "building_barn", 0, 0)
    put("farmhouse", "building_house", 22, 4, 180)
    put("silo", "silo", -13, -6)
    put("silo", "silo", -13, 4)
    for k in range(5):
        put("hay", "hay", 6 + k * 1.6, -12, 90)


def weights(b, noise, x, z):
    slope = b.terrain.slope(x, z)
    h = b.ground(x, z)
    field = 1.0 if in_field(x, z) else 0.0
    dirt = 0.85 * (1.0 - smoothstep(0.5, 4.0, b.verge(x, z)))
    if h < LAKE_WATER + 0.8:
        dirt = max(dirt, 0.8)
    dirt = max(dirt, smoothstep(0.15, 0.35, slope))
    meadow = smoothstep(-0.1, 0.35, noise.fbm(x / 60 - 3, z / 60, 2)) * (1 - field) * 0.8
    grass = max(0.0, 1.0 - field - dirt - meadow)
    return grass, field * (1 - dirt), dirt, meadow
