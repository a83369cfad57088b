"""The props the maps are furnished with, their materials and their prefabs.

Every model is a list of meshes: the full one, then cheaper stand-ins named "lod:N", drawn
while the model's bounding sphere is under N pixels in radius on screen. Stand-ins keep the
sub-meshes (one per material) of the full model.
"""

import json
import math
import os
import random

from glb import Mesh, write_glb

GEN = "gen/maps"

# name -> (texture or None, colour, glossiness, uv scale, extra)
MATERIALS = {
    "asphalt": ("asphalt", [0.9, 0.9, 0.9, 1], 0.15, None, {}),
    "countryroad": ("countryroad", [0.95, 0.95, 0.95, 1], 0.15, None, {}),
    "track": ("track", [1, 1, 1, 1], 0.0, None, {}),
    "sandtrack": ("sandtrack", [1, 1, 1, 1], 0.0, None, {}),
    "paving": ("paving", [1, 1, 1, 1], 0.1, None, {}),
    "bark": ("bark", [1, 1, 1, 1], 0.0, None, {}),
    "birchbark": ("birchbark", [1, 1, 1, 1], 0.0, None, {}),
    "needles": ("needles", [1, 1, 1, 1], 0.0, None, {}),
    "foliage": ("foliage", [1, 1, 1, 1], 0.0, None, {}),
    "birchleaves": ("birchleaves", [1, 1, 1, 1], 0.0, None, {}),
    "rock": ("rock", [1, 1, 1, 1], 0.05, None, {}),
    "redrock": ("redrock", [1, 1, 1, 1], 0.05, None, {}),
    "cactus": ("foliage", [0.45, 0.75, 0.4, 1], 0.1, None, {}),
    "planks": ("planks", [1, 1, 1, 1], 0.0, None, {}),
    "concrete": ("concrete", [1, 1, 1, 1], 0.05, None, {}),
    "brickfacade": ("brickfacade", [1, 1, 1, 1], 0.05, None, {}),
    "plasterfacade": ("plasterfacade", [1, 1, 1, 1], 0.05, None, {}),
    "plasterfacade_blue": ("plasterfacade", [0.75, 0.85, 1.0, 1], 0.05, None, {}),
    "plasterfacade_ochre": ("plasterfacade", [1.0, 0.85, 0.6, 1], 0.05, None, {}),
    "officefacade": ("officefacade", [1, 1, 1, 1], 0.4, None, {}),
    "roof": ("roof", [1, 1, 1, 1], 0.0, None, {}),
    "tiles": ("roof", [0.75, 0.35, 0.25, 1], 0.1, None, {}),
    "metal": (None, [0.55, 0.57, 0.6, 1], 0.5, None, {"_Metallic": 0.6}),
    "darkmetal": (None, [0.15, 0.16, 0.18, 1], 0.4, None, {"_Metallic": 0.5}),
    "red": (None, [0.75, 0.12, 0.1, 1], 0.3, None, {}),
    "white": (None, [0.9, 0.9, 0.88, 1], 0.2, None, {}),
    "yellow": (None, [0.95, 0.75, 0.1, 1], 0.3, None, {}),
    "barnred": ("planks", [0.85, 0.3, 0.25, 1], 0.0, None, {}),
    "hay": ("field", [1.0, 0.95, 0.7, 1], 0.0, None, {}),
    "lamp": (None, [1, 0.95, 0.8, 1], 0.5, None, {"emission": [1.0, 0.9, 0.65, 1]}),
    "glass": (None, [0.2, 0.3, 0.38, 1], 0.9, None, {"_Metallic": 0.2}),
    "redlight": (None, [0.3, 0.02, 0.02, 1], 0.5, None, {"emission": [0.9, 0.1, 0.05, 1]}),
    "greenlight": (None, [0.02, 0.3, 0.05, 1], 0.5, None, {"emission": [0.1, 0.9, 0.3, 1]}),
    "carpaint_blue": (None, [0.1, 0.25, 0.6, 1], 0.8, None, {"_Metallic": 0.4}),
    "carpaint_red": (None, [0.6, 0.08, 0.06, 1], 0.8, None, {"_Metallic": 0.4}),
    "carpaint_silver": (None, [0.6, 0.62, 0.65, 1], 0.8, None, {"_Metallic": 0.6}),
    "tyre": (None, [0.06, 0.06, 0.06, 1], 0.1, None, {}),
    "water": ("water", [0.55, 0.75, 0.85, 0.72], 0.9, None, {"_Mode": 3}),
    "container_blue": (None, [0.15, 0.3, 0.55, 1], 0.3, None, {"_Metallic": 0.3}),
    "container_orange": (None, [0.8, 0.4, 0.1, 1], 0.3, None, {"_Metallic": 0.3}),
}


