"""The garage's dressing of the game's two SUVs (content/prefabs/cars/): prefabs that wrap each car
with the garage's part holders, its paint loader and tuning loader, in three uses:

- cars/<car>.json, the car to drive: the car itself, with a "Tuning" child carrying the holders;
- cars/<car>_show.json, the car on the showroom's turntable: turned by the stand, not driven;
- cars/parked_<car>.json, a parked car for the maps whose parts, paint and neon are drawn at random.

Ids inside the cars are those of content/prefabs/cars/README.md.
"""

import decals
from scenebuilder import ref

# "set": the car's decal and number set (the garage shows set n with the tag "P<n>"); "door": where
# the door panels that wear them are, in the car's frame: the body's side, the height of the
# panels' middle, and the front edge of the decal and the middle of the number along the car.
CARS = [
    {"id": 0, "file": "ranger", "name": "Questa Ranger", "price": 0, "set": 1,
     "door": {"side": 0.96, "y": 0.11, "height": 0.42, "decalFront": 0.82, "numberZ": -0.44}},
    {"id": 1, "file": "trail", "name": "Questa Trail", "price": 25000, "set": 2,
     "door": {"side": 0.84, "y": 0.09, "height": 0.38, "decalFront": 0.64, "numberZ": -0.38}},
]

# The car's colour list ("CarColor" + car) and its livery textures, in button order.
PAINT_COLOURS = [
    ("Red", (0.75, 0.12, 0.08)), ("Blue", (0.1, 0.3, 0.75)), ("Black", (0.05, 0.05, 0.06)),
    ("White", (0.92, 0.92, 0.9)), ("Orange", (0.95, 0.45, 0.05)), ("Green", (0.15, 0.5, 0.2)),
    ("Yellow", (0.95, 0.8, 0.1)), ("Silver", (0.6, 0.62, 0.65)),
]
LIVERIES = ["camo", "stripes", "checker"]

# Families of the shop: (holder, selection, stem, label, ids of the alternatives in the car, names).
FAMILIES = [
    ("T_BuferPesh", "T_BuferPeshSelection", "FrontBumper", "Front bumper", "frontbumper",
     ["Fog Lamps", "Skid Plate", "Bull Bar"]),
    ("T_BuferPush", "T_BuferPushSelection", "RearBumper", "Rear bumper", "rearbumper",
     ["Stock", "Tow Hitch", "Tube Step"]),
    ("T_BuferBok", "T_BuferBokSelection", "SideSkirts", "Side skirts", "sideskirts",
     ["Sill Covers", "Running Boards", "Rock Sliders"]),
    ("T_FarPesh", "T_FarPeshSelection", "Headlights", "Headlights", "headlights", ["Twin Round", "Square", "Slim Bars"]),
    ("T_FarPush", "T_FarPushSelection", "Taillights", "Tail lights", "taillights", ["Corner", "Square", "Strips"]),
    ("T_Kapot", "T_KapotSelection", "Hood", "Hood", "bonnet", ["Flat", "Scoop", "Vents"]),
    ("T_Krishka", "T_KrishkaSelection", "Roof", "Roof", "roof", ["Rails", "Basket", "Light Bar"]),
    ("T_Nakley", "T_NakleySelection", "Stickers", "Stickers", "sticker", ["None", "Stripes", "Mountain"]),
]
KIT_FAMILIES = [
    # holder, picker, stem, label, ids, names
    ("SpoilerHolder", "SpoilerPicker", "Spoiler", "Spoiler", "spoiler", ["None", "Roof Lip", "Wing"]),
    ("MirrorHolder", "MirrorPicker", "Mirror", "Mirrors", "mirrors", ["Painted", "Towing", "Sports"]),
]
RIMS = ["Steel", "Alloy", "Beadlock"]
WHEELS = ["wheelFL", "wheelFR", "wheelRL", "wheelRR"]
SHOW_LIFT = 0.7  # the car's origin above the ground it stands on
# Below this radius on screen (pixels) a parked car is drawn as its merged far model: about 25 m
# away in a 60 degree view at 720 lines, where the cabin behind the glass no longer shows.
FAR_BELOW_PIXELS = 60


