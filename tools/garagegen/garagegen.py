#!/usr/bin/env python3
"""Builds the garage: its scene, the two stand-in SUVs (showroom and driving prefabs), parked
cars with random looks for the maps, their materials and small textures.

    garagegen.py OUT_DIR

Writes OUT_DIR whole (content/gen/garage), the same bytes every run.
"""
import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import cars  # noqa: E402
import decals  # noqa: E402
import pngfile  # noqa: E402
import scene  # noqa: E402
from scenebuilder import compact_json as dump, standard_material, write_file as write  # noqa: E402


def material(colour, gloss=0.3, metal=0.0, emission=(0, 0, 0), shader="Standard", texture=None):
    m = standard_material(colour, gloss, metal, emission, shader)
    if texture:
        m["textures"] = {"_MainTex": {"asset": "gen/garage/textures/" + texture}}
    return m


MATERIALS = {
    "glass": material((0.08, 0.1, 0.13), 0.95, 0.3),
    "trim_black": material((0.06, 0.06, 0.07), 0.35),
    "steel_dark": material((0.18, 0.19, 0.2), 0.55, 0.8),
    "chrome": material((0.85, 0.86, 0.88), 0.92, 1.0),
    "carbon": material((0.09, 0.09, 0.1), 0.8, 0.2, texture="carbon.png"),
    "accent_orange": material((1.0, 0.45, 0.0), 0.5, 0.0, (0.6, 0.25, 0.0)),
    "lamp_white": material((1, 1, 0.95), 0.9, 0.0, (1.3, 1.3, 1.2)),
    "lamp_blue": material((0.6, 0.85, 1), 0.9, 0.0, (0.5, 1.1, 1.6)),
    "lamp_red": material((0.9, 0.05, 0.05), 0.8, 0.0, (1.0, 0.05, 0.05)),
    "lamp_smoked": material((0.25, 0.05, 0.06), 0.9, 0.1, (0.35, 0.02, 0.02)),
    "sticker_white": material((0.95, 0.95, 0.95), 0.4),
    "sticker_flame": material((1.0, 0.35, 0.02), 0.4, 0.0, (0.3, 0.08, 0.0)),
    "sticker_yellow": material((1.0, 0.85, 0.1), 0.4),
    "tyre": material((0.05, 0.05, 0.05), 0.15),
    "rim_silver": material((0.75, 0.76, 0.78), 0.85, 1.0),
    "rim_black": material((0.08, 0.08, 0.09), 0.7, 0.6),
    "rim_gold": material((0.85, 0.65, 0.2), 0.85, 1.0),
    # the showroom
    "floor": material((0.55, 0.56, 0.58), 0.55, 0.0, texture="floor.png"),
    "turntable": material((0.16, 0.17, 0.19), 0.7, 0.7),
    # A plain steel rim: a glow of its own would look like neon the player did not choose.
    "turntable_ring": material((0.55, 0.57, 0.6), 0.6, 0.8),
    "wall_workshop": material((0.32, 0.35, 0.4), 0.2),
    "wall_panel": material((0.22, 0.24, 0.28), 0.3, 0.2),
    "wall_studio": material((0.9, 0.9, 0.92), 0.1),
    "wall_night": material((0.05, 0.05, 0.08), 0.3),
    "neon_magenta": material((1, 0.1, 0.8), 0.5, 0.0, (2.0, 0.2, 1.6)),
    "neon_cyan": material((0.1, 0.9, 1), 0.5, 0.0, (0.2, 1.8, 2.0)),
    "ceiling_light": material((1, 1, 1), 0.5, 0.0, (1.6, 1.6, 1.5)),
    "shelf": material((0.45, 0.3, 0.15), 0.25),
    "toolboard": material((1, 1, 1), 0.3, 0.0, texture="toolboard.png"),
    # The door panels' decals and race numbers: the picture's own colours, cut out where it is clear.
    "decal": {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Mode": 1, "_Cutoff": 0.5,
                                                                                  "_Glossiness": 0.55}},
    "sign": material((1, 1, 1), 0.3, 0.0, (0.6, 0.6, 0.6), shader="Unlit/Texture", texture="sign.png"),
    "neon_cyan_light": {"shader": "Projector/Light", "colors": {"_Color": [0.1, 0.9, 1.0, 1]},
                        "textures": {"_ShadowTex": {"asset": "textures/glow.png"},
                                     "_FalloffTex": {"asset": "textures/glow.png"}}},
    "neon_magenta_light": {"shader": "Projector/Light", "colors": {"_Color": [1.0, 0.15, 0.85, 1]},
                           "textures": {"_ShadowTex": {"asset": "textures/glow.png"},
                                        "_FalloffTex": {"asset": "textures/glow.png"}}},
    "neon_green_light": {"shader": "Projector/Light", "colors": {"_Color": [0.2, 1.0, 0.3, 1]},
                         "textures": {"_ShadowTex": {"asset": "textures/glow.png"},
                                      "_FalloffTex": {"asset": "textures/glow.png"}}},
}


# ---- pictures -------------------------------------------------------------------------------

def png(width, height, pixel):
    return pngfile.encode(width, height, [b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)])


