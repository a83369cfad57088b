#!/usr/bin/env python3
"""Writes the two instrument prefabs of this folder: driving_views.json and plate_fields.json.

Run it here after changing the layout (python3 generate.py); the output is committed.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
# The plates of a fresh install, the same the car models carry.
PLATE_DEFAULT = "RQ 2027"


def driving_views():
    objs = []
    def obj(id, name, parent=None, tag=None, comps=None, active=True, **kw):
        o = {"id": id, "name": name}
        if tag: o["tag"] = tag
        if parent: o["parent"] = parent
        if not active: o["active"] = False
        o.update(kw)
        o["components"] = comps or []
        objs.append(o)
        return o
    def rt(pos=(0,0), size=(0,0), amin=(0.5,0.5), amax=None, pivot=(0.5,0.5)):
        return {"type": "RectTransform", "fields": {"anchoredPosition": list(pos), "sizeDelta": list(size),
                "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot)}}
    KNOB = {"asset": "textures/ui_knob.png"}
    PANEL = {"asset": "sprites/ui_panel.json"}
    def img(color, sprite=None, ray=False, typ=None):
        f = {"color": color, "raycastTarget": ray}
        if sprite: f["sprite"] = sprite
        if typ is not None: f["type"] = typ
        return {"type": "Image", "fields": f}
    def text(t, size=14, color=(1,1,1,1), align=4):
        return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": list(color), "alignment": align, "raycastTarget": False}}
    def localised(key):
        # The label follows the player's language; its text above is the English fallback.
        return {"type": "LocalizedText", "fields": {"key": key}}
    def ref(i, comp=None):
        r = {"ref": i}
        if comp: r["component"] = comp
        return r

    obj("root", "DrivingViews")
    # --- the canvas, under the scene's own HUD so its buttons stay on top
    obj("canvas", "DrivingViewsCanvas", "root", comps=[rt((0,0),(0,0),(0,0),(1,1)), {"type": "Canvas", "fields": {"matchWidthOrHeight": 1, "screenMatchMode": 1, "sortingOrder": -1}}])

    # --- orbit view: drag area and hint (shown by the orbit view only)
    obj("orbitGroup", "OrbitView", "canvas", comps=[rt((0,0),(0,0),(0,0),(1,1))], active=False)
    obj("dragArea", "DragArea", "orbitGroup", comps=[rt((0,0),(0,0),(0,0),(1,1)), img([0,0,0,0], ray=True),
        {"type": "PointerEvents", "fields": {
            "onPointerDown": [{"target": "orbitCamera", "component": "DragCamera", "operation": "EnableDrag", "argument": True}],
            "onPointerUp": [{"target": "orbitCamera", "component": "DragCamera", "operation": "EnableDrag", "argument": False}]}}])
    obj("hint360", "Hint360", "canvas", comps=[rt((0,-70),(560,30),(0.5,1)), text("Drag to look around the car, pinch or scroll to zoom", 18), localised("views.hint360")], active=False)

    # --- dials of the standard view
    obj("hud", "StandardViewHud", "canvas", comps=[rt((0,0),(0,0),(0,0),(1,1))])

    def dial(prefix, parent, centre, size, zero, ticks, labels, needleField, redFrom=None, anchor=(1,0)):
        """ticks: list of (degrees from zero, major); labels: list of (degrees, text)."""
        obj(prefix, prefix, parent, comps=[rt(centre,(size,size),anchor)])
        obj(prefix+"Bezel", "Bezel", prefix, comps=[rt((0,0),(size+8,size+8)), img([0.72,0.74,0.78,0.95], KNOB)])
        obj(prefix+"Face", "Face", prefix, comps=[rt((0,0),(size-2,size-2)), img([0.06,0.07,0.09,0.94], KNOB)])
        r = size/2
        for i,(deg, major) in enumerate(ticks):
            pid = f"{prefix}Tick{i}"
            obj(pid, "Tick", prefix, comps=[rt((0,0),(0,0))], rotation=[0,0,zero-deg])
            red = redFrom is not None and deg >= redFrom
            col = [0.95,0.25,0.2,1] if red else [0.92,0.92,0.92,1]
            ln = r*0.16 if major else r*0.08
            obj(pid+"Mark", "Mark", pid, comps=[rt((0, r*0.86 - ln/2),(3 if major else 2, ln)), img(col)])
        for i,(deg, t) in enumerate(labels):
            a = math.radians(deg - zero)  # clockwise from up
            rr = r*0.6
            obj(f"{prefix}Label{i}", "Number", prefix, comps=[rt((round(rr*math.sin(a),1), round(rr*math.cos(a),1)),(40,20)), text(t, max(11, int(size/13)))])
        obj(prefix+"Zero", "Zero", prefix, comps=[rt((0,0),(0,0))], rotation=[0,0,zero])
        obj(needleField, "Needle", prefix+"Zero", comps=[rt((0,0),(4, r*0.86),(0.5,0.5),None,(0.5,0.12)), img([1.0,0.42,0.12,1])])
        obj(prefix+"Hub", "Hub", prefix, comps=[rt((0,0),(size*0.12,size*0.12)), img([0.3,0.3,0.32,1], KNOB)])

    # speedometer: one degree per km/h, 0..240 over 240 degrees
    dial("speedo", "hud", (-130, 305), 210, 120, [(v, v % 20 == 0) for v in range(0, 241, 10)],
         [(v, str(v)) for v in range(0, 241, 40)], "kmhNeedle")
    obj("speedValue", "Speed", "speedo", comps=[rt((0,-48),(90,30)), text("0", 26)])
    obj("speedUnit", "Unit", "speedo", comps=[rt((0,-72),(90,20)), text("km/h", 13, (0.75,0.75,0.78,1))])
    # rev counter: 50 rpm a degree, 0..8000 over 160 degrees, red from 6500
    dial("revs", "hud", (-345, 268), 160, 80, [(d, d % 20 == 0) for d in range(0, 161, 10)],
         [(d, str(d // 20)) for d in range(0, 161, 20)], "rpmNeedle", redFrom=130)
    obj("gearValue", "Gear", "revs", comps=[rt((0,-36),(50,30)), text("N", 26, (0.45,0.9,1,1))])
    obj("revsUnit", "Unit", "revs", comps=[rt((0,-58),(90,18)), text("x1000 rpm", 11, (0.75,0.75,0.78,1)), localised("views.rpm")])
    # boost and nitro: 270 degrees for full; shown only for cars that have them
    obj("turboGauge", "TurboGauge", "hud", comps=[rt((0,0),(0,0),(0,0),(1,1))])
    dial("boost", "turboGauge", (-345, 138), 80, 135, [(d, True) for d in range(0, 271, 45)], [], "boostNeedle")
    obj("boostLabel", "Label", "boost", comps=[rt((0,-24),(60,16)), text("TURBO", 10, (0.75,0.75,0.78,1)), localised("views.turbo")])
    obj("nosGauge", "NOSGauge", "hud", comps=[rt((0,0),(0,0),(0,0),(1,1))])
    dial("nitro", "nosGauge", (-250, 118), 80, 135, [(d, True) for d in range(0, 271, 45)], [], "nosNeedle")
    obj("nitroLabel", "Label", "nitro", comps=[rt((0,-24),(60,16)), text("NITRO", 10, (0.45,0.9,1,1)), localised("views.nitro")])

    # the HUD's own dashboard sits on the dial group, so "no driving interface" hides it all
    hud_obj = objs[[o["id"] for o in objs].index("hud")]
    hud_obj["components"] += [
        {"type": "DashboardInputs4", "fields": {"RPMNeedle": ref("rpmNeedle"), "KMHNeedle": ref("kmhNeedle"),
            "BoostNeedle": ref("boostNeedle"), "NoSNeedle": ref("nosNeedle"),
            "turboGauge": ref("turboGauge"), "NOSGauge": ref("nosGauge")}},
        {"type": "DashboardReadout", "fields": {"dashboard": ref("hud"), "gearText": ref("gearValue", "Text"),
            "speedText": ref("speedValue", "Text"), "unitText": ref("speedUnit", "Text")}}]

    # the dashboard of the car itself: its interior needles and plate texts, found on each new car
    obj("carDashboard", "CarDashboard", "root", comps=[{"type": "DashboardInputs1"},
        {"type": "CarDashboardParts", "fields": {"dashboard": ref("carDashboard")}}])

    # the stored plate texts onto the car: the garage's plate fields, kept hidden here
    obj("plates", "PlateTexts", "root", comps=[{"type": "nomskript", "fields": {
        "usernameInput": ref("plate0", "InputField"), "usernameInput1": ref("plate1", "InputField"),
        "usernameInput11": ref("plate2", "InputField"), "usernameInput12": ref("plate3", "InputField"), "defaultText": PLATE_DEFAULT}}])
    for i in range(4):
        obj(f"plate{i}", f"StoredPlate{i}", "plates", comps=[{"type": "InputField"}], active=False)

    # --- view buttons and options, a column on the left
    def button(id, label, y, calls, parent="canvas", width=128, h=32, x=10, key=None):
        obj(id, label, parent, comps=[rt((x, -y),(width,h),(0,1),None,(0,1)), img([0.1,0.1,0.12,0.78], PANEL, True, 1),
            {"type": "Button", "fields": {"onClick": calls}}])
        obj(id+"Label", "Label", id, comps=[rt((4,0),(-4,0),(0,0),(1,1)), text(label, 15 if width > 100 else 13)] + ([localised(key)] if key else []))
    def call(op, arg=None, comp="CameraOffOn", target="views"):
        c = {"target": target, "component": comp, "operation": op}
        if arg is not None: c["argument"] = arg
        return c
    def mark(id, parent):
        # The lit edge of the button whose view is on.
        obj(id, "On", parent, comps=[rt((2,0),(4,-8),(0,0),(0,1),(0,0.5)), img([1.0,0.55,0.1,1])], active=False)

    y = 140
    for id, label, op, key in [("viewStandard", "Standard view", "RotateCamera", "views.standard"),
                               ("viewInterior", "Interior view", "InteriorView", "views.interior"),
                               ("viewOrbit", "360 view", "ChangeCamera", "views.orbit")]:
        button(id, label, y, [call(op)], key=key); y += 36
    # The lit edge beside the button of the view that is on; the standard and orbit ones belong to
    # their view's group (the dials, the drag area), which the view panel shows and hides.
    def sidemark(id, parent, y, active):
        obj(id, "On", parent, comps=[rt((3, -y - 4),(5, 24),(0,1),None,(0,1)), img([1.0,0.55,0.1,1])], active=active)
    sidemark("markStandard", "hud", 140, True)
    sidemark("markInterior", "canvas", 176, False)
    sidemark("markOrbit", "orbitGroup", 212, True)
    y += 8
    button("optDust", "Dust off", y, [call("tupalangOf")], key="views.dustoff"); y += 36
    button("optTracks", "Tracks off", y, [call("shimaIz")], key="views.tracksoff"); y += 36
    button("optShadowOn", "Shadow", y, [call("shadovv"), call("shaddImg", ref("shadowOnMark")), call("shaddImg1", ref("shadowOffMark"))], width=62, key="views.shadow")
    button("optShadowOff", "off", y, [call("shadovv1"), call("shaddImg", ref("shadowOffMark")), call("shaddImg1", ref("shadowOnMark"))], width=62, x=76, key="views.off")
    mark("shadowOnMark", "optShadowOn"); mark("shadowOffMark", "optShadowOff")
    objs[[o["id"] for o in objs].index("shadowOnMark")].pop("active")
    y += 36
    button("optPolice", "Police lights", y, [call("policeHorn")], key="views.police"); y += 36
    button("optWheel", "Wheel off", y, [call("rulOff"), call("rulOffimage", ref("wheelOnMark"))], key="views.wheeloff"); y += 36
    mark("wheelOnMark", "optWheel"); objs[[o["id"] for o in objs].index("wheelOnMark")].pop("active")
    button("optTouch", "Touch controls", y, [call("SwitchTouchControls", comp="VehicleTouchPanel", target="touchPanel")], key="views.touch"); y += 36

    # the indicator pair the steering-wheel switch exchanges, and the light bar states
    obj("wheelOn", "WheelOn", "canvas", comps=[rt((0,0),(0,0))])
    obj("wheelOffShown", "WheelOff", "canvas", comps=[rt((0,0),(0,0))], active=False)
    obj("policeIdle", "PoliceLightsIdle", "canvas", comps=[rt((0,0),(0,0))])
    obj("policeOn", "PoliceLightsOn", "canvas", comps=[rt((0,0),(0,0))], active=False)

    # --- horn: bottom right, beside the sound button
    obj("horn", "HornButton", "canvas", comps=[rt((-350,45),(96,60),(1,0)), img([0.1,0.1,0.12,0.78], PANEL, True, 1),
        {"type": "SignalHorn", "fields": {"Zer": ref("hornLit"), "hornSignal": ref("hornSound")}}])
    obj("hornLit", "Zer", "horn", comps=[rt((0,0),(0,0),(0,0),(1,1)), img([1.0,0.55,0.1,0.85], PANEL, False, 1)], active=False)
    obj("hornLabel", "Label", "horn", comps=[rt((0,0),(0,0),(0,0),(1,1)), text("HORN", 16), localised("views.horn")])
    obj("hornSound", "hornSignal", "horn", comps=[{"type": "AudioSource", "fields": {"clip": {"asset": "audio/horn.wav"}, "loop": True, "playOnAwake": True}}], active=False)

    # --- touch driving buttons, shown when the touch interface is chosen
    obj("touchPanel", "TouchControls", "canvas", comps=[{"type": "VehicleTouchPanel", "fields": {"panel": ref("touchButtons")}}])
    obj("touchButtons", "Buttons", "touchPanel", comps=[rt((0,0),(0,0),(0,0),(1,1))], active=False)
    for id, label, b, pos, anchor in [("tLeft", "<", "left", (220, 200), (0,0)), ("tRight", ">", "right", (330, 200), (0,0)),
                                      ("tGas", "GAS", "gas", (-540, 130), (1,0)), ("tBrake", "BRAKE", "brake", (-650, 130), (1,0)),
                                      ("tHand", "HAND", "handbrake", (-650, 230), (1,0)), ("tNitro", "NOS", "nitro", (-540, 230), (1,0))]:
        obj(id, label, "touchButtons", comps=[rt(pos,(96,80),anchor), img([0.1,0.1,0.12,0.6], PANEL, True, 1),
            {"type": "VehicleTouchButton", "fields": {"button": b}}])
        obj(id+"Label", "Label", id, comps=[rt((0,0),(0,0),(0,0),(1,1)), text(label, 20)] + ([] if label in "<>" else [localised("views.touch." + b)]))

    # --- the panel itself and the cameras it switches
    obj("views", "CameraViews", "root", comps=[{"type": "CameraOffOn", "fields": {
        "cam0": ref("hud"), "cam1": ref("markInterior"), "cam2": ref("orbitGroup"),
        "cam0Off": ref("wheelOn"), "cam1Off": ref("wheelOffShown"), "camer360": ref("hint360"),
        "config": ref("wheelOn"), "config1": ref("wheelOffShown"), "pilicehorn1": ref("policeIdle"), "pilicehorn2": ref("policeOn")}},
        {"type": "CarViewParts", "fields": {"views": ref("views", "CameraOffOn")}}])
    obj("orbitCamera", "Camera-4-Orbit", "root", tag="CameraRotate", position=[0, 4, -9], rotation=[20, 0, 0], comps=[
        {"type": "Camera", "enabled": False, "fields": {"farClipPlane": 2000, "depth": 1}},
        {"type": "AudioListener", "enabled": False},
        {"type": "CameraMove", "enabled": False, "fields": {"distance": 9, "minDistance": 4.5, "maxDistance": 16, "yMinLimit": 5,
            "yMaxLimit": 80, "pinchSpeed": 0.4, "yOffset": 1.0, "cam360": ref("hint360")}},
        {"type": "DragCamera", "enabled": False, "fields": {"cm": ref("orbitCamera", "CameraMove")}},
        # Z narrows the view; the options' bloom setting reaches this camera too.
        {"type": "CameraZoom"},
        {"type": "Bloom", "enabled": False},
        {"type": "CameraLoadOptions", "fields": {"Bloom": ref("orbitCamera", "Bloom")}}])
    obj("seatCamera", "InteriorCamera", "root", tag="CameraIn", comps=[
        {"type": "Camera", "enabled": False, "fields": {"fieldOfView": 70, "nearClipPlane": 0.05, "farClipPlane": 2000, "depth": 1}},
        {"type": "AudioListener", "enabled": False},
        {"type": "SeatCamera"}])

    doc = {"name": "driving_views", "objects": objs}
    out = json.dumps(doc, indent=None, separators=(",", ":"))
    # one object a line keeps diffs readable
    lines = ["{", ' "name": "driving_views",', ' "objects": [']
    lines += ["  " + json.dumps(o, separators=(", ", ": ")) + ("," if i < len(objs)-1 else "") for i, o in enumerate(objs)]
    lines += [" ]", "}"]
    open(os.path.join(HERE, "driving_views.json"), "w").write("\n".join(lines) + "\n")


def plate_fields():
    objs=[]
    def obj(id, name, parent=None, comps=None, tag=None, **kw):
        o={"id":id,"name":name}
        if tag: o["tag"]=tag
        if parent: o["parent"]=parent
        o.update(kw); o["components"]=comps or []; objs.append(o)
    def rt(pos,size,amin=(0.5,0.5),amax=None,pivot=(0.5,0.5)):
        return {"type":"RectTransform","fields":{"anchoredPosition":list(pos),"sizeDelta":list(size),"anchorMin":list(amin),"anchorMax":list(amax or amin),"pivot":list(pivot)}}
    PANEL={"asset":"sprites/ui_panel.json"}
    def text(t,size=18,color=(1,1,1,1),align=3):
        return {"type":"Text","fields":{"text":t,"fontSize":size,"color":list(color),"alignment":align,"raycastTarget":False}}
    def localised(key):
        return {"type":"LocalizedText","fields":{"key":key}}
    obj("root","PlateFields",comps=[rt((0,0),(0,0),(0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":1}},
        {"type":"nomskript","fields":{"usernameInput":{"ref":"field0","component":"InputField"},"usernameInput1":{"ref":"field1","component":"InputField"},
         "usernameInput11":{"ref":"field2","component":"InputField"},"usernameInput12":{"ref":"field3","component":"InputField"},"defaultText":PLATE_DEFAULT}}])
    obj("panel","PlatePanel","root",comps=[rt((20,20),(300,330),(0,0),None,(0,0)),{"type":"Image","fields":{"sprite":PANEL,"type":1,"color":[0.1,0.1,0.12,0.8]}}])
    obj("title","Title","panel",comps=[rt((14,-10),(-28,30),(0,1),(1,1),(0,1)),text("Number plates",20),localised("plates.title")])
    # What the plate will read: the first field on a plate of its own (the "number01" group, so the
    # texts are kept even while the showroom car carries no plate of its own).
    obj("preview","PlatePreview","panel",tag="number01",comps=[rt((0,-74),(220,52),(0.5,1),None,(0.5,0.5)),
        {"type":"Image","fields":{"sprite":PANEL,"type":1,"color":[0.97,0.97,0.95,1]}}])
    obj("previewText","PlateText","preview",comps=[rt((0,0),(-12,0),(0,0),(1,1)),text("",28,(0.05,0.05,0.1,1),4)])
    obj("previewDashboard","PlateDashboard","root",comps=[{"type":"DashboardInputs1","fields":{
        "txtN":{"ref":"previewText","component":"Text"},"txtN1":{"ref":"previewText","component":"Text"}}}])
    labels=["Plate","Plate 2","Plate 3","Plate 4"]
    for i in range(4):
        y=-110-i*52
        obj(f"label{i}",f"Label{i}","panel",comps=[rt((14,y),(80,40),(0,1),None,(0,1)),text(labels[i],15,(0.8,0.8,0.85,1)),localised(f"plates.plate{i+1}")])
        obj(f"field{i}",f"PlateField{i}","panel",comps=[rt((100,y),(184,40),(0,1),None,(0,1)),
            {"type":"Image","fields":{"sprite":PANEL,"type":1,"color":[0.95,0.95,0.9,1]}},
            {"type":"InputField","fields":{"characterLimit":12,"textComponent":{"ref":f"field{i}Text","component":"Text"},"placeholder":{"ref":f"field{i}Hint","component":"Text"}}}])
        obj(f"field{i}Text","Text",f"field{i}",comps=[rt((0,0),(-16,0),(0,0),(1,1)),text("",22,(0.05,0.05,0.08,1),4)])
        obj(f"field{i}Hint","Placeholder",f"field{i}",comps=[rt((0,0),(-16,0),(0,0),(1,1)),text("A 000 AA",20,(0.5,0.5,0.5,1),4)])
    lines=["{",' "name": "plate_fields",',' "objects": [']
    lines+=["  "+json.dumps(o,separators=(", ",": "),ensure_ascii=False)+("," if i<len(objs)-1 else "") for i,o in enumerate(objs)]
    lines+=[" ]","}"]
    open(os.path.join(HERE, "plate_fields.json"), "w").write("\n".join(lines)+"\n")


if __name__ == "__main__":
    driving_views()
    plate_fields()
