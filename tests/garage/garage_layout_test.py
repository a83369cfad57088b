#!/usr/bin/env python3
"""The garage screen as a player sees it at 1280x720, 1024x768 and 2340x1080: the plate fields sit
inside the decal panel, clear of the side columns, and the showroom shows no glow or blank board
the player did not choose."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "garagegen"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "pylib"))
import garagegen  # noqa: E402
import scene  # noqa: E402

SCREENS = [(1280, 720), (1024, 768), (2340, 1080)]


def canvas_size(width, height):
    # The canvas scales by the mean (in log) of the width and height ratios to 1280x720.
    scale = ((width / 1280.0) * (height / 720.0)) ** 0.5
    return width / scale, height / scale


def rect_of(fields, parent):
    """(x0, y0, x1, y1) of a fixed-anchor rect inside the parent rect."""
    px0, py0, px1, py1 = parent
    ax, ay = fields["anchorMin"]
    pivx, pivy = fields.get("pivot", [0.5, 0.5])
    (x, y), (w, h) = fields["anchoredPosition"], fields["sizeDelta"]
    x0 = px0 + ax * (px1 - px0) + x - pivx * w
    y0 = py0 + ay * (py1 - py0) + y - pivy * h
    return (x0, y0, x0 + w, y0 + h)


def inside(a, b):
    return a[0] >= b[0] and a[1] >= b[1] and a[2] <= b[2] and a[3] <= b[3]


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class GarageScreen(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.doc = scene.build_garage()
        cls.objects = {o["id"]: o for o in cls.doc["objects"]}

    def transform(self, oid):
        return next(c["fields"] for c in self.objects[oid]["components"] if c["type"] == "RectTransform")

    def test_plate_fields_lie_inside_the_decal_panel_clear_of_the_columns(self):
        plates = self.objects["plates"]
        rects = {o["object"]: o["fields"] for o in plates["overrides"] if o["component"] == "RectTransform"}
        for width, height in SCREENS:
            where = "at %dx%d" % (width, height)
            screen = (0, 0) + canvas_size(width, height)
            decal = rect_of(self.transform("decal"), screen)
            # The plate panel's own fields come from the prefab's anchors: bottom-left, pivot bottom-left.
            panel = rect_of(dict(anchorMin=[0, 0], pivot=[0, 0], **rects["panel"]), screen)
            self.assertTrue(inside(decal, screen), where + ": the decal panel leaves the screen")
            self.assertTrue(inside(panel, decal), where + ": the plate fields stick out of the decal panel")
            for child in ["preview"] + ["label%d" % i for i in range(4)] + ["field%d" % i for i in range(4)]:
                anchor = [0.5, 1] if child == "preview" else [0, 1]
                pivot = [0.5, 0.5] if child == "preview" else [0, 1]
                r = rect_of(dict(anchorMin=anchor, pivot=pivot, **rects[child]), panel)
                self.assertTrue(inside(r, panel), "%s: %s leaves the plate panel" % (where, child))
            for column in ("customerMenu", "rightColumn"):
                self.assertFalse(overlap(decal, rect_of(self.transform(column), screen)),
                                 "%s: the decal panel lies under %s" % (where, column))

    def test_showroom_glows_only_where_chosen_and_the_wall_board_has_a_picture(self):
        ring = garagegen.MATERIALS["turntable_ring"]
        self.assertEqual(ring["colors"]["_EmissionColor"][:3], [0, 0, 0], "the turntable ring glows by itself")
        board = garagegen.MATERIALS["toolboard"]
        self.assertIn("_MainTex", board.get("textures", {}), "the wall board is a blank colour")
        picture = [garagegen.toolboard(x, y) for y in range(32) for x in range(64)]
        self.assertGreater(len(set(picture)), 3, "the wall board's picture is one flat colour")


if __name__ == "__main__":
    unittest.main()
