#!/usr/bin/env python3
"""Builds the 38 numbered levels from levels.json and the driving kit of the mission map.

    levelgen.py CONTENT_DIR OUT_DIR

For each row of the table it writes OUT_DIR/levelNN.json (the scene), and OUT_DIR/tests/levelNN.scn
(a scenario that lets the autopilot drive the course and checks the finish and the unlock key);
a fuel level also gets levelNN-dry.scn (the same drive without its cans runs dry).
The driving kit (camera rig, gameplay handler, HUD, menus, wallet) is taken from
scenes/missionmap.json, so every change to the driving scenes' interface reaches the levels too.
The output is the same bytes on every run: all randomness comes from a generator seeded per level.
"""
import copy
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import pngfile  # noqa: E402
import scenebuilder  # noqa: E402
from radarpicture import point_radar_at, stamp_disc  # noqa: E402
from scenebuilder import call, compact_json as dump, localised_text, mesh_components, rect_transform  # noqa: E402
from scenebuilder import standard_material, write_file as write  # noqa: E402

ROAD_WIDTH = 10.0
FIRST_LEVEL_INDEX = 8  # build index of level 1
WAYPOINT_STEP = 20.0
ROAD_BEHIND_START = 40.0  # metres of road behind the start line
RIVAL_FIRST_ROW, RIVAL_ROW_GAP = 2.0, 6.0  # metres behind the player

THEMES = {
    "city": {"road": (0.13, 0.13, 0.14), "edge": (0.55, 0.55, 0.55),
             "fog": (0.70, 0.72, 0.75), "skyTop": (0.30, 0.45, 0.70), "skyHorizon": (0.78, 0.80, 0.82)},
    "forest": {"road": (0.36, 0.27, 0.17), "edge": (0.30, 0.25, 0.18),
               "fog": (0.55, 0.64, 0.58), "skyTop": (0.28, 0.48, 0.68), "skyHorizon": (0.70, 0.78, 0.76)},
    "desert": {"road": (0.55, 0.42, 0.27), "edge": (0.68, 0.45, 0.28),
               "fog": (0.90, 0.80, 0.62), "skyTop": (0.35, 0.55, 0.85), "skyHorizon": (0.95, 0.86, 0.70)},
    "countryside": {"road": (0.45, 0.38, 0.28), "edge": (0.45, 0.32, 0.20),
                    "fog": (0.72, 0.80, 0.86), "skyTop": (0.25, 0.50, 0.85), "skyHorizon": (0.80, 0.87, 0.92)},
}


def mat(colour, gloss=0.2, metal=0.0, emission=(0, 0, 0)):
    return standard_material(colour, gloss, metal, emission, digits=3)


def materials():
    """The levels' own plain materials: edges, hill ramps, the river and bridge, gates and pick-ups."""
    m = {}
    for name, t in THEMES.items():
        m["road_" + name] = mat(t["road"], 0.15 if name == "city" else 0.05)
        m["edge_" + name] = mat(t["edge"], 0.1)
    m.update({
        "wood": mat((0.52, 0.36, 0.20), 0.1),
        "water": mat((0.12, 0.35, 0.55), 0.95, 0.1),
        "concrete": mat((0.62, 0.62, 0.60), 0.2),
        "rail": mat((0.80, 0.80, 0.82), 0.6, 0.8),
        "gate": mat((0.95, 0.35, 0.05), 0.4, 0.0, (0.35, 0.10, 0.0)),
        "gate_top": mat((1.0, 1.0, 1.0), 0.4, 0.0, (0.6, 0.6, 0.6)),
        "barrier": mat((0.85, 0.10, 0.10), 0.4, 0.0, (0.30, 0.0, 0.0)),
        "coin": mat((1.0, 0.80, 0.15), 0.9, 1.0, (0.45, 0.32, 0.0)),
        "fuel": mat((0.85, 0.12, 0.08), 0.6, 0.3),
        "judge": mat((1.0, 1.0, 1.0), 0.3, 0.0, (0.5, 0.5, 0.5)),
    })
    return m


# The ground and road of each theme: the project's surface textures, tiled to the size they cover.
THEME_SURFACES = {
    "city": ("concrete", "road", (0.82, 0.82, 0.8)),
    "forest": ("grass", "dirt", (0.85, 0.95, 0.8)),
    "desert": ("sand", "gravel", (1.0, 0.97, 0.9)),
    "countryside": ("grass", "asphalt", (1.0, 1.0, 1.0)),
}
TILE_METRES = {"concrete": 6.0, "grass": 8.0, "sand": 10.0, "road": 10.0, "dirt": 8.0, "gravel": 8.0, "asphalt": 8.0}


def surface(texture, tiles, tint=(1, 1, 1), gloss=0.1):
    scale = [round(tiles[0], 2), round(tiles[1], 2)]
    return {"shader": "Standard", "colors": {"_Color": [round(c, 3) for c in tint] + [1]},
            "textures": {"_MainTex": {"asset": "gen/materials/%s.png" % texture},
                         "_BumpMap": {"asset": "gen/materials/%s_n.png" % texture}},
            "scales": {"_MainTex": scale, "_BumpMap": scale},
            "floats": {"_Glossiness": gloss, "_Metallic": 0, "_BumpScale": 1.0}}


def material_asset(name):
    return "gen/levels/materials/%s.json" % name


def r3(v):
    return [round(float(x), 3) for x in v]


# ---------------------------------------------------------------------------------------------
# The driving kit of the mission map

def is_ui(obj):
    return any(c.get("type") in ("RectTransform", "Canvas") for c in obj.get("components", []))


def world_thing(obj):
    """Geometry, pick-ups and mission markers of the mission map's own world."""
    kinds = {c.get("type") for c in obj.get("components", [])}
    return bool(kinds & {"MeshFilter", "MeshRenderer", "BoxCollider", "makeRadarObject", "CrashMenu", "WorldLimits"})


def driving_kit(missionmap):
    objects = missionmap["objects"]
    dropped = set()
    for o in objects:
        parent = o.get("parent")
        if (parent in dropped) or ("prefab" not in o and not is_ui(o) and world_thing(o)):
            dropped.add(o["id"])
    # Containers left empty by the drop (the race way's cones) go too.
    for o in objects:
        if o["id"] not in dropped and not o.get("components") and "prefab" not in o and not is_ui(o):
            children = [c for c in objects if c.get("parent") == o["id"]]
            if children and all(c["id"] in dropped for c in children):
                dropped.add(o["id"])
    kit = [copy.deepcopy(o) for o in objects if o["id"] not in dropped]
    return kit


