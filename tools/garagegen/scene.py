"""The garage scene: the showroom around the turntable and the customisation screen over it."""
import math

import cars
import decals
import texts
from scenebuilder import call, mesh_components, rect_transform, ref
import scenebuilder

GEN = "gen/garage/"
WALLET_KEY = "Money"  # the wallet's key; the money cheat code credits the same one

# Prices of every alternative, in money of the wallet; part 0 is the stock part and costs nothing.
PRICES = {
    "FrontBumper": [0, 1200, 2200], "RearBumper": [0, 900, 1600], "SideSkirts": [0, 800, 1400],
    "Headlights": [0, 700, 1500], "Taillights": [0, 600, 1300], "Hood": [0, 1500, 2500],
    "Roof": [0, 2000, 2600], "Stickers": [0, 400, 900],
    "Spoiler": [0, 1100, 2100], "Mirror": [0, 500, 650], "Rims": [0, 1600, 3200],
}
SHOP_FIELD = {  # family stem -> the shop's list prefix
    "FrontBumper": "BuferPesh", "RearBumper": "BuferPush", "SideSkirts": "BuferBok", "Headlights": "FarPesh",
    "Taillights": "FarPush", "Hood": "Kapot", "Roof": "Krishka", "Stickers": "Nakley",
    "Spoiler": "spoiler", "Mirror": "mirror", "Rims": "ring",
}
SELECTION = {h[2]: h[1] for h in cars.FAMILIES + cars.KIT_FAMILIES}
SELECTION["Rims"] = "RimPicker"
OPERATION = {stem: "SelectSpoiler" for stem in SELECTION}
OPERATION.update({"Spoiler": "Select", "Mirror": "Select", "Rims": "Select"})
LABEL = {h[2]: h[3] for h in cars.FAMILIES + cars.KIT_FAMILIES}
LABEL["Rims"] = "Rims"

# The eight panels of the screen: (field of garage_skript, exclusion operation, button text, rows).
PANELS = [
    ("colour", "digaroff", "PAINT", []),
    ("decal", "digaroffDec", "DECALS & PLATES", []),
    ("balon", "rangoff", "BUMPERS", ["FrontBumper", "RearBumper", "SideSkirts"]),
    ("rul", "rangoff1", "HOOD & ROOF", ["Hood", "Roof"]),
    ("lapalapa", "rangoff2", "STICKERS", ["Stickers"]),
    ("lampa", "rangoff3", "LIGHTS & NEON", ["Headlights", "Taillights"]),
    ("mirror", "rangoff4", "MIRRORS & SPOILER", ["Mirror", "Spoiler"]),
    ("whellls", "rangoff5", "RIMS", ["Rims"]),
]
OPEN_PANEL = "rul"

CANVAS_SCALING = {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}
WHITE = [1, 1, 1, 1]
DARK = [0.06, 0.07, 0.09, 0.86]
PANEL = [0.09, 0.1, 0.13, 0.9]
ACCENT = [1.0, 0.55, 0.08, 1]
BUTTON = [0.17, 0.19, 0.24, 0.95]
GREEN = [0.16, 0.62, 0.3, 1]
RED = [0.72, 0.16, 0.12, 1]


