#!/usr/bin/env python3
"""Builds the game's animated characters: jointed bodies of primitive shapes with keyframed
clips (Idle, Walk, Run, Attack), as prefab files.

    charactergen.py OUT_DIR

Writes OUT_DIR/{ogre,crawler,villager}.json and their materials, the same bytes every run.
Each limb hangs from a joint object, so the clips turn joints and the limb follows.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import scenebuilder  # noqa: E402
from scenebuilder import mesh_components, standard_material  # noqa: E402


def material(colour, gloss=0.25, metal=0.0, emission=(0, 0, 0)):
    return standard_material(colour, gloss, metal, emission)


MATERIALS = {
    "ogre_skin": material((0.36, 0.45, 0.27)),
    "ogre_cloth": material((0.35, 0.22, 0.12)),
    "ogre_eye": material((1.0, 0.75, 0.1), 0.8, 0.0, (0.9, 0.5, 0.0)),
    "club": material((0.30, 0.20, 0.12), 0.1),
    "crawler_shell": material((0.18, 0.10, 0.20), 0.7, 0.2),
    "crawler_leg": material((0.10, 0.07, 0.10), 0.4),
    "crawler_eye": material((0.9, 0.05, 0.05), 0.9, 0.0, (1.0, 0.0, 0.0)),
    "skin": material((0.85, 0.66, 0.52)),
    "shirt": material((0.20, 0.38, 0.70)),
    "trousers": material((0.25, 0.22, 0.18)),
    "hair": material((0.20, 0.13, 0.07)),
}


class Body(scenebuilder.Scene):
    """Objects of one prefab, parents before children."""

    def shape(self, oid, parent, primitive, mat, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), extra=None, tag=None):
        comps = mesh_components(primitive, "gen/characters/materials/" + mat + ".json") + (extra or [])
        return self.add(oid, parent=parent, pos=pos, rot=rot, scale=scale, components=comps, tag=tag)

    def limb(self, joint, parent, at, length, thickness, mat, primitive="capsule"):
        """A joint at `at` with a limb hanging down `length` from it."""
        self.add(joint, parent=parent, pos=at)
        self.shape(joint + "Mesh", joint, primitive, mat, pos=(0, -length / 2, 0),
                   scale=(thickness, length / 2 if primitive == "capsule" else length, thickness))
        return joint


def curve(path, keys, prop="localEulerAngles"):
    return {"path": path, "property": prop, "keys": [{"time": round(t, 4), "value": [round(c, 4) for c in v]} for t, v in keys]}


def swing(path, amplitude, period, phase=0.0, axis=0, base=(0, 0, 0), steps=4):
    """A joint swinging about one axis, one full cycle per `period` seconds."""
    keys = []
    for i in range(steps + 1):
        t = period * i / steps
        a = amplitude * math.sin(2 * math.pi * (i / steps) + phase)
        v = list(base)
        v[axis] += a
        keys.append((t, v))
    return curve(path, keys)


def clip(name, length, curves):
    return {"name": name, "length": length, "wrapMode": 2, "curves": curves}


def bob(path, height, period, base_y):
    return curve(path, [(0, (0, base_y, 0)), (period / 2, (0, base_y + height, 0)), (period, (0, base_y, 0))], "localPosition")


def humanoid(body, root, s, mats, club=False):
    """Hips, torso, head, arms and legs scaled by `s`; returns the joints the clips move."""
    skin, top, legs, eye = mats
    body.add("hips", parent=root, pos=(0, 1.0 * s, 0))
    body.shape("torso", "hips", "roundedbox", top, pos=(0, 0.38 * s, 0), scale=(0.62 * s, 0.7 * s, 0.36 * s))
    body.add("neck", parent="hips", pos=(0, 0.78 * s, 0))
    body.shape("head", "neck", "sphere", skin, pos=(0, 0.2 * s, 0), scale=(0.36 * s, 0.4 * s, 0.36 * s))
    body.shape("eyeL", "head", "sphere", eye, pos=(-0.22, 0.12, 0.42), scale=(0.18, 0.14, 0.1))
    body.shape("eyeR", "head", "sphere", eye, pos=(0.22, 0.12, 0.42), scale=(0.18, 0.14, 0.1))
    for side, x in (("L", -1), ("R", 1)):
        body.limb("shoulder" + side, "hips", (x * 0.4 * s, 0.68 * s, 0), 0.7 * s, 0.18 * s, skin)
        body.limb("hip" + side, "hips", (x * 0.17 * s, 0, 0), 0.95 * s, 0.22 * s, legs)
    if club:
        # The club is the weapon that hurts the player on contact.
        body.shape("sword", "shoulderR", "capsule", "club", pos=(0, -0.85 * s, 0.35 * s), rot=(80, 0, 0),
                   scale=(0.22 * s, 0.5 * s, 0.22 * s), tag="sword",
                   extra=[{"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}])
    return s


def humanoid_clips(s, walk_period=1.0, run_period=0.6):
    hips_y = 1.0 * s
    idle = clip("Idle", 2.0, [bob("hips", 0.03 * s, 2.0, hips_y), swing("shoulderL", 4, 2.0), swing("shoulderR", 4, 2.0, math.pi)])
    walk = clip("Walk", walk_period, [
        swing("hipL", 28, walk_period), swing("hipR", 28, walk_period, math.pi),
        swing("shoulderL", 22, walk_period, math.pi), swing("shoulderR", 22, walk_period),
        bob("hips", 0.05 * s, walk_period / 2, hips_y)])
    run = clip("Run", run_period, [
        swing("hipL", 45, run_period), swing("hipR", 45, run_period, math.pi),
        swing("shoulderL", 40, run_period, math.pi, base=(-10, 0, 0)), swing("shoulderR", 40, run_period, 0, base=(-10, 0, 0)),
        bob("hips", 0.09 * s, run_period / 2, hips_y)])
    attack = clip("Attack", 0.9, [
        curve("shoulderR", [(0, (0, 0, 0)), (0.35, (-150, 0, -10)), (0.55, (30, 0, 0)), (0.9, (0, 0, 0))]),
        curve("hips", [(0, (0, 0, 0)), (0.35, (-8, 0, 0)), (0.55, (12, 0, 0)), (0.9, (0, 0, 0))])])
    return [idle, walk, run, attack]


def monster_ai(react, attack_range, speed, turn):
    return {"type": "MonsterAI", "fields": {
        "moveSpeed": speed, "rotationSpeed": turn, "maxDistance": attack_range, "ReactionDistance": react,
        "ObjPoint": {"ref": "home"}, "a_Idle": "Idle", "a_Walk": "Walk", "a_Attack": "Attack",
        "a_WalkSpeed": 1.0, "a_AttackSpeed": 1.2}}


def ogre():
    # The spot stays where the level puts it; the ogre walks away from it and back.
    b = Body("ogre")
    b.add("spot", "OgreSpot")
    b.add("home", "Home", parent="spot")
    s = 1.6
    b.add("ogre", "Ogre", parent="spot", tag="Monster", components=[
        {"type": "Animation", "fields": {"clip": "Idle", "clips": humanoid_clips(s, 1.2, 0.8)}},
        monster_ai(30, 3.5, 4, 4),
        {"type": "tf"},
        {"type": "CapsuleCollider", "fields": {"radius": 0.8, "height": 3.4, "center": [0, 1.7, 0], "isTrigger": True}}])
    humanoid(b, "ogre", s, ("ogre_skin", "ogre_cloth", "ogre_cloth", "ogre_eye"), club=True)
    b.shape("belly", "hips", "sphere", "ogre_skin", pos=(0, 0.3 * s, 0.12 * s), scale=(0.7 * s, 0.65 * s, 0.5 * s))
    return b


def crawler():
    b = Body("crawler")
    b.add("spot", "CrawlerSpot")
    b.add("home", "Home", parent="spot")
    legs = []
    b.add("crawler", "Crawler", parent="spot", tag="Monster", components=[
        {"type": "Animation", "fields": {"clip": "Idle", "clips": []}},
        monster_ai(25, 2.5, 6, 6),
        {"type": "tf"},
        {"type": "CapsuleCollider", "fields": {"radius": 0.9, "height": 1.8, "center": [0, 0.7, 0], "isTrigger": True}}])
    b.add("thorax", parent="crawler", pos=(0, 0.7, 0))
    b.shape("shell", "thorax", "sphere", "crawler_shell", pos=(0, 0.1, -0.5), scale=(1.3, 0.8, 1.7))
    b.shape("headC", "thorax", "sphere", "crawler_shell", pos=(0, 0.05, 0.55), scale=(0.7, 0.55, 0.7))
    for x in (-0.15, 0.15):
        b.shape("eye%+.2f" % x, "headC", "sphere", "crawler_eye", pos=(x * 2.2, 0.25, 0.4), scale=(0.18, 0.18, 0.18))
    for side, x in (("L", -1), ("R", 1)):
        b.add("jaw" + side, parent="thorax", pos=(x * 0.2, -0.05, 0.85))
        b.shape("mandible" + side, "jaw" + side, "capsule", "crawler_leg", pos=(0, 0, 0.25), rot=(90, 0, 0), scale=(0.1, 0.25, 0.1),
                tag="sword" if side == "R" else None,
                extra=[{"type": "BoxCollider", "fields": {"size": [1.5, 2, 1.5]}}] if side == "R" else None)
        for i, z in enumerate((0.35, -0.15, -0.65)):
            joint = "leg%s%d" % (side, i)
            b.add(joint, parent="thorax", pos=(x * 0.55, 0, z), rot=(0, 0, x * -55))
            b.shape(joint + "Mesh", joint, "capsule", "crawler_leg", pos=(x * 0.55, 0, 0), rot=(0, 0, 90), scale=(0.12, 0.6, 0.12))
            legs.append((joint, x, i))
    period = 0.5
    walk = [swing(j, 18, period, (i % 2) * math.pi + (0 if x < 0 else math.pi), axis=1, base=(0, 0, x * -55)) for j, x, i in legs]
    walk.append(bob("thorax", 0.05, period / 2, 0.7))
    idle = [bob("thorax", 0.04, 1.6, 0.7), swing("jawL", 10, 1.6, 0, 1), swing("jawR", 10, 1.6, math.pi, 1)]
    attack = [curve("thorax", [(0, (0, 0.7, 0)), (0.25, (0, 0.9, -0.3)), (0.4, (0, 0.6, 0.5)), (0.7, (0, 0.7, 0))], "localPosition"),
              swing("jawL", 35, 0.35, 0, 1), swing("jawR", 35, 0.35, math.pi, 1)]
    b.objects[2]["components"][0]["fields"]["clips"] = [clip("Idle", 1.6, idle), clip("Walk", period, walk),
                                                          clip("Run", period * 0.6, walk), clip("Attack", 0.7, attack)]
    return b


def villager():
    # A wanderer: its controller keeps it on the ground; it never reacts to the player.
    b = Body("villager")
    s = 0.95
    b.add("villager", "Villager", tag="Villager", components=[
        {"type": "CharacterController", "fields": {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "Animation", "fields": {"clip": "Idle", "clips": humanoid_clips(s)}},
        {"type": "Enemy", "fields": {"Speed": 3.0}}])
    humanoid(b, "villager", s, ("skin", "shirt", "trousers", "hair"))
    b.shape("hair", "head", "sphere", "hair", pos=(0, 0.35, -0.05), scale=(1.05, 0.5, 1.05))
    return b


def write(path, doc):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1, sort_keys=False)
        f.write("\n")
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: charactergen.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "materials"), exist_ok=True)
    for name, mat in sorted(MATERIALS.items()):
        write(os.path.join(out, "materials", name + ".json"), mat)
    for build in (ogre, crawler, villager):
        b = build()
        write(os.path.join(out, b.name + ".json"), b.doc())


if __name__ == "__main__":
    main()