def prune_refs(value, ids):
    """Drops references to objects the level does not have (optional fields stay empty)."""
    if isinstance(value, dict):
        if "ref" in value and isinstance(value["ref"], str) and len(value) <= 2 and value["ref"] not in ids:
            return None
        if "target" in value and "operation" in value and value.get("target") not in ids:
            return None
        out = {}
        for k, v in value.items():
            p = prune_refs(v, ids)
            if p is not None:
                out[k] = p
        return out
    if isinstance(value, list):
        return [p for p in (prune_refs(v, ids) for v in value) if p is not None]
    return value


def find(objs, oid):
    for o in objs:
        if o["id"] == oid:
            return o
    return None


def component(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


# ---------------------------------------------------------------------------------------------
# Building blocks

# The levels' objects keep their active flag before the parent, and a position even at the origin.
LEVEL_STYLE = scenebuilder.Style(order=("tag", "active", "parent", "position", "rotation", "scale"), digits=3,
                                 floats=True, zero_position=True)


class Scene(scenebuilder.Scene):
    def __init__(self, name):
        super().__init__(name, LEVEL_STYLE)
        self.materials = {}  # this level's own materials (surfaces tiled to their size)

    def shape(self, oid, primitive, material, pos, scale, rot=None, parent=None, collider=False, name=None, tag=None):
        comps = mesh_components(primitive, material_asset(material))
        if collider:
            comps.append({"type": "BoxCollider"})
        return self.add(oid, name=name, parent=parent, pos=pos, rot=rot, scale=scale, components=comps, tag=tag)

    def instance(self, oid, prefab, pos, rot=(0, 0, 0), scale=None):
        self.claim(oid)
        o = {"id": oid, "prefab": prefab, "position": r3(pos), "rotation": r3(rot)}
        if scale is not None:
            o["scale"] = r3(scale)
        self.objects.append(o)
        return oid


def heading_vectors(h):
    rad = math.radians(h)
    forward = (math.sin(rad), math.cos(rad))
    right = (math.cos(rad), -math.sin(rad))
    return forward, right


class Course:
    """The road: straight segments joined at turns, from the spawn at the origin heading +Z."""

    def __init__(self, turns, lengths):
        self.segments = []  # (start, end, heading, length)
        x, z, h = 0.0, 0.0, 0.0
        for turn, length in zip(turns, lengths):
            h += turn
            (fx, fz), _ = heading_vectors(h)
            end = (x + fx * length, z + fz * length)
            self.segments.append(((x, z), end, h, length))
            x, z = end
        self.finish = (x, z)
        self.finish_heading = h
        self.length = sum(lengths)
        self.unsafe = [(self.length, 15.0)]  # (distance along the course, half length): no car is put back there

    def point_at(self, s):
        """Position and heading at distance s along the course."""
        for start, end, h, length in self.segments:
            if s <= length:
                (fx, fz), _ = heading_vectors(h)
                return (start[0] + fx * s, start[1] + fz * s), h
            s -= length
        return self.finish, self.finish_heading

    def waypoints(self, until=None):
        until = self.length if until is None else until
        pts = []
        s = WAYPOINT_STEP
        while s < until:
            pts.append(self.point_at(s)[0])
            s += WAYPOINT_STEP
        pts.append(self.point_at(until)[0])
        return pts

    def safe_points(self):
        """Where a continued drive puts the car back: x, y, z and heading every WAYPOINT_STEP from the
        start, leaving out the stretches a car would land on or in (bridges, ramps, barriers, the finish)."""
        pts = []
        s = 0.0
        while s <= self.length:
            if all(abs(s - at) > half for at, half in self.unsafe):
                (x, z), h = self.point_at(s)
                pts.append([round(x, 2), 1.0, round(z, 2), round(h, 1)])
            s += WAYPOINT_STEP
        return pts

    def longest_middle(self):
        """Distance along the course of the middle of its longest straight."""
        s, best, at = 0.0, -1.0, 0.0
        for _, _, _, length in self.segments:
            if length > best:
                best, at = length, s + length / 2
            s += length
        return at

    def straight_spots(self, count, clear):
        """`count` distances along the course, spread out, each at least `clear` from a turn."""
        spans = []
        s = 0.0
        for _, _, _, length in self.segments:
            if length > 2 * clear:
                spans.append((s + clear, s + length - clear))
            s += length
        total = sum(b - a for a, b in spans)
        spots = []
        for k in range(count):
            want = total * (k + 0.5) / count
            for a, b in spans:
                if want <= b - a:
                    spots.append(a + want)
                    break
                want -= b - a
        return spots

    def distance_to_road(self, p):
        best = 1e9
        for (sx, sz), (ex, ez), _, length in self.segments:
            dx, dz = ex - sx, ez - sz
            t = max(0.0, min(1.0, ((p[0] - sx) * dx + (p[1] - sz) * dz) / (length * length)))
            cx, cz = sx + dx * t, sz + dz * t
            best = min(best, math.hypot(p[0] - cx, p[1] - cz))
        return best

    def bounds(self):
        xs = [0.0] + [e[0] for _, e, _, _ in self.segments]
        zs = [0.0] + [e[1] for _, e, _, _ in self.segments]
        return min(xs), max(xs), min(zs), max(zs)


# ---------------------------------------------------------------------------------------------
# Scenery by theme

# Scenery: the free-roam maps' own models (content/gen/maps/prefabs), each with the radius it
# needs around it. Weights pick how often each appears beside a road of that theme.
MAP_PREFABS = "gen/maps/prefabs/%s.json"
THEME_SCENERY = {
    "city": [("building_apartment", 11, 3), ("building_block", 9, 3), ("building_tower", 11, 1), ("building_shops", 12, 2),
             ("building_house", 7, 2), ("building_warehouse", 15, 1), ("lamp", 1.5, 3), ("trafficlight", 1, 1)],
    "forest": [("pine", 2.5, 6), ("oak", 3, 3), ("birch", 2.5, 3), ("rock", 2, 1), ("log", 3.5, 1)],
    "desert": [("cactus", 1.5, 4), ("rock", 2, 2), ("redrock", 2, 3), ("flatrock", 2, 2), ("palm", 2.5, 1)],
    "countryside": [("oak", 3, 3), ("birch", 2.5, 2), ("hay", 1.5, 3), ("building_cottage", 6, 1), ("building_barn", 9, 1),
                    ("silo", 4, 1), ("fence", 3.5, 1)],
}


def pick(rng, choices):
    total = sum(w for _, _, w in choices)
    x = rng.uniform(0, total)
    for name, radius, w in choices:
        x -= w
        if x <= 0:
            return name, radius
    return choices[-1][0], choices[-1][1]


def scenery(scene, course, theme, rng, keep_clear):
    """Things along both sides of the road, never on it and never in the way of the course's features."""
    placed = []

    def free(p, radius):
        if course.distance_to_road(p) < ROAD_WIDTH / 2 + 3 + radius:
            return False
        if any(math.hypot(p[0] - q[0], p[1] - q[1]) < radius + qr + 1 for q, qr in placed):
            return False
        return all(math.hypot(p[0] - c[0], p[1] - c[1]) > cr + radius for c, cr in keep_clear)

    n = 0
    s = 6.0
    step = (10, 18) if theme == "city" else (7, 14)
    while s < course.length + 30:
        (px, pz), h = course.point_at(min(s, course.length))
        _, (rx, rz) = heading_vectors(h)
        for side in (-1, 1):
            for layer in range(3):
                name, radius = pick(rng, THEME_SCENERY[theme])
                near = ROAD_WIDTH / 2 + 4 + radius
                offset = side * (near + rng.uniform(0, 6) + layer * rng.uniform(10, 24))
                p = (px + rx * offset, pz + rz * offset)
                yaw = h + (90 if side > 0 else -90) if name.startswith("building") else rng.uniform(0, 360)
                size = rng.uniform(0.85, 1.25) if not name.startswith("building") else 1.0
                n += 1
                if free(p, radius * size):
                    scene.instance("s%d" % n, MAP_PREFABS % name, (p[0], 0, p[1]), (0, yaw, 0), (size, size, size))
                    placed.append((p, radius * size))
        s += rng.uniform(*step)
    return placed


def fences(scene, course, theme):
    """Countryside roads run between wooden fences; city roads between kerbs."""
    if theme not in ("countryside", "city"):
        return
    for i, ((sx, sz), (ex, ez), h, length) in enumerate(course.segments):
        _, (rx, rz) = heading_vectors(h)
        mx, mz = (sx + ex) / 2, (sz + ez) / 2
        for side in (-1, 1):
            off = side * (ROAD_WIDTH / 2 + (2.5 if theme == "countryside" else 0.6))
            p = (mx + rx * off, mz + rz * off)
            if theme == "countryside":
                scene.shape("fence%d%d" % (i, side + 1), "box", "wood", (p[0], 0.9, p[1]), (0.12, 0.18, length - 14), (0, h, 0))
                scene.shape("fenceb%d%d" % (i, side + 1), "box", "wood", (p[0], 0.45, p[1]), (0.12, 0.18, length - 14), (0, h, 0))
            else:
                scene.shape("kerb%d%d" % (i, side + 1), "box", "concrete", (p[0], 0.08, p[1]), (1.2, 0.16, length - 12), (0, h, 0))


# ---------------------------------------------------------------------------------------------
# One level

def pickup(scene, oid, tag, p, material, visual):
    scene.add(oid, name=oid, tag=tag, pos=(p[0], 1.2, p[1]),
              components=[{"type": "BoxCollider", "fields": {"size": [5, 3, 5], "isTrigger": True}}])
    primitive, scale, rot = visual
    scene.shape(oid + "Mesh", primitive, material, (0, 0, 0), scale, rot, parent=oid)


def gate(scene, course, finish_tag):
    fx, fz = course.finish
    h = course.finish_heading
    scene.add("levelFinish", "LevelFinish", pos=(fx, 1.5, fz), rot=(0, h, 0), components=[
        {"type": "BoxCollider", "fields": {"size": [ROAD_WIDTH + 4, 4.0, 3.0], "isTrigger": True}},
        {"type": "CrashMenu", "fields": {"levelTag": finish_tag, "pauseMenuCanvas": {"ref": "levelFinishMenu"}}}])
    for side in (-1, 1):
        scene.shape("gatePost%d" % (side + 1), "box", "gate", (side * 7, 1.5, 0), (0.6, 6, 0.6), parent="levelFinish")
    scene.shape("gateTop", "box", "gate_top", (0, 4.6, 0), (14.6, 0.9, 0.6), parent="levelFinish")


def barrier(scene, oid, course, s_from_end, active=True):
    course.unsafe.append((course.length - s_from_end, 6.0))
    (bx, bz), h = course.point_at(course.length - s_from_end)
    scene.add(oid, oid, pos=(bx, 0.75, bz), rot=(0, h, 0), active=active,
              components=[{"type": "BoxCollider", "fields": {"size": [ROAD_WIDTH + 6, 1.5, 1.0]}}])
    for k in range(5):
        scene.shape("%sStripe%d" % (oid, k), "box", "barrier" if k % 2 == 0 else "gate_top",
                    ((k - 2) * 3.2, 0, 0), (3.2, 1.4, 0.9), parent=oid)


def river(scene, course):
    """Water across the middle of a straight segment, a bridge over it; the water ends the drive."""
    (cx, cz), h = course.point_at(course.longest_middle())
    water_w = 14.0
    course.unsafe.append((course.longest_middle(), water_w / 2 + 2 + 12.0 + 5))  # water, deck and ramps
    # The river runs across the road: its long side along the road's right vector.
    scene.shape("river", "box", "water", (cx, 0.03, cz), (400, 0.06, water_w), (0, h, 0), name="River")
    scene.add("riverDeath", "RiverWater", tag="DeadZone", pos=(cx, 0.25, cz), rot=(0, h, 0),
              components=[{"type": "BoxCollider", "fields": {"size": [400, 0.5, water_w], "isTrigger": True}}])
    deck_h = 1.4
    ramp = 12.0
    angle = math.degrees(math.atan2(deck_h, ramp))
    (fx, fz), _ = heading_vectors(h)
    scene.add("bridge", "Bridge", pos=(cx, 0, cz), rot=(0, h, 0))
    scene.shape("bridgeDeck", "box", "concrete", (0, deck_h - 0.3, 0), (ROAD_WIDTH + 1, 0.6, water_w + 4), parent="bridge", collider=True)
    for side in (-1, 1):
        z = side * (water_w / 2 + 2 + ramp / 2 - 0.4)
        scene.shape("bridgeRamp%d" % (side + 1), "box", "concrete", (0, deck_h / 2 - 0.35, z),
                    (ROAD_WIDTH + 1, 0.6, math.hypot(ramp, deck_h) + 0.6), (side * angle, 0, 0), parent="bridge", collider=True)
        scene.shape("bridgeRail%d" % (side + 1), "box", "rail", (side * (ROAD_WIDTH / 2 + 0.4), deck_h + 0.5, 0),
                    (0.25, 1.0, water_w + 4), parent="bridge", collider=True)
    return [((cx, cz), 30.0)] + [((cx + ((-fz) * k * 40), cz + fx * k * 40), 12.0) for k in range(-5, 6)]


def hill(scene, course, height):
    (cx, cz), h = course.point_at(course.longest_middle())
    ramp = max(18.0, height * 4.5)
    top = 16.0
    angle = math.degrees(math.atan2(height, ramp))
    course.unsafe.append((course.longest_middle(), top / 2 + ramp + 5))
    scene.add("hill", "Hill", pos=(cx, 0, cz), rot=(0, h, 0))
    scene.shape("hillTop", "box", "edge_" + course.theme, (0, height - 0.5, 0), (ROAD_WIDTH + 8, 1.0, top), parent="hill", collider=True)
    scene.shape("hillBody", "box", "edge_" + course.theme, (0, (height - 1) / 2, 0), (ROAD_WIDTH + 8, max(height - 1, 0.1), top), parent="hill")
    for side in (-1, 1):
        z = side * (top / 2 + ramp / 2 - 0.3)
        length = math.hypot(ramp, height)
        scene.shape("hillRamp%d" % (side + 1), "box", "road_" + course.theme, (0, height / 2 - 0.5, z),
                    (ROAD_WIDTH + 8, 1.0, length + 0.8), (side * angle, 0, 0), parent="hill", collider=True)
    return [((cx, cz), top / 2 + ramp + 6)]


def monsters(scene, course, count, rng):
    spots = []
    for i in range(count):
        s = course.length * (0.3 + 0.6 * (i + 0.5) / count)
        (px, pz), h = course.point_at(s)
        _, (rx, rz) = heading_vectors(h)
        side = -1 if i % 2 else 1
        off = side * rng.uniform(16, 24)
        p = (px + rx * off, pz + rz * off)
        kind = "ogre" if i % 2 == 0 else "crawler"
        scene.instance("monster%d" % i, "gen/characters/%s.json" % kind, (p[0], 0, p[1]), (0, h + 90 * side, 0))
        spots.append((p, 4.0))
    return spots


def villagers(scene, course, count, rng):
    spots = []
    for i in range(count):
        s = course.length * (0.2 + 0.7 * (i + 0.5) / count)
        (px, pz), h = course.point_at(s)
        _, (rx, rz) = heading_vectors(h)
        off = (-1 if i % 2 else 1) * rng.uniform(12, 30)
        p = (px + rx * off, pz + rz * off)
        scene.instance("villager%d" % i, "gen/characters/villager.json", (p[0], 0.05, p[1]), (0, rng.uniform(0, 360), 0))
        spots.append((p, 2.0))
    return spots


def path_object(scene, oid, points):
    scene.add(oid, oid)
    for k, (x, z) in enumerate(points):
        scene.add("%sP%d" % (oid, k), "P%d" % k, parent=oid, pos=(x, 0.5, z))


def ui_text(scene, oid, parent, pos, size, text, font, anchor=(0.5, 0.5), colour=(1, 1, 1, 1), key=None):
    comps = [rect_transform(pos, size, anchor),
             {"type": "Text", "fields": {"alignment": 4, "text": text, "fontSize": font, "raycastTarget": False, "color": list(colour)}}]
    if key:
        comps.append(localised_text(key))
    scene.add(oid, name=oid if not oid.endswith("Label") else "Label", parent=parent, components=comps)


def set_text(obj, text, key):
    """The text of a copied kit label, and the key it now follows."""
    if obj is None or component(obj, "Text") is None:
        return
    component(obj, "Text")["fields"]["text"] = text
    lt = component(obj, "LocalizedText")
    if lt is None:
        obj["components"].append(localised_text(key))
    else:
        lt.setdefault("fields", {})["key"] = key


def ui_button(scene, oid, name, parent, pos, size, label, target, comp, op, key=None):
    scene.add(oid, name=name, parent=parent, components=[
        rect_transform(pos, size),
        {"type": "Image", "fields": {"color": [0.12, 0.12, 0.12, 0.9]}},
        {"type": "Button", "fields": {"onClick": [call(target, comp, op)]}}])
    ui_text(scene, oid + "Label", oid, (0, 0), size, label, 20, key=key)


def unlock_key(n, total):
    return "Level%d" % (n + 1) if n < total else "LevelsComplete"


def list_scene(n):
    """Build index of the level list that holds level n."""
    return 2 if n <= 13 else (3 if n <= 26 else 4)


# Energy: the player handler burns 2 a second at 200 km/h and less in proportion below, so the
# same per metre at any speed up to that.
ENERGY_PER_METRE = 2.0 / (200 / 3.6)
FUEL_CAN_CLEAR = 15.0  # from a turn: the autopilot and a player cut the corners


def fuel_spots(row, course):
    """Where a fuel level's cans stand, checked against its tank: the tank alone must not reach the
    finish, it must reach the first can with half of it left and the second one too (a player who
    misses one still gets home), and it must cover every stretch between cans, so that a Continue
    on the level's own tank always gets to the next can or the finish."""
    n, tank = row["n"], float(row["energy"])
    count = row.get("fuel", 1)
    if count < 2:
        sys.exit("levels.json: level %d is a fuel level with fewer than 2 fuel cans" % n)
    spots = course.straight_spots(count, clear=FUEL_CAN_CLEAR)
    need = course.length * ENERGY_PER_METRE
    stretches = [b - a for a, b in zip([0.0] + spots, spots + [course.length])]
    problems = []
    if tank > 0.8 * need:
        problems.append("its tank (%g) nearly covers the whole course (%.1f): the cans are not needed" % (tank, need))
    if spots[0] * ENERGY_PER_METRE > tank / 2 or spots[1] * ENERGY_PER_METRE > 0.9 * tank:
        problems.append("its tank (%g) hardly reaches the first cans (at %.0f m and %.0f m)" % (tank, spots[0], spots[1]))
    if max(stretches) * ENERGY_PER_METRE > tank:
        problems.append("its tank (%g) does not cover the longest stretch between cans (%.0f m)" % (tank, max(stretches)))
    if problems:
        sys.exit("levels.json: level %d: %s" % (n, "; ".join(problems)))
    return spots


# A night level: a dark sky and fog, a dim blue moon in place of the sun, and every car's low
# beams on. The ambient stays high enough that the road and the cars can still be read.
NIGHT = {"fog": (0.05, 0.06, 0.10), "skyTop": (0.01, 0.02, 0.06), "skyHorizon": (0.07, 0.09, 0.15),
         "skyGround": (0.03, 0.03, 0.04), "ambient": (0.16, 0.18, 0.26), "moon": (0.60, 0.68, 0.95), "moonIntensity": 0.35}


def night_sky(scene):
    scene.add("renderSettings", "RenderSettings", components=[{"type": "RenderSettings", "fields": {
        "ambientLight": list(NIGHT["ambient"]) + [1], "sunDisc": False,
        "fog": True, "fogMode": 1, "fogColor": list(NIGHT["fog"]) + [1], "fogStartDistance": 40, "fogEndDistance": 300,
        "skyTopColor": list(NIGHT["skyTop"]) + [1], "skyHorizonColor": list(NIGHT["skyHorizon"]) + [1],
        "skyGroundColor": list(NIGHT["skyGround"]) + [1]}}])
    sun = find(scene.objects, "sun")
    if sun is not None and component(sun, "Light") is not None:
        component(sun, "Light")["fields"] = {"color": list(NIGHT["moon"]) + [1], "intensity": NIGHT["moonIntensity"]}
    scene.add("nightLights", "NightLights", components=[{"type": "NightLights"}])


def night_lamps(scene, course, every=36.0):
    """Street lamps both sides of the road, their heads glowing in the dark, clear of the start and the finish."""
    s, k = 18.0, 0
    while s < course.length - 18.0:
        (px, pz), h = course.point_at(s)
        _, (rx, rz) = heading_vectors(h)
        for side in (-1, 1):
            off = side * (ROAD_WIDTH / 2 + 1.8)
            spot = (px + rx * off, pz + rz * off)
            if course.distance_to_road(spot) < ROAD_WIDTH / 2 + 1.0:
                continue  # the inside of a turn: that is the next stretch of road
            scene.instance("nightLamp%d" % k, MAP_PREFABS % "lamp", (spot[0], 0, spot[1]),
                           (0, h + (90 if side < 0 else -90), 0))
            k += 1
        s += every


def build_level(row, kit, total):
    n = row["n"]
    theme = row["theme"]
    t = THEMES[theme]
    rng = random.Random(1000 + n)
    course = Course(row["turns"], row["lengths"])
    course.theme = theme
    scene = Scene("Level%d" % n)
    goal = row["goal"]

    # The driving kit, fitted to this level.
    for obj in kit:
        scene.take(copy.deepcopy(obj))
    spawn = find(scene.objects, "spawn")
    spawn["position"] = [0, 1.2, 0]
    timed = "time" in row
    countdown = find(scene.objects, "countdown")
    if countdown is not None:
        if timed:
            component(countdown, "myTimer")["fields"]["myCoolTimer"] = row["time"]
        else:
            scene.objects.remove(countdown)
            scene.ids.discard("countdown")
    set_text(find(scene.objects, "missionTextLabel"), row["title"], "level.%d.name" % n)
    if "energy" in row:
        # A fuel level starts on a short tank: the cans on the course are what get the car home.
        component(find(scene.objects, "gameplay"), "GameplayHandler")["fields"]["startingEnergy"] = row["energy"]
        # The HUD's refuel-by-advert buttons come alive below 20: here they would skip the cans.
        for o in scene.objects:
            if o.get("tag") == "zapravKun":
                o["active"] = False

    if row.get("night"):
        night_sky(scene)
    else:
        scene.add("renderSettings", "RenderSettings", components=[{"type": "RenderSettings", "fields": {
            "fog": True, "fogMode": 1, "fogColor": list(t["fog"]) + [1], "fogStartDistance": 120, "fogEndDistance": 520,
            "skyTopColor": list(t["skyTop"]) + [1], "skyHorizonColor": list(t["skyHorizon"]) + [1]}}])

    # Ground with a visible edge all round: walls of the theme's colour.
    x0, x1, z0, z1 = course.bounds()
    margin = 160
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = (x1 - x0) + 2 * margin, (z1 - z0) + 2 * margin
    ground_tex, road_tex, tint = THEME_SURFACES[theme]
    key = "level%02d_ground" % n
    scene.materials[key] = surface(ground_tex, (w / TILE_METRES[ground_tex], d / TILE_METRES[ground_tex]), tint, 0.08)
    scene.shape("ground", "box", key, (cx, -0.5, cz), (w, 1, d), collider=True, name="Ground")
    for k, (px, pz, sx, sz) in enumerate([(cx, z0 - margin, w, 2), (cx, z1 + margin, w, 2),
                                            (x0 - margin, cz, 2, d), (x1 + margin, cz, 2, d)]):
        scene.shape("edge%d" % k, "box", "edge_" + theme, (px, 3, pz), (sx, 6, sz), collider=True, name="WorldEdge")
    # A car that still gets over the edge or under the ground goes back on the road, paying nothing.
    road_points = [[round(p[0], 2), 0.6, round(p[1], 2), round(course.point_at(min(k * WAYPOINT_STEP, course.length))[1], 1)]
                   for k, p in enumerate([(0.0, 0.0)] + course.waypoints())]
    scene.add("worldLimits", "WorldLimits", components=[{"type": "WorldLimits", "fields": {
        "boundsMin": [round(x0 - margin, 1), round(z0 - margin, 1)], "boundsMax": [round(x1 + margin, 1), round(z1 + margin, 1)],
        "lowestY": -5.0, "roadPoints": road_points}}])
    for i, ((sx, sz), (ex, ez), h, length) in enumerate(course.segments):
        key = "level%02d_road%d" % (n, i)
        # The first stretch also runs on behind the start, under the camera and the rivals'
        # grid, so the start looks like part of a road rather than its end.
        behind = ROAD_BEHIND_START if i == 0 else 0.0
        (dx, dz), _ = heading_vectors(h)
        full = length + ROAD_WIDTH + behind
        scene.materials[key] = surface(road_tex, (1, full / TILE_METRES[road_tex]), (1, 1, 1), 0.2)
        scene.shape("road%d" % i, "box", key, ((sx + ex) / 2 - dx * behind / 2, 0.01, (sz + ez) / 2 - dz * behind / 2),
                    (ROAD_WIDTH, 0.02, full), (0, h, 0), name="Road")
    fences(scene, course, theme)

    keep_clear = [((0.0, 0.0), 14.0), (course.finish, 14.0)]
    if goal == "river":
        keep_clear += river(scene, course)
    if goal == "hill" or "hill" in row:
        keep_clear += hill(scene, course, row.get("hill", 4))
    if row.get("monsters"):
        keep_clear += monsters(scene, course, row["monsters"], rng)
    if row.get("villagers"):
        keep_clear += villagers(scene, course, row["villagers"], rng)

    # Fuel cans on the road, coins to collect.
    if goal == "fuel":
        # The cans this level is about: on the middle of the road, clear of the turns, where the
        # short tank still reaches them.
        for k, s in enumerate(fuel_spots(row, course)):
            pickup(scene, "fuel%d" % k, "bak", course.point_at(s)[0], "fuel", ("box", (0.6, 0.9, 0.4), (0, 0, 0)))
    else:
        for k in range(row.get("fuel", 1)):
            (px, pz), _ = course.point_at(course.length * (k + 0.6) / (row.get("fuel", 1) + 0.4))
            pickup(scene, "fuel%d" % k, "bak", (px + 2.0, pz), "fuel", ("box", (0.6, 0.9, 0.4), (0, 0, 0)))
    gate(scene, course, unlock_key(n, total))
    # The goal goes when the drive ends, whatever ends it, so no end screen shows under it.
    goal_fields = {"goalPanel": {"ref": "goalPanel"}, "showSeconds": 7,
                   "endPanels": [{"ref": "levelFinishMenu"}, {"ref": "raceLost"}, {"ref": "timeUp"}]}
    if row.get("coins"):
        count = row["coins"]
        for k, s in enumerate(course.straight_spots(count, clear=22.0)):
            (px, pz), h = course.point_at(s)
            pickup(scene, "coin%d" % k, "CoinBonus", (px, pz), "coin", ("cylinder", (1.6, 0.18, 1.6), (90, h, 0)))
        barrier(scene, "FinishGate", course, 18)
        goal_fields.update({"pickupTag": "CoinBonus", "required": count, "gate": {"ref": "FinishGate"},
                            "counterText": {"ref": "coinGoalText", "component": "Text"}})
        ui_text(scene, "coinGoalText", "hud", (0, -128), (240, 34), "0 / %d" % count, 26, anchor=(0.5, 1), colour=(1, 0.85, 0.2, 1))
    if row.get("night"):
        night_lamps(scene, course)
    scenery(scene, course, theme, rng, keep_clear)

    # Race: rivals beside the spawn, a judge line well before the finish, a barrier until the player wins.
    if row.get("rivals"):
        judge_at = 45.0
        (jx, jz), jh = course.point_at(course.length - judge_at)
        barrier(scene, "RaceBarrier", course, judge_at - 22)
        scene.add("raceJudge", "RaceJudge", pos=(jx, 1.5, jz), rot=(0, jh, 0), components=[
            {"type": "BoxCollider", "fields": {"size": [ROAD_WIDTH + 30, 4, 2], "isTrigger": True}},
            {"type": "RaceJudge", "fields": {"lostPanel": {"ref": "raceLost"}, "finishGate": {"ref": "RaceBarrier"}}}])
        scene.shape("judgeLine", "box", "judge", (jx, 0.03, jz), (ROAD_WIDTH, 0.04, 1.2), (0, jh, 0))
        path_object(scene, "RacePath", course.waypoints(course.length - judge_at + 6))
        for k in range(row["rivals"]):
            side = -1 if k % 2 == 0 else 1
            # Two by two just behind the player, who starts in front: near enough that the
            # start camera shows every rival the goal names.
            back = RIVAL_FIRST_ROW + RIVAL_ROW_GAP * (k // 2)
            scene.instance("rival%d" % k, "gen/levels/rival%d.json" % (k % 4), (side * 4.0, 1.2, -back))
            scene.add("rivalDriver%d" % k, "RivalDriver%d" % k, components=[{"type": "WaypointDriver", "fields": {
                "car": {"ref": "rival%d/car" % k, "component": "VehicleController"}, "path": {"ref": "RacePath", "component": "Transform"},
                "speedKmh": row["rivalSpeed"] - 2 * k, "reachRadius": 7}}])
        scene.add("raceLost", "RaceLost", parent="missionCanvas", active=False, components=[
            rect_transform((0, 0), (520, 240)),
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.85]}}])
        ui_text(scene, "raceLostTitle", "raceLost", (0, 60), (500, 50), "You lost the race", 34, key="level.racelost")
        ui_button(scene, "raceLostRestart", "Restart", "raceLost", (-120, -60), (200, 56), "Restart", "menu",
                  "MenuHandlerGameplay", "RestartScene", key="hud.restart")
        ui_button(scene, "raceLostMenu", "MainMenu", "raceLost", (120, -60), (200, 56), "Main menu", "menu",
                  "MenuHandlerGameplay", "MainMenu", key="hud.mainmenu")

    # The autopilot the level's own test drives with: the player's car along the whole course.
    # It drives on through the finish volume rather than stopping at its edge.
    (fx, fz), _ = heading_vectors(course.finish_heading)
    beyond = (course.finish[0] + fx * 25, course.finish[1] + fz * 25)
    path_object(scene, "AutopilotPath", course.waypoints() + [beyond])
    scene.add("autopilot", "Autopilot", components=[{"type": "WaypointDriver", "fields": {
        "enabled": False, "carTag": "Player", "path": {"ref": "AutopilotPath", "component": "Transform"},
        "speedKmh": 110, "reachRadius": 7}}])

    # The goal, told when the level starts.
    scene.add("goalPanel", "GoalPanel", parent="missionCanvas", components=[
        rect_transform((0, -190), (760, 120), (0.5, 1)),
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.7]}}])
    ui_text(scene, "goalTitle", "goalPanel", (0, 28), (740, 44), "Level %d: %s" % (n, row["title"]), 30,
            key="level.%d.title" % n)
    ui_text(scene, "goalBody", "goalPanel", (0, -24), (740, 40), row["text"], 20, key="level.%d.goal" % n)
    scene.add("levelGoal", "LevelGoal", components=[{"type": "LevelGoal", "fields": goal_fields}])

    # The finish panel: on to the next level, or back to the list.
    nav_next = FIRST_LEVEL_INDEX + n if n < total else -1
    scene.add("levelNav", "LevelNavigation", components=[
        {"type": "LevelNavigation", "fields": {"nextScene": nav_next, "listScene": list_scene(n)}}])
    set_text(find(scene.objects, "levelFinishTitle"), "Level complete!", "level.complete")
    for oid, pos in (("levelFinishRestart", (-130, -80)), ("levelFinishMenuButton", (130, -80))):
        o = find(scene.objects, oid)
        if o is not None and component(o, "RectTransform"):
            component(o, "RectTransform")["fields"]["anchoredPosition"] = list(pos)
    if find(scene.objects, "levelFinishMenu") is not None:
        ui_button(scene, "levelFinishNext", "NextLevel", "levelFinishMenu", (0, -8), (300, 56),
                  "Next level" if n < total else "Level list", "levelNav", "LevelNavigation", "NextLevel",
                  key="level.next" if n < total else "level.list")

    continue_offer(scene, course)

    doc = {"name": scene.name, "objects": [prune_refs(o, scene.ids) for o in scene.objects]}
    return doc, course, scene.materials


