"""What every map is made of: the terrain object, roads, water, placed props, the mission
content of the mission map moved to the map's places, the world's limits and the route driver.

A map recipe (maps/*.py) shapes the ground and lays out roads and props through a MapBuilder;
the builder writes the meshes and pictures of the map and its scene file.
"""

import copy
import json
import math
import os
import random
import sys

import glb
from png import write_png
from terrain import Terrain, catmull_rom, path_length, point_at, road_mesh, splat_map

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import scenebuilder  # noqa: E402
from scenebuilder import write_file  # noqa: E402

GEN = "gen/maps"

# Objects of the mission map that every map redraws in its own way.
TEMPLATE_DROPPED = {"sun", "ground", "roadMain", "roadCross", "roadWest", "roadEast", "levelFinish", "gatePostL",
                    "gatePostR", "gateTop", "worldLimits"}  # each map has edges of its own

# Mission-map objects that stand in the world, moved to each map's own places. Their heights in
# the mission map are over a flat ground at 0, so they keep them over the map's ground.
PLACED = ["spawn", "cameraRig", "bottleMarker", "battery1", "battery", "olenMarker", "olen1", "olenTarget",
          "racingMarker", "racingFlagL", "racingFlagR", "racingBanner", "racingFinish", "magicBox", "deadZone0",
          "deadZone1", "coin100_0", "coin100_1", "coin100_2", "coin100_3", "coin100_4", "coin100_5", "bolt0", "bolt1",
          "bolt2", "bolt3", "bonus0", "bonus1", "coin500", "bak1", "bak2", "bakFull1"]


def r2(v):
    return round(v, 2)


# The maps write an object's position first and always, to centimetres.
MAP_STYLE = scenebuilder.Style(order=("position", "tag", "parent", "active", "rotation", "scale"), digits=2,
                               zero_position=True)


class Road:
    def __init__(self, name, points, half_width, kind, closed=False, grade=0.09, window=12, step=2.0):
        self.name = name
        self.path = catmull_rom(points, step, closed)
        self.half_width = half_width
        self.kind = kind  # material name
        self.grade = grade
        self.window = window
        self.heights = None
        self.length = path_length(self.path)

    def at(self, distance):
        x, z, heading = point_at(self.path, distance)
        return x, z, heading


