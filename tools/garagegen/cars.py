"""The stand-in SUVs of the garage: every tuning family with its alternatives, as prefab files.

A car is built once as a list of objects; the showroom copy has no physics and turns on the
turntable, the driving copy carries the collider and the vehicle controller.
"""

# Families of body parts: (holder type, object name stem, alternatives). Each alternative is a list
# of shapes (primitive, material, position, scale[, rotation]); an empty list is "none".
BODY = "body_paint"


def shapes_front_bumper(w, l):
    z = l / 2 + 0.05
    return [
        ("Stock", [("box", "trim_black", (0, 0.42, z), (w * 0.98, 0.32, 0.25))]),
        ("BullBar", [("box", "trim_black", (0, 0.42, z), (w * 0.98, 0.3, 0.22)),
                     ("cylinder", "chrome", (-0.45, 0.75, z + 0.12), (0.08, 0.35, 0.08)),
                     ("cylinder", "chrome", (0.45, 0.75, z + 0.12), (0.08, 0.35, 0.08)),
                     ("cylinder", "chrome", (0, 1.08, z + 0.12), (0.08, 0.47, 0.08), (0, 0, 90))]),
        ("Winch", [("box", "steel_dark", (0, 0.45, z + 0.06), (w * 1.04, 0.42, 0.38)),
                   ("cylinder", "chrome", (0, 0.48, z + 0.27), (0.22, 0.3, 0.22), (0, 0, 90)),
                   ("box", "accent_orange", (-0.7, 0.45, z + 0.26), (0.2, 0.1, 0.02)),
                   ("box", "accent_orange", (0.7, 0.45, z + 0.26), (0.2, 0.1, 0.02))]),
    ]


def shapes_rear_bumper(w, l):
    z = -l / 2 - 0.05
    return [
        ("Stock", [("box", "trim_black", (0, 0.42, z), (w * 0.98, 0.32, 0.25))]),
        ("StepBar", [("box", "trim_black", (0, 0.42, z), (w * 0.98, 0.3, 0.22)),
                     ("box", "steel_dark", (0, 0.3, z - 0.2), (w * 0.7, 0.08, 0.3))]),
        ("TowHitch", [("box", "steel_dark", (0, 0.45, z - 0.04), (w * 1.02, 0.4, 0.32)),
                      ("box", "steel_dark", (0, 0.35, z - 0.3), (0.14, 0.12, 0.35)),
                      ("sphere", "chrome", (0, 0.45, z - 0.46), (0.12, 0.12, 0.12))]),
    ]


def shapes_side_skirts(w, l):
    x = w / 2 + 0.08
    return [
        ("None", []),
        ("Steps", [("box", "steel_dark", (-x, 0.32, 0), (0.22, 0.06, l * 0.5)),
                   ("box", "steel_dark", (x, 0.32, 0), (0.22, 0.06, l * 0.5))]),
        ("RockSliders", [("cylinder", "chrome", (-x, 0.34, 0), (0.1, l * 0.27, 0.1), (90, 0, 0)),
                         ("cylinder", "chrome", (x, 0.34, 0), (0.1, l * 0.27, 0.1), (90, 0, 0))]),
    ]


def shapes_headlights(w, l, h):
    z = l / 2 + 0.01
    y = h * 0.78
    return [
        ("Round", [("cylinder", "lamp_white", (-0.62, y, z), (0.26, 0.03, 0.26), (90, 0, 0)),
                   ("cylinder", "lamp_white", (0.62, y, z), (0.26, 0.03, 0.26), (90, 0, 0))]),
        ("Square", [("box", "lamp_white", (-0.6, y, z), (0.36, 0.2, 0.04)),
                    ("box", "lamp_white", (0.6, y, z), (0.36, 0.2, 0.04))]),
        ("LedStrip", [("box", "lamp_blue", (0, y + 0.05, z), (w * 0.86, 0.06, 0.04)),
                      ("box", "lamp_white", (-0.6, y - 0.06, z), (0.3, 0.1, 0.04)),
                      ("box", "lamp_white", (0.6, y - 0.06, z), (0.3, 0.1, 0.04))]),
    ]


