"""Forest: wooded hills, a river with two bridges and a ford, a gravel loop and forest tracks."""

import math

from terrain import Noise, catmull_rom, smoothstep
from traffic import add_traffic
from world import GEN, STATION_OFFSET, Road, beside, lay_out_missions, park_by_the_roads

VALLEY = 6.0  # the river valley's floor
WATER = VALLEY - 0.9
BED = VALLEY - 2.8
RIVER_HALF = 7.0

RIVER = [(-260, -700), (-190, -380), (-60, -150), (40, 60), (-30, 260), (60, 450), (150, 700)]
MAIN = [(-60, -430), (250, -380), (420, -120), (400, 200), (230, 420), (-80, 440), (-380, 330), (-430, 40),
        (-360, -260)]
TRACKS = {
    "trackNorth": [(-80, 440), (-60, 330), (-150, 190), (-260, 150)],
    "trackEast": [(400, 200), (280, 150), (150, 10), (-10, -10), (-120, 60)],
    "trackHill": [(250, -380), (200, -250), (90, -230), (20, -300)],
}


def build(b):
    t = b.terrain
    noise = Noise(b.seed)
    t.fill(lambda x, z: 16 + 24 * noise.fbm(x / 420 + 3.1, z / 420 + 1.7, 4) + 5 * noise.fbm(x / 90, z / 90, 2))
    river = catmull_rom(RIVER, 2.0)
    coarse = river[::5]
    near = t.distances(coarse, 170.0)
    for key, d in near.items():
        h = t.h[key]
        valley = VALLEY + (max(h, VALLEY) - VALLEY) * smoothstep(RIVER_HALF + 8, 170.0, d)
        bed = BED + (VALLEY - BED) * smoothstep(RIVER_HALF - 2, RIVER_HALF + 6, d)
        t.h[key] = min(valley, bed) if d < RIVER_HALF + 6 else valley
    t.rim(540.0, 630.0, 50.0)
    b.water_level = WATER

    main = b.add_road(Road("mainRoad", MAIN, 4.2, "countryroad", closed=True, window=14))
    tracks = [b.add_road(Road(name, pts, 2.3, "track", window=8, grade=0.16)) for name, pts in TRACKS.items()]
    river_near = lambda x, z: min((x - rx) ** 2 + (z - rz) ** 2 for rx, rz in coarse) ** 0.5

    def adjust(road):
        # The main road keeps its height over the river (a bridge); the east track fords it.
        for k, (x, z) in enumerate(road.path):
            d = river_near(x, z)
            if road is main and d < RIVER_HALF + 25:
                road.heights[k] = max(road.heights[k], VALLEY + 1.2)
            elif road.name == "trackEast" and d < RIVER_HALF + 18:
                w = smoothstep(RIVER_HALF + 18, RIVER_HALF + 2, d)
                road.heights[k] = road.heights[k] + (WATER - 0.35 - road.heights[k]) * w

    bridge = lambda road, x, z: road is main and river_near(x, z) < RIVER_HALF + 3
    # Level ground for the gas station first; the road is then pressed into its edge.
    gx, gz, _ = beside(main, 900.0, STATION_OFFSET)
    b.pad(gx, gz, 12.0)
    b.settle_roads(keep=bridge, heights_fn=adjust)

    ground = b.write_splat(lambda x, z: weights(b, noise, x, z), ["grass", "forestfloor", "rock", "gravel"], 0.22)
    b.write_terrain(ground)
    for road in b.roads:
        b.road_meshes(road)
    b.water_strip(river, RIVER_HALF + 4, WATER, "River")
    bridges(b, main, bridge)

    trees(b, noise)
    for k, (x, z, heading, y) in enumerate(b.along(tracks[0], 45.0, 6.0) + b.along(tracks[1], 60.0, -6.0)):
        b.put("log", "%s/prefabs/log.json" % GEN, x, z, heading + 20 * (k % 3))
    rnd = b.rnd
    for k in range(160):
        x, z = rnd.uniform(-520, 520), rnd.uniform(-520, 520)
        if b.is_clear(x, z) and b.ground(x, z) > WATER + 0.3:
            b.put("rock", "%s/prefabs/%s.json" % (GEN, "rock" if k % 3 else "flatrock"), x, z, rnd.uniform(0, 360),
                  rnd.uniform(0.6, 1.8), lift=-0.2)
    # Fences mark the foot of the hills the map ends in.
    for side in range(4):
        for k in range(-88, 89):
            s = k * 6.0
            x, z, yaw = [(s, 552.0, 0), (s, -552.0, 0), (552.0, s, 90), (-552.0, s, 90)][side]
            b.put("fence", "%s/prefabs/fence.json" % GEN, x, z, yaw)

    offroad = [(-230, -200), (330, 330)]
    lay_out_missions(b, main, tracks, 900.0, offroad)
    park_by_the_roads(b, main, tracks, 900.0)
    b.limits(600.0, WATER - 4.0, main)
    end = b.route_driver(main, 8.0, 900.0, 60.0)
    add_traffic(b, [main], 12, 13.0, closed=[main], respawn=150.0)
    b.sky([42, -35, 0], [1.0, 0.95, 0.85, 1], 1.05, [0.36, 0.42, 0.4, 1], [0.62, 0.7, 0.72, 1], 0.0035,
          [0.22, 0.42, 0.75, 1], [0.68, 0.76, 0.8, 1], [0.3, 0.32, 0.26, 1])
    return end