def write_materials(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (tex, colour, gloss, scale, extra) in sorted(MATERIALS.items()):
        m = {"shader": "Standard", "colors": {"_Color": colour}, "floats": {"_Glossiness": gloss}}
        if tex:
            m["textures"] = {"_MainTex": {"asset": "%s/textures/%s.png" % (GEN, tex)}}
        if scale:
            m["scales"] = {"_MainTex": scale}
        for k, v in extra.items():
            if k == "emission":
                m["colors"]["_EmissionColor"] = v
            else:
                m["floats"][k] = v
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(m, f, sort_keys=True)


# ---- trees

def pine(detail, rnd):
    m = Mesh(2)
    segs = (7, 5, 4)[detail]
    m.cylinder(0, (0, 0, 0), 0.22, 2.2, segments=max(segs - 2, 3), top_radius=0.14, cap=False, uv_v=2)
    tiers = (4, 2, 1)[detail]
    for k in range(tiers):
        f = k / max(tiers, 1)
        base = 1.6 + f * 6.0 if tiers > 1 else 1.8
        r = 2.6 * (1 - f * 0.7)
        h = (4.2 if tiers > 1 else 9.0) * (1 - f * 0.25)
        m.cylinder(1, (0, base, 0), r, h, segments=segs + 1, top_radius=0.0, cap=False, uv_v=2)
        if detail == 0:
            # The underside, so a tier seen from below is not hollow.
            m.cylinder(1, (0, base, 0), r, 0.01, segments=segs + 1, top_radius=0.0, cap=False)
    return m


def broadleaf(detail, rnd, trunk_h=3.0, crown=(3.2, 2.8, 3.2), lumps=3):
    m = Mesh(2)
    m.cylinder(0, (0, 0, 0), 0.3, trunk_h + 1.0, segments=(6, 4, 3)[detail], top_radius=0.18, cap=False, uv_v=2)
    jit = [rnd.uniform(0.85, 1.12) for _ in range(200)]
    if detail == 0:
        offsets = [(0, trunk_h + crown[1] * 0.9, 0)] + [
            (math.cos(a) * crown[0] * 0.55, trunk_h + crown[1] * 0.6, math.sin(a) * crown[2] * 0.55)
            for a in [k * 2 * math.pi / lumps + 0.4 for k in range(lumps)]]
        for c in offsets:
            m.blob(1, c, (crown[0] * 0.75, crown[1] * 0.7, crown[2] * 0.75), rings=4, segments=7,
                   jitter=lambda i: jit[i % len(jit)])
    elif detail == 1:
        m.blob(1, (0, trunk_h + crown[1] * 0.75, 0), (crown[0] * 1.05, crown[1], crown[2] * 1.05), rings=3,
               segments=6, jitter=lambda i: jit[i % len(jit)])
    else:
        m.blob(1, (0, trunk_h + crown[1] * 0.75, 0), (crown[0], crown[1], crown[2]), rings=2, segments=4)
    return m


def tree_model(kind, seed):
    rnd = random.Random(seed)
    if kind == "pine":
        build = lambda d: pine(d, rnd)
    elif kind == "oak":
        build = lambda d: broadleaf(d, rnd)
    elif kind == "birch":
        build = lambda d: broadleaf(d, rnd, trunk_h=4.5, crown=(1.8, 2.6, 1.8), lumps=2)
    else:  # palm: a bare trunk with a tuft of fronds
        def build(d):
            m = Mesh(2)
            m.cylinder(0, (0, 0, 0), 0.25, 7.0, segments=(6, 4, 3)[d], top_radius=0.18, cap=False, uv_v=4)
            fronds = (7, 5, 3)[d]
            for k in range(fronds):
                a = 2 * math.pi * k / fronds
                m.box(1, (math.cos(a) * 1.6, 6.9, math.sin(a) * 1.6), (3.4, 0.12, 0.9), yaw=-math.degrees(a) + 90)
            return m
    return [("tree", build(0)), ("lod:55", build(1)), ("lod:18", build(2))]


def rock_model(seed, flat=False):
    rnd = random.Random(seed)
    jit = [rnd.uniform(0.7, 1.2) for _ in range(100)]
    out = []
    for name, rings, segs in (("rock", 4, 7), ("lod:20", 2, 4)):
        m = Mesh(1)
        m.blob(0, (0, 0.5 if not flat else 0.3, 0), (1.4, 1.0 if not flat else 0.55, 1.1), rings=rings, segments=segs,
               jitter=lambda i: jit[i % len(jit)])
        out.append((name, m))
    return out


def log_model():
    m = Mesh(2)
    # A trunk lying along X: a cylinder turned on its side by swapping axes.
    seg = 7
    for k in range(seg):
        a0, a1 = 2 * math.pi * k / seg, 2 * math.pi * (k + 1) / seg
        r = 0.35
        p = [(-3, r + math.cos(a0) * r, math.sin(a0) * r), (3, r + math.cos(a0) * r, math.sin(a0) * r),
             (3, r + math.cos(a1) * r, math.sin(a1) * r), (-3, r + math.cos(a1) * r, math.sin(a1) * r)]
        nm = (0, math.cos((a0 + a1) / 2), math.sin((a0 + a1) / 2))
        m.face(0, [p[3], p[2], p[1], p[0]], nm, [(0, 0), (0, 3), (1, 3), (1, 0)])
    m.box(1, (3.0, 0.35, 0), (0.02, 0.6, 0.6))
    m.box(1, (-3.0, 0.35, 0), (0.02, 0.6, 0.6))
    return [("log", m)]


def cactus_model():
    m = Mesh(1)
    m.cylinder(0, (0, 0, 0), 0.35, 4.0, segments=7, top_radius=0.3)
    m.cylinder(0, (0.75, 1.6, 0), 0.22, 1.6, segments=6, top_radius=0.2)
    m.box(0, (0.45, 1.7, 0), (0.7, 0.35, 0.35))
    m.cylinder(0, (-0.7, 2.2, 0), 0.2, 1.2, segments=6, top_radius=0.18)
    m.box(0, (-0.42, 2.3, 0), (0.6, 0.3, 0.3))
    lod = Mesh(1)
    lod.cylinder(0, (0, 0, 0), 0.35, 4.0, segments=4, top_radius=0.3, cap=False)
    return [("cactus", m), ("lod:12", lod)]


def lamp_model():
    m = Mesh(2)
    m.cylinder(0, (0, 0, 0), 0.12, 7.0, segments=6, top_radius=0.08)
    m.box(0, (0, 7.0, 0.8), (0.12, 0.12, 1.7))
    m.box(1, (0, 6.9, 1.55), (0.35, 0.12, 0.6))
    return [("lamp", m)]


def traffic_light_model():
    m = Mesh(3)
    m.cylinder(0, (0, 0, 0), 0.1, 3.2, segments=6)
    m.box(0, (0, 3.7, 0), (0.35, 1.0, 0.3))
    m.box(1, (0, 4.0, 0.16), (0.2, 0.2, 0.04))
    m.box(2, (0, 3.4, 0.16), (0.2, 0.2, 0.04))
    return [("trafficlight", m)]


def fence_model(length=6.0):
    """One span: two posts and two rails, along X."""
    m = Mesh(1)
    m.box(0, (-length / 2 + 0.08, 0.6, 0), (0.14, 1.2, 0.14))
    m.box(0, (length / 2 - 0.08, 0.6, 0), (0.14, 1.2, 0.14))
    m.box(0, (0, 0.45, 0), (length, 0.12, 0.06))
    m.box(0, (0, 0.95, 0), (length, 0.12, 0.06))
    return [("fence", m), ("lod:30", _box_lod(length, 1.2))]


def _box_lod(length, height):
    m = Mesh(1)
    m.box(0, (0, height / 2, 0), (length, height, 0.06), faces=("pz", "nz"))
    return m


def barrier_model(length=4.0):
    m = Mesh(1)
    m.box(0, (0, 0.45, 0), (length, 0.9, 0.6))
    return [("barrier", m)]


def building_model(width, depth, floors, floor_h=3.0, pitched=False, awning=False):
    """Walls in metres of facade (one window bay per 3 m), a flat or pitched roof."""
    m = Mesh(2)
    h = floors * floor_h
    m.box(0, (0, h / 2, 0), (width, h, depth), uv_scale=1.0 / 3.0, faces=("pz", "nz", "px", "nx"))
    if pitched:
        ridge = h + depth * 0.45
        # Two slopes and two gables.
        m.face(1, [(-width / 2 - 0.3, h, -depth / 2 - 0.3), (-width / 2 - 0.3, ridge, 0), (width / 2 + 0.3, ridge, 0),
                   (width / 2 + 0.3, h, -depth / 2 - 0.3)], _norm(0, depth / 2, -(ridge - h)),
               [(0, 0), (0, 2), (4, 2), (4, 0)])
        m.face(1, [(width / 2 + 0.3, h, depth / 2 + 0.3), (width / 2 + 0.3, ridge, 0), (-width / 2 - 0.3, ridge, 0),
                   (-width / 2 - 0.3, h, depth / 2 + 0.3)], _norm(0, depth / 2, ridge - h),
               [(0, 0), (0, 2), (4, 2), (4, 0)])
        m.face(0, [(width / 2, h, -depth / 2), (width / 2, ridge, 0), (width / 2, h, depth / 2)], (1, 0, 0),
               [(0, 0), (0.5, 0.3), (1, 0)])
        m.face(0, [(-width / 2, h, depth / 2), (-width / 2, ridge, 0), (-width / 2, h, -depth / 2)], (-1, 0, 0),
               [(0, 0), (0.5, 0.3), (1, 0)])
    else:
        m.box(1, (0, h + 0.25, 0), (width + 0.4, 0.5, depth + 0.4), uv_scale=0.25)
    if awning:
        m.box(1, (0, 3.2, -depth / 2 - 1.0), (width, 0.15, 2.0), uv_scale=0.25)
    return m


def _norm(x, y, z):
    l = math.sqrt(x * x + y * y + z * z)
    return (x / l, y / l, z / l)


BUILDINGS = {
    # kind: (width, depth, floors, pitched, awning, wall material)
    "apartment": (18.0, 12.0, 5, False, False, "brickfacade"),
    "house": (10.0, 9.0, 2, True, False, "plasterfacade"),
    "tower": (15.0, 15.0, 12, False, False, "officefacade"),
    "shops": (21.0, 10.0, 1, False, True, "plasterfacade_ochre"),
    "warehouse": (24.0, 18.0, 2, False, False, "concrete"),
    "block": (12.0, 12.0, 8, False, False, "plasterfacade_blue"),
    "cottage": (8.0, 7.0, 1, True, False, "plasterfacade"),
    "barn": (14.0, 10.0, 2, True, False, "barnred"),
}


def gas_station_model():
    m = Mesh(3)
    for x in (-5, 5):
        for z in (-3, 3):
            m.box(0, (x, 2.5, z), (0.4, 5.0, 0.4))
    m.box(1, (0, 5.2, 0), (14, 0.5, 9))
    for x in (-3, 3):
        m.box(2, (x, 0.8, 0), (0.9, 1.6, 0.6))
    m.box(0, (0, 0.1, 0), (16, 0.2, 11), faces=("py",))
    return [("gasstation", m)]


def bridge_model(length, width):
    m = Mesh(2)
    m.box(0, (0, -0.3, 0), (width, 0.6, length), uv_scale=0.3)
    for s in (-1, 1):
        m.box(1, (s * (width / 2 - 0.1), 0.55, 0), (0.15, 0.1, length))
        posts = int(length / 2)
        for k in range(posts + 1):
            m.box(1, (s * (width / 2 - 0.1), 0.25, -length / 2 + k * length / posts), (0.12, 0.6, 0.12))
    return [("bridge", m)]


def ramp_model(length=10.0, width=5.0, height=1.6):
    m = Mesh(1)
    l2, w2 = length / 2, width / 2
    top = [(-w2, 0, -l2), (-w2, height, l2), (w2, height, l2), (w2, 0, -l2)]
    m.face(0, top, _norm(0, length, -height), [(0, 0), (0, length / 3), (width / 3, length / 3), (width / 3, 0)])
    m.face(0, [(w2, 0, l2), (w2, height, l2), (-w2, height, l2), (-w2, 0, l2)], (0, 0, 1),
           [(0, 0), (0, 1), (1, 1), (1, 0)])
    m.face(0, [(w2, 0, -l2), (w2, height, l2), (w2, 0, l2)], (1, 0, 0), [(0, 0), (1, 1), (1, 0)])
    m.face(0, [(-w2, 0, l2), (-w2, height, l2), (-w2, 0, -l2)], (-1, 0, 0), [(0, 0), (1, 1), (1, 0)])
    return [("ramp", m)], [[-w2, 0, -l2], [-w2, height, l2], [w2, height, l2], [w2, 0, -l2], [w2, 0, l2], [-w2, 0, l2]]


def parked_car_model():
    m = Mesh(3)
    m.box(0, (0, 0.75, 0), (1.9, 0.8, 4.5))
    m.box(1, (0, 1.45, -0.3), (1.7, 0.6, 2.4))
    for x in (-0.85, 0.85):
        for z in (-1.4, 1.4):
            m.box(2, (x, 0.38, z), (0.3, 0.76, 0.76))
    return [("car", m), ("lod:10", _car_lod())]


def _car_lod():
    m = Mesh(3)
    m.box(0, (0, 0.75, 0), (1.9, 0.8, 4.5), faces=("pz", "nz", "px", "nx", "py"))
    m.box(1, (0, 1.45, -0.3), (1.7, 0.6, 2.4), faces=("px", "nx", "py", "pz", "nz"))
    m.box(2, (0, 0.3, 0), (1.95, 0.6, 3.0), faces=("px", "nx"))
    return m


def container_model():
    m = Mesh(1)
    m.box(0, (0, 1.3, 0), (2.5, 2.6, 6.0))
    return [("container", m)]


def crane_model():
    m = Mesh(2)
    m.box(0, (0, 15, 0), (1.6, 30, 1.6))
    m.box(0, (6, 30.5, 0), (26, 1.2, 1.2))
    m.box(1, (-6, 29.5, 0), (3, 2.5, 2))
    m.box(1, (0, 0.5, 0), (5, 1, 5))
    return [("crane", m)]


def silo_model():
    m = Mesh(2)
    m.cylinder(0, (0, 0, 0), 3.0, 14.0, segments=12)
    m.cylinder(1, (0, 14.0, 0), 3.1, 2.0, segments=12, top_radius=0.3)
    return [("silo", m)]


def hay_model():
    m = Mesh(1)
    seg = 8
    r = 0.75
    for k in range(seg):
        a0, a1 = 2 * math.pi * k / seg, 2 * math.pi * (k + 1) / seg
        p = [(-0.7, r + math.cos(a0) * r, math.sin(a0) * r), (0.7, r + math.cos(a0) * r, math.sin(a0) * r),
             (0.7, r + math.cos(a1) * r, math.sin(a1) * r), (-0.7, r + math.cos(a1) * r, math.sin(a1) * r)]
        nm = (0, math.cos((a0 + a1) / 2), math.sin((a0 + a1) / 2))
        m.face(0, [p[3], p[2], p[1], p[0]], nm, [(0, 0), (0, 1), (1, 1), (1, 0)])
        m.face(0, [(0.7, r, 0), p[1], p[2]], (1, 0, 0), [(0.5, 0.5), (0, 0), (1, 0)])
        m.face(0, [(-0.7, r, 0), p[3], p[0]], (-1, 0, 0), [(0.5, 0.5), (0, 0), (1, 0)])
    return [("hay", m)]


def church_model():
    m = Mesh(2)
    m.box(0, (0, 4, 0), (10, 8, 20), uv_scale=1.0 / 3.0, faces=("pz", "nz", "px", "nx"))
    m.face(1, [(-5.3, 8, -10.3), (-5.3, 12.5, -10.3), (-5.3, 12.5, 10.3), (-5.3, 8, 10.3)], (-0.7, 0.7, 0),
           [(0, 0), (0, 1), (4, 1), (4, 0)])
    m.face(1, [(-5.3, 8, 10.3), (-5.3, 12.5, 10.3), (5.3, 12.5, 10.3), (5.3, 8, 10.3)], (0, 0, 1),
           [(0, 0), (0, 1), (1, 1), (1, 0)])
    m.box(1, (0, 10.25, 0), (10.6, 4.5, 20.6), faces=("py", "pz", "nz", "px", "nx"), uv_scale=0.3)
    m.box(0, (0, 9, -12), (4.5, 18, 4.5), uv_scale=1.0 / 3.0, faces=("pz", "nz", "px", "nx"))
    m.cylinder(1, (0, 18, -12), 3.2, 7, segments=4, top_radius=0.0)
    return [("church", m)]


def scaffold_model():
    m = Mesh(2)
    for x in (-6, 0, 6):
        for z in (-4, 4):
            m.box(0, (x, 6, z), (0.2, 12, 0.2))
    for y in (3, 6, 9, 12):
        m.box(1, (0, y, -4), (12.4, 0.1, 1.2))
        m.box(1, (0, y, 4), (12.4, 0.1, 1.2))
    return [("scaffold", m)]


def write_models(folder):
    os.makedirs(folder, exist_ok=True)
    models = {
        "pine": tree_model("pine", 1),
        "oak": tree_model("oak", 2),
        "birch": tree_model("birch", 3),
        "palm": tree_model("palm", 4),
        "rock": rock_model(5),
        "flatrock": rock_model(6, flat=True),
        "log": log_model(),
        "cactus": cactus_model(),
        "lamp": lamp_model(),
        "trafficlight": traffic_light_model(),
        "fence": fence_model(),
        "barrier": barrier_model(),
        "gasstation": gas_station_model(),
        "parkedcar": parked_car_model(),
        "container": container_model(),
        "crane": crane_model(),
        "silo": silo_model(),
        "hay": hay_model(),
        "church": church_model(),
        "scaffold": scaffold_model(),
        "ramp": ramp_model()[0],
    }
    for kind, (w, d, floors, pitched, awning, _) in BUILDINGS.items():
        full = building_model(w, d, floors, pitched=pitched, awning=awning)
        models["building_" + kind] = [("building", full)]
    for name, meshes in sorted(models.items()):
        write_glb(os.path.join(folder, name + ".glb"), meshes)


# ---- prefabs: one root object each, the collider sized to the model

def _prefab(name, model, materials, collider=None, cast=True, extra=None):
    comps = [{"type": "MeshFilter", "fields": {"mesh": {"asset": "%s/models/%s.glb" % (GEN, model)}}},
             {"type": "MeshRenderer", "fields": {"materials": [{"asset": "%s/materials/%s.json" % (GEN, m)}
                                                                for m in materials], "castShadows": cast}}]
    if collider:
        comps.append(collider)
    if extra:
        comps.extend(extra)
    return {"name": name, "objects": [{"id": "root", "name": name, "components": comps}]}


def _box(size, center):
    return {"type": "BoxCollider", "fields": {"size": size, "center": center}}


def _capsule(radius, height, center):
    return {"type": "CapsuleCollider", "fields": {"radius": radius, "height": height, "center": center}}


def prefabs():
    out = {
        "pine": _prefab("Pine", "pine", ["bark", "needles"], _capsule(0.3, 8, [0, 4, 0])),
        "oak": _prefab("Oak", "oak", ["bark", "foliage"], _capsule(0.35, 6, [0, 3, 0])),
        "birch": _prefab("Birch", "birch", ["birchbark", "birchleaves"], _capsule(0.25, 7, [0, 3.5, 0])),
        "palm": _prefab("Palm", "palm", ["bark", "foliage"], _capsule(0.3, 7, [0, 3.5, 0])),
        "rock": _prefab("Rock", "rock", ["rock"], _box([2.4, 1.6, 1.9], [0, 0.6, 0])),
        "redrock": _prefab("Rock", "rock", ["redrock"], _box([2.4, 1.6, 1.9], [0, 0.6, 0])),
        "flatrock": _prefab("Rock", "flatrock", ["rock"], _box([2.4, 0.8, 1.9], [0, 0.3, 0])),
        "log": _prefab("Log", "log", ["bark", "planks"], _box([6, 0.7, 0.7], [0, 0.35, 0])),
        "cactus": _prefab("Cactus", "cactus", ["cactus"], _capsule(0.4, 4, [0, 2, 0])),
        # Lamps fall to the car: a trigger with the knock-over countdown, as on the mission map.
        "lamp": _prefab("StreetLamp", "lamp", ["darkmetal", "lamp"],
                        {"type": "BoxCollider", "fields": {"size": [1.2, 7, 1.2], "center": [0, 3.5, 0],
                                                           "isTrigger": True}},
                        extra=[{"type": "LightPlaerTrue"},
                               {"type": "lightOff", "enabled": False, "fields": {"myCoolTimer": 5}}]),
        "trafficlight": _prefab("TrafficLight", "trafficlight", ["darkmetal", "redlight", "greenlight"],
                                _box([0.3, 4, 0.3], [0, 2, 0])),
        "fence": _prefab("Fence", "fence", ["planks"], _box([6, 1.2, 0.2], [0, 0.6, 0])),
        "barrier": _prefab("Barrier", "barrier", ["concrete"], _box([4, 0.9, 0.6], [0, 0.45, 0])),
        "gasstation": _prefab("GasStation", "gasstation", ["white", "red", "metal"]),
        "parkedcar_blue": _prefab("ParkedCar", "parkedcar", ["carpaint_blue", "glass", "tyre"],
                                  _box([1.9, 1.5, 4.5], [0, 0.9, 0])),
        "parkedcar_red": _prefab("ParkedCar", "parkedcar", ["carpaint_red", "glass", "tyre"],
                                 _box([1.9, 1.5, 4.5], [0, 0.9, 0])),
        "parkedcar_silver": _prefab("ParkedCar", "parkedcar", ["carpaint_silver", "glass", "tyre"],
                                    _box([1.9, 1.5, 4.5], [0, 0.9, 0])),
        "container_blue": _prefab("Container", "container", ["container_blue"], _box([2.5, 2.6, 6], [0, 1.3, 0])),
        "container_orange": _prefab("Container", "container", ["container_orange"], _box([2.5, 2.6, 6], [0, 1.3, 0])),
        "crane": _prefab("Crane", "crane", ["yellow", "darkmetal"], _box([1.6, 30, 1.6], [0, 15, 0])),
        "silo": _prefab("Silo", "silo", ["metal", "darkmetal"], _capsule(3.0, 16, [0, 8, 0])),
        "hay": _prefab("HayBale", "hay", ["hay"], _box([1.4, 1.5, 1.5], [0, 0.75, 0])),
        "church": _prefab("Church", "church", ["plasterfacade", "tiles"], _box([10, 12, 24], [0, 6, -2])),
        "scaffold": _prefab("Scaffold", "scaffold", ["metal", "planks"], _box([12.4, 12, 9], [0, 6, 0])),
    }
    _, ramp_pts = ramp_model()
    out["ramp"] = _prefab("Ramp", "ramp", ["concrete"], {
        "type": "MeshCollider", "fields": {"vertices": ramp_pts, "triangles": [0, 1, 2, 0, 2, 3, 4, 2, 1, 4, 1, 5,
                                                                                3, 2, 4, 5, 1, 0]}})
    for kind, (w, d, floors, pitched, awning, wall) in BUILDINGS.items():
        h = floors * 3.0 + (d * 0.45 if pitched else 0.5)
        roof = "tiles" if pitched else "roof"
        out["building_" + kind] = _prefab("Building", "building_" + kind, [wall, roof], _box([w, h, d], [0, h / 2, 0]))
    return out


def write_prefabs(folder):
    os.makedirs(folder, exist_ok=True)
    for name, doc in sorted(prefabs().items()):
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(doc, f, sort_keys=True)
