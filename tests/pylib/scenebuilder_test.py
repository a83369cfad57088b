#!/usr/bin/env python3
"""The shared scene builder: each generator's style writes the keys, the order and the rounding its
files have always had; an id that stands twice is refused; written files read back whole."""
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "pylib"))
import scenebuilder  # noqa: E402
from scenebuilder import Style  # noqa: E402

LEVEL = Style(order=("tag", "active", "parent", "position", "rotation", "scale"), digits=3, floats=True,
              zero_position=True)


class Objects(unittest.TestCase):
    def test_each_style_writes_its_own_header(self):
        full = dict(parent="root", pos=(1, 0.123456, 0), rot=(0, 90, 0), scale=(2, 2, 2), tag="Player",
                    active=False)
        cases = [
            ("default, ints stay ints", Style(), full,
             '{"id":"x","name":"x","tag":"Player","parent":"root","active":false,"position":[1,0.1235,0],'
             '"rotation":[0,90,0],"scale":[2,2,2],"components":[]}'),
            ("levels: active before parent, floats", LEVEL, full,
             '{"id":"x","name":"x","tag":"Player","active":false,"parent":"root","position":[1.0,0.123,0.0],'
             '"rotation":[0.0,90.0,0.0],"scale":[2.0,2.0,2.0],"components":[]}'),
            ("zeros left out", Style(), dict(pos=(0, 0, 0), rot=(0, 0, 0)),
             '{"id":"x","name":"x","components":[]}'),
            ("a zero position kept", LEVEL, dict(pos=(0, 0, 0), rot=(0, 0, 0)),
             '{"id":"x","name":"x","position":[0.0,0.0,0.0],"components":[]}'),
            ("a prefab has no component list", Style(), dict(pos=(1, 2, 3), prefab="p.json", overrides=[]),
             '{"id":"x","name":"x","position":[1,2,3],"prefab":"p.json","overrides":[]}'),
        ]
        for what, style, args, want in cases:
            with self.subTest(what):
                s = scenebuilder.Scene("S", style)
                s.add("x", **args)
                self.assertEqual(scenebuilder.compact_json(s.objects[0]), want + "\n")

    def test_an_id_that_stands_twice_is_refused_with_the_scene_and_the_id(self):
        s = scenebuilder.Scene("Garage")
        s.add("door")
        for again in (lambda: s.add("door"), lambda: s.take({"id": "door", "name": "Door"})):
            with self.assertRaisesRegex(ValueError, "Garage.*'door'"):
                again()
        self.assertEqual(len(s.objects), 1)

    def test_a_free_id_is_the_base_or_the_base_with_the_first_free_number(self):
        s = scenebuilder.Scene("Map")
        made = [s.add(s.unique_id("road")) for _ in range(3)]
        s.add("tree2")
        self.assertEqual(made + [s.unique_id("tree"), s.unique_id("tree2")],
                         ["road", "road1", "road2", "tree", "tree21"])


class Materials(unittest.TestCase):
    def test_a_plain_material_is_opaque_and_rounded_only_when_asked(self):
        cases = [(None, [0.12345, 1, 0, 1]), (3, [0.123, 1, 0, 1])]
        for digits, colour in cases:
            with self.subTest(digits=digits):
                m = scenebuilder.standard_material((0.12345, 1, 0), 0.5, emission=(0, 0, 0), digits=digits)
                self.assertEqual(m, {"shader": "Standard", "colors": {"_Color": colour, "_EmissionColor": [0, 0, 0, 1]},
                                     "floats": {"_Glossiness": 0.5, "_Metallic": 0.0}})


class Writing(unittest.TestCase):
    def test_written_scenes_read_back_whole(self):
        objects = [{"id": "a", "name": "\u2665", "components": []}, {"id": "b", "name": "B", "components": []}]
        with tempfile.TemporaryDirectory(prefix="scenebuilder-%d-" % os.getpid()) as tmp:
            cases = [("scene.json", scenebuilder.lines_json("Menu", objects), {"name": "Menu", "objects": objects}),
                     ("prefab.json", scenebuilder.lines_json("Menu", objects, prefab=True), {"objects": objects}),
                     ("deep/one.json", scenebuilder.compact_json({"objects": objects}), {"objects": objects})]
            for name, text, want in cases:
                with self.subTest(name):
                    path = os.path.join(tmp, name)
                    scenebuilder.write_file(path, text)
                    with open(path, encoding="utf-8") as f:
                        self.assertEqual(json.load(f), want)
                    self.assertFalse([n for n in os.listdir(os.path.dirname(path)) if n.endswith(".tmp")])


if __name__ == "__main__":
    unittest.main()