class MapBuilder(scenebuilder.Scene):
    def __init__(self, name, content_dir, out_dir, seed, size=1280.0, cells=256):
        super().__init__(name, MAP_STYLE)
        self.content = content_dir
        self.out = out_dir
        self.dir = os.path.join(out_dir, name)
        os.makedirs(self.dir, exist_ok=True)
        self.rnd = random.Random(seed)
        self.seed = seed
        self.terrain = Terrain(size, cells)
        self.roads = []
        self.route = None  # the main road's driving line
        self.water_level = None
        self.placements = {}
        self.respawn = []
        self.clear = set()  # grid samples on or beside a road
        self.edge = {}  # grid sample -> metres from the nearest road's edge, near roads

    # ---- ids and objects
    def obj(self, base, name, pos, rot=None, scale=None, comps=None, tag=None, parent=None, active=True):
        """An object under the first free id made of `base`; returns the object."""
        self.add(self.unique_id(base), name, comps, parent, pos, rot, scale, tag, active)
        return self.objects[-1]

    def prefab(self, base, path, pos, yaw=0.0, scale=None, parent=None):
        o = {"id": self.unique_id(base), "prefab": path, "position": [r2(pos[0]), r2(pos[1]), r2(pos[2])]}
        if yaw:
            o["rotation"] = [0, r2(yaw), 0]
        if scale is not None:
            o["scale"] = [r2(scale), r2(scale), r2(scale)] if isinstance(scale, (int, float)) else [r2(s) for s in scale]
        if parent:
            o["parent"] = parent
        self.take(o)
        return o

    def pad(self, x, z, radius, height=None):
        """Levels a round patch (a building's or a station's ground) to its middle's height."""
        h = self.terrain.height(x, z) if height is None else height
        self.terrain.press([(x - 0.01, z), (x + 0.01, z)], radius, 6.0, [h, h])

    def ground(self, x, z):
        return self.terrain.height(x, z)

    def put(self, base, path, x, z, yaw=0.0, scale=None, lift=0.0, parent=None):
        """A prefab standing on the ground."""
        return self.prefab(base, path, (x, self.ground(x, z) + lift, z), yaw, scale, parent)

    # ---- roads
    def add_road(self, road):
        self.roads.append(road)
        return road

    def settle_roads(self, keep=None, heights_fn=None):
        """Heights along every road, then the ground pressed under them; points where
        `keep(x, z)` holds (bridges) leave the ground alone. `heights_fn(road)` may adjust a
        road's heights after they were sampled (a ford dips into its river)."""
        t = self.terrain
        flat = set()  # samples an earlier road has levelled: later roads (tracks) meet them there
        for road in self.roads:
            # Sampled after the earlier roads were pressed, so a track starts at its road's height.
            road.heights = t.sample_path_heights(road.path, road.window, road.grade)
            if heights_fn:
                heights_fn(road)
            segments, cur = [], []
            for p, h in zip(road.path, road.heights):
                if keep and keep(road, *p):
                    if len(cur) > 1:
                        segments.append(cur)
                    cur = []
                else:
                    cur.append((p, h))
            if len(cur) > 1:
                segments.append(cur)
            for seg in segments:
                pressed = t.press([p for p, _ in seg], road.half_width + 1.0, 7.0, [h for _, h in seg], flat)
                for key, (d, _) in pressed.items():
                    if d < road.half_width + 1.0:
                        flat.add(key)
                    if d < road.half_width + 5.0:
                        self.clear.add(key)
                    edge = d - road.half_width
                    if edge < self.edge.get(key, 1e9):
                        self.edge[key] = edge

    def verge(self, x, z):
        """Metres from the nearest road's edge (negative on the road), smooth between samples;
        50 far from any road."""
        t = self.terrain
        fx = max(0.0, min(t.cells - 1e-4, (x - t.origin) / t.cell))
        fz = max(0.0, min(t.cells - 1e-4, (z - t.origin) / t.cell))
        i, j = int(fx), int(fz)
        tx, tz = fx - i, fz - j
        e = self.edge
        n = t.n
        a = min(e.get(j * n + i, 50.0), 50.0)
        b = min(e.get(j * n + i + 1, 50.0), 50.0)
        c = min(e.get((j + 1) * n + i, 50.0), 50.0)
        d = min(e.get((j + 1) * n + i + 1, 50.0), 50.0)
        return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz

    def is_clear(self, x, z):
        """Whether (x, z) is off every road and its verge."""
        return self.terrain.key(x, z) not in self.clear

    def road_meshes(self, road, lift=None, piece=160.0, uv_length=8.0):
        """The road's ribbon in pieces of about `piece` metres, each its own object for culling."""
        path, heights = road.path, road.heights
        start, v = 0, 0.0
        acc = 0.0
        pieces = []
        for k in range(1, len(path)):
            acc += math.hypot(path[k][0] - path[k - 1][0], path[k][1] - path[k - 1][1])
            if acc >= piece or k == len(path) - 1:
                pieces.append((start, k))
                start, acc = k, 0.0
        if lift is None:
            # Tracks lie under the roads they join, so the two never fight over the same depth.
            lift = 0.08 if road.kind in ("asphalt", "countryroad") else 0.045
        for n, (a, b) in enumerate(pieces):
            mesh, v = road_mesh(path[a:b + 1], heights[a:b + 1], road.half_width, lift, uv_length, v)
            rel = "%s/%s_%02d.glb" % (self.name, road.name, n)
            glb.write_glb(os.path.join(self.out, rel), [("road", mesh)])
            self.obj("road", road.name, (0, 0, 0), comps=[
                {"type": "MeshFilter", "fields": {"mesh": {"asset": "%s/%s" % (GEN, rel)}}},
                {"type": "MeshRenderer", "fields": {"materials": [{"asset": "%s/materials/%s.json" % (GEN, road.kind)}],
                                                     "castShadows": False}}])

    def ribbons(self, road, tiles, key, lift=0.06, tile=320.0, uv_length=8.0, half_width=None, piece=40.0):
        """Adds the road's ribbon to `tiles[(key, tile index)]`, so a street grid of many short
        roads draws as a few meshes."""
        path, heights = road.path, road.heights
        hw = road.half_width if half_width is None else half_width
        start, acc, v = 0, 0.0, 0.0
        for k in range(1, len(path)):
            acc += math.hypot(path[k][0] - path[k - 1][0], path[k][1] - path[k - 1][1])
            if acc >= piece or k == len(path) - 1:
                mesh, v = road_mesh(path[start:k + 1], heights[start:k + 1], hw, lift, uv_length, v)
                mx, mz = path[(start + k) // 2]
                cell = (key, int(math.floor(mx / tile)), int(math.floor(mz / tile)))
                tiles.setdefault(cell, glb.Mesh(1)).transformed(mesh)
                start, acc = k, 0.0

    def write_tiles(self, tiles, materials, name, cast=False, collider=None):
        """One object per tile mesh; `materials[key]` is each key's material name."""
        for (key, i, j), mesh in sorted(tiles.items()):
            rel = "%s/%s_%s_%d_%d.glb" % (self.name, name, key, i, j)
            glb.write_glb(os.path.join(self.out, rel), [(name, mesh)])
            self.obj(name, key, (0, 0, 0), comps=[
                {"type": "MeshFilter", "fields": {"mesh": {"asset": "%s/%s" % (GEN, rel)}}},
                {"type": "MeshRenderer", "fields": {"materials": [{"asset": "%s/materials/%s.json" % (GEN, materials[key])}],
                                                     "castShadows": cast}}])

    def along(self, road, spacing, offset=0.0, start=0.0, end=None):
        """(x, z, heading, y) every `spacing` metres, `offset` metres to the right of the centre."""
        end = road.length if end is None else end
        d = start
        out = []
        while d <= end:
            x, z, heading = road.at(d)
            rad = math.radians(heading)
            rx, rz = math.cos(rad), -math.sin(rad)
            px, pz = x + rx * offset, z + rz * offset
            out.append((px, pz, heading, self.ground(px, pz)))
            d += spacing
        return out

    # ---- output of the ground
    def write_terrain(self, material, tiles=8):
        t = self.terrain
        comps = [{"type": "TerrainCollider",
                  "fields": {"samplesX": t.n, "samplesZ": t.n, "cellSize": [t.cell, t.cell], "heights": t.heights_list()}}]
        root = self.obj("terrain", "Terrain", (t.origin, 0, t.origin), comps=comps)
        for tj in range(tiles):
            for ti in range(tiles):
                # Far tiles draw from every second and every fourth sample.
                meshes = [("terrain", t.tile(ti, tj, tiles)), ("lod:300", t.tile(ti, tj, tiles, 2, 4.0)),
                          ("lod:120", t.tile(ti, tj, tiles, 4, 6.0))]
                rel = "%s/terrain_%d_%d.glb" % (self.name, ti, tj)
                glb.write_glb(os.path.join(self.out, rel), meshes)
                self.obj("tile", "TerrainTile", (-t.origin, 0, -t.origin), parent=root["id"], comps=[
                    {"type": "MeshFilter", "fields": {"mesh": {"asset": "%s/%s" % (GEN, rel)}}},
                    {"type": "MeshRenderer", "fields": {"materials": [{"asset": material}], "castShadows": False}}])

    def write_splat(self, weights_fn, layers, tiling, size=256):
        pixels = splat_map(self.terrain, size, weights_fn)
        write_png(os.path.join(self.dir, "splat.png"), size, size, pixels)
        mat = {"shader": "Nature/Terrain/Splat", "colors": {"_Color": [1, 1, 1, 1]},
               "textures": {"_Control": {"asset": "%s/%s/splat.png" % (GEN, self.name)}},
               "floats": {"_Glossiness": 0.05, "_SplatTiling": tiling}}
        for k, layer in enumerate(layers):
            mat["textures"]["_Splat%d" % k] = {"asset": "%s/textures/%s.png" % (GEN, layer)}
        rel = "%s/ground.json" % self.name
        with open(os.path.join(self.out, rel), "w") as f:
            json.dump(mat, f, sort_keys=True)
        return "%s/%s" % (GEN, rel)

    def water_strip(self, path, half_width, level, name="Water"):
        heights = [level] * len(path)
        mesh, _ = road_mesh(path, heights, half_width, 0.0, 12.0, 0.0, across=2)
        rel = "%s/%s.glb" % (self.name, name.lower())
        glb.write_glb(os.path.join(self.out, rel), [("water", mesh)])
        self.obj("water", name, (0, 0, 0), comps=[
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "%s/%s" % (GEN, rel)}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "%s/materials/water.json" % GEN}],
                                                 "castShadows": False}}])

    def water_plane(self, center, size, level, name="Lake"):
        self.obj("water", name, (center[0], level, center[1]), scale=(size[0] / 10.0, 1, size[1] / 10.0), comps=[
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "primitive:plane"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "%s/materials/water.json" % GEN}],
                                                 "castShadows": False}}])

    # ---- the scene
    def sky(self, sun_rot, sun_color, sun_intensity, ambient, fog_color, fog_density, top, horizon, ground,
            shadow_distance=70.0):
        self.obj("sun", "Sun", (0, 0, 0), rot=sun_rot, comps=[
            {"type": "Light", "fields": {"color": sun_color, "intensity": sun_intensity}}])
        self.obj("renderSettings", "RenderSettings", (0, 0, 0), comps=[
            {"type": "RenderSettings", "fields": {
                "ambientLight": ambient, "fog": True, "fogMode": 2, "fogColor": fog_color, "fogDensity": fog_density,
                "skyTopColor": top, "skyHorizonColor": horizon, "skyGroundColor": ground, "sunDisc": True,
                "skyClouds": {"asset": "%s/textures/clouds.png" % GEN},
                "shadowDistance": shadow_distance, "shadowResolution": 1024}}])

    def mission_content(self, places):
        """The mission map's objects; `places[id] = (x, z[, yaw])` moves a standing one there."""
        with open(os.path.join(self.content, "scenes", "missionmap.json")) as f:
            doc = json.load(f)
        kept = []
        for o in doc["objects"]:
            oid = o["id"]
            if oid in TEMPLATE_DROPPED or oid.startswith("lamp"):
                continue
            o = copy.deepcopy(o)
            if oid in places:
                p = places[oid]
                x, z = p[0], p[1]
                y0 = o.get("position", [0, 0, 0])[1]
                o["position"] = [r2(x), r2(self.ground(x, z) + y0), r2(z)]
                if len(p) > 2:
                    o["rotation"] = [0, r2(p[2]), 0]
            if oid == "gameplay":
                # The garage's dressing of the cars: they wear what was bought and painted for them.
                o["components"][0]["fields"]["playerCars"] = ["gen/garage/cars/ranger.json", "gen/garage/cars/trail.json"]
            if oid == "cameraRig":
                o["components"][0]["fields"]["FollowIntensity"] = 4.0
            if oid == "camera":
                o["position"] = [0, 3.1, -8.2]
                o["rotation"] = [12, 0, 0]
                o["components"][0]["fields"]["farClipPlane"] = 650
            if oid == "racingWay":
                o["position"] = [0, 0, 0]
            if oid.startswith("cone") and "cones" in places:
                x, z = places["cones"][int(oid[4:]) % len(places["cones"])]
                o["position"] = [r2(x), r2(self.ground(x, z) + 0.4), r2(z)]
            if oid == "raddar":
                o["components"][2]["fields"]["mapScale"] = 0.25
            self.claim(oid)
            kept.append(o)
        self.objects = kept + self.objects

    def limits(self, half, lowest, road):
        pts = []
        for x, z, heading, y in self.along(road, 15.0):
            pts.append([r2(x), r2(y + 1.2), r2(z), r2(heading)])
        self.obj("worldLimits", "WorldLimits", (0, 0, 0), comps=[
            {"type": "WorldLimits", "fields": {"boundsMin": [-half, -half], "boundsMax": [half, half],
                                               "lowestY": r2(lowest), "waterLevel": r2(self.water_level)
                                               if self.water_level is not None else -1000.0,
                                               "roadPoints": pts}}])

    def route_driver(self, road, start, length, speed):
        pts = []
        d = start
        while d <= start + length:
            x, z, _ = road.at(d)
            pts.append([r2(x), r2(self.ground(x, z)), r2(z)])
            d += 12.0
        self.obj("mainRoute", "MainRoute", (0, 0, 0), comps=[
            {"type": "RouteDriver", "enabled": False, "fields": {"waypoints": pts, "speedKmh": speed}}])
        return pts[-1]

    def write_scene(self):
        write_file(os.path.join(self.out, self.name + ".json"), json.dumps(self.doc(), separators=(",", ":")))


