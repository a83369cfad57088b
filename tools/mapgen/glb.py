"""Meshes built in the game's frame and written as binary glTF.

The game's frame is +X right, +Y up, +Z forward with front faces wound clockwise; glTF is
right-handed with counter-clockwise fronts. The writer mirrors X and swaps two corners of each
triangle, which is exactly what the game's loader undoes, so what is built here is what the
game draws.
"""

import json
import math
import struct
from array import array


class Mesh:
    """Vertices shared by every sub-mesh; one index list per sub-mesh (one material each)."""

    def __init__(self, submeshes=1):
        self.pos = array("f")
        self.nrm = array("f")
        self.uv = array("f")
        self.subs = [array("I") for _ in range(submeshes)]

    def vertex_count(self):
        return len(self.pos) // 3

    def vertex(self, p, n, uv):
        i = len(self.pos) // 3
        self.pos.extend(p)
        self.nrm.extend(n)
        self.uv.extend(uv)
        return i

    def tri(self, sub, a, b, c):
        self.subs[sub].extend((a, b, c))

    def quad(self, sub, a, b, c, d):
        """a b c d clockwise seen from the front."""
        self.subs[sub].extend((a, b, c, a, c, d))

    def face(self, sub, corners, n, uvs):
        """A flat polygon: corners clockwise seen from the front, one normal."""
        idx = [self.vertex(p, n, uv) for p, uv in zip(corners, uvs)]
        for k in range(1, len(idx) - 1):
            self.subs[sub].extend((idx[0], idx[k], idx[k + 1]))

    def box(self, sub, center, size, yaw=0.0, uv_scale=1.0, faces="all"):
        """An axis box turned by `yaw` degrees about +Y; uv in metres times uv_scale."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

        def p(x, y, z):
            return (cx + x * c + z * s, cy + y, cz - x * s + z * c)

        def n(x, y, z):
            return (x * c + z * s, y, -x * s + z * c)

        u = uv_scale
        sides = [
            # +Z face seen from the front (outside): clockwise = left-bottom, left-top, right-top, right-bottom
            ((hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz), (-hx, -hy, hz), (0, 0, 1), 2 * hx, 2 * hy),
            ((-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz), (0, 0, -1), 2 * hx, 2 * hy),
            ((hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz), (1, 0, 0), 2 * hz, 2 * hy),
            ((-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz), (-hx, -hy, -hz), (-1, 0, 0), 2 * hz, 2 * hy),
            ((-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz), (0, 1, 0), 2 * hx, 2 * hz),
            ((-hx, -hy, hz), (-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (0, -1, 0), 2 * hx, 2 * hz),
        ]
        names = ["pz", "nz", "px", "nx", "py", "ny"]
        for name, (a, b, cc, d, nn, w, h) in zip(names, sides):
            if faces != "all" and name not in faces:
                continue
            self.face(sub, [p(*a), p(*b), p(*cc), p(*d)], n(*nn),
                      [(0, 0), (0, h * u), (w * u, h * u), (w * u, 0)])

    def cylinder(self, sub, base, radius, height, segments=8, top_radius=None, cap=True, uv_v=1.0):
        """Upright; side normals tilted for a cone."""
        bx, by, bz = base
        tr = radius if top_radius is None else top_radius
        slope = (radius - tr) / height if height else 0.0
        ring = []
        for k in range(segments + 1):
            a = 2 * math.pi * k / segments
            ca, sa = math.cos(a), math.sin(a)
            ln = math.sqrt(1 + slope * slope)
            nn = (ca / ln, slope / ln, sa / ln)
            lo = self.vertex((bx + ca * radius, by, bz + sa * radius), nn, (k / segments, 0))
            hi = self.vertex((bx + ca * tr, by + height, bz + sa * tr), nn, (k / segments, uv_v))
            ring.append((lo, hi))
        for k in range(segments):
            (l0, h0), (l1, h1) = ring[k], ring[k + 1]
            # Angle grows from +X toward +Z: seen from outside that runs left to right.
            self.quad(sub, l0, h0, h1, l1)
        if cap and tr > 0:
            centre = self.vertex((bx, by + height, bz), (0, 1, 0), (0.5, 0.5))
            rim = [self.vertex((bx + math.cos(2 * math.pi * k / segments) * tr, by + height,
                                bz + math.sin(2 * math.pi * k / segments) * tr), (0, 1, 0), (0.5, 0.5))
                   for k in range(segments + 1)]
            for k in range(segments):
                self.tri(sub, centre, rim[k + 1], rim[k])

    def blob(self, sub, center, radii, rings=4, segments=7, jitter=None):
        """A squashed sphere (foliage, rocks); `jitter(i)` may push vertices in or out."""
        cx, cy, cz = center
        rx, ry, rz = radii
        rows = []
        for r in range(rings + 1):
            v = math.pi * r / rings
            row = []
            for k in range(segments + 1):
                a = 2 * math.pi * (k % segments) / segments
                d = (math.sin(v) * math.cos(a), math.cos(v), math.sin(v) * math.sin(a))
                f = jitter(r * 31 + (k % segments)) if jitter and 0 < r < rings else 1.0
                row.append(self.vertex((cx + d[0] * rx * f, cy + d[1] * ry * f, cz + d[2] * rz * f), d,
                                       (k / segments, r / rings)))
            rows.append(row)
        for r in range(rings):
            for k in range(segments):
                a, b = rows[r][k], rows[r][k + 1]
                c, d = rows[r + 1][k + 1], rows[r + 1][k]
                # Top row first: seen from outside, k runs right to left.
                self.quad(sub, d, a, b, c)

    def transformed(self, other, offset=(0, 0, 0), yaw=0.0, scale=1.0, sub_map=None):
        """Appends `other` turned by yaw degrees, scaled and moved."""
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        base = self.vertex_count()
        ox, oy, oz = offset
        for i in range(other.vertex_count()):
            x, y, z = other.pos[3 * i:3 * i + 3]
            nx, ny, nz = other.nrm[3 * i:3 * i + 3]
            self.pos.extend((ox + (x * c + z * s) * scale, oy + y * scale, oz + (-x * s + z * c) * scale))
            self.nrm.extend((nx * c + nz * s, ny, -nx * s + nz * c))
        self.uv.extend(other.uv)
        for k, idx in enumerate(other.subs):
            target = self.subs[sub_map[k] if sub_map else k]
            target.extend(i + base for i in idx)


def write_glb(path, meshes):
    """meshes: list of (name, Mesh); the first is the model, later ones its stand-ins."""
    blob = bytearray()
    views, accessors, gl_meshes = [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for name, m in meshes:
        count = m.vertex_count()
        pos = array("f", m.pos)
        nrm = array("f", m.nrm)
        uv = array("f", m.uv)
        lo = [math.inf] * 3
        hi = [-math.inf] * 3
        for i in range(count):
            pos[3 * i] = -pos[3 * i]
            nrm[3 * i] = -nrm[3 * i]
            uv[2 * i + 1] = 1.0 - uv[2 * i + 1]
            for a in range(3):
                v = pos[3 * i + a]
                if v < lo[a]:
                    lo[a] = v
                if v > hi[a]:
                    hi[a] = v
        if count == 0:
            lo, hi = [0.0] * 3, [0.0] * 3
        # Rounded through float32 so the bounds match the stored positions exactly.
        lo = list(array("f", lo))
        hi = list(array("f", hi))
        pv = add_view(pos.tobytes(), 34962)
        nv = add_view(nrm.tobytes(), 34962)
        tv = add_view(uv.tobytes(), 34962)
        accessors.append({"bufferView": pv, "componentType": 5126, "count": count, "type": "VEC3", "min": lo, "max": hi})
        accessors.append({"bufferView": nv, "componentType": 5126, "count": count, "type": "VEC3"})
        accessors.append({"bufferView": tv, "componentType": 5126, "count": count, "type": "VEC2"})
        a_pos, a_nrm, a_uv = len(accessors) - 3, len(accessors) - 2, len(accessors) - 1
        prims = []
        for sub in m.subs:
            idx = array("I")
            for t in range(0, len(sub) - 2, 3):
                idx.extend((sub[t], sub[t + 2], sub[t + 1]))
            iv = add_view(idx.tobytes(), 34963)
            accessors.append({"bufferView": iv, "componentType": 5125, "count": len(idx), "type": "SCALAR"})
            prims.append({"attributes": {"POSITION": a_pos, "NORMAL": a_nrm, "TEXCOORD_0": a_uv},
                          "indices": len(accessors) - 1, "mode": 4})
        gl_meshes.append({"name": name, "primitives": prims})

    doc = {
        "asset": {"version": "2.0", "generator": "roadquesta mapgen"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}],
        "meshes": gl_meshes,
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": accessors,
    }
    js = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
    while len(js) % 4:
        js += b" "
    while len(blob) % 4:
        blob.append(0)
    total = 12 + 8 + len(js) + 8 + len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(js), 0x4E4F534A))
        f.write(js)
        f.write(struct.pack("<II", len(blob), 0x004E4942))
        f.write(blob)