def alternative_names():
    names = {f[2]: f[5] for f in FAMILIES + KIT_FAMILIES}
    names["Rims"] = RIMS
    return names


def car_ids(prefix, n=3):
    return [ref("car/%s%d" % (prefix, i)) for i in range(n)]


def loader_record(car):
    record = {"CarName": car["name"]}
    for field, part, prefix in (("FrontBumpers", "FrontBumper", "frontbumper"), ("RearBumpers", "RearBumper", "rearbumper"),
                                ("SideSkirts", "SideSkirt", "sideskirts"), ("Hoods", "Hood", "bonnet"),
                                ("Roofs", "Roof", "roof"), ("spoilers", "Spoiler", "spoiler")):
        record[field] = [{part: r} for r in car_ids(prefix)]
    record["Wheels"] = [{"WheelFR": ref("car/wheelFRRim%d" % k), "WheelRR": ref("car/wheelRRRim%d" % k),
                         "WheelFL": ref("car/wheelFLRim%d" % k), "WheelRL": ref("car/wheelRLRim%d" % k)}
                        for k in range(len(RIMS))]
    return record


def holders(car):
    cid = car["id"]
    out = [{"type": f[0], "fields": {"carID": cid, "Spoilers": car_ids(f[4])}} for f in FAMILIES]
    out += [{"type": f[0], "fields": {"carID": cid, "parts": car_ids(f[4])}} for f in KIT_FAMILIES]
    out += [{"type": "RimHolder", "fields": {"carID": cid, "parts": [ref("car/%sRim%d" % (w, k)) for k in range(3)]}}
            for w in WHEELS]
    return out


def colour_loader(car):
    return {"type": "CarColorLoader", "fields": {
        "carID": car["id"], "paintRenderer": ref("car/body", "MeshRenderer"),
        "colors": [list(c) + [1] for _, c in PAINT_COLOURS],
        "textures": [{"asset": "gen/garage/textures/livery_%s.png" % n} for n in LIVERIES]}}


NEON_COLOURS = ["cyan", "magenta", "green"]  # neon choices 1, 2, 3; 0 is no neon


def extras(car, show=False):
    """The car's neon lights and the door panels that wear its decal and race number, with the
    loader that shows the stored choices. On the showroom car it carries the tag of the car's decal
    set, which the garage's decal panel looks for."""
    d = car["door"]
    out = [{"id": "extras", "name": "Extras", "parent": "car", "components": []}]
    if show:
        out[0]["tag"] = "P%d" % car["set"]
    neons = []
    for colour in NEON_COLOURS:
        # Under the car, shining down on the ground around it; the ground lies midway to the far
        # plane, where the glow is brightest.
        nid = "neon" + colour.capitalize()
        neons.append(ref(nid))
        out.append({"id": nid, "name": "Neon" + colour.capitalize(), "parent": "extras", "active": False,
                    "position": [0, round(0.6 - SHOW_LIFT, 3), 0], "rotation": [90, 0, 0], "components": [
                        {"type": "Projector", "fields": {
                            "material": {"asset": "gen/garage/materials/neon_%s_light.json" % colour},
                            "orthographic": True, "orthographicSize": 3.0, "aspectRatio": 0.62,
                            "nearClipPlane": 0.05, "farClipPlane": 1.2}}]})
    decal_panels, number_panels = [], []
    for side, turn in ((1, -90), (-1, 90)):
        x = round(side * (d["side"] + 0.008), 4)
        for kind, z, width, offset, panels in (
                ("Decal", d["decalFront"] - d["height"], 2 * d["height"], 0.0, decal_panels),
                ("Number", d["numberZ"], d["height"], 0.002, number_panels)):
            pid = "%s%s" % (kind.lower(), "Right" if side > 0 else "Left")
            panels.append(ref(pid))
            out.append({"id": pid, "name": kind + ("Right" if side > 0 else "Left"), "parent": "extras",
                        "active": False, "layer": 8, "position": [round(x + side * offset, 4), d["y"], round(z, 4)],
                        "rotation": [0, turn, 0], "scale": [round(width, 4), d["height"], 1], "components": [
                            {"type": "MeshFilter", "fields": {"mesh": {"asset": "primitive:quad"}}},
                            {"type": "MeshRenderer", "fields": {
                                "materials": [{"asset": "gen/garage/materials/decal.json"}], "castShadows": False}}]})
    s = car["set"] - 1
    out[0]["components"].append({"type": "CarExtrasLoader", "fields": {
        "carID": car["id"], "neons": neons,
        "decalSurfaces": decal_panels,
        "decals": [{"asset": "gen/garage/textures/" + decals.decal_file(s, n)} for n, _ in decals.DECAL_SETS[s][1]],
        "numberSurfaces": number_panels,
        "numbers": [{"asset": "gen/garage/textures/" + decals.number_file(s, t)} for t in decals.NUMBER_SETS[s]]}})
    return out


