#!/usr/bin/env python3
"""The made levels (content/gen/levels) look the way their goals say: a night level is dark and
drives with its lights on, a race shows at the start every rival its text counts, and the start
road runs on behind the car."""
import json
import math
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
LEVELS = os.path.join(ROOT, "content", "gen", "levels")
TABLE = os.path.join(ROOT, "tools", "levelgen", "levels.json")

COUNT_WORDS = {"the rival car": 1, "both rivals": 2, "three rivals": 3, "four rivals": 4, "five rivals": 5}


def rows():
    with open(TABLE, encoding="utf-8") as f:
        return json.load(f)["levels"]


def level(n):
    with open(os.path.join(LEVELS, "level%02d.json" % n), encoding="utf-8") as f:
        return {o["id"]: o for o in json.load(f)["objects"]}


def fields(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c.get("fields", {})
    return None


def brightness(colour):
    return max(colour[:3])


def in_start_view(objs, p, fov=60.0, aspect=16 / 9):
    """Whether a point is inside the start camera's picture (the rig at the spawn, looking down +Z)."""
    rig, cam = objs["cameraRig"]["position"], objs["camera"]
    c = [rig[k] + cam["position"][k] for k in range(3)]
    pitch = math.radians(cam["rotation"][0])
    d = [p[k] - c[k] for k in range(3)]
    # Into the camera's frame: forward is +Z pitched down, up is +Y pitched back.
    fwd = d[2] * math.cos(pitch) - d[1] * math.sin(pitch)
    up = d[1] * math.cos(pitch) + d[2] * math.sin(pitch)
    if fwd <= 0.5:
        return False
    half = math.tan(math.radians(fov / 2))
    return abs(up / fwd) < half * 0.95 and abs(d[0] / fwd) < half * aspect * 0.95


class NightLevels(unittest.TestCase):
    def test_a_level_titled_night_is_dark_but_readable_with_the_lights_on(self):
        nights = [r for r in rows() if "night" in (r["title"] + " " + r["text"]).lower()]
        self.assertTrue(nights)
        for r in nights:
            with self.subTest(level=r["n"]):
                objs = level(r["n"])
                rs = fields(objs["renderSettings"], "RenderSettings")
                self.assertLess(brightness(rs["skyTopColor"]), 0.1)
                self.assertLess(brightness(rs["fogColor"]), 0.15)
                self.assertFalse(rs["sunDisc"])
                self.assertTrue(0.08 < brightness(rs["ambientLight"]) < 0.3, rs["ambientLight"])
                sun = fields(objs["sun"], "Light")
                self.assertLess(sun["intensity"], 0.5)
                self.assertIn("nightLights", objs)
                lamps = [o for oid, o in objs.items() if oid.startswith("nightLamp")]
                self.assertGreater(len(lamps), 10)

    def test_a_day_level_keeps_its_daylight(self):
        objs = level(1)
        self.assertNotIn("nightLights", objs)
        self.assertGreater(brightness(fields(objs["renderSettings"], "RenderSettings")["skyTopColor"]), 0.5)


class RaceStarts(unittest.TestCase):
    def test_every_rival_the_text_counts_is_there_and_seen_at_the_start(self):
        races = [r for r in rows() if r.get("rivals")]
        self.assertTrue(races)
        for r in races:
            with self.subTest(level=r["n"]):
                said = [v for k, v in COUNT_WORDS.items() if k in r["text"].lower()]
                self.assertEqual(said, [r["rivals"]], r["text"])
                objs = level(r["n"])
                rivals = [o for oid, o in objs.items() if re.fullmatch(r"rival\d+", oid)]
                self.assertEqual(len(rivals), r["rivals"])
                for o in rivals:
                    x, y, z = o["position"]
                    self.assertTrue(in_start_view(objs, (x, y, z)), o["id"])


class StartRoad(unittest.TestCase):
    def test_the_first_road_runs_on_behind_the_start_and_the_rivals(self):
        for n in (1, 38):
            with self.subTest(level=n):
                road = level(n)["road0"]
                behind = road["position"][2] - road["scale"][2] / 2
                self.assertLess(behind, -30)


if __name__ == "__main__":
    unittest.main()