def lives_label(scene, oid, parent, pos):
    scene.add(oid, name=oid[0].upper() + oid[1:], parent=parent, components=[
        rect_transform(pos, (420, 34)),
        {"type": "Text", "fields": {"alignment": 4, "text": "", "fontSize": 24, "raycastTarget": False,
                                    "color": [1, 0.55, 0.6, 1]}},
        {"type": "FreeLivesLabel", "fields": {"key": "lives.count"}}])


def continue_button(scene, oid, name, parent, pos):
    ui_button(scene, oid, name, parent, pos, (300, 56), "Continue", "levelContinue", "LevelContinue", "Continue",
              key="level.continue")
    component(find(scene.objects, oid), "Image")["fields"]["color"] = [0.12, 0.45, 0.2, 0.95]


def no_lives_note(scene, oid, parent, pos):
    """Where the Continue button stands while no lives are held: where they come from."""
    ui_text(scene, oid, parent, pos, (480, 30), "Get free lives: install a game from More games", 18,
            colour=(0.8, 0.8, 0.8, 1), key="lives.howto")
    find(scene.objects, oid)["name"] = oid[0].upper() + oid[1:]


def continue_offer(scene, course):
    """A failed drive goes on for a free life: "Continue" and the lives held on each failure panel."""
    panels, buttons, notes = [], [], []
    if find(scene.objects, "gameover") is not None:
        # Between the end-of-drive panel (reason and coins) and the restart and menu buttons, on a
        # shade of its own: the game-over screen has no panel behind its buttons.
        scene.add("gameoverLivesBox", "GameoverLivesBox", parent="gameover", components=[
            rect_transform((0, -97), (520, 114)),
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.7], "raycastTarget": False}}])
        lives_label(scene, "gameoverLives", "gameover", (0, -72))
        continue_button(scene, "gameoverContinue", "GameoverContinue", "gameover", (0, -126))
        no_lives_note(scene, "gameoverNoLives", "gameover", (0, -126))
        panels += ["gameover", "endPanel"]
        buttons.append("gameoverContinue")
        notes.append("gameoverNoLives")
    time_up = find(scene.objects, "timeUp")
    if time_up is not None and find(scene.objects, "countdown") is not None:
        component(time_up, "RectTransform")["fields"]["sizeDelta"] = [520, 340]
        for oid, y in (("timeUpTitle", 120), ("timeUpRestart", -112), ("timeUpMenu", -112)):
            o = find(scene.objects, oid)
            if o is not None:
                component(o, "RectTransform")["fields"]["anchoredPosition"][1] = y
        lives_label(scene, "timeUpLives", "timeUp", (0, 64))
        continue_button(scene, "timeUpContinue", "TimeUpContinue", "timeUp", (0, 6))
        no_lives_note(scene, "timeUpNoLives", "timeUp", (0, 6))
        panels.append("timeUp")
        buttons.append("timeUpContinue")
        notes.append("timeUpNoLives")
    fields = {"safePoints": course.safe_points(), "failurePanels": [{"ref": p} for p in panels],
              "continueButtons": [{"ref": b} for b in buttons], "noLivesNotes": [{"ref": n} for n in notes],
              "gameplayCanvas": {"ref": "hud"}}
    if find(scene.objects, "countdown") is not None:
        fields["countdown"] = {"ref": "countdown", "component": "myTimer"}
    scene.add("levelContinue", "LevelContinue", components=[{"type": "LevelContinue", "fields": fields}])


