"""The maps' own pictures: ground layers, road surfaces, walls, bark and leaves.

Each is painted from tileable noise so it repeats without seams; sizes are small because the
ground repeats every few metres and the software rasteriser the game is tested on samples
small textures fastest.
"""

import os
import random

from png import fbm, lerp3, tile_noise, to_rgba, write_png


def _speckle(size, seed):
    rnd = random.Random(seed)
    return [rnd.random() for _ in range(size * size)]


def ground(size, seed, dark, light, speck=0.15, streak=None):
    n = fbm(size, seed)
    s = _speckle(size, seed + 7)

    def colour(v, i):
        t = max(0.0, min(1.0, (v - 0.25) * 2.0))
        c = lerp3(dark, light, t)
        k = 1.0 + (s[i] - 0.5) * speck
        if streak is not None:
            k *= 1.0 + 0.12 * streak[i]
        return (c[0] * k, c[1] * k, c[2] * k, 255)

    return to_rgba(n, colour)


def sand(size, seed):
    n = fbm(size, seed)
    ripple = tile_noise(size, 16, seed + 3)
    import math
    vals = []
    for y in range(size):
        for x in range(size):
            i = y * size + x
            vals.append(math.sin((y / size * 12 + ripple[i] * 1.5) * 2 * math.pi))
    s = _speckle(size, seed + 9)

    def colour(v, i):
        c = lerp3((196, 160, 110), (230, 200, 150), v)
        k = 1.0 + vals[i] * 0.05 + (s[i] - 0.5) * 0.08
        return (c[0] * k, c[1] * k, c[2] * k, 255)

    return to_rgba(n, colour)


def asphalt(width, length, seed, lines="city"):
    """u across the road (x), v along it (y); one picture covers 8 m of road."""
    rnd = random.Random(seed)
    out = bytearray(width * length * 4)
    grain = tile_noise(max(width, length), 32, seed)
    for y in range(length):
        for x in range(width):
            u, v = x / width, y / length
            g = 58 + grain[(y % width) * width + x % width] * 22 + rnd.random() * 14
            r = gg = b = g
            edge = 0.045 < u < 0.08 or 0.92 < u < 0.955
            centre = abs(u - 0.5) < 0.02 and v < 0.5
            if lines == "city" and (edge or centre):
                r, gg, b = 215, 215, 205
            elif lines == "country" and centre:
                r, gg, b = 220, 200, 90
            i = 4 * (y * width + x)
            out[i:i + 4] = bytes((int(min(r, 255)), int(min(gg, 255)), int(min(b, 255)), 255))
    return out


def track(width, length, seed, base=(120, 95, 65)):
    """A dirt track: two darker wheel ruts, grass creeping in at the edges."""
    rnd = random.Random(seed)
    grain = tile_noise(width, 16, seed)
    out = bytearray(width * length * 4)
    for y in range(length):
        for x in range(width):
            u = x / width
            n = grain[(y % width) * width + x]
            k = 0.85 + n * 0.3 + (rnd.random() - 0.5) * 0.15
            r, g, b = base
            if abs(u - 0.3) < 0.07 or abs(u - 0.7) < 0.07:
                k *= 0.78
            edge = min(u, 1 - u)
            if edge < 0.12:
                t = (0.12 - edge) / 0.12
                r, g, b = lerp3((r, g, b), (80, 110, 50), t * (0.4 + n * 0.6))
            i = 4 * (y * width + x)
            out[i:i + 4] = bytes((int(min(r * k, 255)), int(min(g * k, 255)), int(min(b * k, 255)), 255))
    return out


def paving(size, seed, tile=8, base=(165, 162, 155)):
    rnd = random.Random(seed)
    grain = tile_noise(size, 16, seed)
    out = bytearray(size * size * 4)
    step = size // tile
    for y in range(size):
        for x in range(size):
            k = 0.9 + grain[y * size + x] * 0.15 + (rnd.random() - 0.5) * 0.08
            if x % step == 0 or y % step == 0:
                k *= 0.7
            i = 4 * (y * size + x)
            out[i:i + 4] = bytes(int(min(c * k, 255)) for c in base) + b"\xff"
    return out


def facade(size, seed, wall, window=(50, 70, 95), frame=(200, 200, 195), brick=False):
    """One floor by one window bay; tiled over a wall at 3 m per repeat."""
    rnd = random.Random(seed)
    grain = tile_noise(size, 16, seed)
    out = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            u, v = x / size, y / size
            k = 0.92 + grain[y * size + x] * 0.12 + (rnd.random() - 0.5) * 0.06
            c = wall
            if brick:
                row = int(v * 24)
                off = 0.5 if row % 2 else 0.0
                if (v * 24) % 1 < 0.12 or ((u * 8 + off) % 1) < 0.06:
                    c = (190, 185, 175)
            if 0.22 < u < 0.78 and 0.3 < v < 0.85:
                c = frame
                if 0.26 < u < 0.74 and 0.34 < v < 0.81:
                    glint = 1.0 + 0.35 * (v - 0.34)
                    c = (window[0] * glint, window[1] * glint, window[2] * glint)
                    if abs(u - 0.5) < 0.015:
                        c = frame
            i = 4 * (y * size + x)
            out[i:i + 4] = bytes((int(min(c[0] * k, 255)), int(min(c[1] * k, 255)), int(min(c[2] * k, 255)), 255))
    return out


