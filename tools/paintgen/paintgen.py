#!/usr/bin/env python3
"""Writes the paint shop's content into the folder given (content/gen/paint/): the brush,
palette, decal and panel pictures, the car body and its clean texture, their materials, the
brush painting scene, the paint shop scene and the decal picker prefab.

Deterministic: the same script writes the same bytes."""

import json
import os
import shutil
import sys

import body
import pictures

GEN = "gen/paint/"
TEXTURE_SIZE = 2048


def asset(name):
    return {"asset": GEN + name}


def write_json(folder, name, doc):
    with open(os.path.join(folder, name), "w") as f:
        json.dump(doc, f, indent=1, sort_keys=False)
        f.write("\n")


def write_pictures(out):
    names = {"brushes": [], "decals": []}
    for name, cover in pictures.brushes():
        pictures.write_png(os.path.join(out, name + ".png"), 128, 128, pictures.render(128, cover))
        names["brushes"].append(name)
    for name, cover, colour, size in pictures.decals():
        pictures.write_png(os.path.join(out, name + ".png"), 128, 128, pictures.render(128, cover, colour))
        names["decals"].append((name, size))
    for name, w, h, rows in pictures.palette():
        pictures.write_png(os.path.join(out, name + ".png"), w, h, rows)
    for label, fill in (("CLEAR", (0.55, 0.18, 0.16)), ("BAKE", (0.16, 0.36, 0.6)), ("DONE", (0.16, 0.5, 0.22))):
        base = label.lower()
        pictures.write_png(os.path.join(out, "button_%s.png" % base), 150, 40, pictures.button(150, 40, "", fill))
        lit = tuple(min(1.0, c * 1.35) for c in fill)
        pictures.write_png(os.path.join(out, "button_%s_hover.png" % base), 150, 40,
                           pictures.button(150, 40, "", lit))
    pictures.write_png(os.path.join(out, "panel.png"), 32, 32, pictures.framed(32, (0.1, 0.11, 0.13), (0.5, 0.55, 0.6)))
    pictures.write_png(os.path.join(out, "check_off.png"), 20, 20, pictures.check_box(20, False))
    pictures.write_png(os.path.join(out, "check_on.png"), 20, 20, pictures.check_box(20, True))
    for which, name in enumerate(("mouse_left", "mouse_right", "mouse_middle")):
        pictures.write_png(os.path.join(out, name + ".png"), 32, 32, pictures.mouse_button(32, which))
    return names


def write_body(out):
    positions, normals, uvs, indices = body.build_mesh()
    body.write_glb(os.path.join(out, "body.glb"), positions, normals, uvs, indices)
    pictures.write_png(os.path.join(out, "body.png"), TEXTURE_SIZE, TEXTURE_SIZE, body.texture_rows(TEXTURE_SIZE))
    write_json(out, "body.json", {"shader": "Standard", "textures": {"_MainTex": asset("body.png")},
                                  "floats": {"_Glossiness": 0.7, "_Metallic": 0.1}})
    write_json(out, "tyre.json", {"shader": "Standard", "colors": {"_Color": [0.08, 0.08, 0.09, 1]},
                                  "floats": {"_Glossiness": 0.2}})
    write_json(out, "floor.json", {"shader": "Standard", "colors": {"_Color": [0.34, 0.35, 0.38, 1]},
                                   "floats": {"_Glossiness": 0.3}})
    write_json(out, "stand.json", {"shader": "Standard", "colors": {"_Color": [0.62, 0.64, 0.68, 1]},
                                   "floats": {"_Glossiness": 0.8, "_Metallic": 0.6}})
    # The shop's copy of the Ranger's paint: light, so what is painted shows as painted.
    write_json(out, "ranger_paint.json", {
        "shader": "Standard", "colors": {"_Color": [0.86, 0.88, 0.9, 1]},
        "textures": {"_MainTex": {"asset": "gen/cars/ranger_body.png"}, "_BumpMap": {"asset": "gen/materials/paint_n.png"}},
        "floats": {"_Glossiness": 0.78, "_Metallic": 0.3, "_BumpScale": 0.4}})
    write_json(out, "brush_projector.json", {"shader": "Projector/Multiply", "colors": {"_Color": [1, 0, 0, 1]}})