def scenario(row, course, total):
    n = row["n"]
    limit = int(course.length / 8) + 60
    lines = [
        "# Level %d drives itself to its finish with the autopilot; the next level unlocks." % n,
        "scene ../level%02d.json" % n,
        "frames 30",
        "expect active GoalPanel true",
        "expect active LevelFinishMenu false",
    ]
    if "energy" in row:
        # Standing still costs nothing: the tank is still the level's own.
        lines += ["expect field PlayerCar PlayerHandler totalEnergy <= %g" % row["energy"],
                  "expect field PlayerCar PlayerHandler totalEnergy > %g" % (row["energy"] - 0.5),
                  "expect active RefuelButton false",
                  "expect active RefuelButton2 false"]
    lines += [
        "set Autopilot WaypointDriver enabled true",
        # Past the finish waypoint the car is in the finish volume, which freezes the game.
        "until field Autopilot WaypointDriver current >= %d %d" % (len(course.waypoints()), limit),
        "frames 30",
        "expect pref int %s == 1" % unlock_key(n, total),
        "expect active LevelFinishMenu true",
        "expect timescale == 0",
    ]
    if "energy" in row:
        # The cans on the way were taken: more in the tank at the finish than at the start.
        lines.append("expect field PlayerCar PlayerHandler totalEnergy > %g" % row["energy"])
        lines += ["expect active fuel%d false" % k for k in range(row.get("fuel", 1))]
    if row.get("rivals"):
        lines.append("expect field RaceJudge RaceJudge won == true")
    if row.get("coins"):
        lines.append("expect field LevelGoal LevelGoal collected >= %d" % row["coins"])
    # The finish panel leads on: the first and the last level are tried by its button.
    if n == 1 or n == total:
        lines += ["click NextLevel", "frames 2", "expect scene %s" % ("Level2" if n == 1 else "Levels3")]
    return "\n".join(lines) + "\n"