def shapes_taillights(w, l, h):
    z = -l / 2 - 0.01
    y = h * 0.8
    return [
        ("Stock", [("box", "lamp_red", (-0.72, y, z), (0.22, 0.3, 0.04)),
                   ("box", "lamp_red", (0.72, y, z), (0.22, 0.3, 0.04))]),
        ("Smoked", [("box", "lamp_smoked", (-0.7, y, z), (0.28, 0.24, 0.04)),
                    ("box", "lamp_smoked", (0.7, y, z), (0.28, 0.24, 0.04))]),
        ("LedBar", [("box", "lamp_red", (0, y + 0.08, z), (w * 0.9, 0.07, 0.04))]),
    ]


def shapes_hood(w, l, h):
    z = l / 2 - 0.75
    y = h + 0.02
    return [
        ("Stock", [("box", BODY, (0, y, z), (w * 0.86, 0.05, 1.3))]),
        ("Scoop", [("box", BODY, (0, y, z), (w * 0.86, 0.05, 1.3)),
                   ("box", "trim_black", (0, y + 0.1, z - 0.1), (0.6, 0.16, 0.6))]),
        ("Carbon", [("box", "carbon", (0, y + 0.01, z), (w * 0.88, 0.06, 1.32)),
                    ("box", "trim_black", (-0.4, y + 0.05, z + 0.2), (0.15, 0.02, 0.5)),
                    ("box", "trim_black", (0.4, y + 0.05, z + 0.2), (0.15, 0.02, 0.5))]),
    ]


def shapes_roof(w, l, h, cabin_top):
    y = cabin_top
    return [
        ("None", []),
        ("Rack", [("box", "steel_dark", (-0.75, y + 0.08, -0.3), (0.06, 0.06, 2.0)),
                  ("box", "steel_dark", (0.75, y + 0.08, -0.3), (0.06, 0.06, 2.0)),
                  ("box", "steel_dark", (0, y + 0.1, 0.3), (1.5, 0.05, 0.06)),
                  ("box", "steel_dark", (0, y + 0.1, -0.9), (1.5, 0.05, 0.06))]),
        ("LightBar", [("box", "trim_black", (0, y + 0.1, 0.55), (1.5, 0.12, 0.14)),
                      ("box", "lamp_white", (-0.5, y + 0.1, 0.63), (0.3, 0.08, 0.02)),
                      ("box", "lamp_white", (0, y + 0.1, 0.63), (0.3, 0.08, 0.02)),
                      ("box", "lamp_white", (0.5, y + 0.1, 0.63), (0.3, 0.08, 0.02))]),
        ("CargoBox", [("roundedbox", "carbon", (0, y + 0.22, -0.35), (1.3, 0.36, 1.9))]),
    ]


def shapes_stickers(w, l, h):
    x = w / 2 + 0.005
    return [
        ("None", []),
        ("Stripe", [("box", "sticker_white", (-x, h * 0.55, 0), (0.01, 0.12, l * 0.9)),
                    ("box", "sticker_white", (x, h * 0.55, 0), (0.01, 0.12, l * 0.9)),
                    ("box", "sticker_white", (0, h + 0.06, l / 2 - 0.75), (0.25, 0.01, 1.31))]),
        ("Number", [("cylinder", "sticker_white", (-x, h * 0.6, 0.2), (0.7, 0.01, 0.7), (0, 0, 90)),
                    ("cylinder", "sticker_white", (x, h * 0.6, 0.2), (0.7, 0.01, 0.7), (0, 0, 90)),
                    ("box", "trim_black", (-x - 0.006, h * 0.6, 0.2), (0.01, 0.4, 0.08)),
                    ("box", "trim_black", (x + 0.006, h * 0.6, 0.2), (0.01, 0.4, 0.08))]),
        ("Flames", [("box", "sticker_flame", (-x, h * 0.45, l * 0.3), (0.01, 0.2, 0.9)),
                    ("box", "sticker_flame", (x, h * 0.45, l * 0.3), (0.01, 0.2, 0.9)),
                    ("box", "sticker_yellow", (-x - 0.003, h * 0.45, l * 0.36), (0.01, 0.1, 0.6)),
                    ("box", "sticker_yellow", (x + 0.003, h * 0.45, l * 0.36), (0.01, 0.1, 0.6))]),
    ]