def car_instance(car, parent=None, lift=0.0, parked=False):
    o = {"id": "car", "prefab": "prefabs/cars/%s.json" % car["file"]}
    if parent:
        o["parent"] = parent
    if lift:
        o["position"] = [0, lift, 0]
    if parked:
        # Not the player's car: neither found by the player's tag nor announced as the car to follow.
        o["name"] = "Car"
        o["tag"] = "Untagged"
        o["overrides"] = [{"component": "VehicleController", "fields": {"aiControlled": True}}]
    return o


def switched_off(sounds=False):
    off = [ref("car", "VehicleController"), ref("car", "CarFeedback")]
    if sounds:
        # A parked car's engine and tyres are silent: dozens of cars in a map would otherwise
        # each keep two looping sources going.
        off += [ref("car/engineSound", "AudioSource"), ref("car/skidSound", "AudioSource")]
    return {"type": "ParkedCar", "fields": {"switchOff": off}}


def build_car(car):
    """The car to drive: the loader first, so the holders after it show the same parts from the shop's keys."""
    tuning = {"id": "tuning", "name": "Tuning", "parent": "car", "components": [
        {"type": "TuningLoader", "fields": {"TuningCar": loader_record(car), "CarNumber": car["id"]}}] +
        holders(car) + [colour_loader(car)]}
    return {"name": car["file"], "objects": [car_instance(car), tuning] + extras(car)}


def build_show_car(car):
    show = {"id": "show", "name": "ShowCar", "tag": "Vehicle", "components": [
        {"type": "CarContainerAnimation", "fields": {"RotationIntensity": 0.25}},
        {"type": "VehicleSelection", "fields": {"carID": car["id"]}}, switched_off()] +
        holders(car) + [colour_loader(car)]}
    return {"name": car["file"] + "_show",
            "objects": [show, car_instance(car, "show", SHOW_LIFT, parked=True)] + extras(car, show=True)}


def build_parked_car(car):
    parked = {"id": "parked", "name": "ParkedCar", "components": [
        switched_off(sounds=True),
        {"type": "RandomTuning", "fields": {"TuningCar": loader_record(car), "CarNumber": car["id"]}},
        {"type": "RandomColor", "fields": {"MatIndex": 0, "CarRender": ref("car/body", "MeshRenderer"),
                                           "LiveryTexture": [{"asset": "gen/garage/textures/livery_%s.png" % n}
                                                             for n in LIVERIES]}},
        # Seen from afar the whole car is one merged model: a few draw calls instead of dozens.
        {"type": "FarLook", "fields": {"belowPixels": FAR_BELOW_PIXELS, "paintRenderer": ref("car/body", "MeshRenderer"),
                                       "paintSlot": 0, "leaveOut": [ref("car/interior")]}}]}
    neon = {"id": "neon", "name": "Neon", "parent": "parked", "position": [0, 0.3, 0], "rotation": [90, 0, 0],
            "components": [
                {"type": "Projector", "fields": {"orthographic": True, "orthographicSize": 2.8, "aspectRatio": 0.6,
                                                 "nearClipPlane": 0.05, "farClipPlane": 1.2}},
                {"type": "RandomNeonColor", "fields": {"shader": "Projector/Light",
                                                       "texture": {"asset": "textures/glow.png"}}}]}
    return {"name": "parked_" + car["file"],
            "objects": [parked, car_instance(car, "parked", SHOW_LIFT, parked=True), neon]}