class Scene(scenebuilder.Scene):
    """The garage's scenes: shapes of its own materials, the screen's widgets and its key navigation."""

    def shape(self, oid, parent, primitive, mat, pos, scale, rot=None, components=None, name=None, active=True):
        return self.add(oid, name=name, parent=parent, pos=pos, rot=rot, scale=scale, active=active,
                        components=mesh_components(primitive, GEN + "materials/" + mat + ".json") + (components or []))

    # ---- interface
    def rect(self, oid, parent, anchor, pos, size, pivot=None, components=None, name=None, active=True, stretch=None):
        low, high = stretch if stretch else (anchor, None)
        transform = rect_transform(pos, size, low, high, pivot or anchor or [0.5, 0.5])
        return self.add(oid, name=name, parent=parent, active=active, components=[transform] + (components or []))

    def image(self, oid, parent, anchor, pos, size, color, pivot=None, name=None, active=True, raycast=True,
              sprite=None, stretch=None, extra=None):
        f = {"color": color}
        if not raycast:
            f["raycastTarget"] = False
        if sprite:
            f["sprite"] = {"asset": sprite}
            if sprite.endswith("ui_panel.json"):
                f["type"] = 1
        return self.rect(oid, parent, anchor, pos, size, pivot, [{"type": "Image", "fields": f}] + (extra or []),
                         name, active, stretch)

    def text(self, oid, parent, anchor, pos, size, text, font=20, color=WHITE, align=4, pivot=None, name=None,
             stretch=None, active=True):
        components = [{"type": "Text", "fields": {
            "text": text, "fontSize": font, "alignment": align, "color": color, "raycastTarget": False}}]
        key = texts.localised(text)
        return self.rect(oid, parent, anchor, pos, size, pivot, components + ([key] if key else []), name, active, stretch)

    def button(self, oid, parent, anchor, pos, size, label, calls, color=BUTTON, font=18, pivot=None, name=None,
               active=True):
        self.image(oid, parent, anchor, pos, size, color, pivot, name, active, sprite="sprites/ui_panel.json",
                   extra=[{"type": "Button", "fields": {"onClick": calls}}])
        if label is not None:
            self.text(oid + "Label", oid, None, (0, 0), (0, 0), label, font, name="Label",
                      stretch=([0, 0], [1, 1]))
        return oid

    def doc(self):
        # Keyboard and controller use of the screen's buttons; Escape goes back to the main menu.
        nav = {"id": "keyNavigation", "name": "MenuNavigator", "components": [
            {"type": "Glavnoe"},
            {"type": "MenuNavigator", "fields": {"onBack": [
                {"target": "keyNavigation", "component": "Glavnoe", "operation": "Menu1"}]}}]}
        return {"name": self.name, "objects": self.objects + [nav]}


def look_rotation(eye, target):
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0)


