"""City: a street grid with sidewalks, blocks of buildings of eight kinds, street lamps, traffic
lights, parked cars, a park with a pond, a building site, ramps and a gas station."""

import math

import glb
from terrain import Noise, smoothstep
from traffic import add_traffic
from world import GEN, STATION_OFFSET, Road, beside, lay_out_missions, park_garage_cars

GROUND = 2.0
STREETS = [-400 + 100 * k for k in range(9)]  # both ways
HALF = 5.0  # half the carriageway
CURB = 0.15
EDGE = 470.0
PARK = {(-1, 1), (0, 1), (-1, 2), (0, 2)}  # blocks by the street index of their west / south side
SITE = (2, -2)
PLAZA = (-3, -1)  # open concrete with ramps
STATION = (3, -1)  # the block beside the ring where the gas station stands (760 m along)
PARKED_EVERY = 3  # of the kerbside parking places, the ones with a car
FORMER_PAINTS = (0, 1, 2)


def block_of(x, z):
    """(i, j): the block whose south-west corner street is STREETS[i + 4], STREETS[j + 4]."""
    return int(math.floor((x + 400) / 100)) - 4, int(math.floor((z + 400) / 100)) - 4


def in_block(x, z, margin=0.0):
    bx, bz = (x + 400) % 100, (z + 400) % 100
    return -400 < x < 400 and -400 < z < 400 and HALF + margin < bx < 100 - HALF - margin and \
        HALF + margin < bz < 100 - HALF - margin


def build(b):
    t = b.terrain
    noise = Noise(b.seed)
    t.fill(lambda x, z: GROUND)
    t.rim(520.0, 600.0, 40.0)

    grid = []
    for x in STREETS:
        grid.append(b.add_road(Road("avenue", [(x, -EDGE), (x, EDGE)], HALF, "asphalt", window=2)))
    for z in STREETS:
        cuts = [-EDGE] + STREETS + [EDGE]
        for a, c in zip(cuts[:-1], cuts[1:]):
            lo, hi = a + (HALF if a > -EDGE else 0.0), c - (HALF if c < EDGE else 0.0)
            grid.append(b.add_road(Road("street", [(lo, z), (hi, z)], HALF, "asphalt", window=2)))
    # The drive round the city: a ring of streets, laid out for the missions and the route driver.
    ring = []
    for k in range(6):
        ring.append((-300 + 100 * k, -300))
    for k in range(6):
        ring.append((300, -300 + 100 * k))
    for k in range(6):
        ring.append((300 - 100 * k, 300))
    for k in range(6):
        ring.append((-300, 300 - 100 * k))
    # Corners turned within the crossing: points just before and after each keep the curve tight.
    tight = []
    for k, (x, z) in enumerate(ring):
        if abs(x) == 300 and abs(z) == 300:
            px, pz = ring[k - 1]
            nx, nz = ring[(k + 1) % len(ring)]
            tight.append((x + (px - x) * 0.06, z + (pz - z) * 0.06))
            tight.append((x + (nx - x) * 0.06, z + (nz - z) * 0.06))
        else:
            tight.append((x, z))
    # Starting mid-block, so the spawn is on a straight stretch rather than in a crossing.
    ring = tight[2:] + tight[:2]
    main = Road("ring", ring, HALF, "asphalt", closed=True, window=2)
    sides = [Road("north", [(-100, 300), (-100, 150), (-100, 0)], HALF, "asphalt", window=2),
             Road("east", [(300, 0), (150, 0), (0, 0)], HALF, "asphalt", window=2),
             Road("south", [(0, -300), (0, -150), (0, -20)], HALF, "asphalt", window=2)]
    b.settle_roads()
    sx, sz, _ = beside(main, 760.0, STATION_OFFSET)
    assert block_of(sx, sz) == STATION, "the gas station's block moved: %s" % (block_of(sx, sz),)
    for r in [main] + sides:
        r.heights = [GROUND] * len(r.path)

    ground = b.write_splat(lambda x, z: weights(b, noise, x, z), ["concrete", "grass", "dirt", "paving"], 0.25)
    b.write_terrain(ground)
    tiles = {}
    for road in grid:
        b.ribbons(road, tiles, "asphalt")
    plates = {}
    for i in range(-4, 4):
        for j in range(-4, 4):
            if (i, j) in PARK or (i, j) in (SITE, STATION):
                continue
            cx, cz = STREETS[i + 4] + 50, STREETS[j + 4] + 50
            size = 100 - 2 * HALF
            key = ("paving", int(math.floor(cx / 320.0)), int(math.floor(cz / 320.0)))
            plates.setdefault(key, glb.Mesh(1)).box(0, (cx, GROUND + CURB / 2, cz), (size, CURB, size), uv_scale=0.25,
                                                    faces=("py", "pz", "nz", "px", "nx"))
            b.obj("curb", "Sidewalk", (cx, GROUND + CURB / 2, cz), comps=[
                {"type": "BoxCollider", "fields": {"size": [size, CURB, size]}}])
    b.write_tiles(tiles, {"asphalt": "asphalt"}, "streets")
    b.write_tiles(plates, {"paving": "paving"}, "sidewalks")

    buildings(b)
    furniture(b)
    park(b)
    building_site(b)
    plaza(b)
    for side in range(4):
        for k in range(-62, 63):
            s = k * 8.0
            x, z, yaw = [(s, 505.0, 0), (s, -505.0, 0), (505.0, s, 90), (-505.0, s, 90)][side]
            b.put("barrier", "%s/prefabs/barrier.json" % GEN, x, z, yaw)

    lay_out_missions(b, main, sides, 760.0, [(SITE_CENTER[0] + 20, SITE_CENTER[1] - 20), (-470, 470)])
    b.limits(560.0, GROUND - 6.0, main)
    b.route_driver(main, 8.0, 900.0, 55.0)
    add_traffic(b, traffic_lines(), 24, 11.0, respawn=120.0)
    b.sky([40, 150, 0], [1.0, 0.94, 0.84, 1], 1.1, [0.42, 0.43, 0.47, 1], [0.72, 0.74, 0.78, 1], 0.0032,
          [0.26, 0.44, 0.76, 1], [0.74, 0.78, 0.84, 1], [0.34, 0.33, 0.31, 1])