def lock(x, y):
    # A padlock: a shackle over a body with a keyhole, on transparent.
    cx = 15.5
    body = 4 <= x <= 27 and 14 <= y <= 29
    shackle = y <= 14 and 5.5 <= math.hypot(x - cx, y - 12) <= 9 and y >= 3
    shackle = shackle or (y > 12 and y < 15 and (5.5 <= abs(x - cx) <= 9))
    hole = math.hypot(x - cx, y - 20) < 2.2 or (abs(x - cx) < 1 and 20 <= y <= 25)
    if body and not hole:
        return (250, 200, 40, 255)
    if hole and body:
        return (60, 40, 10, 255)
    if shackle:
        return (220, 220, 225, 255)
    return (0, 0, 0, 0)


def livery(kind):
    def pixel(x, y):
        if kind == "camo":
            v = (math.sin(x * 0.35) + math.sin(y * 0.27 + x * 0.1) + math.sin((x + y) * 0.19)) / 3
            return (70, 90, 50, 255) if v > 0.25 else (120, 130, 80, 255) if v > -0.2 else (50, 55, 40, 255)
        if kind == "stripes":
            return (245, 245, 245, 255) if (x // 8) % 2 else (200, 30, 30, 255)
        return (20, 20, 20, 255) if ((x // 8) + (y // 8)) % 2 else (235, 235, 235, 255)
    return png(64, 64, pixel)


def floor(x, y):
    edge = x % 32 in (0, 31) or y % 32 in (0, 31)
    v = 150 + ((x * 7 + y * 13) % 9)
    return (v - 40, v - 38, v - 35, 255) if edge else (v, v, v + 3, 255)


def carbon(x, y):
    v = 28 + (18 if ((x // 2) + (y // 2)) % 2 else 0)
    return (v, v, v + 4, 255)


def toolboard(x, y):
    # A workshop pegboard, 64x32: peg holes on red, with a spanner, a hammer and a screwdriver.
    def segment(ax, ay, bx, by, r):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= r
    steel, grip = (200, 202, 208, 255), (30, 30, 34, 255)
    spanner = segment(8, 26, 17, 8, 1.6) or (math.hypot(x - 18, y - 6) <= 3.6 and not math.hypot(x - 19, y - 4) < 1.8)
    if spanner:
        return steel
    if segment(30, 27, 30, 12, 1.3):
        return (150, 100, 50, 255)
    if 25 <= x <= 36 and 6 <= y <= 11:
        return steel
    if segment(47, 5, 47, 14, 0.8):
        return steel
    if segment(47, 16, 47, 26, 2.0):
        return (240, 170, 30, 255) if y < 22 else grip
    if x % 6 == 3 and y % 6 == 3:
        return (70, 18, 12, 255)
    return (180, 44, 28, 255)


# A 5x7 font for the showroom sign.
GLYPHS = {
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    " ": ["00000"] * 7,
}


def sign():
    lines = ["ROAD QUESTA", "CUSTOMS"]
    w, h, scale = 160, 48, 2

    def lit(x, y):
        for row, text in enumerate(lines):
            top = 6 + row * 20
            left = (w - len(text) * 6 * scale) // 2
            gx, gy = (x - left) // scale, (y - top) // scale
            if 0 <= gy < 7 and 0 <= gx < len(text) * 6:
                ch, col = text[gx // 6], gx % 6
                if col < 5 and GLYPHS[ch][gy][col] == "1":
                    return True
        return False

    def pixel(x, y):
        if lit(x, y):
            return (255, 190, 40, 255)
        border = x < 2 or y < 2 or x >= w - 2 or y >= h - 2
        return (255, 120, 20, 255) if border else (18, 20, 26, 255)
    return png(w, h, pixel)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: garagegen.py OUT_DIR")
    out = sys.argv[1]
    if os.path.isdir(out):
        shutil.rmtree(out)
    for name, m in sorted(MATERIALS.items()):
        write(os.path.join(out, "materials", name + ".json"), json.dumps(m, sort_keys=True) + "\n")
    write(os.path.join(out, "textures", "lock.png"), png(32, 32, lock))
    write(os.path.join(out, "textures", "floor.png"), png(64, 64, floor))
    write(os.path.join(out, "textures", "carbon.png"), png(16, 16, carbon))
    write(os.path.join(out, "textures", "sign.png"), sign())
    write(os.path.join(out, "textures", "toolboard.png"), png(64, 32, toolboard))
    for kind in cars.LIVERIES:
        write(os.path.join(out, "textures", "livery_%s.png" % kind), livery(kind))
    write(os.path.join(out, "sprites", "lock.json"), json.dumps({"texture": "gen/garage/textures/lock.png"}) + "\n")
    # Decals and race numbers, each a texture for the car and a sprite for its button.
    for name, data in decals.pictures():
        write(os.path.join(out, "textures", name), data)
        write(os.path.join(out, "sprites", name.replace(".png", ".json")),
              json.dumps({"texture": "gen/garage/textures/" + name}) + "\n")
    for c in cars.CARS:
        write(os.path.join(out, "cars", "%s.json" % c["file"]), dump(cars.build_car(c)))
        write(os.path.join(out, "cars", "%s_show.json" % c["file"]), dump(cars.build_show_car(c)))
        write(os.path.join(out, "cars", "parked_%s.json" % c["file"]), dump(cars.build_parked_car(c)))
    write(os.path.join(out, "garage.json"), dump(scene.build_garage()))
    write(os.path.join(out, "testdrive.json"), dump(scene.build_test_drive()))


if __name__ == "__main__":
    main()