def build_showroom(s):
    s.add("settings", name="RenderSettings", components=[{"type": "RenderSettings", "fields": {
        "ambientLight": [0.38, 0.4, 0.46, 1], "fog": False, "skyTopColor": [0.1, 0.11, 0.14, 1],
        "skyHorizonColor": [0.2, 0.21, 0.25, 1], "skyGroundColor": [0.1, 0.1, 0.1, 1], "sunDisc": False,
        "shadowDistance": 30, "shadowStrength": 0.7, "shadowResolution": 1024}}])
    s.add("sun", name="Sun", rot=(62, -28, 0), components=[{"type": "Light", "fields": {
        "type": 0, "color": [1, 0.97, 0.92, 1], "intensity": 0.9, "shadows": 2}}])
    for i, (x, z, colour) in enumerate(((-3.5, 3, [1, 0.9, 0.8, 1]), (3.5, 3, [0.8, 0.9, 1, 1]), (0, -3.5, [1, 1, 1, 1]))):
        s.add("spot%d" % i, name="ShowLight%d" % i, pos=(x, 4.2, z), components=[{"type": "Light", "fields": {
            "type": 1, "color": colour, "intensity": 1.3, "range": 9}}])
    # The orbit camera circles the turntable; dragging on the free screen turns it, the wheel or
    # two fingers bring it nearer or further, and after a while it circles by itself.
    s.add("cameraTarget", name="CameraTarget", pos=(0, 0.35, 0))
    eye, target = (5.2, 2.5, 7.0), (0.6, 0.55, 0.2)
    s.add("camera", name="Main Camera", tag="MainCamera", pos=eye, rot=look_rotation(eye, target), components=[
        {"type": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.2, "farClipPlane": 120, "clearFlags": 1}},
        {"type": "AudioListener"},
        {"type": "Bloom", "fields": {"intensity": 0.6, "threshold": 0.9, "iterations": 1}},
        {"type": "CameraMove", "fields": {"target": ref("cameraTarget", "Transform"), "distance": 8.6,
                                          "minDistance": 5.5, "maxDistance": 12, "isGarage": True,
                                          "newXValue": 215, "yMinLimit": 4, "yMaxLimit": 55, "pinchSpeed": 0.2}}])

    s.shape("floor", None, "box", "floor", (0, -0.1, 0), (36, 0.2, 36), name="Floor")
    s.shape("turntable", None, "cylinder", "turntable", (0, 0.06, 0), (6.2, 0.06, 6.2), name="Turntable",
            components=[{"type": "CarContainerAnimation", "fields": {"RotationIntensity": 0.25}}])
    s.shape("turntableRing", None, "cylinder", "turntable_ring", (0, 0.03, 0), (6.5, 0.03, 6.5), name="TurntableRing")
    s.add("spawner", name="CarSpawner", pos=(0, 0.12, 0), components=[{"type": "CarSpawner", "fields": {
        "ObjSelected": [{"asset": GEN + "cars/%s_show.json" % c["file"]} for c in cars.CARS]}}])

    # Three surroundings the environment buttons switch between.
    env = []
    env.append(s.add("envWorkshop", name="Workshop"))
    s.shape("wsBack", "envWorkshop", "box", "wall_workshop", (0, 3, -9), (24, 6, 0.3))
    s.shape("wsLeft", "envWorkshop", "box", "wall_workshop", (-9, 3, 0), (0.3, 6, 24))
    s.shape("wsRight", "envWorkshop", "box", "wall_workshop", (9, 3, 0), (0.3, 6, 24))
    s.shape("wsFront", "envWorkshop", "box", "wall_workshop", (0, 3, 11), (24, 6, 0.3))
    for i in range(5):
        s.shape("wsPanel%d" % i, "envWorkshop", "box", "wall_panel", (-8 + i * 4, 1.0, -8.8), (3.6, 2.0, 0.1))
    s.shape("wsToolboard", "envWorkshop", "box", "toolboard", (-8.8, 2.2, -3), (0.1, 1.6, 3.2))
    s.shape("wsShelf", "envWorkshop", "box", "shelf", (-8.4, 1.2, 3.5), (0.8, 0.1, 4))
    for i in range(4):
        s.shape("wsTyre%d" % i, "envWorkshop", "cylinder", "tyre", (-8.3, 0.4 + (i % 2) * 0.32, 2.2 + (i // 2) * 1.0),
                (0.8, 0.14, 0.8))
    for i in range(3):
        s.shape("wsCeiling%d" % i, "envWorkshop", "box", "ceiling_light", (-4 + i * 4, 5.9, 0), (0.4, 0.06, 6))
    # Left of the top bar's middle, where the buy button hangs under the car's name.
    s.shape("wsSign", "envWorkshop", "quad", "sign", (-1.4, 2.2, -7.0), (3.2, 0.96, 1),
            components=[{"type": "BilboardRender"}], name="SignBillboard")

    env.append(s.add("envStudio", name="Studio", active=False))
    s.shape("stBack", "envStudio", "box", "wall_studio", (0, 4, -9), (30, 8, 0.3))
    s.shape("stLeft", "envStudio", "box", "wall_studio", (-10, 4, 0), (0.3, 8, 30))
    s.shape("stRight", "envStudio", "box", "wall_studio", (10, 4, 0), (0.3, 8, 30))
    for i in range(4):
        s.shape("stLight%d" % i, "envStudio", "box", "ceiling_light", (-6 + i * 4, 7.8, -1), (1.5, 0.06, 1.5))

    env.append(s.add("envNight", name="Night", active=False))
    s.shape("ntBack", "envNight", "box", "wall_night", (0, 3, -9), (24, 6, 0.3))
    s.shape("ntLeft", "envNight", "box", "wall_night", (-9, 3, 0), (0.3, 6, 24))
    s.shape("ntRight", "envNight", "box", "wall_night", (9, 3, 0), (0.3, 6, 24))
    for i in range(6):
        s.shape("ntStrip%d" % i, "envNight", "box", "neon_magenta" if i % 2 else "neon_cyan",
                (-7.5 + i * 3, 2.5 + (i % 2), -8.8), (2.2, 0.08, 0.05))
    s.shape("ntFloorStrip", "envNight", "box", "neon_cyan", (0, 0.01, 5), (12, 0.02, 0.1))
    s.add("environments", name="Environments", components=[{"type": "ChangeEnvironment", "fields": {
        "environment": [ref(e) for e in env]}}])


def part_row(s, parent, stem, y, names, shop_lists):
    """One row of part buttons: a label, then one button per alternative with its price and lock."""
    s.text(parent + stem + "Title", parent, [0, 1], (16, y), (130, 56), LABEL[stem].upper(), 16,
           ACCENT, align=3, pivot=[0, 0.5])
    locks, texts = [], []
    selection = "sel" + stem
    for i, alt in enumerate(names[stem]):
        bid = "part%s%d" % (stem, i)
        s.button(bid, parent, [0, 1], (150 + i * 152, y), (144, 58), None,
                 [call(selection, SELECTION[stem], OPERATION[stem], i)], pivot=[0, 0.5], name="%sButton%d" % (stem, i))
        s.text(bid + "Name", bid, [0.5, 1], (0, -5), (136, 26), alt, 15, name="Name")
        price = PRICES[stem][i]
        s.text(bid + "Price", bid, [0.5, 0], (0, 5), (136, 22), str(price), 16, [1, 0.85, 0.35, 1], name="Price")
        s.image(bid + "Lock", bid, [1, 0], (-4, 4), (22, 22), WHITE, pivot=[1, 0], raycast=False,
                sprite=GEN + "sprites/lock.json", name="Lock")
        locks.append(ref(bid + "Lock"))
        texts.append(ref(bid + "Price", "Text"))
    prefix = SHOP_FIELD[stem]
    shop_lists[prefix + "Price"] = PRICES[stem][:len(names[stem])]
    shop_lists[prefix + "Locks"] = locks
    shop_lists[prefix + "PriceTexts"] = texts


def extra_row(s, row, operation, pictures, size, kind):
    """A row of picture buttons for one set, after a button that takes the extra off."""
    s.button(row + "None", row, [0, 0.5], (0, 0), (46, size[1]), "NONE",
             [call("extrasPicker", "CarExtrasPicker", operation, 0)], font=11, pivot=[0, 0.5], name=kind + "None")
    x = 52
    for i, (name, sprite) in enumerate(pictures):
        bid = "%s%s" % (row, name)
        s.button(bid, row, [0, 0.5], (x, 0), size, None,
                 [call("extrasPicker", "CarExtrasPicker", operation, i + 1)], color=[0.3, 0.33, 0.38, 0.95],
                 pivot=[0, 0.5], name="%s%s" % (kind, name))
        s.image(bid + "Picture", bid, [0.5, 0.5], (0, 0), (size[0] - 8, size[1] - 8), WHITE, raycast=False,
                sprite=sprite, name="Picture")
        x += size[0] + 6


# The plate fields sit inside the decal panel, right of its rows, packed to the panel's height so
# that they cover neither the panel's edge nor the turntable above it.
PLATES_AT, PLATES_SIZE = (744, 18), (300, 244)
PLATE_ROW_TOP, PLATE_ROW_STEP, PLATE_ROW_HEIGHT = -84, 38, 34


def plate_overrides():
    def rect(obj, **fields):
        return {"object": obj, "component": "RectTransform", "fields": fields}
    out = [rect("panel", anchoredPosition=list(PLATES_AT), sizeDelta=list(PLATES_SIZE)),
           rect("title", anchoredPosition=[14, -6], sizeDelta=[-28, 26]),
           rect("preview", anchoredPosition=[0, -52], sizeDelta=[220, 42])]
    for i in range(4):
        y = PLATE_ROW_TOP - i * PLATE_ROW_STEP
        out.append(rect("label%d" % i, anchoredPosition=[14, y], sizeDelta=[80, PLATE_ROW_HEIGHT]))
        out.append(rect("field%d" % i, anchoredPosition=[100, y], sizeDelta=[184, PLATE_ROW_HEIGHT]))
    return out


def build_interface(s, names, shop_lists):
    s.add("canvas", name="Canvas", components=[
        {"type": "Canvas", "fields": CANVAS_SCALING},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}])

    # The free screen behind the panels drags the orbit camera.
    s.image("dragArea", "canvas", None, (0, 0), (0, 0), [0, 0, 0, 0], stretch=([0, 0], [1, 1]), name="DragArea",
            extra=[{"type": "PointerEvents", "fields": {
                "onPointerDown": [call("dragArea", "DragCamera", "EnableDrag", True)],
                "onPointerUp": [call("dragArea", "DragCamera", "EnableDrag", False)]}},
                {"type": "DragCamera", "fields": {"cm": ref("camera", "CameraMove")}}])
    # Top bar: title, the car on show with its arrows and shop buttons, money and coins. The arrows
    # keep close to the name so that a 4:3 screen still has room for them beside the money box.
    s.image("topBar", "canvas", None, (0, 0), (0, 64), DARK, pivot=[0.5, 1], stretch=([0, 1], [1, 1]),
            name="TopBar")
    s.text("title", "topBar", [0, 0.5], (24, 0), (260, 50), "GARAGE", 30, ACCENT, align=3, pivot=[0, 0.5])
    s.button("prevCar", "topBar", [0.5, 0.5], (-165, 0), (46, 46), "<", [call("carSelector", "CarSelector", "Previous")],
             font=26, name="PreviousCar")
    s.text("carName", "topBar", [0.5, 0.5], (0, 0), (280, 46), "", 24, name="CarName")
    s.button("nextCar", "topBar", [0.5, 0.5], (165, 0), (46, 46), ">", [call("carSelector", "CarSelector", "Next")],
             font=26, name="NextCar")
    # The price sits inside the buy button, under its word, where nothing of the room shows through.
    s.button("buyCar", "topBar", [0.5, 0], (0, -48), (200, 56), None,
             [call("showroom", "MainMenuHandler", "BuyVehicle")], color=GREEN, name="BuyCarButton", active=False)
    s.text("buyCarLabel", "buyCar", None, (0, 0), (0, 0), "BUY CAR", 18, name="Label", stretch=([0, 0.5], [1, 1]))
    s.text("carPrice", "buyCar", None, (0, 0), (0, 0), "", 17, [1, 0.95, 0.6, 1], name="CarPrice",
           stretch=([0, 0], [1, 0.5]))
    s.text("selectCar", "topBar", [0.5, 0], (0, -20), (300, 24), "YOUR CAR", 16, [0.6, 1, 0.6, 1],
           name="SelectCarLabel")
    s.image("moneyBox", "topBar", [1, 0.5], (-170, 0), (190, 44), [0, 0, 0, 0.5], pivot=[1, 0.5], name="MoneyBox")
    s.text("moneyCaption", "moneyBox", [0, 0.5], (10, 0), (70, 40), "MONEY", 14, ACCENT, align=3, pivot=[0, 0.5])
    s.text("moneyText", "moneyBox", [1, 0.5], (-10, 0), (120, 40), "0", 24, align=5, pivot=[1, 0.5], name="MoneyText")
    s.image("coinBox", "topBar", [1, 0.5], (-12, 0), (150, 44), [0, 0, 0, 0.5], pivot=[1, 0.5], name="CoinBox")
    s.text("coinCaption", "coinBox", [0, 0.5], (10, 0), (60, 40), "COINS", 14, ACCENT, align=3, pivot=[0, 0.5])
    s.text("coinsText", "coinBox", [1, 0.5], (-10, 0), (90, 40), "0", 22, align=5, pivot=[1, 0.5], name="CoinsText")

    # Left: the customisation menu, one button per panel.
    s.image("customerMenu", "canvas", [0, 1], (12, -78), (240, 8 * 54 + 12), DARK, pivot=[0, 1], name="CustomerMenu")
    for i, (field, exclusion, label, _) in enumerate(PANELS):
        calls = [call("garage", "garage_skript", exclusion), call("garage", "garage_skript", "SaveOpen", ref(field))]
        # The plate fields are a canvas of their own, shown with the decals panel.
        calls.append(call("garage", "garage_skript", "SaveOpen" if field == "decal" else "SaveCancel", ref("plates")))
        if field == "decal":
            calls.append(call("garage", "garage_skript", "hayminest"))
        s.button("menu_" + field, "customerMenu", [0, 1], (8, -8 - i * 54), (224, 48), label, calls, pivot=[0, 1],
                 name="Menu" + field.capitalize())

    # Bottom: the panels, one open at a time.
    s.add("customer", name="Customer", parent="canvas", components=[{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}])
    extra_rows = {"colour": 2, "decal": 3, "lampa": 1}
    for field, _, label, rows in PANELS:
        height = (len(rows) + extra_rows.get(field, 0)) * 70 + 46
        pid = field
        s.image(pid, "customer", [0, 0], (264, 12), (790, height), PANEL, pivot=[0, 0],
                name="Panel" + field.capitalize(), active=(field == OPEN_PANEL))
        s.text(pid + "Heading", pid, [0, 1], (16, -18), (500, 30), label, 20, WHITE, align=3, pivot=[0, 0.5])
        for r, stem in enumerate(rows):
            part_row(s, pid, stem, -66 - r * 70, names, shop_lists)
    # The paint panel: colours, then liveries.
    for i, (cname, c) in enumerate(cars.PAINT_COLOURS):
        s.button("paint%d" % i, "colour", [0, 1], (20 + i * 92, -76), (80, 60), None,
                 [call("picker", "ColorPicker", "SetColor", i)], color=list(c) + [1], pivot=[0, 0.5],
                 name="Colour" + cname)
    for i, kind in enumerate(cars.LIVERIES):
        s.button("livery%d" % i, "colour", [0, 1], (20 + i * 150, -140), (140, 56), kind.upper(),
                 [call("picker", "ColorPicker", "SetTexture", i)], pivot=[0, 0.5], name="Livery" + kind.capitalize())
    # The decals panel: the ways to the brush painting screen and the decal shop, then the decal and
    # race-number set of the car on show (the garage shows the set of the tag it finds).
    s.button("brushPaint", "decal", [0, 1], (20, -66), (200, 44), "BRUSH PAINT",
             [call("spawner", "CarSpawner", "Back", "BrushPaint")], color=ACCENT, pivot=[0, 0.5], name="BrushPaintButton")
    s.button("decalShop", "decal", [0, 1], (232, -66), (200, 44), "DECALS",
             [call("spawner", "CarSpawner", "Back", "Game")], color=ACCENT, pivot=[0, 0.5], name="DecalShopButton")
    # The rows start past the longest row title of every language ("НАКЛЕЙКА" is 80 wide).
    row_x = 100
    s.text("decalRowTitle", "decal", [0, 1], (16, -130), (row_x - 18, 56), "DECAL", 14, ACCENT, align=3,
           pivot=[0, 0.5], name="DecalRowTitle")
    s.text("numberRowTitle", "decal", [0, 1], (16, -204), (row_x - 18, 56), "NUMBER", 14, ACCENT, align=3,
           pivot=[0, 0.5], name="NumberRowTitle")
    for k, ((_, set_decals), numbers) in enumerate(zip(decals.DECAL_SETS, decals.NUMBER_SETS)):
        row = "decalpilice%d" % (k + 1)
        s.rect(row, "decal", [0, 1], (row_x, -130), (370, 64), pivot=[0, 0.5], name="DecalSet%d" % (k + 1),
               active=(k == 0))
        extra_row(s, row, "SetDecal", [(n, GEN + "sprites/" + decals.decal_file(k, n).replace(".png", ".json"))
                                       for n, _ in set_decals], (74, 44), "Decal")
        row = "numpilice%d" % (k + 1)
        s.rect(row, "decal", [0, 1], (row_x, -204), (370, 64), pivot=[0, 0.5], name="NumberSet%d" % (k + 1),
               active=(k == 0))
        extra_row(s, row, "SetRaceNumber", [(t, GEN + "sprites/" + decals.number_file(k, t).replace(".png", ".json"))
                                            for t in numbers], (56, 56), "Number")
    # Marks under the buttons of the choice the car wears; every set's row is laid out alike.
    for kind, y, width, count in (("decal", -130 - 22 - 3, 74, len(decals.DECAL_SETS[0][1])),
                                  ("number", -204 - 28 - 3, 56, len(decals.NUMBER_SETS[0]))):
        for i in range(count + 1):
            x = row_x + (23 if i == 0 else 52 + (i - 1) * (width + 6) + width / 2)
            s.image("%sMark%d" % (kind, i), "decal", [0, 1], (x, y), (40 if i == 0 else width - 14, 4), ACCENT,
                    pivot=[0.5, 1], raycast=False, name="%sSelected%d" % (kind.capitalize(), i), active=False)
    s.add("plates", name="Plates", active=(OPEN_PANEL == "decal"), prefab="prefabs/instruments/plate_fields.json",
          overrides=plate_overrides() + [
        # Scaled like the screen's own canvas, so the plates keep their place beside the decal rows
        # at every aspect.
        {"object": "root", "component": "Canvas", "fields": CANVAS_SCALING}])
    # A plate picture the player put in the game's storage folder goes on the plate preview.
    s.add("platePicture", name="PlatePicture", components=[{"type": "ImageLoader1", "fields": {
        "Plate": ref("plates/preview", "Image")}}])
    # Neon under the car, kept with the car like its paint.
    for i, label in enumerate(["NEON OFF"] + [c.upper() for c in cars.NEON_COLOURS]):
        s.button("neonButton%d" % i, "lampa", [0, 1], (150 + i * 152, -206), (144, 50), label,
                 [call("extrasPicker", "CarExtrasPicker", "SetNeon", i)], pivot=[0, 0.5], name="Neon%d" % i)
        s.image("neonMark%d" % i, "neonButton%d" % i, [0.5, 0], (0, 4), (120, 4), ACCENT, pivot=[0.5, 0],
                raycast=False, name="Selected", active=False)
    s.text("lampaNeonTitle", "lampa", [0, 1], (16, -206), (170, 50), "NEON", 17, ACCENT, align=3, pivot=[0, 0.5])

    # Right: surroundings and the maps.
    # Short enough to stay clear of the plate fields below it on a 4:3 screen.
    s.image("rightColumn", "canvas", [1, 1], (-12, -78), (210, 384), DARK, pivot=[1, 1], name="RightColumn")
    s.text("sceneTitle", "rightColumn", [0.5, 1], (0, -20), (200, 26), "SHOWROOM", 16, ACCENT)
    for i, label in enumerate(("WORKSHOP", "STUDIO", "NIGHT")):
        s.button("env%d" % i, "rightColumn", [0.5, 1], (0, -54 - i * 42), (186, 38), label,
                 [call("environments", "ChangeEnvironment", "ChangeEnvironmentVoid", i)], font=16,
                 name="Environment" + label.capitalize())
    s.text("mapsTitle", "rightColumn", [0.5, 1], (0, -190), (200, 26), "DRIVE TO", 16, ACCENT)
    for i, (label, op) in enumerate((("CITY", "lvlCity"), ("FOREST", "lvlForest"), ("DESERT", "lvlDesert"),
                                     ("COUNTRYSIDE", "lvlcountryside"))):
        s.button("map%d" % i, "rightColumn", [0.5, 1], (0, -224 - i * 42), (186, 38), label,
                 [call("garage", "garage_skript", op)], color=[0.14, 0.36, 0.62, 0.95], font=16,
                 name="Map" + label.capitalize())

    # The shop window, the offer window and the exit question.
    s.image("shopWindow", "canvas", [0.5, 0.5], (120, 60), (420, 190), [0.05, 0.06, 0.08, 0.96],
            name="ShopWindow", active=False, sprite="sprites/ui_panel.json")
    s.text("shopTitle", "shopWindow", [0.5, 1], (0, -34), (400, 36), "BUY THIS PART?", 26, ACCENT)
    s.text("shopHint", "shopWindow", [0.5, 1], (0, -72), (400, 28), "Fitted as a preview until you buy it", 16)
    s.button("buyButton", "shopWindow", [0.5, 0], (-100, 44), (170, 52), "BUY", [call("shop", "T_Shop", "BuyItem")],
             color=GREEN, font=22, name="BuyButton")
    s.button("cancelButton", "shopWindow", [0.5, 0], (100, 44), (170, 52), "CANCEL",
             [call("garage", "garage_skript", "cancelShop")], color=RED, font=22, name="CancelButton")
    s.image("offerWindow", "canvas", [0.5, 0.5], (120, 60), (460, 210), [0.05, 0.06, 0.08, 0.97],
            name="OfferWindow", active=False, sprite="sprites/ui_panel.json")
    s.text("offerTitle", "offerWindow", [0.5, 1], (0, -34), (440, 36), "NOT ENOUGH MONEY", 26, [1, 0.4, 0.3, 1])
    s.text("offerHint", "offerWindow", [0.5, 1], (0, -74), (440, 28), "Watch a video to earn more", 17)
    s.button("offerWatch", "offerWindow", [0.5, 0], (-105, 46), (190, 52), "WATCH VIDEO",
             [call("money", "T_Money", "PulchaGarage")], color=GREEN, font=18, name="WatchVideoButton")
    s.button("offerClose", "offerWindow", [0.5, 0], (105, 46), (190, 52), "CLOSE",
             [call("garage", "garage_skript", "SaveCancel", ref("offerWindow"))], font=18, name="CloseOfferButton")
    s.button("exitButton", "topBar", [0, 0.5], (200, 0), (90, 40), "EXIT",
             [call("garage", "garage_skript", "exitfalsetrue")], color=[0.3, 0.1, 0.1, 0.9], font=16, pivot=[0, 0.5],
             name="ExitButton")
    s.image("exitfalseo", "canvas", [0.5, 0.5], (0, 40), (420, 180), [0.05, 0.06, 0.08, 0.97], name="ExitWindow",
            active=False, sprite="sprites/ui_panel.json")
    s.text("exitTitle", "exitfalseo", [0.5, 1], (0, -40), (400, 36), "BACK TO THE MAIN MENU?", 26, ACCENT)
    s.button("exitYes", "exitfalseo", [0.5, 0], (-100, 44), (170, 52), "YES", [call("garage", "garage_skript", "lvlMainMenu")],
             color=RED, font=22, name="ExitYes")
    s.button("exitNo", "exitfalseo", [0.5, 0], (100, 44), (170, 52), "NO",
             [call("garage", "garage_skript", "exitfalsefalse")], font=22, name="ExitNo")


def build_garage():
    s = Scene("Garage")
    names = cars.alternative_names()
    build_showroom(s)
    shop_lists = {}
    build_interface(s, names, shop_lists)

    s.add("money", name="Wallet", components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "T_Money", "fields": {"totalMoneyKey": WALLET_KEY, "totalMoneyText": ref("moneyText", "Text"),
                                       "showOfferWindow": ref("offerWindow"),
                                       "buyClip": {"asset": "audio/buy.wav"}, "errorClip": {"asset": "audio/error.wav"}}}])
    s.add("boxSound", name="BoxSound", components=[{"type": "AudioSource", "fields": {
        "playOnAwake": False, "clip": {"asset": "audio/coin.wav"}}}])
    fields = {"shopWindow": ref("shopWindow"), "boxSound": ref("boxSound", "AudioSource")}
    fields.update(shop_lists)
    s.add("shop", name="Shop", components=[{"type": "T_Shop", "fields": fields}])
    for stem, selection in SELECTION.items():
        s.add("sel" + stem, name=selection, components=[{"type": selection}])
    s.add("extrasPicker", name="ExtrasPicker", components=[{"type": "CarExtrasPicker", "fields": {
        "neonMarks": [ref("neonMark%d" % i) for i in range(len(cars.NEON_COLOURS) + 1)],
        "decalMarks": [ref("decalMark%d" % i) for i in range(len(decals.DECAL_SETS[0][1]) + 1)],
        "numberMarks": [ref("numberMark%d" % i) for i in range(len(decals.NUMBER_SETS[0]) + 1)]}}])
    s.add("picker", name="ColorPicker", components=[{"type": "ColorPicker", "fields": {
        "Colors": [list(c) + [1] for _, c in cars.PAINT_COLOURS],
        "textures": [{"asset": GEN + "textures/livery_%s.png" % k} for k in cars.LIVERIES]}}])
    s.add("showroom", name="Showroom", components=[{"type": "MainMenuHandler", "fields": {
        "vehicles": [{"name": c["name"], "price": c["price"], "prefab": GEN + "cars/%s.json" % c["file"]}
                     for c in cars.CARS],
        "coinsText": ref("coinsText", "Text"), "selectButton": ref("selectCar"), "buyButton": ref("buyCar"),
        "priceText": ref("carPrice", "Text"), "nameText": ref("carName", "Text")}}])
    s.add("carSelector", name="CarSelector", components=[{"type": "CarSelector", "fields": {
        "carCount": len(cars.CARS), "reloadScene": "Garage"}}])
    garage = {f: ref(f) for f, _, _, _ in PANELS}
    garage.update({"customer": ref("customer"), "customerMenu": ref("customerMenu"), "exitfalseo": ref("exitfalseo")})
    for i in range(1, 4):
        garage["decalpilice%d" % i] = ref("decalpilice%d" % i)
        garage["numpilice%d" % i] = ref("numpilice%d" % i)
    s.add("garage", name="GarageScreen", components=[{"type": "garage_skript", "fields": garage}])
    return s.doc()