def dry_scenario(row, course, total):
    """A fuel level without its cans: the tank runs dry before the finish, and a Continue fills it
    to the level's own tank again, not more."""
    n = row["n"]
    lines = ["# Level %d without its fuel cans: the car runs dry before the finish; Continue gives back the level's tank." % n,
             "scene ../level%02d.json" % n,
             "ads ready false",
             "pref set int FreeLives 1",
             "frames 30"]
    lines += ["activate fuel%d false" % k for k in range(row.get("fuel", 1))]
    lines += [
        "set Autopilot WaypointDriver enabled true",
        "until field PlayerCar PlayerHandler totalEnergy <= 0 %d" % (int(course.length / 8) + 60),
        "expect log \"drive over: Out Of Battery\"",
        "expect active GoalPanel false",
        "seconds 2.5",
        "expect active EndOfDrivePanel true",
        "expect text EndOfDrivePanel/ReasonText \"Out Of Battery\"",
        "expect active LevelFinishMenu false",
        "expect pref absent %s" % unlock_key(n, total),
        "click GameoverContinue",
        "expect field LevelContinue LevelContinue continues == 1",
        "expect field PlayerCar PlayerHandler totalEnergy <= %g" % row["energy"],
        "expect field PlayerCar PlayerHandler totalEnergy > %g" % (row["energy"] - 0.5),
    ]
    return "\n".join(lines) + "\n"