SITE_CENTER = (STREETS[SITE[0] + 4] + 50, STREETS[SITE[1] + 4] + 50)


def traffic_lines():
    """Every avenue and every street end to end, for the traffic (the grid's short pieces
    between crossings are the drawn roads; a car drives a whole line and turns at its ends)."""
    lines = [Road("trafficAvenue", [(x, -EDGE), (x, EDGE)], HALF, "asphalt") for x in STREETS]
    lines += [Road("trafficStreet", [(-EDGE, z), (EDGE, z)], HALF, "asphalt") for z in STREETS]
    for r in lines:
        r.heights = [GROUND] * len(r.path)
    return lines


def district(cx, cz):
    r = max(abs(cx), abs(cz))
    if r < 160:
        return ["tower", "block", "tower", "shops"]
    if r < 300:
        return ["apartment", "block", "shops", "apartment"]
    return ["house", "warehouse", "cottage", "house"]


def buildings(b):
    from models import BUILDINGS
    count = 0
    for i in range(-4, 4):
        for j in range(-4, 4):
            if (i, j) in PARK or (i, j) in (SITE, PLAZA, STATION):
                continue
            x0, z0 = STREETS[i + 4] + HALF + 4, STREETS[j + 4] + HALF + 4
            x1, z1 = STREETS[i + 4] + 100 - HALF - 4, STREETS[j + 4] + 100 - HALF - 4
            kinds = district((x0 + x1) / 2, (z0 + z1) / 2)
            # Four sides, each facing its street: (start, direction along, inward normal, yaw).
            sides = [((x0, z0), (1, 0), (0, 1), 0.0), ((x1, z1), (-1, 0), (0, -1), 180.0),
                     ((x0, z1), (0, -1), (1, 0), 90.0), ((x1, z0), (0, 1), (-1, 0), -90.0)]
            for n, ((sx, sz), (ax, az), (nx, nz), yaw) in enumerate(sides):
                length = (x1 - x0)
                pos = 14.0 if n < 2 else 26.0  # the corners belong to the north and south rows
                end = length - (14.0 if n < 2 else 26.0)
                k = (i * 7 + j * 3 + n) % len(kinds)
                while True:
                    kind = kinds[k % len(kinds)]
                    w, d = BUILDINGS[kind][0], BUILDINGS[kind][1]
                    if pos + w > end + 12.0:
                        break
                    cx = sx + ax * (pos + w / 2) + nx * d / 2
                    cz = sz + az * (pos + w / 2) + nz * d / 2
                    b.prefab("building", "%s/prefabs/building_%s.json" % (GEN, kind), (cx, GROUND + CURB, cz), yaw)
                    count += 1
                    pos += w + 4.0
                    k += 1
    print("mapgen: city, %d buildings" % count)


