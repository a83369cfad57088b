#!/usr/bin/env python3
"""Writes the menu scenes of the game (main menu, the three level lists, the loading screen
prefab, the pause panel prefab) and their pictures into one folder, content/gen/menus/.

    menuscenes.py OUTPUT_FOLDER

Every screen is laid out on a 1280x720 canvas that scales with the screen's height, so it keeps
its proportions from 4:3 to 21:9: the middle column stays centred and the corner groups stay in
their corners. Player-visible words are localisation keys (content/localisation/*.json).
Only the standard library; the same inputs always write the same bytes."""

import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import pngfile  # noqa: E402
import scenebuilder  # noqa: E402
from scenebuilder import call, localised_text, mesh_components  # noqa: E402

GEN = "gen/menus/"
LEVELS_PER_LIST = [13, 13, 12]
LIST_NAMES = ["Levels1", "Levels2", "Levels3"]
LEVEL_HANDLERS = [
    "First", "Second", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Tan", "Eleven", "Twelve",
    "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty", "Twentyone",
    "Twentytwo", "Twentythree", "Twentyfour", "Twentyfive", "Twentysix", "Twentyseven", "Twentyeight",
    "Thirty1", "Thirty2", "Thirty3", "Thirty4", "Thirty5", "Thirty6", "Thirty7", "Thirty8", "Thirty9",
    "Thirty10"]
MAPS = [("City", "map.city"), ("Forest", "map.forest"), ("Desert", "map.desert"), ("Countryside", "map.countryside")]
DEV_SCENES = [("testmap", "dev.testmap"), ("missionmap", "dev.missionmap"), ("Showcase", "dev.showcase")]

# Colours of the menus.
DARK = [0.07, 0.09, 0.12, 1]
PANEL = [0.1, 0.12, 0.16, 0.92]
BUTTON = [0.16, 0.19, 0.25, 0.95]
ACCENT = [0.96, 0.55, 0.12, 1]
WHITE = [1, 1, 1, 1]
MUTED = [0.75, 0.8, 0.88, 1]


def unlock_key(level):
    """The saved key a level's finish writes for the next level, and the list reads."""
    return "Level%d" % level


# ---- pictures -----------------------------------------------------------------------------

def png(path, w, h, fn):
    rows = [bytes(max(0, min(255, int(round(v * 255)))) for x in range(w) for v in fn(x, y)) for y in range(h)]
    pngfile.write(path, w, h, rows)


def flag_ru(x, y):
    band = y * 3 // 48
    return [(1, 1, 1), (0.0, 0.22, 0.65), (0.84, 0.17, 0.12)][band] + (1,)


def flag_en(x, y):
    if x < 32 and y < 26:
        star = (x % 6 == 3) and (y % 5 == 2)
        return (1, 1, 1, 1) if star else (0.16, 0.2, 0.45, 1)
    return (0.75, 0.1, 0.17, 1) if (y * 13 // 48) % 2 == 0 else (1, 1, 1, 1)


def rounded(n, r):
    def fn(x, y):
        cx = min(max(x + 0.5, r), n - r)
        cy = min(max(y + 0.5, r), n - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        a = max(0.0, min(1.0, r - d))
        return (1, 1, 1, a)
    return fn


def outline(n, r, width):
    """A rounded ring: the focus frame, drawn round a widget without covering it."""
    outer = rounded(n, r)

    def fn(x, y):
        a = outer(x, y)[3]
        # The same corner shape, inset by the ring's width.
        ix, iy = x - width, y - width
        m = n - 2 * width
        hole = 0.0
        if 0 <= ix < m and 0 <= iy < m:
            cx = min(max(ix + 0.5, r - width), m - (r - width))
            cy = min(max(iy + 0.5, r - width), m - (r - width))
            hole = max(0.0, min(1.0, (r - width) - math.hypot(ix + 0.5 - cx, iy + 0.5 - cy)))
        return (1, 1, 1, max(0.0, a - hole))
    return fn


def disc(n):
    def fn(x, y):
        d = math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2)
        return (1, 1, 1, max(0.0, min(1.0, n / 2 - d)))
    return fn


def sky(x, y):
    t = y / 255.0
    top, bottom = (0.09, 0.16, 0.27), (0.85, 0.47, 0.22)
    return tuple(top[i] + (bottom[i] - top[i]) * t ** 1.6 for i in range(3)) + (1,)


def hills(x, y):
    """Two ridges of hills in silhouette, darker in front."""
    u = x / 256.0
    far = 0.35 + 0.12 * math.sin(u * 9.0 + 1.0) + 0.06 * math.sin(u * 23.0)
    near = 0.6 + 0.1 * math.sin(u * 6.0 + 2.5) + 0.05 * math.sin(u * 17.0 + 0.4)
    v = y / 128.0
    if y >= 124:
        return (0, 0, 0, 0)  # under the road; kept clear so the picture's edge never wraps round
    if v > near:
        return (0.05, 0.07, 0.08, 1)
    if v > far:
        return (0.12, 0.14, 0.17, 1)
    return (0, 0, 0, 0)


def speaker(muted):
    """A loudspeaker; with waves when the sound is on, crossed out when it is off."""
    def fn(x, y):
        px, py = x + 0.5 - 24, y + 0.5 - 24
        body = -16 <= px <= -8 and abs(py) <= 6
        cone = -8 <= px <= 2 and abs(py) <= 6 + (px + 8) * 0.9
        on = body or cone
        if not muted:
            r = math.hypot(px - 2, py)
            for ring in (10, 17):
                if abs(r - ring) <= 1.6 and px > 4 and abs(py) < r * 0.75:
                    on = True
        else:
            for d in (px - 12 - py, px - 12 + py):
                if abs(d) <= 2.2 and abs(py) <= 8:
                    on = True
        return (1, 1, 1, 1 if on else 0)
    return fn


def padlock(x, y):
    px, py = x + 0.5 - 20, y + 0.5
    shackle = abs(math.hypot(px, py - 20) - 10) <= 3 and py <= 21
    body = abs(px) <= 16 and 20 <= py <= 46
    hole = math.hypot(px, py - 31) <= 3.5 or (abs(px) <= 1.6 and 31 <= py <= 39)
    return (1, 1, 1, 1 if (shackle or body) and not hole else 0)


def in_ellipse(px, py, cx, cy, rx, ry, turn=0.0):
    c, s = math.cos(turn), math.sin(turn)
    dx, dy = px - cx, py - cy
    u, v = dx * c + dy * s, -dx * s + dy * c
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0


def in_triangle(px, py, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def near_segment(px, py, a, b, width):
    ax, ay, bx, by = a[0], a[1], b[0], b[1]
    t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay)) <= width