def has_obstacles(row):
    """A bridge, a hill or a barrier stands on the course: safe points must keep off them."""
    return row["goal"] in ("river", "hill") or "hill" in row or bool(row.get("coins")) or bool(row.get("rivals"))


def continue_scenario(row, course):
    """Every safe point of the level, tried: a failed drive continued there leaves the car at rest,
    upright on the ground, never on or in a bridge, a ramp or a barrier."""
    n = row["n"]
    lines = ["# Level %d: a continued drive at each of its safe points leaves the car upright and at rest on the ground." % n,
             "scene ../level%02d.json" % n,
             "ads ready false",
             "pref set int FreeLives 1000",
             "frames 30"]
    if "time" in row:
        lines.append("set Countdown myTimer myCoolTimer 100000")
    for k in range(len(course.safe_points())):
        lines += ["set LevelContinue LevelContinue lastSafePoint %d" % k,
                  "call GameplayHandler GameplayHandler GameOver",
                  "seconds 2.2",
                  "click GameoverContinue",
                  "expect log \"the car is back at safe point %d\"" % k,
                  "seconds 0.8",
                  "expect field PlayerCar VehicleController tilt < 3",
                  "expect field PlayerCar VehicleController speed < 2",
                  "expect field PlayerCar VehicleController altitude < 0.8"]
    return "\n".join(lines) + "\n"


