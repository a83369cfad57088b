"""The generators' one scene builder: the objects of a scene or prefab with unique ids and their
parents, the components they share (meshes, rect transforms, calls, references, localised texts)
and the ways a scene file is written.

Each generator keeps the look of its own files through a `Style`: which object keys it writes in
which order, how it rounds vectors and whether it writes a zero position. Changing a generator's
style changes the bytes it writes, so the content it generates must be regenerated and compared.
"""

import json
import os


class Style:
    """How an object's header is written.

    order: the optional keys between "name" and the caller's extra keys, in writing order; of
        "tag", "parent", "active" (written only when False), "position", "rotation", "scale".
    digits: vectors are rounded to this many decimals (None: written as given).
    floats: vectors are written as floats (1.0, not 1).
    zero_position: a position of all zeros is written rather than left out.
    """

    KEYS = ("tag", "parent", "active", "position", "rotation", "scale")

    def __init__(self, order=("tag", "parent", "active", "position", "rotation", "scale"), digits=4, floats=False,
                 zero_position=False):
        assert sorted(order) == sorted(self.KEYS), order
        self.order = tuple(order)
        self.digits = digits
        self.floats = floats
        self.zero_position = zero_position

    def vector(self, v):
        if self.digits is None:
            return list(v)
        return [round(float(x) if self.floats else x, self.digits) for x in v]


class Scene:
    """The objects of one scene or prefab, in the order they were added; every id stands once."""

    def __init__(self, name, style=None):
        self.name = name
        self.style = style or Style()
        self.objects = []
        self.ids = set()

    def claim(self, oid):
        if oid in self.ids:
            raise ValueError("scene %s: the id %r stands twice" % (self.name, oid))
        self.ids.add(oid)
        return oid

    def add(self, oid, name=None, components=None, parent=None, pos=None, rot=None, scale=None, tag=None,
            active=True, **extra):
        """An object; `extra` keys (a prefab, its overrides, raw transform lists) follow the header in
        the order given. A prefab instance without components of its own has no component list."""
        self.claim(oid)
        style = self.style
        header = {
            "tag": tag or None,
            "parent": parent or None,
            "active": None if active else False,
            "position": (style.vector(pos) if pos is not None and (style.zero_position or any(pos))
                         else None),
            "rotation": style.vector(rot) if rot is not None and any(rot) else None,
            "scale": style.vector(scale) if scale else None,
        }
        o = {"id": oid, "name": name or oid}
        for key in style.order:
            if header[key] is not None:
                o[key] = header[key]
        o.update(extra)
        if components is not None or "prefab" not in extra:
            o["components"] = components or []
        self.objects.append(o)
        return oid

    def unique_id(self, base):
        """`base`, or `base` with the first number that makes it an id not yet taken."""
        oid, k = base, 0
        while oid in self.ids:
            k += 1
            oid = "%s%d" % (base, k)
        return oid

    def take(self, obj):
        """An object made elsewhere (copied from another scene), as it is."""
        self.claim(obj["id"])
        self.objects.append(obj)
        return obj["id"]

    def find(self, oid):
        """The object with the id, or None."""
        return next((o for o in self.objects if o.get("id") == oid), None)

    def doc(self):
        return {"name": self.name, "objects": self.objects}


# ---- components

def mesh_components(primitive, material_asset):
    """A primitive mesh drawn with one material."""
    return [{"type": "MeshFilter", "fields": {"mesh": {"asset": "primitive:" + primitive}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": material_asset}]}}]


def rect_transform(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    """A rect transform anchored at `anchor` (stretched to `anchor_max` when given)."""
    f = {"anchoredPosition": list(pos), "sizeDelta": list(size), "anchorMin": list(anchor),
         "anchorMax": list(anchor_max or anchor)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def localised_text(key):
    return {"type": "LocalizedText", "fields": {"key": key}}


def call(target, component, operation, argument=None):
    """One entry of an event's call list."""
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def ref(oid, component=None):
    """A reference to an object, or to one of its components."""
    r = {"ref": oid}
    if component:
        r["component"] = component
    return r


# ---- materials

def standard_material(colour, gloss, metal=0.0, emission=(0, 0, 0), shader="Standard", digits=None):
    """A plain material: an opaque colour, its glow, how glossy and metallic; colours rounded to
    `digits` when given."""
    def rgba(c):
        return [round(v, digits) for v in c] + [1] if digits is not None else list(c) + [1]
    return {"shader": shader, "colors": {"_Color": rgba(colour), "_EmissionColor": rgba(emission)},
            "floats": {"_Glossiness": gloss, "_Metallic": metal}}


# ---- writing

def compact_json(doc):
    """A document on one line, the way most generated files are written."""
    return json.dumps(doc, separators=(",", ":")) + "\n"


def lines_json(name, objects, prefab=False):
    """A scene (or, without its name, a prefab) with one object a line, for files people read."""
    head = "{\n" if prefab else '{\n  "name": %s,\n' % json.dumps(name)
    body = ",\n".join("    " + json.dumps(o, ensure_ascii=False) for o in objects)
    return head + '  "objects": [\n' + body + "\n  ]\n}\n"


def write_file(path, data):
    """Writes text or bytes whole: into a temporary file first, so a failed run leaves no half file."""
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    tmp = path + ".tmp"
    if isinstance(data, bytes):
        with open(tmp, "wb") as f:
            f.write(data)
    else:
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)
    os.replace(tmp, path)