def beside(road, d, offset=0.0):
    """(x, z, heading) `offset` metres right of the road `d` metres along it."""
    x, z, heading = road.at(d % road.length)
    rad = math.radians(heading)
    return x + math.cos(rad) * offset, z - math.sin(rad) * offset, heading


STATION_OFFSET = 16.0
MARKER_OFFSET = 13.0


def lay_out_missions(b, main, sides, station_at, offroad):
    """Places the mission map's content along a map's roads.

    main: the main road (the spawn is at its start); sides: three side roads or tracks for the
    bottle, the deer and the magic box; station_at: distance along the main road of the gas
    station; offroad: two (x, z) spots for the dead zones.
    """
    places = {}

    on = beside

    sx, sz, sh = on(main, 8.0)
    places["spawn"] = (sx, sz, sh)
    places["cameraRig"] = (sx, sz, sh)
    # Mission starts stand beside the road: driving past is not taking the mission.
    places["bottleMarker"] = on(main, 130.0, MARKER_OFFSET)[:2]
    places["battery1"] = on(sides[0], sides[0].length * 0.5)[:2]
    places["battery"] = on(sides[0], sides[0].length - 6.0)[:2]
    places["olenMarker"] = on(main, 380.0, MARKER_OFFSET)[:2]
    places["olen1"] = on(sides[1], sides[1].length * 0.5)[:2]
    places["olenTarget"] = on(sides[1], sides[1].length - 6.0)[:2]
    rx, rz, rh = on(main, 620.0, MARKER_OFFSET)
    places["racingMarker"] = (rx, rz)
    places["racingFlagL"] = on(main, 630.0, -6.5)[:2]
    places["racingFlagR"] = on(main, 630.0, 6.5)[:2]
    places["racingBanner"] = on(main, 630.0) [:2] + (rh,)
    places["racingFinish"] = on(main, 1250.0)[:2] + (on(main, 1250.0)[2],)
    places["cones"] = [on(main, 700.0 + 70.0 * k, 6.0 if k % 2 else -6.0)[:2] for k in range(8)]
    places["magicBox"] = on(sides[2], sides[2].length - 8.0)[:2]
    places["deadZone0"], places["deadZone1"] = offroad
    for k in range(6):
        places["coin100_%d" % k] = on(main, 200.0 + 160.0 * k, 2.0 if k % 2 else -2.0)[:2]
    for k in range(4):
        road = sides[k % 3]
        places["bolt%d" % k] = on(road, road.length * (0.25 + 0.2 * (k // 3)))[:2]
    places["bonus0"] = on(main, 450.0)[:2]
    places["bonus1"] = on(main, 1400.0)[:2]
    places["coin500"] = on(sides[2], sides[2].length * 0.6)[:2]
    places["bak1"] = on(main, 520.0, 1.5)[:2]
    places["bak2"] = on(main, 1600.0, -1.5)[:2]
    gx, gz, gh = on(main, station_at, STATION_OFFSET)
    places["bakFull1"] = (gx, gz)
    b.put("gasStation", "%s/prefabs/gasstation.json" % GEN, gx, gz, gh)
    b.mission_content(places)


def park_garage_cars(b, spots):
    """Other drivers' SUVs at (x, z, heading) spots, each tuned, painted and lit at random by the
    garage's random looks from a seed of its own: the same on every visit, each unlike the others.
    Far away a car is drawn as one merged model, near by it is fully fitted (some fifty draw
    calls), so maps keep the cars apart: a passing driver has one or two near at a time."""
    for k, (x, z, heading) in enumerate(spots):
        car = "ranger" if k % 2 == 0 else "trail"
        o = b.put("parkedSuv", "gen/garage/cars/parked_%s.json" % car, x, z, heading, lift=0.05)
        seed = b.seed * 100 + k + 1
        o["overrides"] = [{"component": c, "fields": {"seed": seed}} for c in ("RandomTuning", "RandomColor")] + \
            [{"component": "RandomNeonColor", "object": "neon", "fields": {"seed": seed}}]


def park_by_the_roads(b, main, sides, station_at, spacing=210.0):
    """Parked SUVs for a map out of town: two flanking the gas station, then one every `spacing`
    metres on the left verge of the main road (the mission markers stand on its right) and one on
    each side road, wherever the spot is off the roads and about level."""
    spots = []
    for d in (station_at - 26.0, station_at + 26.0):
        x, z, h = beside(main, d, STATION_OFFSET)
        spots.append((x, z, h + 90.0))
    d = 260.0
    while d < main.length - 120.0:
        if abs(d - station_at) > 80.0:
            for offset in (-9.0, -12.0, -15.0):
                x, z, h = beside(main, d, offset)
                if b.is_clear(x, z) and b.terrain.slope(x, z) < 0.12:
                    spots.append((x, z, h if len(spots) % 2 else h + 180.0))
                    break
        d += spacing
    for road in sides:
        for offset in (6.0, 9.0, -6.0, -9.0):
            x, z, h = beside(road, road.length * 0.3, offset)
            if b.is_clear(x, z) and b.terrain.slope(x, z) < 0.12:
                spots.append((x, z, h))
                break
    park_garage_cars(b, spots)
    print("mapgen: %s, %d parked cars" % (b.name, len(spots)))