# The cars the player drives: the garage's dressing, so they wear what was bought for them.
PLAYER_CARS = ["gen/garage/cars/ranger.json", "gen/garage/cars/trail.json"]


def rival_prefab(parked, k):
    """A rival: the garage's random-look car, driving instead of parked."""
    doc = copy.deepcopy(parked)
    doc["name"] = "rival%d" % k
    root = doc["objects"][0]
    root["name"] = "Rival"
    root["components"] = [c for c in root.get("components", []) if c.get("type") != "ParkedCar"]
    car = find(doc["objects"], "car")
    car["name"] = "RivalCar"
    car["tag"] = "AICar"
    return doc


RADAR_PIXELS = 256
RADAR_GROUND = (46, 74, 40, 255)
RADAR_ROAD = (150, 150, 150, 255)


def radar_picture(course):
    """The minimap's picture of a level: its road from above, and the square of the world it
    covers (x, z of the lower left corner, side in metres), a margin of ground all round."""
    x0, x1, z0, z1 = course.bounds()
    side = max(x1 - x0, z1 - z0) + 500.0
    left, bottom = (x0 + x1 - side) / 2, (z0 + z1 - side) / 2
    per_metre = RADAR_PIXELS / side
    px = bytearray(bytes(RADAR_GROUND) * (RADAR_PIXELS * RADAR_PIXELS))
    half = max(ROAD_WIDTH / 2 * per_metre, 1.6)
    road = bytes(RADAR_ROAD)
    step = 1.0 / per_metre
    for (sx, sz), (ex, ez), _, length in course.segments:
        for k in range(int(length / step) + 1):
            t = min(1.0, k * step / length) if length > 0 else 0.0
            cx = (sx + (ex - sx) * t - left) * per_metre
            cy = (side - (sz + (ez - sz) * t - bottom)) * per_metre  # rows from the top, +z up
            stamp_disc(px, RADAR_PIXELS, cx, cy, half, road)
    stride = RADAR_PIXELS * 4
    rows = [bytes(px[y * stride:(y + 1) * stride]) for y in range(RADAR_PIXELS)]
    return rows, r3([left, bottom, side, side])


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: levelgen.py CONTENT_DIR OUT_DIR")
    content, out = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "levels.json"), encoding="utf-8") as f:
        table = json.load(f)["levels"]
    with open(os.path.join(content, "scenes", "missionmap.json"), encoding="utf-8") as f:
        missionmap = json.load(f)
    kit = driving_kit(missionmap)
    component(find(kit, "gameplay"), "GameplayHandler")["fields"]["playerCars"] = list(PLAYER_CARS)
    parked = []
    for car in ("ranger", "trail"):
        with open(os.path.join(content, "gen", "garage", "cars", "parked_%s.json" % car), encoding="utf-8") as f:
            parked.append(json.load(f))

    os.makedirs(os.path.join(out, "materials"), exist_ok=True)
    os.makedirs(os.path.join(out, "tests"), exist_ok=True)
    os.makedirs(os.path.join(out, "radar"), exist_ok=True)
    for name, m in sorted(materials().items()):
        write(os.path.join(out, "materials", name + ".json"), dump(m))
    for k in range(4):
        write(os.path.join(out, "rival%d.json" % k), dump(rival_prefab(parked[k % 2], k)))
    total = len(table)
    for row in table:
        doc, course, own_materials = build_level(row, kit, total)
        for name, m in sorted(own_materials.items()):
            write(os.path.join(out, "materials", name + ".json"), dump(m))
        rows, area = radar_picture(course)
        pngfile.write(os.path.join(out, "radar", "level%02d.png" % row["n"]), RADAR_PIXELS, RADAR_PIXELS, rows)
        point_radar_at(doc["objects"], "gen/levels/radar/level%02d.png" % row["n"], area)
        write(os.path.join(out, "level%02d.json" % row["n"]), dump(doc))
        write(os.path.join(out, "tests", "level%02d.scn" % row["n"]), scenario(row, course, total))
        if row["goal"] == "fuel":
            write(os.path.join(out, "tests", "level%02d-dry.scn" % row["n"]), dry_scenario(row, course, total))
        if has_obstacles(row):
            write(os.path.join(out, "tests", "level%02d-continue.scn" % row["n"]), continue_scenario(row, course))


if __name__ == "__main__":
    main()
