"""Pictures of the paint screen: brushes, palette, decals and the panel's skin, as RGBA rows."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import pngfile  # noqa: E402


def write_png(path, width, height, rows):
    """rows: a list of `height` bytes objects of width * 4 RGBA bytes, top row first."""
    pngfile.write(path, width, height, rows)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def byte(v):
    return int(clamp01(v) * 255.0 + 0.5)


def render(size, coverage, color=(1.0, 1.0, 1.0)):
    """A white (or coloured) picture whose alpha is coverage(x, y) with x, y in -1..1, y up."""
    rows = []
    for j in range(size):
        y = 1.0 - (j + 0.5) / size * 2.0
        row = bytearray()
        for i in range(size):
            x = (i + 0.5) / size * 2.0 - 1.0
            a = clamp01(coverage(x, y))
            row += bytes((byte(color[0]), byte(color[1]), byte(color[2]), byte(a)))
        rows.append(row)
    return rows


def smooth_edge(d, width=0.04):
    """Coverage from a signed distance (negative inside)."""
    return clamp01(0.5 - d / width)


def star(points, inner, outer):
    def sdf(x, y):
        r = math.hypot(x, y)
        a = math.atan2(y, x) + math.pi / 2
        sector = math.pi / points
        t = abs((a % (2 * sector)) - sector) / sector  # 0 at a point, 1 between points
        edge = outer + (inner - outer) * t
        return r - edge
    return sdf


def polygon(pts):
    def sdf(x, y):
        inside = False
        d = 1e9
        n = len(pts)
        for k in range(n):
            ax, ay = pts[k]
            bx, by = pts[(k + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey if ey else 1e-9):
                inside = not inside
        return -d if inside else d
    return sdf


def heart_sdf(x, y):
    y = y + 0.15
    x = abs(x)
    v = (x * x + y * y - 0.45) ** 3 - x * x * y * y * y
    return v * 4.0


# Brushes: soft and hard rounds, splatter, star, stripes, heart, soft square, ring.
def brushes():
    def soft_round(x, y):
        return (1.0 - math.hypot(x, y)) * 1.6

    def hard_round(x, y):
        return smooth_edge(math.hypot(x, y) - 0.85)

    def splatter(x, y):
        blobs = [(0, 0, 0.5), (0.55, 0.3, 0.2), (-0.5, 0.45, 0.18), (-0.35, -0.6, 0.22), (0.45, -0.5, 0.15),
                 (0.1, 0.75, 0.12), (-0.8, -0.1, 0.1), (0.8, -0.05, 0.09)]
        return max(smooth_edge(math.hypot(x - bx, y - by) - r) for bx, by, r in blobs)

    def stripes(x, y):
        if math.hypot(x, y) > 0.95:
            return 0.0
        return 1.0 if (int((x + y + 2.0) * 3.0) % 2) == 0 else 0.0

    def soft_square(x, y):
        return clamp01((0.95 - max(abs(x), abs(y))) * 5.0)

    def ring(x, y):
        return smooth_edge(abs(math.hypot(x, y) - 0.65) - 0.22)

    st = star(5, 0.4, 0.95)
    return [
        ("brush_soft", soft_round),
        ("brush_round", hard_round),
        ("brush_splatter", splatter),
        ("brush_star", lambda x, y: smooth_edge(st(x, y))),
        ("brush_stripes", stripes),
        ("brush_heart", lambda x, y: smooth_edge(heart_sdf(x, y), 0.08)),
        ("brush_square", soft_square),
        ("brush_ring", ring),
    ]


def decals():
    """(name, coverage, colour, size): the decal picker's entries."""
    bolt = polygon([(-0.2, 0.95), (0.45, 0.95), (0.1, 0.2), (0.5, 0.2), (-0.3, -0.95), (-0.05, -0.1), (-0.45, -0.1)])
    flame = lambda x, y: smooth_edge(math.hypot(x * 1.5, (y + 0.3) * 1.0) - 0.6 + max(0.0, y) * 0.5 - 0.1 * math.sin(x * 9))
    arrow = polygon([(-0.9, 0.25), (0.2, 0.25), (0.2, 0.6), (0.95, 0.0), (0.2, -0.6), (0.2, -0.25), (-0.9, -0.25)])
    diamond = polygon([(0, 0.95), (0.7, 0), (0, -0.95), (-0.7, 0)])
    triangle = polygon([(0, 0.9), (0.9, -0.75), (-0.9, -0.75)])
    cross = lambda x, y: smooth_edge(min(max(abs(x) - 0.25, abs(y) - 0.9), max(abs(x) - 0.9, abs(y) - 0.25)))
    st = star(5, 0.42, 0.95)
    st6 = star(6, 0.55, 0.95)

    def target(x, y):
        r = math.hypot(x, y)
        return 1.0 if r < 0.95 and int(r * 5.0) % 2 == 0 else 0.0

    def checker(x, y):
        if max(abs(x), abs(y)) > 0.95:
            return 0.0
        return 1.0 if (int((x + 1) * 3) + int((y + 1) * 3)) % 2 == 0 else 0.0

    def chevrons(x, y):
        if abs(x) > 0.9 or abs(y) > 0.9:
            return 0.0
        return 1.0 if int((y + abs(x) * 0.8 + 2.0) * 3.0) % 2 == 0 else 0.0

    def paw(x, y):
        parts = [(0, -0.35, 0.42), (-0.55, 0.25, 0.2), (-0.2, 0.6, 0.2), (0.2, 0.6, 0.2), (0.55, 0.25, 0.2)]
        return max(smooth_edge(math.hypot(x - px, (y - py) * 1.1) - r) for px, py, r in parts)

    def stripes(x, y):
        if abs(y) > 0.9:
            return 0.0
        return 1.0 if abs(x) < 0.12 or 0.3 < abs(x) < 0.42 else 0.0

    return [
        ("decal_star", lambda x, y: smooth_edge(st(x, y)), (1.0, 0.85, 0.1), 1.2),
        ("decal_bolt", lambda x, y: smooth_edge(bolt(x, y)), (1.0, 0.95, 0.2), 1.4),
        ("decal_flame", flame, (1.0, 0.45, 0.1), 1.6),
        ("decal_arrow", lambda x, y: smooth_edge(arrow(x, y)), (0.2, 0.8, 1.0), 1.3),
        ("decal_heart", lambda x, y: smooth_edge(heart_sdf(x, y), 0.08), (0.95, 0.15, 0.3), 1.0),
        ("decal_target", target, (0.9, 0.1, 0.1), 1.2),
        ("decal_checker", checker, (0.1, 0.1, 0.1), 1.5),
        ("decal_chevrons", chevrons, (1.0, 0.6, 0.0), 1.4),
        ("decal_paw", paw, (0.35, 0.2, 0.1), 0.9),
        ("decal_diamond", lambda x, y: smooth_edge(diamond(x, y)), (0.3, 0.9, 0.9), 1.0),
        ("decal_warning", lambda x, y: smooth_edge(triangle(x, y)), (1.0, 0.8, 0.0), 1.1),
        ("decal_cross", cross, (0.95, 0.95, 0.95), 1.0),
        ("decal_sun", lambda x, y: smooth_edge(st6(x, y)), (1.0, 0.7, 0.1), 1.3),
        ("decal_stripes", stripes, (1.0, 1.0, 1.0), 2.0),
    ]