def mesh_object(oid, name, mesh, material, position, rotation=(0, 0, 0), scale=(1, 1, 1), parent=None, extra=()):
    o = {"id": oid, "name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
         "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": mesh}}},
                        {"type": "MeshRenderer", "fields": {"materials": [material]}}] + list(extra)}
    if parent:
        o["parent"] = parent
    return o


RANGER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "prefabs", "cars",
                      "ranger.json")
# The Ranger's parts the shop shows (the standard set), with the groups above them.
RANGER_PARTS = {"body", "glass", "trim", "frontbumper0", "rearbumper0", "sideskirts0", "headlights0", "taillights0",
                "bonnet0", "mirrors0"}
RANGER_HEIGHT = 0.72  # the car's root above the ground with the wheels on it


def ranger_objects():
    """The Ranger's visible parts as still objects (no physics, lights or sound): its body, the one
    that is painted, wears the shop's own copy of the paint material. None without the prefab."""
    if not os.path.exists(RANGER):
        return None
    with open(RANGER) as f:
        prefab = json.load(f)
    by_id = {o["id"]: o for o in prefab.get("objects", []) if "id" in o}
    if "car" not in by_id or "body" not in by_id:
        return None  # not the layout the shop knows: show the test body instead
    wanted = set(RANGER_PARTS)
    for o in by_id.values():
        parent = by_id.get(o.get("parent"), {})
        if o["id"].startswith("wheel") and (o["id"].endswith("Tyre") or o["id"].endswith("Rim0")):
            wanted.add(o["id"])
            wanted.add(parent.get("id"))
    for oid in list(wanted):  # the groups between a part and the root
        p = by_id.get(oid, {}).get("parent")
        while p and p != "car" and p in by_id:
            wanted.add(p)
            p = by_id[p].get("parent")
    objects = []
    for o in by_id.values():
        if o["id"] not in wanted or o.get("parent") not in by_id:
            continue
        copy = {"id": "ranger_" + o["id"], "name": o["name"], "parent": "car" if o.get("parent") == "car"
                else "ranger_" + o["parent"]}
        for key in ("position", "rotation", "scale"):
            if key in o:
                copy[key] = o[key]
        copy["components"] = [json.loads(json.dumps(c)) for c in o.get("components", [])
                              if c["type"] in ("MeshFilter", "MeshRenderer")]
        # Painted parts wear the shop's paint too, so the car is one colour.
        for c in copy["components"]:
            if c["type"] == "MeshRenderer":
                c["fields"]["materials"] = [asset("ranger_paint.json")
                                            if m.get("asset") == "materials/cars/ranger_paint.json" else m
                                            for m in c["fields"].get("materials", [])]
        if o["id"] == "body":
            copy["id"] = "body"
            copy["name"] = "CarBody"
            for c in copy["components"]:
                if c["type"] == "MeshRenderer":
                    c["fields"] = dict(c["fields"], materials=[asset("ranger_paint.json")])
            root_box = next((c for c in by_id["car"]["components"] if c["type"] == "BoxCollider"), None)
            if root_box:
                copy["components"].append({"type": "BoxCollider", "fields": dict(root_box["fields"])})
        objects.append(copy)
    for o in objects:
        if o["parent"] == "ranger_car":
            o["parent"] = "car"
    return objects