def build_test_drive():
    """A small yard to drive the garage's cars in, with parked cars of random looks."""
    s = Scene("GarageTestDrive")
    s.add("sun", name="Sun", rot=(50, -30, 0), components=[{"type": "Light", "fields": {"shadows": 2}}])
    s.add("ground", name="Ground", pos=(0, -0.5, 0), scale=(120, 1, 120),
          components=mesh_components("box", GEN + "materials/floor.json") + [{"type": "BoxCollider"}])
    s.add("spawn", name="SpawnPoint", pos=(0, 1.2, 0))
    eye = (7, 4, -9)
    s.add("camera", name="Main Camera", tag="MainCamera", pos=eye, rot=look_rotation(eye, (0, 0.8, 2)), components=[
        {"type": "Camera", "fields": {"farClipPlane": 400}}, {"type": "AudioListener"}])
    s.add("gameplay", name="GameplayHandler", components=[{"type": "GameplayHandler", "fields": {
        "mode": 0, "spawnPoint": ref("spawn", "Transform"),
        "playerCars": [GEN + "cars/%s.json" % c["file"] for c in cars.CARS]}}])
    for i in range(6):
        c = cars.CARS[i % len(cars.CARS)]
        s.add("parked%d" % i, name="Parked%d" % i, pos=(-6 + (i % 3) * 6, 0, 10 + (i // 3) * 7),
              rot=(0, 90 if i % 2 else -90, 0), prefab=GEN + "cars/parked_%s.json" % c["file"])
    return s.doc()
