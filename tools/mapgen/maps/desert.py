"""Desert: dunes, a canyon between mesas the highway runs through, an oasis, rocks, cacti and
jumps on the sand tracks."""

import math

from terrain import Noise, catmull_rom, smoothstep
from traffic import add_traffic
from world import GEN, STATION_OFFSET, Road, beside, lay_out_missions, park_by_the_roads

CANYON = [(-700, 60), (-420, 120), (-250, 20), (-60, 80), (120, -20), (300, 40), (700, -60)]
MAIN = [(-380, -420), (-60, -470), (260, -400), (430, -160), (420, 40), (130, -10), (-60, 80), (-260, 20),
        (-430, 60), (-470, -200)]
TRACKS = {
    "trackDunes": [(260, -400), (300, -250), (200, -170), (60, -240)],
    "trackOasis": [(-60, -470), (-120, -330), (-220, -280), (-300, -300)],
    "trackMesa": [(420, 40), (380, 230), (240, 330), (80, 300)],
}
OASIS = (-240, -340)
OASIS_WATER = 9.0


def build(b):
    t = b.terrain
    noise = Noise(b.seed)

    def height(x, z):
        warp = noise.fbm(x / 300, z / 300, 2) * 3.0
        dune = (1.0 - abs(math.sin(x / 55.0 + z / 140.0 + warp))) ** 2 * 9.0
        return 14 + 10 * noise.fbm(x / 500 + 5, z / 500 - 2, 3) + dune * (0.6 + 0.4 * noise.value(x / 200, z / 200))

    t.fill(height)
    canyon = catmull_rom(CANYON, 10.0)
    for key, d in t.distances(canyon, 200.0).items():
        # Mesas rise either side of the canyon; its floor is level sand.
        rise = 34.0 * smoothstep(22.0, 48.0, d) * (1.0 - smoothstep(140.0, 200.0, d))
        floor = 12.0 + (t.h[key] - 12.0) * smoothstep(0.0, 40.0, d) * 0.3
        t.h[key] = (floor if d < 40.0 else t.h[key]) + rise
    ox, oz = OASIS
    for j in range(t.n):
        for i in range(t.n):
            x, z = t.world(i, j)
            d = math.hypot(x - ox, z - oz)
            if d < 90.0:
                k = j * t.n + i
                basin = OASIS_WATER - 2.5 + 2.5 * smoothstep(20.0, 40.0, d)
                t.h[k] = basin + (t.h[k] - basin) * smoothstep(30.0, 90.0, d)
    t.rim(540.0, 610.0, 70.0)
    b.water_level = OASIS_WATER

    main = b.add_road(Road("mainRoad", MAIN, 4.5, "countryroad", closed=True, window=16))
    tracks = [b.add_road(Road(name, pts, 2.6, "sandtrack", window=6, grade=0.18)) for name, pts in TRACKS.items()]
    gx, gz, _ = beside(main, 900.0, STATION_OFFSET)
    b.pad(gx, gz, 12.0)
    b.settle_roads()
    ground = b.write_splat(lambda x, z: weights(b, noise, x, z), ["sand", "redrock", "gravel", "dirt"], 0.2)
    b.write_terrain(ground)
    for road in b.roads:
        b.road_meshes(road)
    b.water_plane(OASIS, (70.0, 70.0), OASIS_WATER, "Oasis")

    rnd = b.rnd
    for k in range(16):
        a = 2 * math.pi * k / 16 + rnd.uniform(-0.1, 0.1)
        r = rnd.uniform(40, 60)
        b.put("palm", "%s/prefabs/palm.json" % GEN, ox + math.cos(a) * r, oz + math.sin(a) * r, rnd.uniform(0, 360),
              rnd.uniform(0.85, 1.2), lift=-0.1)
    cacti = 0
    while cacti < 320:
        x, z = rnd.uniform(-530, 530), rnd.uniform(-530, 530)
        if b.is_clear(x, z) and b.terrain.slope(x, z) < 0.2 and math.hypot(x - ox, z - oz) > 70:
            b.put("cactus", "%s/prefabs/cactus.json" % GEN, x, z, rnd.uniform(0, 360), rnd.uniform(0.7, 1.4), lift=-0.1)
            cacti += 1
    rocks = 0
    while rocks < 260:
        x, z = rnd.uniform(-560, 560), rnd.uniform(-560, 560)
        if b.is_clear(x, z):
            big = b.terrain.slope(x, z) > 0.15
            b.put("rock", "%s/prefabs/redrock.json" % GEN, x, z, rnd.uniform(0, 360),
                  rnd.uniform(2.0, 5.0) if big else rnd.uniform(0.6, 1.6), lift=-0.3)
            rocks += 1
    # Jumps: ramps on the sand tracks, facing the way they are driven.
    for road in tracks:
        for d in (road.length * 0.35, road.length * 0.7):
            x, z, heading = road.at(d)
            b.put("ramp", "%s/prefabs/ramp.json" % GEN, x, z, heading, lift=-0.05)
    for side in range(4):
        for k in range(-22, 23):
            s = k * 24.0
            x, z, yaw = [(s, 548.0, 0), (s, -548.0, 0), (548.0, s, 90), (-548.0, s, 90)][side]
            b.put("edgeRock", "%s/prefabs/redrock.json" % GEN, x, z, yaw + k * 37, 4.5, lift=-1.0)

    lay_out_missions(b, main, tracks, 900.0, [(150, 200), (-380, 250)])
    park_by_the_roads(b, main, tracks, 900.0)
    b.limits(600.0, 0.0, main)
    b.route_driver(main, 8.0, 900.0, 60.0)
    add_traffic(b, [main], 12, 13.0, closed=[main], respawn=150.0)
    b.sky([38, 60, 0], [1.0, 0.93, 0.8, 1], 1.2, [0.45, 0.4, 0.36, 1], [0.86, 0.76, 0.62, 1], 0.0033,
          [0.25, 0.45, 0.78, 1], [0.88, 0.8, 0.68, 1], [0.5, 0.42, 0.32, 1])


def weights(b, noise, x, z):
    slope = b.terrain.slope(x, z)
    h = b.ground(x, z)
    rock = smoothstep(0.1, 0.25, slope) + smoothstep(32.0, 42.0, h) * 0.6
    gravel = 0.7 * (1.0 - smoothstep(0.5, 4.0, b.verge(x, z)))
    dirt = 0.5 if h < OASIS_WATER + 1.5 else smoothstep(0.1, 0.5, noise.fbm(x / 70, z / 70 + 9, 2)) * 0.5
    sand = max(0.0, 1.0 - rock - gravel - dirt)
    return sand, rock, gravel, dirt