def stage(car_parent=None):
    """Light, floor, the car body and its wheels; the body's id is "body"."""
    objects = [
        {"id": "settings", "name": "RenderSettings", "components": [{"type": "RenderSettings", "fields": {
            "ambientLight": [0.46, 0.48, 0.54, 1], "skyTopColor": [0.16, 0.18, 0.24, 1],
            "skyHorizonColor": [0.32, 0.34, 0.4, 1], "skyGroundColor": [0.2, 0.2, 0.22, 1],
            "shadowDistance": 30, "shadowStrength": 0.6, "shadowResolution": 1024}}]},
        {"id": "sun", "name": "Sun", "rotation": [52, -30, 0],
         "components": [{"type": "Light", "fields": {"type": 0, "color": [1, 0.97, 0.92, 1], "intensity": 1.05,
                                                     "shadows": 2}}]},
        mesh_object("floor", "Floor", "primitive:plane", asset("floor.json"), (0, 0, 0), scale=(3, 1, 3)),
        mesh_object("stand", "CarStand", "primitive:cylinder", asset("stand.json"), (0, 0.05, 0), scale=(5.4, 0.05, 5.4)),
    ]
    ranger = ranger_objects()
    if ranger:
        objects.append({"id": "car", "name": "Car", "position": [0, 0.1 + RANGER_HEIGHT, 0], "components": []})
        return objects + ranger
    # Without the game's cars, the shop's own test body.
    car = {"id": "car", "name": "Car", "position": [0, 0.1, 0], "components": []}
    objects.append(car)
    objects.append(mesh_object("body", "CarBody", GEN + "body.glb", asset("body.json"), (0, 0, 0), parent="car",
                               extra=[{"type": "BoxCollider", "fields": {"size": [1.9, 1.3, 4.4],
                                                                         "center": [0, 0.95, 0]}}]))
    for k, (x, z) in enumerate(((-0.86, 1.35), (0.86, 1.35), (-0.86, -1.35), (0.86, -1.35))):
        objects.append(mesh_object("wheel%d" % k, "Wheel", "primitive:cylinder", asset("tyre.json"),
                                   (x, 0.36, z), rotation=(0, 0, 90), scale=(0.72, 0.14, 0.72), parent="car"))
    return objects


def brush_paint_scene(names):
    style_label = {"normal": {"textColor": [0.95, 0.95, 0.95, 1]}, "fontSize": 13}

    def button_style(base):
        # The label is the localised text the screen passes in, white over the picture.
        white = [1, 1, 1, 1]
        return {"normal": {"background": asset("button_%s.png" % base), "textColor": white},
                "hover": {"background": asset("button_%s_hover.png" % base), "textColor": white},
                "active": {"background": asset("button_%s_hover.png" % base), "textColor": white},
                "fontSize": 18, "alignment": 4}

    check = {"normal": {"background": asset("check_off.png")}, "hover": {"background": asset("check_off.png")},
             "active": {"background": asset("check_on.png")}, "onNormal": {"background": asset("check_on.png")},
             "onHover": {"background": asset("check_on.png")}, "onActive": {"background": asset("check_off.png")}}
    fields = {
        "brush": [asset(n + ".png") for n in names["brushes"]],
        "Brush": {"ref": "brush"},
        "Obj": {"ref": "body"},
        "Palette": [asset("palette_square.png"), asset("palette_overlay.png"), asset("palette_hue.png")],
        "texture": {"asset": "gen/cars/ranger_body.png"} if os.path.exists(RANGER) else asset("body.png"),
        # The picker starts on the right edge of the square, where it picks the hue itself: the
        # red the brush starts with, rather than the white its left edge would give.
        "RR": 0.0,
        "style": style_label,
        "Buttons": check,
        "clearButton": button_style("clear"),
        "bakeButton": button_style("bake"),
        "StartButton": button_style("done"),
        "boxStyle": {"normal": {"background": asset("panel.png")}, "border": {"left": 4, "right": 4, "top": 4,
                                                                              "bottom": 4}},
    }
    objects = stage() + [
        {"id": "camera", "name": "PaintCamera", "tag": "MainCamera", "position": [-4.3, 2.5, -4.7],
         "rotation": [15, 42, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 80,
                                                      "clearFlags": 2, "backgroundColor": [0.2, 0.21, 0.25, 1]}},
                        {"type": "BrushPaint", "fields": fields}]},
        {"id": "brush", "name": "Brush", "position": [-4.3, 2.5, -4.7],
         "components": [{"type": "Projector", "fields": {"material": asset("brush_projector.json"),
                                                          "orthographic": True, "orthographicSize": 0.2,
                                                          "nearClipPlane": 0.1, "farClipPlane": 30}}]},
        # Keyboard and controller use of the screen's buttons.
        {"id": "keyNavigation", "name": "MenuNavigator", "components": [{"type": "MenuNavigator"}]},
    ]
    return {"name": "BrushPaint", "objects": objects}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def text(value, size, colour=(1, 1, 1, 1), alignment=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": list(colour),
                                       "alignment": alignment, "raycastTarget": False}}


