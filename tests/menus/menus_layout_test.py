#!/usr/bin/env python3
"""The level lists as a player sees them at 4:3, 16:9 and a wide phone: the road's dashes run
from edge to edge and never lie under a button, and no button covers another."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "..", "tools", "menus", "menuscenes.py")

# Canvas sizes at the reference height of 720: 4:3, 16:9 and 2340x1080.
WIDTHS = [960, 1280, 1560]
HEIGHT = 720


def canvas_rects(scene, width):
    """(name, kind, x0, y0, x1, y1) of every widget straight under the canvas, in canvas units."""
    objects = scene["objects"]
    canvas = next(o["id"] for o in objects if any(c["type"] == "Canvas" for c in o["components"]))
    out = []
    for o in objects:
        if o.get("parent") != canvas or o.get("active") is False:
            continue
        types = [c["type"] for c in o["components"]]
        rt = next((c["fields"] for c in o["components"] if c["type"] == "RectTransform"), None)
        if rt is None or rt["anchorMin"] != rt["anchorMax"]:
            continue  # stretched ones (sky, road) fill the screen
        ax, ay = rt["anchorMin"]
        px, py = rt.get("pivot", [0.5, 0.5])
        (x, y), (w, h) = rt["anchoredPosition"], rt["sizeDelta"]
        x0 = ax * width + x - px * w
        y0 = ay * HEIGHT + y - py * h
        kind = "button" if "Button" in types else o["name"]
        out.append((o["name"], kind, x0, y0, x0 + w, y0 + h))
    return out


def overlap(a, b):
    return a[2] < b[4] and b[2] < a[4] and a[3] < b[5] and b[3] < a[5]


class LevelLists(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, GENERATOR, cls.tmp.name], check=True, stdout=subprocess.DEVNULL)
        cls.scenes = {}
        for name in ("levels1", "levels2", "levels3"):
            with open(os.path.join(cls.tmp.name, name + ".json"), encoding="utf-8") as f:
                cls.scenes[name] = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_road_dashes_run_edge_to_edge_under_no_button(self):
        for name, scene in self.scenes.items():
            for width in WIDTHS:
                rects = canvas_rects(scene, width)
                marks = sorted((r for r in rects if r[1] == "RoadMark"), key=lambda r: r[2])
                buttons = [r for r in rects if r[1] == "button"]
                where = "%s at %dx%d" % (name, width, HEIGHT)
                self.assertTrue(marks, where)
                self.assertLess(marks[0][2], 160, where + ": the road starts bare on the left")
                self.assertGreater(marks[-1][4], width - 160, where + ": the road ends bare on the right")
                for m in marks:
                    for b in buttons:
                        self.assertFalse(overlap(m, b), "%s: %s lies under %s" % (where, m[0], b[0]))

    def test_buttons_stay_apart_and_on_the_screen(self):
        for name, scene in self.scenes.items():
            for width in WIDTHS:
                buttons = [r for r in canvas_rects(scene, width) if r[1] == "button"]
                where = "%s at %dx%d" % (name, width, HEIGHT)
                for i, a in enumerate(buttons):
                    self.assertTrue(a[2] >= 0 and a[3] >= 0 and a[4] <= width and a[5] <= HEIGHT,
                                    "%s: %s leaves the screen" % (where, a[0]))
                    for b in buttons[i + 1:]:
                        self.assertFalse(overlap(a, b), "%s: %s covers %s" % (where, a[0], b[0]))


if __name__ == "__main__":
    unittest.main()
