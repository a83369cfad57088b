"""Small deterministic PNG writer and the noise the textures are painted from."""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import pngfile  # noqa: E402


def write_png(path, width, height, rgba):
    """rgba: bytes-like of width*height*4, rows from the top."""
    stride = width * 4
    pngfile.write(path, width, height, [rgba[y * stride:(y + 1) * stride] for y in range(height)])


def tile_noise(size, cells, seed):
    """Tileable value noise in 0..1 on a size x size grid, `cells` lattice cells across."""
    rnd = random.Random(seed)
    lattice = [[rnd.random() for _ in range(cells)] for _ in range(cells)]
    out = [0.0] * (size * size)
    step = cells / size
    # Smoothstep weights per column / row, computed once.
    idx, wts = [], []
    for i in range(size):
        f = i * step
        i0 = int(f)
        t = f - i0
        idx.append((i0 % cells, (i0 + 1) % cells))
        wts.append(t * t * (3 - 2 * t))
    for y in range(size):
        y0, y1 = idx[y]
        ty = wts[y]
        r0, r1 = lattice[y0], lattice[y1]
        base = y * size
        for x in range(size):
            x0, x1 = idx[x]
            tx = wts[x]
            a = r0[x0] + (r0[x1] - r0[x0]) * tx
            b = r1[x0] + (r1[x1] - r1[x0]) * tx
            out[base + x] = a + (b - a) * ty
    return out


def fbm(size, seed, octaves=((4, 0.5), (8, 0.3), (32, 0.2))):
    """Sum of tileable noise layers (cells, weight); weights sum to about 1."""
    total = [0.0] * (size * size)
    for k, (cells, weight) in enumerate(octaves):
        layer = tile_noise(size, cells, seed * 131 + k)
        for i in range(size * size):
            total[i] += layer[i] * weight
    return total


def to_rgba(values, palette_fn):
    """values -> bytes via palette_fn(v, i) -> (r, g, b, a) in 0..255."""
    out = bytearray(len(values) * 4)
    for i, v in enumerate(values):
        r, g, b, a = palette_fn(v, i)
        out[4 * i] = max(0, min(255, int(r)))
        out[4 * i + 1] = max(0, min(255, int(g)))
        out[4 * i + 2] = max(0, min(255, int(b)))
        out[4 * i + 3] = max(0, min(255, int(a)))
    return out


def lerp3(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)