def shapes_spoiler(w, l, h, cabin_top):
    z = -l / 2 + 0.45
    return [
        ("None", []),
        ("RoofWing", [("box", BODY, (0, cabin_top + 0.04, z - 0.1), (w * 0.8, 0.05, 0.35))]),
        ("Wing", [("box", "carbon", (0, cabin_top + 0.22, z - 0.1), (w * 0.9, 0.04, 0.35)),
                  ("box", "carbon", (-0.5, cabin_top + 0.11, z - 0.1), (0.04, 0.2, 0.2)),
                  ("box", "carbon", (0.5, cabin_top + 0.11, z - 0.1), (0.04, 0.2, 0.2))]),
    ]


def shapes_mirror(side):
    return [
        ("Stock", [("box", "trim_black", (0, 0, 0), (0.1, 0.14, 0.2))]),
        ("Sport", [("roundedbox", "chrome", (side * 0.03, 0, 0), (0.14, 0.12, 0.22))]),
        ("Tall", [("box", "trim_black", (0, 0.05, 0), (0.08, 0.26, 0.16))]),
    ]


RIMS = [("Steel", "rim_silver"), ("Black", "rim_black"), ("Gold", "rim_gold")]

# Body sizes of the two stand-ins: width, length, body top, cabin height, cabin length.
CARS = [
    {"id": 0, "name": "Questa Ranger", "w": 1.9, "l": 4.6, "h": 1.2, "cabin_h": 0.62, "cabin_l": 2.5,
     "paint": (0.75, 0.12, 0.08), "wheel": 0.8, "price": 0},
    {"id": 1, "name": "Questa Nomad", "w": 2.0, "l": 4.9, "h": 1.3, "cabin_h": 0.7, "cabin_l": 2.9,
     "paint": (0.1, 0.35, 0.6), "wheel": 0.9, "price": 25000},
]

# The car's colour list ("CarColor" + car) and its livery textures, in button order.
PAINT_COLOURS = [
    ("Red", (0.75, 0.12, 0.08)), ("Blue", (0.1, 0.3, 0.75)), ("Black", (0.05, 0.05, 0.06)),
    ("White", (0.92, 0.92, 0.9)), ("Orange", (0.95, 0.45, 0.05)), ("Green", (0.15, 0.5, 0.2)),
    ("Yellow", (0.95, 0.8, 0.1)), ("Silver", (0.6, 0.62, 0.65)),
]
LIVERIES = ["camo", "stripes", "checker"]

FAMILIES = [
    # holder, selection, stem, label
    ("T_BuferPesh", "T_BuferPeshSelection", "FrontBumper", "Front bumper"),
    ("T_BuferPush", "T_BuferPushSelection", "RearBumper", "Rear bumper"),
    ("T_BuferBok", "T_BuferBokSelection", "SideSkirts", "Side skirts"),
    ("T_FarPesh", "T_FarPeshSelection", "Headlights", "Headlights"),
    ("T_FarPush", "T_FarPushSelection", "Taillights", "Tail lights"),
    ("T_Kapot", "T_KapotSelection", "Hood", "Hood"),
    ("T_Krishka", "T_KrishkaSelection", "Roof", "Roof"),
    ("T_Nakley", "T_NakleySelection", "Stickers", "Stickers"),
]