def bark(size, seed, dark=(60, 42, 28), light=(110, 80, 55)):
    streak = tile_noise(size, 8, seed)
    n = fbm(size, seed + 1, ((16, 0.6), (32, 0.4)))
    vals = []
    for y in range(size):
        for x in range(size):
            vals.append(0.5 * n[y * size + x] + 0.5 * streak[(y // 8) * size + x])
    return to_rgba(vals, lambda v, i: lerp3(dark, light, v) + (255,))


def leaves(size, seed, dark, light):
    n = fbm(size, seed, ((8, 0.4), (32, 0.6)))
    s = _speckle(size, seed + 5)

    def colour(v, i):
        t = max(0.0, min(1.0, (v - 0.3) * 2.2))
        c = lerp3(dark, light, t)
        k = 0.85 + s[i] * 0.3
        return (c[0] * k, c[1] * k, c[2] * k, 255)

    return to_rgba(n, colour)


def planks(size, seed, base=(130, 95, 60)):
    grain = tile_noise(size, 16, seed)
    out = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            k = 0.8 + grain[(y // 4) * size + x] * 0.35
            if y % (size // 4) < 2:
                k *= 0.55
            i = 4 * (y * size + x)
            out[i:i + 4] = bytes(int(min(c * k, 255)) for c in base) + b"\xff"
    return out


def water(size, seed):
    n = fbm(size, seed, ((8, 0.5), (16, 0.5)))
    return to_rgba(n, lambda v, i: (40 + v * 30, 85 + v * 40, 110 + v * 50, 255))


def clouds(size, seed):
    """Soft clouds for the sky: white with the cover in alpha."""
    n = fbm(size, seed, ((4, 0.5), (8, 0.3), (16, 0.2)))

    def colour(v, i):
        a = max(0.0, min(1.0, (v - 0.48) * 4.0))
        shade = 235 - a * 30
        return (shade, shade, shade + 8, a * 255)

    return to_rgba(n, colour)


# name -> (painter, size, size) ; painters take no arguments so the list reads as a catalogue.
CATALOGUE = {
    "grass": (lambda: ground(128, 11, (52, 82, 30), (100, 135, 55)), 128, 128),
    "meadow": (lambda: ground(128, 12, (80, 105, 40), (140, 150, 70)), 128, 128),
    "forestfloor": (lambda: ground(128, 13, (48, 42, 26), (92, 84, 48)), 128, 128),
    "dirt": (lambda: ground(128, 14, (88, 66, 44), (140, 110, 78)), 128, 128),
    "rock": (lambda: ground(128, 15, (88, 86, 82), (150, 146, 138), speck=0.25), 128, 128),
    "redrock": (lambda: ground(128, 16, (140, 78, 48), (196, 130, 86), speck=0.2), 128, 128),
    "gravel": (lambda: ground(128, 17, (110, 106, 98), (160, 155, 145), speck=0.5), 128, 128),
    "sand": (lambda: sand(128, 18), 128, 128),
    "field": (lambda: ground(128, 19, (150, 130, 60), (205, 180, 95), speck=0.3), 128, 128),
    "concrete": (lambda: ground(128, 20, (130, 128, 122), (168, 165, 158), speck=0.1), 128, 128),
    "asphalt": (lambda: asphalt(128, 256, 21, "city"), 128, 256),
    "countryroad": (lambda: asphalt(128, 256, 22, "country"), 128, 256),
    "track": (lambda: track(64, 128, 23), 64, 128),
    "sandtrack": (lambda: track(64, 128, 24, (180, 145, 100)), 64, 128),
    "paving": (lambda: paving(128, 25), 128, 128),
    "brickfacade": (lambda: facade(64, 26, (150, 70, 50), brick=True), 64, 64),
    "plasterfacade": (lambda: facade(64, 27, (215, 205, 185)), 64, 64),
    "officefacade": (lambda: facade(64, 28, (120, 130, 140), window=(40, 70, 100), frame=(90, 95, 100)), 64, 64),
    "roof": (lambda: ground(64, 29, (60, 58, 56), (95, 92, 88), speck=0.4), 64, 64),
    "bark": (lambda: bark(64, 30), 64, 64),
    "birchbark": (lambda: bark(64, 31, (60, 60, 55), (225, 222, 210)), 64, 64),
    "needles": (lambda: leaves(64, 32, (18, 45, 22), (45, 90, 40)), 64, 64),
    "foliage": (lambda: leaves(64, 33, (40, 75, 25), (95, 140, 50)), 64, 64),
    "birchleaves": (lambda: leaves(64, 34, (75, 110, 35), (150, 180, 70)), 64, 64),
    "planks": (lambda: planks(64, 35), 64, 64),
    "water": (lambda: water(64, 36), 64, 64),
    "clouds": (lambda: clouds(128, 37), 128, 128),
}


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (paint, w, h) in sorted(CATALOGUE.items()):
        write_png(os.path.join(folder, name + ".png"), w, h, paint())