def hue(Y, y_min=20.0, y_max=120.0):
    """The hue strip's colour at palette height Y, as the paint screen reads it back."""
    u = y_max / 6.0
    if Y >= 5 * u:
        return (1.0, 0.0, 1.0 - (Y - 5 * u) / (y_max - 5 * u))
    if Y >= 4 * u:
        return ((Y - 4 * u) / u, 0.0, 1.0)
    if Y >= 3 * u:
        return (0.0, 1.0 - (Y - 3 * u) / u, 1.0)
    if Y >= 2 * u:
        return (0.0, 1.0, (Y - 2 * u) / u)
    if Y >= u:
        return (1.0 - (Y - u) / u, 1.0, 0.0)
    return (1.0, (Y - y_min) / (u - y_min), 0.0)


def palette():
    size = 128
    # [0] the square's base: a grey ramp, white at the top (what the left edge picks).
    square = []
    for j in range(size):
        g = byte(1.0 - (j + 0.5) / size)
        square.append(bytes((g, g, g, 255)) * size)
    # [1] the overlay tinted with the hue: darker downwards, more opaque to the right.
    overlay = []
    for j in range(size):
        g = byte(1.0 - (j + 0.5) / size)
        row = bytearray()
        for i in range(size):
            row += bytes((g, g, g, byte((i + 0.5) / size)))
        overlay.append(row)
    # [2] the hue strip, its top row at palette Y 120.
    strip = []
    for j in range(size):
        Y = 120.0 - (j + 0.5) / size * 100.0
        r, g, b = hue(Y)
        strip.append(bytes((byte(r), byte(g), byte(b), 255)) * 16)
    return [("palette_square", size, size, square), ("palette_overlay", size, size, overlay),
            ("palette_hue", 16, size, strip)]


# A 5 x 7 pixel font for the letters the panel's button pictures carry.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    " ": ["00000"] * 7,
}


def button(width, height, label, fill, edge=(1.0, 1.0, 1.0)):
    scale = 3
    text_w = len(label) * 6 * scale - scale
    x0 = (width - text_w) // 2
    y0 = (height - 7 * scale) // 2
    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            border = i < 2 or j < 2 or i >= width - 2 or j >= height - 2
            c = edge if border else fill
            a = 0.95
            gx, gy = i - x0, j - y0
            if 0 <= gx < text_w and 0 <= gy < 7 * scale:
                k = gx // (6 * scale)
                cx = (gx % (6 * scale)) // scale
                if cx < 5 and GLYPHS[label[k]][gy // scale][cx] == "1":
                    c = (1.0, 1.0, 1.0)
            row += bytes((byte(c[0]), byte(c[1]), byte(c[2]), byte(a)))
        rows.append(row)
    return rows


def framed(size, fill, edge, alpha=0.85):
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            border = i < 2 or j < 2 or i >= size - 2 or j >= size - 2
            c = edge if border else fill
            row += bytes((byte(c[0]), byte(c[1]), byte(c[2]), byte(1.0 if border else alpha)))
        rows.append(row)
    return rows


def check_box(size, on):
    def cover(x, y):
        box = max(abs(x), abs(y))
        frame = 1.0 if 0.75 < box < 0.95 else 0.0
        if on and box < 0.55:
            return 1.0
        return frame
    return render(size, cover)


def mouse_button(size, which):
    """Indicator of the left (0), right (1) or middle (2) mouse button: the mouse with that part lit."""
    rows = []
    for j in range(size):
        y = 1.0 - (j + 0.5) / size * 2.0
        row = bytearray()
        for i in range(size):
            x = (i + 0.5) / size * 2.0 - 1.0
            inside = (x / 0.7) ** 2 + (y / 0.95) ** 2 <= 1.0
            lit = False
            if inside and y > 0.15:
                lit = (which == 0 and x < -0.08) or (which == 1 and x > 0.08) or (which == 2 and abs(x) < 0.08)
            if not inside:
                row += b"\x00\x00\x00\x00"
            elif lit:
                row += bytes((255, 200, 40, 255))
            else:
                row += bytes((230, 230, 230, 255))
        rows.append(row)
    return rows