def family_shapes(car):
    w, l, h = car["w"], car["l"], car["h"]
    cabin_top = h + car["cabin_h"]
    return {
        "FrontBumper": shapes_front_bumper(w, l),
        "RearBumper": shapes_rear_bumper(w, l),
        "SideSkirts": shapes_side_skirts(w, l),
        "Headlights": shapes_headlights(w, l, h),
        "Taillights": shapes_taillights(w, l, h),
        "Hood": shapes_hood(w, l, h),
        "Roof": shapes_roof(w, l, h, cabin_top),
        "Stickers": shapes_stickers(w, l, h),
        "Spoiler": shapes_spoiler(w, l, h, cabin_top),
    }


def alternative_names(car):
    """Alternatives per family stem (and Spoiler, Mirror, Rims), for the garage's buttons."""
    names = {stem: [n for n, _ in alts] for stem, alts in family_shapes(car).items()}
    names["Mirror"] = [n for n, _ in shapes_mirror(1)]
    names["Rims"] = [n for n, _ in RIMS]
    return names


def mat(name):
    return {"asset": "gen/garage/materials/" + name + ".json"}


class Prefab:
    def __init__(self, name):
        self.name = name
        self.objects = []

    def add(self, oid, name=None, parent=None, pos=None, rot=None, scale=None, comps=None, tag=None, active=True):
        o = {"id": oid, "name": name or oid}
        if tag:
            o["tag"] = tag
        if parent:
            o["parent"] = parent
        if not active:
            o["active"] = False
        if pos and any(pos):
            o["position"] = [round(v, 4) for v in pos]
        if rot and any(rot):
            o["rotation"] = [round(v, 4) for v in rot]
        if scale:
            o["scale"] = [round(v, 4) for v in scale]
        o["components"] = comps or []
        self.objects.append(o)
        return oid

    def shape(self, oid, parent, primitive, material, pos, scale, rot=None, paint_slot=False):
        return self.add(oid, parent=parent, pos=pos, rot=rot, scale=scale, comps=[
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "primitive:" + primitive}}},
            {"type": "MeshRenderer", "fields": {"materials": [mat(material)]}}])

    def doc(self):
        return {"name": self.name, "objects": self.objects}


def ref(oid):
    return {"ref": oid}


