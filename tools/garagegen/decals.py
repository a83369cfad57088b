"""The garage's decal and race-number pictures: three sets of each, one set per car ("P1", "P2",
"P3" in the garage). Shapes are signed distances (negative inside), painted in layers with one
pixel of smoothing, so the pictures are clean at any size and the same bytes every run.
"""
import math

import pngfile

DECAL_SIZE = (192, 96)  # a door panel: twice as wide as tall
NUMBER_SIZE = (128, 128)

# ---- shapes: (distance function, bounding box (u0, v0, u1, v1)) in picture units (v up) --------


def circle(c, r):
    cx, cy = c
    return (lambda u, v: math.hypot(u - cx, v - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ring(c, r, half_width):
    f, _ = circle(c, r)
    return (lambda u, v: abs(f(u, v)) - half_width), (c[0] - r - half_width, c[1] - r - half_width,
                                                      c[0] + r + half_width, c[1] + r + half_width)


def strokes(points, r0, r1=None):
    """A line through `points`, round at the ends, its radius going from r0 to r1 along it."""
    r1 = r0 if r1 is None else r1
    segs, total = [], 0.0
    for a, b in zip(points, points[1:]):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        segs.append((a, b, total, length))
        total += length
    segs = [(a, b, r0 + (r1 - r0) * s / total, r0 + (r1 - r0) * (s + n) / total, n) for a, b, s, n in segs]

    def f(u, v):
        best = 1e9
        for (ax, ay), (bx, by), ra, rb, n in segs:
            dx, dy = bx - ax, by - ay
            t = 0.0 if n == 0 else max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (n * n)))
            d = math.hypot(u - ax - t * dx, v - ay - t * dy) - (ra + (rb - ra) * t)
            if d < best:
                best = d
        return best
    r = max(r0, r1)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return f, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)


def polygon(points):
    n = len(points)

    def f(u, v):
        best, inside = 1e9, False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
            d = math.hypot(u - ax - t * dx, v - ay - t * dy)
            if d < best:
                best = d
            if (ay > v) != (by > v) and u < ax + (v - ay) * dx / dy:
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return f, (min(xs), min(ys), max(xs), max(ys))


def grow(shape, by):
    f, (u0, v0, u1, v1) = shape
    return (lambda u, v: f(u, v) - by), (u0 - by, v0 - by, u1 + by, v1 + by)


def union(*shapes):
    fs = [s[0] for s in shapes]
    return (lambda u, v: min(f(u, v) for f in fs)), (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
                                                      max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))


def clip(shape, keep):
    """`shape` where `keep(u, v)` is at most 0 (a distance too)."""
    f, box = shape
    return (lambda u, v: max(f(u, v), keep(u, v))), box