def share_icon(n, disc_colour, glyph, inner=None, inner_colour=None):
    """A coloured disc with a white glyph (and a glyph of the disc's colour inside that one).
    Coordinates of the glyphs are on a 96-pixel square."""
    k = 96.0 / n

    def fn(x, y):
        disc_in = glyph_in = inner_in = 0
        for i in range(3):
            for j in range(3):
                px, py = (x + (i + 0.5) / 3) * k, (y + (j + 0.5) / 3) * k
                if math.hypot(px - 48, py - 48) > 46:
                    continue
                disc_in += 1
                if glyph(px, py):
                    glyph_in += 1
                    if inner and inner(px, py):
                        inner_in += 1
        if disc_in == 0:
            return (0, 0, 0, 0)
        white = (glyph_in - inner_in) / disc_in
        own = 1 - white
        colour = inner_colour if inner_colour and inner_in else disc_colour
        return tuple(colour[c] * own + white for c in range(3)) + (disc_in / 9.0,)
    return fn


def chat_bubble(px, py):
    """A round speech bubble with a tail at the lower left, as a ring."""
    r = math.hypot(px - 49, py - 46)
    ring = 24 <= r <= 30
    tail = in_triangle(px, py, (22, 80), (30, 60), (42, 72)) and r > 24
    return ring or tail


def chat_dots(px, py):
    return any(math.hypot(px - cx, py - 46) <= 4 for cx in (37, 49, 61))


def bird(px, py):
    body = in_ellipse(px, py, 46, 54, 22, 13, -0.35)
    head = math.hypot(px - 64, py - 36) <= 10
    wing = in_ellipse(px, py, 40, 40, 17, 7, -0.9)
    beak = in_triangle(px, py, (71, 31), (80, 33), (72, 38))
    tail = in_triangle(px, py, (16, 66), (30, 58), (28, 68))
    return body or head or wing or beak or tail


def speech(px, py):
    return in_ellipse(px, py, 48, 45, 32, 28) or in_triangle(px, py, (24, 82), (28, 60), (44, 70))


def bolt(px, py):
    points = [(28, 54), (42, 38), (52, 48), (68, 36)]
    return any(near_segment(px, py, points[i], points[i + 1], 4.2) for i in range(3))


def material(path, colour, gloss, metal):
    with open(path, "w") as f:
        f.write(json.dumps({"colors": {"_Color": colour}, "floats": {"_Glossiness": gloss, "_Metallic": metal},
                            "shader": "Standard"}) + "\n")


def pictures(out):
    material(os.path.join(out, "turntable.json"), [0.16, 0.17, 0.19, 1], 0.7, 0.7)
    material(os.path.join(out, "turntable_ring.json"), [0.55, 0.33, 0.1, 1], 0.5, 0.6)
    material(os.path.join(out, "ground.json"), [0.07, 0.08, 0.09, 1], 0.1, 0.0)
    png(os.path.join(out, "padlock.png"), 40, 48, padlock)
    png(os.path.join(out, "sound_on.png"), 48, 48, speaker(False))
    png(os.path.join(out, "sound_off.png"), 48, 48, speaker(True))
    png(os.path.join(out, "flag_ru.png"), 72, 48, flag_ru)
    png(os.path.join(out, "flag_en.png"), 72, 48, flag_en)
    png(os.path.join(out, "button.png"), 32, 32, rounded(32, 10))
    png(os.path.join(out, "round.png"), 64, 64, disc(64))
    png(os.path.join(out, "share_chat.png"), 96, 96,
        share_icon(96, (0.15, 0.68, 0.33), lambda px, py: chat_bubble(px, py) or chat_dots(px, py)))
    png(os.path.join(out, "share_bird.png"), 96, 96, share_icon(96, (0.11, 0.6, 0.93), bird))
    png(os.path.join(out, "share_messenger.png"), 96, 96,
        share_icon(96, (0.25, 0.38, 0.98), speech, bolt, (0.25, 0.38, 0.98)))
    png(os.path.join(out, "focus.png"), 32, 32, outline(32, 10, 4))
    png(os.path.join(out, "sky.png"), 4, 256, sky)
    png(os.path.join(out, "hills.png"), 256, 128, hills)
    with open(os.path.join(out, "button.json"), "w") as f:
        f.write('{"texture": "%sbutton.png", "border": [10, 10, 10, 10]}\n' % GEN)
    with open(os.path.join(out, "focus.json"), "w") as f:
        f.write('{"texture": "%sfocus.png", "border": [10, 10, 10, 10]}\n' % GEN)


# ---- scene building -------------------------------------------------------------------------

# The menus write their transforms as given, unrounded.
MENU_STYLE = scenebuilder.Style(digits=None)


class Scene(scenebuilder.Scene):
    def __init__(self, name):
        super().__init__(name, MENU_STYLE)

    def write(self, path, prefab=False):
        scenebuilder.write_file(path, scenebuilder.lines_json(self.name, self.objects, prefab))


rect = scenebuilder.rect_transform


def fill():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(color, sprite=None, sliced=False, raycast=True, **more):
    f = {"color": color}
    if sprite:
        f["sprite"] = {"asset": sprite}
    if sliced:
        f["type"] = 1
    if not raycast:
        f["raycastTarget"] = False
    f.update(more)
    return {"type": "Image", "fields": f}