def weights(b, noise, x, z):
    slope = b.terrain.slope(x, z)
    h = b.ground(x, z)
    rock = smoothstep(0.12, 0.3, slope)
    gravel = 0.8 * (1.0 - smoothstep(0.5, 4.5, b.verge(x, z)))
    if h < WATER + 0.6:
        gravel = max(gravel, 0.7)
    floor = smoothstep(-0.1, 0.3, noise.fbm(x / 40 + 7, z / 40, 2)) * (1 - rock)
    grass = max(0.0, 1.0 - rock - floor - gravel)
    return grass, floor, rock, gravel


def bridges(b, main, bridge):
    """A deck with railings over each stretch of the main road the river leaves unpressed."""
    runs, cur = [], []
    for k, (x, z) in enumerate(main.path):
        if bridge(main, x, z):
            cur.append(k)
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        runs.append(cur)
    import glb
    import os
    from models import bridge_model
    for n, run in enumerate(runs):
        a, c = main.path[max(run[0] - 2, 0)], main.path[min(run[-1] + 2, len(main.path) - 1)]
        ha, hc = main.heights[max(run[0] - 2, 0)], main.heights[min(run[-1] + 2, len(main.path) - 1)]
        length = math.hypot(c[0] - a[0], c[1] - a[1]) + 2.0
        yaw = math.degrees(math.atan2(c[0] - a[0], c[1] - a[1]))
        rel = "forest/bridge_%d.glb" % n
        glb.write_glb(os.path.join(b.out, rel), bridge_model(length, 10.0))
        mid = ((a[0] + c[0]) / 2, (ha + hc) / 2 + 0.06, (a[1] + c[1]) / 2)
        b.obj("bridge", "Bridge", mid, rot=(0, yaw, 0), comps=[
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "%s/%s" % (GEN, rel)}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "%s/materials/planks.json" % GEN},
                                                               {"asset": "%s/materials/darkmetal.json" % GEN}]}},
            {"type": "BoxCollider", "fields": {"size": [10.0, 0.6, length], "center": [0, -0.3, 0]}}])


def trees(b, noise):
    rnd = b.rnd
    kinds = ["pine", "pine", "oak", "birch", "pine"]
    placed = 0
    tries = 0
    while placed < 3400 and tries < 40000:
        tries += 1
        x, z = rnd.uniform(-600, 600), rnd.uniform(-600, 600)
        dens = noise.fbm(x / 150 + 11, z / 150 - 4, 2)
        if dens < -0.15 or not b.is_clear(x, z):
            continue
        h = b.ground(x, z)
        if h < WATER + 0.8 or b.terrain.slope(x, z) > 0.3:
            continue
        kind = kinds[int((noise.value(x / 60, z / 60) * 4.99))] if h < 40 else "pine"
        b.put("tree", "%s/prefabs/%s.json" % (GEN, kind), x, z, rnd.uniform(0, 360), rnd.uniform(0.8, 1.35),
              lift=-0.1)
        placed += 1