def localised(key):
    """The label follows the player's language (content/localisation/); its text is the English one."""
    return {"type": "LocalizedText", "fields": {"key": key}}


def decal_picker(names):
    """The vertical decal list on the right edge; the entry in the slot at its foot is selected."""
    entry = 100
    count = len(names["decals"])
    objects = [
        {"id": "canvas", "name": "DecalPicker",
         "components": [rect((0, 0), (1, 1), size=(0, 0)),
                        {"type": "Canvas", "fields": {"sortingOrder": 5, "matchWidthOrHeight": 1}}]},
        {"id": "panel", "name": "DecalPanel", "parent": "canvas",
         "components": [rect((1, 0), (1, 1), (-12, 0), (124, 0), (1, 0.5)),
                        {"type": "Image", "fields": {"color": [0.08, 0.09, 0.11, 0.72], "raycastTarget": False}},
                        {"type": "UIScaller", "fields": {
                            "LeftClick": {"ref": "left", "component": "RectTransform"},
                            "RightClick": {"ref": "right", "component": "RectTransform"},
                            "ScrollClick": {"ref": "middle", "component": "RectTransform"},
                            "Container": {"ref": "list", "component": "RectTransform"}}}]},
        {"id": "slot", "name": "Slot", "parent": "panel",
         "components": [rect((0.5, 0), (0.5, 0), (0, 40), (entry, entry), (0.5, 0)),
                        {"type": "Image", "fields": {"color": [1, 0.8, 0.2, 0.3], "raycastTarget": False}}]},
        {"id": "list", "name": "DecalList", "parent": "slot",
         "components": [rect((0.5, 0), (0.5, 0), (0, entry * count / 2), (entry, entry * count))]},
    ]
    for k, (name, size) in enumerate(names["decals"]):
        objects.append({"id": "entry%d" % k, "name": name, "parent": "list",
                        "components": [rect((0.5, 1), (0.5, 1), (0, -entry * k), (entry, entry), (0.5, 1)),
                                       {"type": "RawImage", "fields": {"texture": asset(name + ".png"),
                                                                       "raycastTarget": False}},
                                       {"type": "DecalProperties", "fields": {"size": size}}]})
    # A frame around the selection slot, drawn over the entry in it.
    objects.append({"id": "slotFrame", "name": "SlotFrame", "parent": "panel",
                    "components": [rect((0.5, 0), (0.5, 0), (0, 36), (entry + 8, entry + 8), (0.5, 0))]})
    for k, (amin, amax, size) in enumerate((((0, 1), (1, 1), (0, 4)), ((0, 0), (1, 0), (0, 4)),
                                             ((0, 0), (0, 1), (4, 0)), ((1, 0), (1, 1), (4, 0)))):
        objects.append({"id": "slotEdge%d" % k, "name": "SlotEdge", "parent": "slotFrame",
                        "components": [rect(amin, amax, (0, 0), size, (amin[0] if size[0] else 0.5,
                                                                        amin[1] if size[1] else 0.5)),
                                       {"type": "Image", "fields": {"color": [1, 0.8, 0.2, 1],
                                                                    "raycastTarget": False}}]})
    # The header comes after the list, so the list slides under it.
    objects.append({"id": "header", "name": "Header", "parent": "panel",
                    "components": [rect((0, 1), (1, 1), (0, 0), (0, 84), (0.5, 1)),
                                   {"type": "Image", "fields": {"color": [0.08, 0.09, 0.11, 1], "raycastTarget": False}}]})
    objects.append({"id": "title", "name": "Title", "parent": "header",
                    "components": [rect((0.5, 1), (0.5, 1), (0, -18), (120, 24)), text("DECALS", 16), localised("paint.decals")]})
    for k, (oid, picture) in enumerate((("left", "mouse_left"), ("middle", "mouse_middle"), ("right", "mouse_right"))):
        objects.append({"id": oid, "name": picture, "parent": "header",
                        "components": [rect((0.5, 1), (0.5, 1), (-36 + 36 * k, -56), (28, 28)),
                                       {"type": "Image", "fields": {"sprite": asset(picture + ".png"),
                                                                    "raycastTarget": False}}]})
    return {"name": "DecalPicker", "objects": objects}