def text(key=None, literal="", size=26, color=WHITE, align=4):
    f = {"text": literal, "fontSize": size, "alignment": align, "raycastTarget": False, "color": color}
    comps = [{"type": "Text", "fields": f}]
    if key:
        comps.append(localised_text(key))
    return comps


def canvas(scene, oid, name, order=0, active=True):
    return scene.add(oid, name, [fill(), {"type": "Canvas", "fields": {"matchWidthOrHeight": 1, "sortingOrder": order}}],
                     active=active)


def button(scene, oid, parent, label_key, calls, pos, size=(360, 64), anchor=(0.5, 0.5), color=BUTTON,
           font=28, label_literal="", sprite=GEN + "button.json", sound=True, name=None, label_color=WHITE):
    comps = [rect(pos, size, anchor), image(color, sprite, sliced=sprite.endswith(".json")),
             {"type": "Button", "fields": {"onClick": calls}}]
    if sound:
        comps.append({"type": "ButtonSound"})
    scene.add(oid, name or oid[0].upper() + oid[1:], comps, parent=parent)
    scene.add(oid + "Label", "Label", [fill()] + text(label_key, label_literal, font, label_color), parent=oid)
    return oid


def backdrop(scene, parent):
    scene.add("sky", "Sky", [fill(), image(WHITE, GEN + "sky.png", raycast=False)], parent=parent)
    scene.add("hills", "Hills", [rect((0, 0), (0, 300), (0, 0), (1, 0), pivot=(0.5, 0)),
                                 image(WHITE, GEN + "hills.png", raycast=False)], parent=parent)
    scene.add("road", "Road", [rect((0, 0), (0, 70), (0, 0), (1, 0), pivot=(0.5, 0)),
                               image([0.09, 0.09, 0.1, 1], raycast=False)], parent=parent)
    # Dashes from the left edge to past the right one of a 21:9 screen (1680 wide at this height).
    for i in range(0, 11):
        scene.add("roadMark%d" % i, "RoadMark", [rect((60 + i * 160, 34), (90, 8), (0, 0)),
                                                 image([0.95, 0.8, 0.3, 0.9], raycast=False)], parent=parent)


def common_objects(scene, click_clip=True, camera=True):
    """Camera with the listener, the template's properties with the click, the music player."""
    if camera:
        scene.add("camera", "Main Camera", [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": DARK}},
                                            {"type": "AudioListener"}], tag="MainCamera")
    scene.add("props", "TemplateProperties", [{"type": "TemplateProperties", "fields": {
        "timeScale": 1.2, "buttonClickClip": {"asset": "audio/button_click.wav"}}}])
    scene.add("music", "Music", [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": False, "volume": 1.0}},
        {"type": "MusicPlayer", "fields": {"MusicIndex": 2, "music": [
            {"asset": "gen/music/open_road.wav"}, {"asset": "gen/music/dust_trail.wav"},
            {"asset": "gen/music/forest_track.wav"}]}}])


def loading_screen(scene, oid="loading", active=False, next_scene="", on_click=False):
    """The loading screen: a cover, a progress bar, a turning wheel and a tip."""
    comps = [fill(), {"type": "Canvas", "fields": {"matchWidthOrHeight": 1, "sortingOrder": 100}},
             {"type": "LoadingScreen", "fields": {
                 "nextScene": next_scene,
                 "progressBar": {"ref": oid + "Bar", "component": "Slider"},
                 "spinner": {"ref": oid + "Wheel", "component": "Transform"},
                 "tipText": {"ref": oid + "Tip", "component": "Text"},
                 "tips": ["tip.fuel", "tip.garage", "tip.coins", "tip.reset", "tip.pause"]}}]
    if on_click:
        comps.append({"type": "LoadLevelOnClick"})
    scene.add(oid, "Loading", comps, active=active)
    scene.add(oid + "Cover", "Cover", [fill(), image(DARK)], parent=oid)
    scene.add(oid + "Title", "LoadingTitle", [rect((0, 90), (800, 60))] + text("loading.title", "", 44), parent=oid)
    scene.add(oid + "Wheel", "Wheel", [rect((0, 0), (90, 90)), image(ACCENT, GEN + "round.png", raycast=False)],
              parent=oid)
    scene.add(oid + "Hub", "Hub", [rect((0, 0), (36, 36)), image(DARK, GEN + "round.png", raycast=False)],
              parent=oid + "Wheel")
    scene.add(oid + "Spoke", "Spoke", [rect((0, 0), (10, 90)), image(DARK, raycast=False)], parent=oid + "Wheel")
    scene.add(oid + "Bar", "ProgressBar", [rect((0, -90), (600, 22)), image([0.2, 0.22, 0.27, 1], raycast=False),
                                           {"type": "Slider", "fields": {
                                               "value": 0, "interactable": False,
                                               "fillRect": {"ref": oid + "Fill", "component": "RectTransform"}}}],
              parent=oid)
    scene.add(oid + "Fill", "Fill", [fill(), image(ACCENT, raycast=False)], parent=oid + "Bar")
    scene.add(oid + "Tip", "Tip", [rect((0, -150), (1000, 40))] + text(None, "", 24, MUTED), parent=oid)


def navigator(scene, back_calls, first, cancel_panels=()):
    scene.add("navigator", "MenuNavigator", [{"type": "MenuNavigator", "fields": {
        "highlight": {"ref": "focusFrame", "component": "RectTransform"}, "onBack": back_calls,
        "panels": [{"ref": p} for p in cancel_panels], "first": {"ref": first}}}])


def focus_frame(scene, parent):
    scene.add("focusFrame", "FocusFrame", [rect((0, 0), (10, 10)),
                                           image([1, 0.8, 0.3, 1], GEN + "focus.json", sliced=True,
                                                 raycast=False)], parent=parent, active=False)


# ---- the main menu -------------------------------------------------------------------------