def arc(c, r, start, end, steps=18):
    return [(c[0] + r * math.cos(math.radians(start + (end - start) * i / steps)),
             c[1] + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def bezier(a, b, c, steps=14):
    return [((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * b[0] + t * t * c[0],
             (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * b[1] + t * t * c[1]) for t in (i / steps for i in range(steps + 1))]


def star(c, points, outer, inner, turn=90.0):
    return polygon([(c[0] + (outer if i % 2 == 0 else inner) * math.cos(math.radians(turn + i * 180.0 / points)),
                     c[1] + (outer if i % 2 == 0 else inner) * math.sin(math.radians(turn + i * 180.0 / points)))
                    for i in range(points * 2)])


# ---- painting --------------------------------------------------------------------------------


def paint(size, height_units, layers):
    """layers: (colour (r, g, b) 0..1, shape), bottom first. One unit of v is the picture's height."""
    w, h = size
    scale = h / height_units  # pixels per unit
    px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]
    for colour, (f, (u0, v0, u1, v1)) in layers:
        x0, x1 = max(0, int(u0 * scale) - 2), min(w, int(u1 * scale) + 3)
        y0, y1 = max(0, int(h - v1 * scale) - 2), min(h, int(h - v0 * scale) + 3)
        for y in range(y0, y1):
            v = (h - y - 0.5) / scale
            row = px[y]
            for x in range(x0, x1):
                a = 0.5 - f((x + 0.5) / scale, v) * scale
                if a <= 0.0:
                    continue
                a = min(a, 1.0)
                r, g, b, da = row[x]
                oa = a + da * (1 - a)
                row[x] = tuple((colour[i] * a + (r, g, b)[i] * da * (1 - a)) / oa for i in range(3)) + (oa,)
    return pngfile.encode(w, h, [b"".join(bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
                                          for r, g, b, a in row) for row in px])


BLACK, WHITE = (0.06, 0.06, 0.07), (0.97, 0.97, 0.95)
ORANGE, RED, YELLOW = (1.0, 0.5, 0.05), (0.85, 0.1, 0.08), (1.0, 0.85, 0.12)
BLUE, GOLD, MUD, SLATE = (0.1, 0.3, 0.8), (0.92, 0.72, 0.22), (0.36, 0.24, 0.12), (0.16, 0.18, 0.22)

# ---- the decals: u 0..2, v 0..1 ----------------------------------------------------------------


def peaks():
    hills = polygon([(0.04, 0.1), (0.5, 0.82), (0.78, 0.48), (1.08, 0.92), (1.5, 0.32), (1.66, 0.46), (1.96, 0.1)])
    snow = union(clip(hills, lambda u, v: max(0.64 + 0.025 * math.sin(u * 60) - v, u - 0.72)),
                 clip(hills, lambda u, v: max(0.74 + 0.025 * math.sin(u * 60) - v, 0.8 - u)))
    return [(ORANGE, circle((1.42, 0.62), 0.24)), (WHITE, grow(hills, 0.035)), (SLATE, hills), (WHITE, snow),
            (ORANGE, strokes([(0.06, 0.05), (1.94, 0.05)], 0.028))]


def claw():
    marks = [strokes(bezier((0.5 + i * 0.3, 0.1), (0.75 + i * 0.3, 0.45), (1.2 + i * 0.3, 0.84)), 0.02, 0.075)
             for i in range(3)]
    return [(WHITE, grow(m, 0.03)) for m in marks] + [(BLACK, m) for m in marks]


def compass():
    c = (1.0, 0.5)
    rose = star(c, 4, 0.47, 0.1)
    diagonal = star(c, 4, 0.3, 0.08, turn=45)
    arms = [strokes([(0.18, 0.5), (0.6, 0.5)], 0.022), strokes([(1.4, 0.5), (1.82, 0.5)], 0.022)]
    return ([(BLACK, grow(s, 0.03)) for s in arms + [rose, diagonal, ring(c, 0.3, 0.02)]] +
            [(WHITE, s) for s in arms + [diagonal]] + [(ORANGE, ring(c, 0.3, 0.02)), (WHITE, rose),
                                                        (ORANGE, circle(c, 0.05))])


def splash():
    blobs = [circle((1.0, 0.5), 0.27)]
    for i in range(11):
        a = i * 2.4 + 0.3
        d = 0.3 + 0.12 * ((i * 7) % 5) / 4
        blobs.append(circle((1.0 + math.cos(a) * d * 1.9, 0.5 + math.sin(a) * d), 0.05 + 0.04 * ((i * 3) % 4) / 3))
        blobs.append(strokes([(1.0, 0.5), (1.0 + math.cos(a) * d * 1.6, 0.5 + math.sin(a) * d * 0.85)], 0.05, 0.015))
    for x, y in ((0.92, 0.2), (1.12, 0.24)):
        blobs.append(strokes([(x, 0.4), (x, y), (x, 0.07)], 0.04, 0.03))
    mud = union(*blobs)
    return [(WHITE, grow(mud, 0.025)), (MUD, mud)]


def flames():
    tongues = [(0.12 + i * 0.18, 0.42 + 0.4 * ((i * 5) % 7) / 6, 0.09 + 0.015 * (i % 3)) for i in range(11)]

    def fire(height_scale, width_scale):
        return union(*[strokes(bezier((u, 0.05), (u + 0.1, 0.05 + hgt * height_scale * 0.55),
                                      (u - 0.04, 0.05 + hgt * height_scale)), wid * width_scale, 0.005)
                       for u, hgt, wid in tongues])
    return [(BLACK, grow(fire(1.0, 1.0), 0.03)), (RED, fire(1.0, 1.0)), (ORANGE, fire(0.75, 0.7)),
            (YELLOW, fire(0.45, 0.42))]


def bolt():
    b = polygon([(0.05, 0.62), (0.82, 0.9), (0.74, 0.6), (1.95, 0.42), (1.18, 0.1), (1.26, 0.4)])
    return [(BLACK, grow(b, 0.04)), (YELLOW, b), (WHITE, strokes([(0.3, 0.66), (0.7, 0.8)], 0.012))]


def speed_bars():
    bars = [polygon([(0.08 + k * 0.2, y0), (1.5 + k * 0.12, y0), (1.62 + k * 0.12, y1), (0.2 + k * 0.2, y1)])
            for k, (y0, y1) in enumerate(((0.66, 0.86), (0.4, 0.6), (0.14, 0.34)))]
    return [(BLACK, grow(b, 0.03)) for b in bars] + [(c, b) for c, b in zip((RED, WHITE, RED), bars)]


def star_wings():
    c = (1.0, 0.5)
    s = star(c, 5, 0.44, 0.18)
    wings = [strokes([(0.12, 0.5 + dy), (0.62, 0.5 + dy * 0.6)], 0.03) for dy in (0.16, 0.0, -0.16)]
    wings += [strokes([(1.88, 0.5 + dy), (1.38, 0.5 + dy * 0.6)], 0.03) for dy in (0.16, 0.0, -0.16)]
    return [(WHITE, grow(w, 0.025)) for w in wings] + [(BLUE, w) for w in wings] + [(BLUE, grow(s, 0.05)),
                                                                                     (WHITE, s)]


def checker():
    cell = 0.14

    def wave(u, v):
        return v - 0.06 * math.sin((u - 0.3) * 5.0)
    flag = clip((lambda u, v: max(abs(u - 1.0) - 0.7, abs(wave(u, v) - 0.5) - 0.33), (0.28, 0.08, 1.72, 0.92)),
                lambda u, v: 0.0)

    def black_cells(u, v):
        i, j = math.floor((u - 0.3) / cell), math.floor((wave(u, v) - 0.17) / cell)
        return -1.0 if (i + j) % 2 == 0 else 1.0
    squares = (lambda u, v: max(flag[0](u, v), black_cells(u, v) * 0.02), flag[1])
    return [(BLACK, grow(flag, 0.025)), (WHITE, flag), (BLACK, squares)]


def wings():
    c = (1.0, 0.52)
    feathers = []
    for side in (-1, 1):
        for k in range(5):
            a = math.radians(8 + k * 13)
            length = 0.78 - k * 0.11
            start = (c[0] + side * 0.16, c[1] + 0.05 - k * 0.035)
            feathers.append(strokes([start, (start[0] + side * length * math.cos(a), start[1] + length * math.sin(a) * 0.55)],
                                    0.07, 0.02))
    plume = union(*feathers)
    return [(BLACK, grow(plume, 0.025)), (GOLD, plume), (BLACK, circle(c, 0.24)), (WHITE, circle(c, 0.21)),
            (RED, circle(c, 0.16)), (WHITE, star(c, 5, 0.1, 0.04))]


def twin_stripes():
    bands = [strokes([(0.08, y), (1.92, y)], 0.075) for y in (0.66, 0.34)]
    pin = strokes([(0.12, 0.5), (1.88, 0.5)], 0.014)
    return [(BLACK, grow(b, 0.025)) for b in bands] + [(WHITE, b) for b in bands] + [(RED, pin)]


def target():
    c = (1.0, 0.5)
    bar = strokes([(0.2, 0.5), (1.8, 0.5)], 0.075)
    return [(BLACK, grow(bar, 0.025)), (WHITE, bar), (BLACK, circle(c, 0.46)), (BLUE, circle(c, 0.43)),
            (WHITE, circle(c, 0.3)), (RED, circle(c, 0.17))]


# (set word, [(decal name, layers)]): set n is shown with the garage's "P<n>" tag.
DECAL_SETS = [
    ("Trail", [("Peaks", peaks), ("Claw", claw), ("Compass", compass), ("Splash", splash)]),
    ("Sport", [("Flames", flames), ("Bolt", bolt), ("Speed", speed_bars), ("Star", star_wings)]),
    ("Rally", [("Checker", checker), ("Wings", wings), ("Stripes", twin_stripes), ("Target", target)]),
]

# ---- race numbers: a plate of the set's style with the digits in it ---------------------------

# Digits as strokes in a box 1 wide and 1.5 tall.
DIGITS = {
    "0": [[(0.5 + 0.46 * math.cos(math.radians(a * 12)), 0.75 + 0.7 * math.sin(math.radians(a * 12))) for a in range(31)]],
    "1": [[(0.18, 1.15), (0.55, 1.5), (0.55, 0.0)]],
    "2": [arc((0.5, 1.05), 0.45, 160, -35, 14) + [(0.02, 0.0), (1.0, 0.0)]],
    "3": [arc((0.5, 1.12), 0.38, 150, -90, 14), arc((0.5, 0.4), 0.4, 90, -150, 14)],
    "4": [[(0.78, 0.0), (0.78, 1.5), (0.0, 0.42), (1.02, 0.42)]],
    "5": [[(0.92, 1.5), (0.16, 1.5), (0.1, 0.86)] + arc((0.5, 0.47), 0.47, 125, -150, 16)],
    "6": [arc((0.5, 0.47), 0.46, 0, 360, 24), bezier((0.04, 0.47), (0.04, 1.42), (0.82, 1.47))],
    "7": [[(0.0, 1.5), (1.0, 1.5), (0.36, 0.0)]],
    "8": [arc((0.5, 1.13), 0.35, 0, 360, 22), arc((0.5, 0.42), 0.42, 0, 360, 24)],
    "9": [arc((0.5, 1.03), 0.46, 0, 360, 24), bezier((0.96, 1.03), (0.96, 0.08), (0.18, 0.03))],
}


def digits(text, centre, height, radius):
    scale = height / 1.5
    width = len(text) * scale + (len(text) - 1) * scale * 0.3
    left = centre[0] - width / 2
    shapes = []
    for i, ch in enumerate(text):
        x0 = left + i * scale * 1.3
        for line in DIGITS[ch]:
            shapes.append(strokes([(x0 + x * scale, centre[1] - height / 2 + y * scale) for x, y in line], radius))
    return union(*shapes)


def rounded_square(c, half, corner):
    return (lambda u, v: math.hypot(max(abs(u - c[0]) - half + corner, 0), max(abs(v - c[1]) - half + corner, 0)) +
            min(max(abs(u - c[0]) - half + corner, abs(v - c[1]) - half + corner), 0) - corner,
            (c[0] - half, c[1] - half, c[0] + half, c[1] + half))


def number_plate(style, text):
    c = (0.5, 0.5)
    figure = digits(text, c, 0.4, 0.042)
    if style == 0:  # white roundel, black ring and digits
        return [(BLACK, circle(c, 0.48)), (WHITE, circle(c, 0.44)), (BLACK, figure)]
    if style == 1:  # yellow board with rounded corners
        return [(BLACK, rounded_square(c, 0.47, 0.1)), (YELLOW, rounded_square(c, 0.43, 0.08)), (BLACK, figure)]
    return [(RED, circle(c, 0.48)), (BLACK, circle(c, 0.42)), (WHITE, figure)]  # black roundel, red ring


NUMBER_SETS = [["07", "21", "44", "88"], ["3", "13", "33", "99"], ["1", "12", "27", "55"]]


def pictures():
    """(file name, PNG bytes) of every decal and number, set by set."""
    out = []
    for s, (_, decals) in enumerate(DECAL_SETS):
        for name, layers in decals:
            out.append(("decal%d_%s.png" % (s + 1, name.lower()), paint(DECAL_SIZE, 1.0, layers())))
    for s, numbers in enumerate(NUMBER_SETS):
        for text in numbers:
            out.append(("number%d_%s.png" % (s + 1, text), paint(NUMBER_SIZE, 1.0, number_plate(s, text))))
    return out


def decal_file(s, name):
    return "decal%d_%s.png" % (s + 1, name.lower())


def number_file(s, text):
    return "number%d_%s.png" % (s + 1, text)