def build_car(car, driving):
    """The car's prefab: `driving` adds physics, the tuning loader and the player tag."""
    cid = car["id"]
    w, l, h = car["w"], car["l"], car["h"]
    p = Prefab("suv%d%s" % (cid, "" if driving else "_show"))
    root = "car"
    paint = "paint%d" % cid
    alternatives = family_shapes(car)

    holders = []  # components of the root: filled below, the root added first
    p.add(root, name="PlayerCar" if driving else "ShowCar", tag="Player" if driving else None)
    d = car["wheel"]
    # Show coordinates stand on the floor; a driving car's origin is its chassis, near the axles.
    base = root if not driving else p.add("model", name="Model", parent=root, pos=(0, -d / 2, 0))
    p.add("body", name="Body", parent=base, pos=(0, h / 2 + 0.12, 0), scale=(w, h - 0.24, l), tag="Vehicle",
                 comps=[{"type": "MeshFilter", "fields": {"mesh": {"asset": "primitive:roundedbox"}}},
                        {"type": "MeshRenderer", "fields": {"materials": [mat(paint)]}},
                        {"type": "CarColorLoader", "fields": {
                            "carID": cid,
                            "colors": [list(c) + [1] for _, c in PAINT_COLOURS],
                            "textures": [{"asset": "gen/garage/textures/livery_%s.png" % n} for n in LIVERIES]}}])
    p.shape("cabin", base, "roundedbox", "glass", (0, h + car["cabin_h"] / 2 - 0.02, -0.3),
            (w * 0.9, car["cabin_h"], car["cabin_l"]))
    p.shape("cabinRoof", base, "roundedbox", "trim_black", (0, h + car["cabin_h"] - 0.02, -0.3),
            (w * 0.88, 0.06, car["cabin_l"] * 0.96))

    part_lists = {}
    for stem, alts in alternatives.items():
        group = p.add("parts" + stem, name=stem, parent=base)
        ids = []
        for i, (alt_name, shapes) in enumerate(alts):
            aid = p.add("%s%d" % (stem, i), name="%s%d_%s" % (stem, i, alt_name), parent=group, active=(i == 0))
            for k, s in enumerate(shapes):
                prim, material, pos, scale = s[:4]
                rot = s[4] if len(s) > 4 else None
                p.shape("%s%d_%d" % (stem, i, k), aid, prim, paint if material == BODY else material, pos, scale, rot)
            ids.append(aid)
        part_lists[stem] = ids

    for holder, _, stem, _ in FAMILIES:
        holders.append({"type": holder, "fields": {"carID": cid, "Spoilers": [ref(i) for i in part_lists[stem]]}})
    holders.append({"type": "SpoilerHolder", "fields": {"carID": cid, "parts": [ref(i) for i in part_lists["Spoiler"]]}})

    # Mirrors on both doors, each side its own holder.
    for side, sx in (("L", -1), ("R", 1)):
        m = p.add("mirror" + side, name="Mirror" + side, parent=base,
                  pos=(sx * (w / 2 + 0.1), h + 0.12, l / 2 - 1.55))
        ids = []
        for i, (alt_name, shapes) in enumerate(shapes_mirror(sx)):
            aid = p.add("mirror%s%d" % (side, i), name="Mirror%d_%s" % (i, alt_name), parent=m, active=(i == 0))
            for k, (prim, material, pos, scale) in enumerate(shapes):
                p.shape("mirror%s%d_%d" % (side, i, k), aid, prim, material, pos, scale)
            ids.append(aid)
        holders.append({"type": "MirrorHolder", "fields": {"carID": cid, "parts": [ref(i) for i in ids]}})

    # Wheels: a tyre and one rim per style; each wheel holds its rims, the tuning loader switches
    # the four rims of a style together.
    wx, wz = w / 2 - 0.12, l / 2 - 0.95
    wheel_sets = [dict() for _ in RIMS]
    for name, x, z in (("WheelFL", -wx, wz), ("WheelFR", wx, wz), ("WheelRL", -wx, -wz), ("WheelRR", wx, -wz)):
        wid = p.add(name.lower(), name=name, parent=root, pos=(x, d / 2 - 0.05 if not driving else -0.05, z))
        p.shape(name.lower() + "Tyre", wid, "cylinder", "tyre", None, (d, 0.28, d), (0, 0, 90))
        ids = []
        for i, (style, material) in enumerate(RIMS):
            rid = p.add("%sRim%d" % (name.lower(), i), name="Rim%d_%s" % (i, style), parent=wid, active=(i == 0))
            out = 0.145 if x > 0 else -0.145
            p.shape("%sRim%dDisc" % (name.lower(), i), rid, "cylinder", material, (out, 0, 0),
                    (d * 0.62, 0.02, d * 0.62), (0, 0, 90))
            p.shape("%sRim%dHub" % (name.lower(), i), rid, "cylinder", "chrome" if i != 1 else "rim_gold",
                    (out * 1.05, 0, 0), (d * 0.18, 0.03, d * 0.18), (0, 0, 90))
            ids.append(rid)
            wheel_sets[i][name] = rid
        holders.append({"type": "RimHolder", "fields": {"carID": cid, "parts": [ref(i) for i in ids]}})

    root_comps = []
    if driving:
        root_comps.append({"type": "BoxCollider", "fields": {"size": [w, 0.8, l]}})
        root_comps.append({"type": "VehicleController", "fields": {
            "mass": 2000 + 150 * cid, "maxSpeedKmh": 180 + 10 * cid,
            "wheelFL": ref("wheelfl"), "wheelFR": ref("wheelfr"), "wheelRL": ref("wheelrl"), "wheelRR": ref("wheelrr")}})
        # The loader first: the holders after it show the same parts from the shop's own keys.
        tuning = {"CarName": car["name"]}
        for stem, field, part in (("FrontBumper", "FrontBumpers", "FrontBumper"),
                                  ("RearBumper", "RearBumpers", "RearBumper"),
                                  ("SideSkirts", "SideSkirts", "SideSkirt"), ("Hood", "Hoods", "Hood"),
                                  ("Roof", "Roofs", "Roof"), ("Spoiler", "spoilers", "Spoiler")):
            tuning[field] = [{part: ref(i)} for i in part_lists[stem]]
        tuning["Wheels"] = [{k: ref(v) for k, v in s.items()} for s in wheel_sets]
        root_comps.append({"type": "TuningLoader", "fields": {"TuningCar": tuning, "CarNumber": cid}})
    else:
        root_comps.append({"type": "CarContainerAnimation", "fields": {"RotationIntensity": 0.25}})
        root_comps.append({"type": "VehicleSelection", "fields": {"carID": cid}})
    p.objects[0]["components"] = root_comps + holders
    return p.doc()