def look_rotation(eye, target):
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    return [-math.degrees(math.atan2(dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0]


def showroom(s):
    """Behind the menu: a car turning slowly on a turntable at dusk, the hills drifting behind it.
    The car stands right of the button column, at the same distance from the screen's middle in
    every aspect (the canvas scales with the height, and so does the camera's view)."""
    eye, target = [0, 2.3, -10.5], [0, 1.2, 0]
    s.add("camera", "Main Camera", [{"type": "Camera", "fields": {
        "clearFlags": 2, "backgroundColor": [0.09, 0.16, 0.27, 1], "fieldOfView": 40, "nearClipPlane": 0.3,
        "farClipPlane": 200}}, {"type": "AudioListener"}, {"type": "MenuCamera"}], tag="MainCamera",
        pos=eye, rot=look_rotation(eye, target))
    s.add("settings", "RenderSettings", [{"type": "RenderSettings", "fields": {
        "ambientLight": [0.42, 0.4, 0.44, 1], "fog": False, "sunDisc": False, "shadowDistance": 25,
        "shadowStrength": 0.6, "shadowResolution": 1024}}])
    s.add("sun", "Sun", [{"type": "Light", "fields": {"type": 0, "color": [1, 0.85, 0.7, 1], "intensity": 1.0,
                                                       "shadows": 2}}], rot=[28, -35, 0])
    s.add("fill", "FillLight", [{"type": "Light", "fields": {"type": 1, "color": [0.75, 0.85, 1, 1],
                                                             "intensity": 1.4, "range": 12}}], pos=[0.5, 4, -3])
    def shape(mesh, material):
        return mesh_components(mesh, GEN + material)

    s.add("ground", "Ground", shape("box", "ground.json"), pos=[0, -0.1, 30], scale=[200, 0.2, 80])
    s.add("turntableBase", "TurntableBase", shape("cylinder", "turntable_ring.json"), pos=[2.25, 0.03, 0],
          scale=[5.1, 0.03, 5.1])
    s.add("turntable", "Turntable", shape("cylinder", "turntable.json") + [
        {"type": "Rotator", "fields": {"dir": [0, 1, 0], "speed": 14}}], pos=[2.25, 0.07, 0],
        scale=[4.75, 0.04, 4.75])
    # The car turns with a holder of its own, so the flattened turntable's scale stays off it.
    s.add("showCar", "ShowCar", [{"type": "Rotator", "fields": {"dir": [0, 1, 0], "speed": 14}}],
          pos=[2.25, 0.11, 0], rot=[0, 150, 0])
    s.take({"id": "car", "prefab": "gen/garage/cars/parked_ranger.json", "parent": "showCar"})
    # The sky and the hills stand far behind, a picture on a world-space canvas.
    s.add("backdrop", "Backdrop", [{"type": "RectTransform", "fields": {
        "sizeDelta": [240, 24], "pivot": [0.5, 0]}}, {"type": "Canvas", "fields": {"renderMode": 2}}],
        pos=[0, -1, 60])
    s.add("sky", "Sky", [fill(), image(WHITE, GEN + "sky.png", raycast=False)], parent="backdrop")
    s.add("hills", "Hills", [rect((0, 0), (0, 0), (0, 0), (1, 0.42)), image(WHITE, GEN + "hills.png", raycast=False),
                             {"type": "Parallax", "fields": {"speed": 0.004}}], parent="backdrop")


def lives_box(s, parent, pos):
    """The free lives held (won with the promotion panel's claims, spent in the levels): a heart
    and the count."""
    s.add("livesBox", "LivesBox", [rect(pos, (130, 54), (0, 1), pivot=(0, 1)),
                                   image(PANEL, GEN + "button.json", sliced=True, raycast=False)], parent=parent)
    s.add("livesHeart", "Heart", [rect((-32, 0), (44, 54))] + text(None, "\u2665", 30, [0.95, 0.3, 0.35, 1]),
          parent="livesBox")
    s.add("lives", "Lives", [rect((20, 0), (70, 54))] + text(None, "0", 28) + [{"type": "FreeLivesLabel"}],
          parent="livesBox")


def main_menu(out):
    s = Scene("MainMenu")
    showroom(s)
    common_objects(s, camera=False)
    s.add("menu", "Menu", [{"type": "Glavnoe"}, {"type": "klas"}, {"type": "cocial"},
                           {"type": "MainMenu", "fields": {"Loading": {"ref": "loading"}}},
                           {"type": "MainMenuHandler", "fields": {
                               "coinsText": {"ref": "coins", "component": "Text"},
                               "soundImage": {"ref": "soundIcon", "component": "Image"},
                               "soundOnSprite": {"asset": GEN + "sound_on.png"},
                               "soundOffSprite": {"asset": GEN + "sound_off.png"}}},
                           {"type": "MusicPlayerChangeVolume", "fields": {
                               "VolumeSlider": {"ref": "musicSlider", "component": "Slider"}}},
                           {"type": "LangSystem", "fields": {
                               "langBttnImg": {"ref": "langFlag", "component": "Image"},
                               "flags": [{"asset": GEN + "flag_ru.png"}, {"asset": GEN + "flag_en.png"}],
                               "menu": {"ref": "langName", "component": "Text"}}},
                           {"type": "ScreenSettings"}, {"type": "MenuPanelSwitch"}])
    c = canvas(s, "canvas", "MenuCanvas")
    # The title and the buttons in a column on the left, the show car on the right.
    left = (0, 0.5)
    s.add("title", "Title", [rect((290, 230), (560, 100), left)] + text(None, "ROAD QUESTA", 72, ACCENT), parent=c)
    s.add("subtitle", "Subtitle", [rect((290, 170), (560, 40), left)] + text("menu.subtitle", "", 28, MUTED),
          parent=c)
    button(s, "play", c, "menu.play", [call("menu", "Glavnoe", "Levels")], (290, 70), (400, 76), left,
           color=ACCENT, font=36, name="PlayButton")
    button(s, "freeRide", c, "menu.freeride", [call("menu", "MenuPanelSwitch", "Show", {"ref": "freeRidePanel"})],
           (290, -20), anchor=left, name="FreeRideButton")
    button(s, "garage", c, "menu.garage", [call("menu", "MainMenu", "LoadLevel", "Garage")], (290, -100),
           anchor=left, name="GarageButton")
    button(s, "options", c, "menu.options", [call("menu", "MenuPanelSwitch", "Show", {"ref": "optionsPanel"})],
           (290, -180), anchor=left, name="OptionsButton")
    # Corners: coins and the flag on top, quit, more games and the social pages below.
    s.add("coinsBox", "CoinsBox", [rect((24, -24), (220, 54), (0, 1), pivot=(0, 1)),
                                   image(PANEL, GEN + "button.json", sliced=True, raycast=False)], parent=c)
    s.add("coins", "Coins", [fill()] + text(None, "0", 28, [1, 0.85, 0.3, 1]), parent="coinsBox")
    lives_box(s, c, (256, -24))
    s.add("langButton", "LanguageButton", [rect((-24, -24), (150, 100), (1, 1), pivot=(1, 1)),
                                           image(PANEL, GEN + "button.json", sliced=True),
                                           {"type": "Button", "fields": {"onClick": [
                                               call("menu", "LangSystem", "switchBttn")]}},
                                           {"type": "ButtonSound"}], parent=c)
    s.add("langFlag", "Flag", [rect((0, 12), (72, 48)), image(WHITE, GEN + "flag_en.png", raycast=False)],
          parent="langButton")
    s.add("langName", "LanguageName", [rect((0, -32), (150, 30))] + text(None, "", 20, MUTED), parent="langButton")
    button(s, "quit", c, "menu.quit", [call("menu", "MenuPanelSwitch", "Show", {"ref": "quitPanel"})], (24, 24),
           (180, 56), (0, 0), font=24,
           name="QuitButton")
    s.objects[-2]["components"][0]["fields"]["pivot"] = [0, 0]
    button(s, "more", c, "menu.moregames", [call("menu", "MenuPanelSwitch", "Show", {"ref": "promoPanel"})],
           (-24, 100), (252, 56), (1, 0), font=24, name="MoreGamesButton")
    s.objects[-2]["components"][0]["fields"]["pivot"] = [1, 0]
    for i, (oid, label, op, colour) in enumerate([("vk", "VK", "Vk", [0.27, 0.46, 0.7, 1]),
                                                  ("fb", "f", "Fb", [0.23, 0.35, 0.6, 1]),
                                                  ("youtube", "▶", "Youtube", [0.8, 0.12, 0.12, 1])]):
        button(s, oid, c, None, [call("menu", "klas", op)], (-24 - (2 - i) * 96, 24), (72, 72), (1, 0), color=colour,
               font=28, label_literal=label, sprite=GEN + "round.png", name=oid.capitalize() + "Button")
        s.objects[-2]["components"][0]["fields"]["pivot"] = [1, 0]
    s.add("version", "Version", [rect((0, 8), (400, 24), (0.5, 0), pivot=(0.5, 0))] +
          text(None, "v1.0", 16, [0.6, 0.6, 0.65, 1]), parent=c)

    # Free ride: the four maps, and a developer row for the test scenes.
    p = panel(s, "freeRidePanel", "FreeRidePanel", "freeride.title", (760, 520))
    for i, (scene, key) in enumerate(MAPS):
        button(s, "map" + scene, p, key, [call("menu", "MainMenu", "LoadLevel", scene)],
               (-170 + (i % 2) * 340, 110 - (i // 2) * 90), (300, 70), name=scene + "Button")
    s.add("devLabel", "DeveloperLabel", [rect((0, -90), (600, 30))] + text("dev.title", "", 20, MUTED), parent=p)
    for i, (scene, key) in enumerate(DEV_SCENES):
        button(s, "dev" + scene, p, key, [call("menu", "MainMenu", "LoadLevel", scene)],
               (-230 + i * 230, -140), (210, 50), font=20, name="Dev" + scene + "Button")
    button(s, "freeRideBack", p, "common.back", [call("menu", "MenuPanelSwitch", "Hide", {"ref": p})], (0, -215),
           (240, 56), name="BackButton")

    # Options: music and sound, language, steering, screen, and the controls.
    o = panel(s, "optionsPanel", "OptionsPanel", "options.title", (860, 600))
    row = 170
    s.add("musicLabel", "MusicLabel", [rect((-250, row), (260, 40))] + text("options.music", "", 26, align=3), parent=o)
    slider(s, "musicSlider", o, (120, row), [call("menu", "MusicPlayerChangeVolume", "ChangeVolume")])
    row -= 70
    s.add("soundLabel", "SoundLabel", [rect((-250, row), (260, 40))] + text("options.sound", "", 26, align=3), parent=o)
    button(s, "soundButton", o, "options.soundtoggle", [call("menu", "MainMenuHandler", "Sound")], (120, row),
           (300, 56), font=22, name="SoundButton")
    s.add("soundIcon", "SoundIcon", [rect((-125, 0), (36, 36)), image(WHITE, GEN + "sound_on.png", raycast=False)],
          parent="soundButton")
    s.objects[-2]["components"][0] = rect((20, 0), (-40, 0), (0, 0), (1, 1))
    row -= 70
    s.add("languageLabel", "LanguageLabel", [rect((-250, row), (260, 40))] + text("options.language", "", 26, align=3),
          parent=o)
    button(s, "languageOption", o, "options.languagename", [call("menu", "LangSystem", "switchBttn")], (120, row),
           (300, 56), name="LanguageOption")
    row -= 70
    s.add("steeringLabel", "SteeringLabel", [rect((-250, row), (260, 40))] + text("options.steering", "", 26, align=3),
          parent=o)
    for i, (mode, key) in enumerate([("Wheel", "steer.wheel"), ("Buttons", "steer.buttons"), ("Tilt", "steer.tilt")]):
        button(s, "steer" + mode, o, key, [call("menu", "ScreenSettings", "Steering", i)],
               (20 + i * 100 + 0, row), (94, 56), font=18, name="Steer" + mode + "Button")
    row -= 70
    s.add("screenLabel", "ScreenLabel", [rect((-250, row), (260, 40))] + text("options.screen", "", 26, align=3),
          parent=o)
    button(s, "fullScreen", o, "options.fullscreen", [call("menu", "ScreenSettings", "ToggleFullScreen")],
           (120, row), (300, 56), name="FullScreenButton")
    row -= 60
    s.add("controls", "Controls", [rect((0, row), (800, 60))] + text("options.controls", "", 18, MUTED), parent=o)
    button(s, "optionsBack", o, "common.back", [call("menu", "MenuPanelSwitch", "Hide", {"ref": o})], (0, -255),
           (240, 56), name="BackButton")

    # Leaving asks first: Quit and Escape open the question, only Yes quits.
    q = panel(s, "quitPanel", "QuitPanel", "quit.title", (560, 260))
    button(s, "quitYes", q, "quit.yes", [call("menu", "Glavnoe", "Quit")], (-130, -50), (220, 60), name="YesButton")
    button(s, "quitNo", q, "quit.no", [call("menu", "MenuPanelSwitch", "Hide", {"ref": q})], (130, -50), (220, 60),
           name="NoButton")

    try_game_icon(s, c)
    featured_game(s, c)
    m = promo_panel(s)
    h = share_panel(s)
    r = rate_prompt(s)

    focus_frame(s, c)
    loading_screen(s)
    navigator(s, [call("menu", "MenuPanelSwitch", "Show", {"ref": q})], "play", [p, o, q, m, h, r])
    s.write(os.path.join(out, "mainmenu.json"))


MORE_GAME_SLOTS = 4
NEW_GAME_SLOTS = 3


def promo(operation, argument=None):
    return call("menu", "PromoPanel", operation, argument)


def try_game_icon(s, parent):
    """The promoted game's icon on the menu; shown once its picture has arrived."""
    s.add("tryGame", "TryGameButton", [rect((-190, -24), (100, 100), (1, 1), pivot=(1, 1)),
                                       image(PANEL, GEN + "button.json", sliced=True),
                                       {"type": "Button", "fields": {"onClick": [promo("TryGame")]}},
                                       {"type": "ButtonSound"}], parent=parent, active=False)
    s.add("tryGameIcon", "Icon", [rect((0, 12), (68, 68)), image(WHITE, raycast=False)], parent="tryGame")
    s.add("tryGameLabel", "Label", [rect((0, -40), (110, 22))] + text("promo.try", "", 18, ACCENT), parent="tryGame")


def featured_game(s, parent):
    """The document's featured free game: its picture and a caption on a tile under the language
    button; hidden until the picture has arrived."""
    s.add("featuredGame", "FeaturedGame", [rect((-24, -140), (200, 150), (1, 1), pivot=(1, 1)),
                                           image(PANEL, GEN + "button.json", sliced=True),
                                           {"type": "Button", "fields": {"onClick": [
                                               call("menu", "FeaturedGame", "Open")]}},
                                           {"type": "ButtonSound"}], parent=parent, active=False)
    s.add("featuredPicture", "Picture", [rect((0, 16), (184, 104)), {"type": "RawImage", "fields": {
        "raycastTarget": False}}], parent="featuredGame")
    s.add("featuredLabel", "Label", [rect((0, -55), (190, 30))] + text("promo.featured", "", 20, ACCENT),
          parent="featuredGame")
    menu = s.find("menu")
    menu["components"].append({"type": "FeaturedGame", "fields": {
        "tile": {"ref": "featuredGame"}, "picture": {"ref": "featuredPicture", "component": "RawImage"}}})


def input_field(s, oid, parent, pos, size, hint_key, limit, name, on_submit=()):
    """A one-line field; Return in it runs `on_submit`, like its button beside it."""
    s.add(oid, name, [rect(pos, size), image([0.95, 0.95, 0.9, 1], GEN + "button.json", sliced=True),
                      {"type": "InputField", "fields": {
                          "characterLimit": limit, "textComponent": {"ref": oid + "Text", "component": "Text"},
                          "placeholder": {"ref": oid + "Hint", "component": "Text"},
                          "onSubmit": list(on_submit)}}], parent=parent)
    s.add(oid + "Text", "Text", [rect((0, 0), (-24, 0), (0, 0), (1, 1))] +
          text(None, "", 22, [0.05, 0.05, 0.08, 1], align=3), parent=oid)
    s.add(oid + "Hint", "Placeholder", [rect((0, 0), (-24, 0), (0, 0), (1, 1))] +
          text(hint_key, "", 20, [0.45, 0.45, 0.5, 1], align=3), parent=oid)


def game_slot(s, oid, parent, pos, size, picture, calls, name):
    """A tile with the game's picture and name; the tile itself is the button."""
    s.add(oid, name, [rect(pos, size), image(BUTTON, GEN + "button.json", sliced=True),
                      {"type": "Button", "fields": {"onClick": calls}}, {"type": "ButtonSound"}], parent=parent)
    s.add(oid + "Picture", "Picture", [rect((0, 14), picture), {"type": "RawImage", "fields": {
        "color": [0.2, 0.23, 0.3, 1], "raycastTarget": False}}], parent=oid)
    s.add(oid + "Name", "Name", [rect((0, -size[1] / 2 + 18), (size[0] - 8, 26))] + text(None, "", 18), parent=oid)


def promo_panel(s):
    """More games: the maker's games, games to install for free lives and claim, promo codes,
    sharing, feedback and the newsletter address."""
    m = panel(s, "promoPanel", "PromoPanel", "promo.title", (920, 660))
    slots = [{"ref": "moreGame%d" % i} for i in range(MORE_GAME_SLOTS)]
    for i in range(MORE_GAME_SLOTS):
        game_slot(s, "moreGame%d" % i, m, (-330 + i * 220, 165), (200, 150), (180, 100), [promo("OpenGame", i)],
                  "MoreGame%d" % i)
    s.add("promoEmpty", "EmptyNote", [rect((0, 165), (800, 40))] + text("promo.empty", "", 24, MUTED), parent=m)
    s.add("newGamesLabel", "NewGamesLabel", [rect((0, 68), (880, 30))] + text("promo.freelives", "", 22, ACCENT),
          parent=m)
    for i in range(NEW_GAME_SLOTS):
        game_slot(s, "newGame%d" % i, m, (-330 + i * 200, -10), (180, 110), (160, 62), [promo("InstallNewGame", i)],
                  "NewGame%d" % i)
    button(s, "claim", m, "promo.claim", [promo("Claim")], (330, -10), (200, 64), color=ACCENT, font=24,
           name="ClaimButton")
    input_field(s, "emailField", m, (-150, -110), (440, 52), "promo.emailhint", 80, "EmailField",
                [promo("Subscribe")])
    button(s, "subscribe", m, "promo.subscribe", [promo("Subscribe")], (230, -110), (300, 52), font=22,
           name="SubscribeButton")
    input_field(s, "promoCodeField", m, (-150, -172), (440, 52), "promo.codehint", 24, "PromoCodeField",
                [promo("PromoCode")])
    button(s, "redeem", m, "promo.redeem", [promo("PromoCode")], (230, -172), (300, 52), font=22,
           name="RedeemButton")
    share = [call("menu", "MenuPanelSwitch", "Show", {"ref": "sharePanel"})]
    for i, (oid, key, calls, op) in enumerate([("share", "promo.share", share, "Share"),
                                               ("feedback", "promo.feedback", [promo("Feedback")], "Feedback"),
                                               ("allGames", "promo.allgames", [promo("AllGames")], "AllGames")]):
        button(s, oid, m, key, calls, (-330 + i * 220, -265), (200, 56), font=22, name=op + "Button")
    button(s, "promoBack", m, "common.back", [call("menu", "MenuPanelSwitch", "Hide", {"ref": m})], (330, -265),
           (200, 56), font=22, name="BackButton")
    menu = s.find("menu")
    menu["components"].append({"type": "PromoPanel", "fields": {
        "gameSlots": slots,
        "gamePictures": [{"ref": "moreGame%dPicture" % i, "component": "RawImage"} for i in range(MORE_GAME_SLOTS)],
        "gameNames": [{"ref": "moreGame%dName" % i, "component": "Text"} for i in range(MORE_GAME_SLOTS)],
        "newGameSlots": [{"ref": "newGame%d" % i} for i in range(NEW_GAME_SLOTS)],
        "newGamePictures": [{"ref": "newGame%dPicture" % i, "component": "RawImage"} for i in range(NEW_GAME_SLOTS)],
        "newGameNames": [{"ref": "newGame%dName" % i, "component": "Text"} for i in range(NEW_GAME_SLOTS)],
        "emptyNote": {"ref": "promoEmpty"},
        "tryGameIcon": {"ref": "tryGameIcon", "component": "Image"},
        "tryGameButton": {"ref": "tryGame"},
        "emailField": {"ref": "emailField", "component": "InputField"},
        "promoCodeField": {"ref": "promoCodeField", "component": "InputField"}}})
    return m


SHARE_TARGETS = [("WhatsApp", "share_chat.png"), ("Twitter", "share_bird.png"), ("Messenger", "share_messenger.png")]


def share_panel(s):
    """Where to share the game: three messengers with their own icons, or the system's sharing.
    It opens over the more-games panel."""
    h = panel(s, "sharePanel", "SharePanel", "share.title", (760, 420), order=11)
    targets = [(name, GEN + icon, "share." + name.lower(), name) for name, icon in SHARE_TARGETS]
    targets.append(("Other", None, "share.other", ""))
    for i, (op, icon, key, literal) in enumerate(targets):
        oid = "share" + op
        tile = button(s, oid, h, None, [call("menu", "SharePanel", op)], (-270 + i * 180, 20), (164, 180), font=20,
                      name=op + "Button")
        s.objects[-1] = {"id": oid + "Label", "name": "Label", "parent": tile,
                         "components": [rect((0, -62), (160, 30))] + text(key, literal, 20)}
        if icon:
            s.add(oid + "Icon", "Icon", [rect((0, 18), (96, 96)), image(WHITE, icon, raycast=False)], parent=tile)
        else:
            s.add(oid + "Icon", "Icon", [rect((0, 18), (96, 96))] + text(None, "...", 48, ACCENT), parent=tile)
    button(s, "shareBack", h, "common.back", [call("menu", "MenuPanelSwitch", "Hide", {"ref": h})], (0, -150),
           (240, 56), font=22, name="BackButton")
    menu = s.find("menu")
    menu["components"].append({"type": "SharePanel"})
    return h


def rate_prompt(s):
    """The rate-us question: its text comes from the configuration; RatePrompt decides when it shows."""
    r = panel(s, "ratePanel", "RatePanel", "rate.title", (660, 340), order=12)
    s.add("rateMessage", "Message", [rect((0, 20), (600, 100))] + text(None, "", 26, MUTED), parent=r)
    button(s, "rateNow", r, "rate.now", [call("menu", "RatePrompt", "Rate")], (-150, -100), (260, 64), color=ACCENT,
           name="RateNowButton")
    button(s, "rateLater", r, "rate.later", [call("menu", "RatePrompt", "Later")], (150, -100), (260, 64),
           name="RateLaterButton")
    menu = s.find("menu")
    menu["components"].append({"type": "RatePrompt", "fields": {
        "panel": {"ref": r}, "message": {"ref": "rateMessage", "component": "Text"}}})
    return r


def panel(s, oid, name, title_key, size, order=10):
    s.add(oid, name, [fill(), {"type": "Canvas", "fields": {"matchWidthOrHeight": 1, "sortingOrder": order}}],
          active=False)
    s.add(oid + "Shade", "Shade", [fill(), image([0, 0, 0, 0.6])], parent=oid)
    s.add(oid + "Box", "Box", [rect((0, 0), size), image(PANEL, GEN + "button.json", sliced=True)], parent=oid)
    s.add(oid + "Title", "Title", [rect((0, size[1] / 2 - 45), (size[0], 50))] + text(title_key, "", 36, ACCENT),
          parent=oid)
    return oid


def slider(s, oid, parent, pos, calls):
    s.add(oid, "MusicSlider", [rect(pos, (300, 28)), image([0.2, 0.22, 0.27, 1], GEN + "button.json", sliced=True),
                               {"type": "Slider", "fields": {
                                   "value": 1, "onValueChanged": calls,
                                   "fillRect": {"ref": oid + "Fill", "component": "RectTransform"},
                                   "handleRect": {"ref": oid + "Handle", "component": "RectTransform"}}}],
          parent=parent)
    s.add(oid + "Fill", "Fill", [fill(), image(ACCENT, GEN + "button.json", sliced=True, raycast=False)], parent=oid)
    s.add(oid + "Handle", "Handle", [rect((0, 0), (36, 36)), image(WHITE, GEN + "round.png", raycast=False)],
          parent=oid)


# ---- the level lists -----------------------------------------------------------------------

def level_list(out, list_index):
    name = LIST_NAMES[list_index]
    first = sum(LEVELS_PER_LIST[:list_index]) + 1
    count = LEVELS_PER_LIST[list_index]
    s = Scene(name)
    common_objects(s)
    tags, locks = [], []
    c = canvas(s, "canvas", "LevelsCanvas")
    backdrop(s, c)
    s.add("title", "Title", [rect((0, -70), (900, 70), (0.5, 1))] + text("levels.title", "", 52, ACCENT), parent=c)
    s.add("page", "Page", [rect((0, -120), (900, 30), (0.5, 1))] +
          text(None, "%d / %d" % (list_index + 1, len(LIST_NAMES)), 24, MUTED), parent=c)
    lives_box(s, c, (24, -24))
    for k in range(count):
        level = first + k
        col, row = k % 5, k // 5
        oid = "level%d" % level
        button(s, oid, c, None, [call("menu", "Glavnoe", LEVEL_HANDLERS[level - 1])],
               (-340 + col * 170, 150 - row * 150), (150, 120), font=48, label_literal=str(level),
               name="Level%dButton" % level)
        s.add(oid + "Caption", "Caption", [rect((0, -40), (150, 30))] + text("levels.level", "", 18, MUTED),
              parent=oid)
        # Level 1 is always open; every other level has a lock until the one before is finished.
        tags.append(unlock_key(level))
        if level == 1:
            locks.append(None)
            continue
        lock = oid + "Lock"
        # The lock takes the clicks meant for the level under it and does nothing with them.
        s.add(lock, "Lock", [fill(), image([0.05, 0.06, 0.08, 0.9], GEN + "button.json", sliced=True),
                             {"type": "Button", "fields": {"interactable": False}}], parent=oid)
        # Texts draw over pictures, so the lock dims the box and shows its padlock in the corner.
        s.add(lock + "Icon", "Padlock", [rect((-18, -20), (25, 30), (1, 1)),
                                         image([0.96, 0.55, 0.12, 1], GEN + "padlock.png", raycast=False)], parent=lock)
        locks.append({"ref": lock})
    y = -255  # above the road, so its dashes never show through the buttons
    if list_index > 0:
        button(s, "prev", c, "levels.prev", [call("menu", "Glavnoe", ["Levels", "Levels2"][list_index - 1])],
               (-300, y), (240, 60), name="PrevButton")
    if list_index < len(LIST_NAMES) - 1:
        button(s, "next", c, "levels.next", [call("menu", "Glavnoe", ["Levels2", "Levels3"][list_index])],
               (300, y), (240, 60), name="NextButton")
    button(s, "back", c, "common.menu", [call("menu", "Glavnoe", "Menu1")], (0, y), (240, 60), name="BackButton")
    s.add("menu", "Menu", [{"type": "Glavnoe"}, {"type": "LevelSelectManager", "fields": {
        "levelTags": tags, "locks": locks}}])
    focus_frame(s, c)
    navigator(s, [call("menu", "Glavnoe", "Menu1")], "level%d" % first)
    s.write(os.path.join(out, name.lower() + ".json"))


# ---- the pause panel of a drive --------------------------------------------------------------

def pause_prefab(out):
    s = Scene("PauseMenu")
    s.add("pause", "PauseMenu", [fill(), {"type": "Canvas", "fields": {"matchWidthOrHeight": 1, "sortingOrder": 40}},
                                 {"type": "PauseMenu", "fields": {"panel": {"ref": "panel"}}}])
    s.add("panel", "PausePanel", [fill()], parent="pause", active=False)
    s.add("shade", "Shade", [fill(), image([0, 0, 0, 0.6])], parent="panel")
    s.add("box", "Box", [rect((0, 0), (520, 460)), image(PANEL, GEN + "button.json", sliced=True)], parent="panel")
    s.add("title", "Title", [rect((0, 170), (500, 60))] + text("pause.title", "", 44, ACCENT), parent="panel")
    button(s, "resume", "panel", "pause.resume", [call("pause", "PauseMenu", "Resume")], (0, 80), name="ResumeButton")
    button(s, "restart", "panel", "pause.restart", [call("pause", "PauseMenu", "Restart")], (0, 0),
           name="RestartButton")
    button(s, "menu", "panel", "common.menu", [call("pause", "PauseMenu", "ToMenu")], (0, -80), name="MenuButton")
    s.add("hint", "Hint", [rect((0, -170), (500, 30))] + text("pause.hint", "", 18, MUTED), parent="panel")
    s.add("focusFrame", "FocusFrame", [rect((0, 0), (10, 10)),
                                       image([1, 0.8, 0.3, 1], GEN + "focus.json", sliced=True, raycast=False)],
          parent="panel", active=False)
    s.write(os.path.join(out, "pause.json"), prefab=True)


def loading_prefab(out):
    s = Scene("Loading")
    loading_screen(s, "loading", active=True)
    s.write(os.path.join(out, "loading.json"), prefab=True)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: menuscenes.py OUTPUT_FOLDER\n")
        return 2
    out = sys.argv[1]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    pictures(out)
    main_menu(out)
    for i in range(len(LIST_NAMES)):
        level_list(out, i)
    pause_prefab(out)
    loading_prefab(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