def furniture(b):
    rnd = b.rnd
    # Parking places by the kerbs. The draw of the paint the cars used to get from three is kept,
    # so the draws after it (the park's trees and paths) stay where they were.
    parking = []
    for x in STREETS:
        for z in [-EDGE + 20 + 25 * k for k in range(int((2 * EDGE - 40) / 25) + 1)]:
            near = min(abs(z - s) for s in STREETS)
            if near < 14:
                continue
            side = 1 if int(z / 25) % 2 else -1
            if int(z) % 50 < 25:
                b.prefab("lamp", "%s/prefabs/lamp.json" % GEN, (x + side * (HALF + 1.2), GROUND + CURB, z),
                         -90 if side > 0 else 90)
            if rnd.random() < 0.45 and abs(x) != 300:
                rnd.choice(FORMER_PAINTS)
                parking.append((x + side * (HALF - 1.2), z + rnd.uniform(-4, 4), 0 if rnd.random() < 0.5 else 180))
    for z in STREETS:
        for x in [-EDGE + 20 + 25 * k for k in range(int((2 * EDGE - 40) / 25) + 1)]:
            near = min(abs(x - s) for s in STREETS)
            if near < 14:
                continue
            side = 1 if int(x / 25) % 2 else -1
            if int(x) % 50 < 25:
                b.prefab("lamp", "%s/prefabs/lamp.json" % GEN, (x, GROUND + CURB, z + side * (HALF + 1.2)),
                         180 if side > 0 else 0)
            if rnd.random() < 0.45 and abs(z) != 300:
                rnd.choice(FORMER_PAINTS)
                parking.append((x + rnd.uniform(-4, 4), z + side * (HALF - 1.2), 90 if rnd.random() < 0.5 else -90))
    # A fully fitted car near by costs some fifty draw calls: one place in PARKED_EVERY keeps a
    # driver's view to a car or two near at a time, the rest far away at two or three each.
    park_garage_cars(b, parking[::PARKED_EVERY])

    for x in STREETS:
        for z in STREETS:
            for sx, sz, yaw in ((1, 1, 180), (-1, -1, 0)):
                b.prefab("trafficLight", "%s/prefabs/trafficlight.json" % GEN,
                         (x + sx * (HALF + 1.0), GROUND + CURB, z + sz * (HALF + 1.0)), yaw)


def park(b):
    rnd = b.rnd
    xs = [STREETS[i + 4] for i, _ in PARK]
    zs = [STREETS[j + 4] for _, j in PARK]
    x0, x1, z0, z1 = min(xs) + 10, max(xs) + 90, min(zs) + 10, max(zs) + 90
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    b.water_plane((cx + 30, cz + 20), (44.0, 30.0), GROUND + 0.02, "Pond")
    trees = 0
    while trees < 170:
        x, z = rnd.uniform(x0, x1), rnd.uniform(z0, z1)
        if abs(x - cx - 30) < 30 and abs(z - cz - 20) < 22:
            continue
        if not b.is_clear(x, z):
            continue
        b.put("tree", "%s/prefabs/%s.json" % (GEN, ["oak", "birch", "oak"][trees % 3]), x, z, rnd.uniform(0, 360),
              rnd.uniform(0.8, 1.2), lift=-0.1)
        trees += 1
    for k in range(8):
        a = 2 * math.pi * k / 8
        b.put("lamp", "%s/prefabs/lamp.json" % GEN, cx + math.cos(a) * 60, cz + math.sin(a) * 60, math.degrees(a))


def building_site(b):
    cx, cz = SITE_CENTER
    b.put("crane", "%s/prefabs/crane.json" % GEN, cx - 20, cz + 15, 30)
    b.put("scaffold", "%s/prefabs/scaffold.json" % GEN, cx + 10, cz + 18)
    b.put("frame", "%s/prefabs/building_block.json" % GEN, cx + 10, cz + 18, scale=(0.9, 0.5, 0.6))
    for k, (dx, dz, yaw) in enumerate([(-25, -20, 0), (-20, -28, 90), (25, -5, 15), (28, 8, 0)]):
        b.put("container", "%s/prefabs/%s.json" % (GEN, ["container_blue", "container_orange"][k % 2]), cx + dx,
              cz + dz, yaw)
    for k in range(-10, 11):
        for x, z, yaw in ((cx + k * 4, cz - 44, 0), (cx + k * 4, cz + 44, 0), (cx - 44, cz + k * 4, 90),
                          (cx + 44, cz + k * 4, 90)):
            if abs(k) > 1:  # gates in the middle of each side
                b.put("barrier", "%s/prefabs/barrier.json" % GEN, x, z, yaw)
    b.put("ramp", "%s/prefabs/ramp.json" % GEN, cx, cz - 30, 0)
    b.put("ramp", "%s/prefabs/ramp.json" % GEN, cx + 30, cz, 90)


def plaza(b):
    cx, cz = STREETS[PLAZA[0] + 4] + 50, STREETS[PLAZA[1] + 4] + 50
    for dx, dz, yaw in ((-25, -15, 0), (0, 10, 0), (22, -20, 90), (-15, 25, 180), (25, 22, -90)):
        b.prefab("ramp", "%s/prefabs/ramp.json" % GEN, (cx + dx, GROUND + CURB, cz + dz), yaw)


def weights(b, noise, x, z):
    i, j = block_of(x, z)
    if (i, j) in PARK and in_block(x, z, 3.0):
        return 0.05, 0.95, 0.0, 0.0
    if (i, j) == SITE and in_block(x, z, 3.0):
        return 0.2, 0.0, 0.8, 0.0
    if abs(x) > 480 or abs(z) > 480:
        g = smoothstep(480.0, 520.0, max(abs(x), abs(z)))
        return 1 - g, g * 0.7, g * 0.3, 0.0
    return 0.6, 0.0, 0.0, 0.4