def build_parked_car(car):
    """A car for the maps whose look is drawn at random: parts, paint and a neon glow."""
    p = Prefab("parked_suv%d" % car["id"])
    show = build_car(car, driving=False)
    painted = {"gen/garage/materials/paint%d.json" % car["id"]}
    for o in show["objects"]:
        o = dict(o)
        comps = o.get("components", [])
        # Panels painted like the body follow the body's random paint.
        if o["id"] != "body" and any(c["type"] == "MeshRenderer" and c["fields"]["materials"][0]["asset"] in painted
                                     for c in comps):
            o["components"] = comps + [{"type": "RandomColor", "fields": {
                "Controller": False, "script": {"ref": "body", "component": "RandomColor"}}}]
        if o["id"] == "car":
            o["name"] = "ParkedCar"
            o["components"] = [{"type": "BoxCollider", "fields": {"size": [car["w"], car["h"], car["l"]],
                                                                   "center": [0, car["h"] / 2, 0]}}]
        if o["id"] == "body":
            o.pop("tag", None)
            o["components"] = o["components"][:2] + [
                {"type": "RandomColor", "fields": {"MatIndex": 0, "LiveryTexture": [
                    {"asset": "gen/garage/textures/livery_%s.png" % n} for n in LIVERIES]}}]
        p.objects.append(o)
    families = family_shapes(car)
    tuning = {"CarName": car["name"]}
    for stem, field, part in (("FrontBumper", "FrontBumpers", "FrontBumper"), ("RearBumper", "RearBumpers", "RearBumper"),
                              ("SideSkirts", "SideSkirts", "SideSkirt"), ("Hood", "Hoods", "Hood"),
                              ("Roof", "Roofs", "Roof"), ("Spoiler", "spoilers", "Spoiler")):
        tuning[field] = [{part: ref("%s%d" % (stem, i))} for i in range(len(families[stem]))]
    tuning["Wheels"] = [{k: ref("%sRim%d" % (k.lower(), i)) for k in ("WheelFR", "WheelRR", "WheelFL", "WheelRL")}
                        for i in range(len(RIMS))]
    p.objects[0]["components"].append({"type": "RandomTuning", "fields": {"TuningCar": tuning, "CarNumber": car["id"]}})
    p.add("neon", name="Neon", parent="car", pos=(0, 0.3, 0), rot=(90, 0, 0), comps=[
        {"type": "Projector", "fields": {"orthographic": True, "orthographicSize": 2.8, "aspectRatio": 0.6,
                                         "nearClipPlane": 0.05, "farClipPlane": 1.0}},
        {"type": "RandomNeonColor", "fields": {"shader": "Projector/Light",
                                               "texture": {"asset": "textures/glow.png"}}}])
    return p.doc()
