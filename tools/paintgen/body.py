"""The paint shop's car body: a rounded SUV shell with a non-overlapping UV unwrap (each of the
six sides of the shell on its own tile of a 3 x 2 atlas), written as a binary glTF, and its clean
paint texture."""

import json
import math
import struct

TILE_MARGIN = 0.02
GRID = 29  # quads along each side of a tile: 6 * 29 * 29 * 2 = 10,092 triangles
BODY_RGB = (186, 196, 210)
SEAM_RGB = (70, 74, 82)


def shell_point(face, a, b):
    """A point of the unit cube's face `face` at (a, b) in -1..1, pushed out to a rounded box."""
    axis, sign = face // 2, (1.0 if face % 2 == 0 else -1.0)
    p = [0.0, 0.0, 0.0]
    p[axis] = sign
    p[(axis + 1) % 3] = a
    p[(axis + 2) % 3] = b
    k = 6.0
    norm = (abs(p[0]) ** k + abs(p[1]) ** k + abs(p[2]) ** k) ** (1.0 / k)
    x, y, z = (c / norm for c in p)
    # An SUV: long and tall, the cabin narrower and shorter than the lower body.
    top = max(0.0, y)
    x *= 0.95 * (1.0 - 0.22 * top * top)
    z *= 2.15 * (1.0 - 0.28 * top * top) - 0.25 * top
    y = y * 0.62 + 0.95
    return (x, y, z)


def tile_uv(face, a, b):
    col, row = face % 3, face // 3
    span = 1.0 / 3.0 - 2 * TILE_MARGIN
    u = col / 3.0 + TILE_MARGIN + (a * 0.5 + 0.5) * span
    vspan = 0.5 - 2 * TILE_MARGIN
    v = row / 2.0 + TILE_MARGIN + (b * 0.5 + 0.5) * vspan
    return (u, v)  # v counted from the top of the picture, as glTF does


def build_mesh():
    positions, uvs, indices = [], [], []
    for face in range(6):
        base = len(positions)
        for j in range(GRID + 1):
            for i in range(GRID + 1):
                a = i / GRID * 2.0 - 1.0
                b = j / GRID * 2.0 - 1.0
                positions.append(shell_point(face, a, b))
                uvs.append(tile_uv(face, a, b))
        for j in range(GRID):
            for i in range(GRID):
                q = [base + j * (GRID + 1) + i, base + j * (GRID + 1) + i + 1,
                     base + (j + 1) * (GRID + 1) + i + 1, base + (j + 1) * (GRID + 1) + i]
                for tri in ((q[0], q[1], q[2]), (q[0], q[2], q[3])):
                    indices.append(outward(positions, tri))
    normals = smooth_normals(positions, indices)
    return positions, normals, uvs, [i for tri in indices for i in tri]


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def outward(positions, tri):
    """glTF's front faces wind counter-clockwise: turn the triangle to face away from the middle."""
    a, b, c = (positions[i] for i in tri)
    n = cross(sub(b, a), sub(c, a))
    centre = ((a[0] + b[0] + c[0]) / 3.0, (a[1] + b[1] + c[1]) / 3.0 - 0.95, (a[2] + b[2] + c[2]) / 3.0)
    if n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2] < 0.0:
        return (tri[0], tri[2], tri[1])
    return tri


def smooth_normals(positions, indices):
    acc = [[0.0, 0.0, 0.0] for _ in positions]
    for tri in indices:
        a, b, c = (positions[i] for i in tri)
        n = cross(sub(b, a), sub(c, a))
        for i in tri:
            acc[i][0] += n[0]
            acc[i][1] += n[1]
            acc[i][2] += n[2]
    out = []
    for n in acc:
        length = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2) or 1.0
        out.append((n[0] / length, n[1] / length, n[2] / length))
    return out


def write_glb(path, positions, normals, uvs, indices):
    def pack(fmt, items):
        return b"".join(struct.pack(fmt, *item) for item in items)

    pos = pack("<3f", positions)
    nor = pack("<3f", normals)
    tex = pack("<2f", uvs)
    idx = struct.pack("<%dI" % len(indices), *indices)
    blob = b""
    views = []
    for data, target in ((pos, 34962), (nor, 34962), (tex, 34962), (idx, 34963)):
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob += data
        blob += b"\x00" * ((4 - len(blob) % 4) % 4)
    lo = [min(p[k] for p in positions) for k in range(3)]
    hi = [max(p[k] for p in positions) for k in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "paintgen"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": "PaintBody"}],
        "meshes": [{"name": "PaintBody", "primitives": [
            {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3}]}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": len(positions), "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": 1, "componentType": 5126, "count": len(normals), "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": len(uvs), "type": "VEC2"},
            {"bufferView": 3, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
        ],
    }
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(blob), b"BIN\x00") + blob
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def texture_rows(size):
    """The clean body paint: one colour per tile, the margins between tiles dark."""
    body = bytes(BODY_RGB + (255,))
    seam = bytes(SEAM_RGB + (255,))
    margin = int(TILE_MARGIN * size)
    third = size / 3.0
    row = bytearray()
    for i in range(size):
        in_tile = any(c * third + margin <= i < (c + 1) * third - margin for c in range(3))
        row += body if in_tile else seam
    seam_row = seam * size
    rows = []
    half = size // 2
    for j in range(size):
        in_tile = (margin <= j < half - margin) or (half + margin <= j < size - margin)
        rows.append(row if in_tile else seam_row)
    return rows