def shop_button(oid, label, key, pos, scene):
    return [
        {"id": oid, "name": label, "parent": "shopCanvas",
         "components": [rect((0, 0), (0, 0), pos, (200, 52), (0, 0)),
                        {"type": "Image", "fields": {"color": [0.1, 0.11, 0.14, 0.82]}},
                        {"type": "Button", "fields": {"onClick": [{"target": "navigation", "component": "MainMenu",
                                                                   "operation": "LoadLevel", "argument": scene}]}}]},
        {"id": oid + "Text", "name": "Label", "parent": oid,
         "components": [rect((0, 0), (1, 1), size=(0, 0)), text(label, 20), localised(key)]},
    ]


def game_scene():
    objects = stage() + [
        {"id": "camera", "name": "ShopCamera", "tag": "MainCamera", "position": [-4.6, 2.6, -5.0],
         "rotation": [15, 42, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 80,
                                                      "clearFlags": 2, "backgroundColor": [0.18, 0.19, 0.23, 1]}}]},
        # The layout's own camera: orthographic, drawing nothing, for the aspect ratio.
        {"id": "uiCamera", "name": "UICamera", "position": [0, 50, 0],
         "components": [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 5, "depth": 5,
                                                      "clearFlags": 4, "cullingMask": 0}}]},
        {"id": "layout", "name": "Layout", "components": [{"type": "UIResolutionSet", "fields": {
            "UICamera": {"ref": "uiCamera", "component": "Camera"}, "DefaultRes": [1280, 720]}}]},
        {"id": "painter", "name": "DecalGun",
         "components": [{"type": "PointerAim"},
                        {"type": "Painter", "fields": {"colors": [[0.9, 0.1, 0.1, 1], [0.1, 0.5, 0.95, 1],
                                                                  [1, 0.8, 0.1, 1], [0.1, 0.8, 0.3, 1],
                                                                  [0.95, 0.95, 0.95, 1], [0.1, 0.1, 0.1, 1]]}}]},
        {"id": "navigation", "name": "Navigation", "components": [{"type": "MainMenu"}]},
        {"id": "shopCanvas", "name": "ShopCanvas",
         "components": [rect((0, 0), (1, 1), size=(0, 0)),
                        {"type": "Canvas", "fields": {"matchWidthOrHeight": 1}}]},
        {"id": "shopTitle", "name": "Title", "parent": "shopCanvas",
         "components": [rect((0.5, 1), (0.5, 1), (0, -34), (520, 44)), text("PAINT SHOP", 30), localised("paint.shop")]},
        {"id": "hint", "name": "Hint", "parent": "shopCanvas",
         "components": [rect((0.5, 1), (0.5, 1), (0, -70), (760, 26)),
                        text("Left button: decal   Right: random colour   Middle: erase   Wheel: choose", 15,
                             (0.85, 0.87, 0.9, 1)), localised("paint.hint")]},
    ]
    objects += shop_button("brushButton", "BRUSH PAINT", "paint.brush", (24, 96), "BrushPaint")
    objects += shop_button("garageButton", "GARAGE", "paint.garage", (24, 28), "Garage")
    objects.append({"id": "picker", "prefab": GEN + "decal_picker.json"})
    # The body shows what was painted on the brush screen and takes the decals into the same copy.
    for o in objects:
        if o.get("id") == "body":
            o["components"].append({"type": "PaintedBody"})
    objects.append({"id": "keyNavigation", "name": "MenuNavigator", "components": [{"type": "MenuNavigator"}]})  # keyboard and controller use of the buttons
    return {"name": "Game", "objects": objects}


def main():
    if len(sys.argv) != 2:
        print("usage: paintgen.py OUTPUT_FOLDER", file=sys.stderr)
        return 2
    out = sys.argv[1]
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    names = write_pictures(out)
    write_body(out)
    write_json(out, "brushpaint.json", brush_paint_scene(names))
    write_json(out, "decal_picker.json", decal_picker(names))
    write_json(out, "game.json", game_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
