"""Height fields, the roads pressed into them and the splat map that blends the ground.

A map's terrain is a square grid of heights centred on the origin. The physics collider, the
drawn tiles and every placed object read the same grid through the same triangles (the
diagonal of each cell runs from its +X,-Z corner to its -X,+Z corner, as the physics engine's
height field has it), so nothing floats and nothing sinks.
"""

import math
import random
from array import array


class Noise:
    """Smooth value noise on an integer lattice, deterministic for a seed."""

    def __init__(self, seed):
        self.seed = seed

    def _lattice(self, ix, iz):
        h = (ix * 374761393 + iz * 668265263 + self.seed * 2147483647) & 0xFFFFFFFF
        h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0

    def value(self, x, z):
        ix, iz = math.floor(x), math.floor(z)
        tx, tz = x - ix, z - iz
        tx = tx * tx * (3 - 2 * tx)
        tz = tz * tz * (3 - 2 * tz)
        a = self._lattice(ix, iz)
        b = self._lattice(ix + 1, iz)
        c = self._lattice(ix, iz + 1)
        d = self._lattice(ix + 1, iz + 1)
        return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz

    def fbm(self, x, z, octaves=4, lacunarity=2.0, gain=0.5):
        total, amp, freq, norm = 0.0, 1.0, 1.0, 0.0
        for _ in range(octaves):
            total += (self.value(x * freq, z * freq) * 2 - 1) * amp
            norm += amp
            amp *= gain
            freq *= lacunarity
        return total / norm


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Terrain:
    def __init__(self, size=1280.0, cells=256):
        self.size = size
        self.cells = cells
        self.n = cells + 1
        self.cell = size / cells
        self.origin = -size / 2
        self.h = array("f", [0.0] * (self.n * self.n))

    # ---- grid access
    def world(self, i, j):
        return self.origin + i * self.cell, self.origin + j * self.cell

    def fill(self, fn):
        n, h = self.n, self.h
        for j in range(n):
            for i in range(n):
                x, z = self.world(i, j)
                h[j * n + i] = fn(x, z)

    def height(self, x, z):
        """The surface's height at a world point, on the same triangles as the physics."""
        fx = (x - self.origin) / self.cell
        fz = (z - self.origin) / self.cell
        fx = max(0.0, min(self.cells - 1e-4, fx))
        fz = max(0.0, min(self.cells - 1e-4, fz))
        i, j = int(fx), int(fz)
        tx, tz = fx - i, fz - j
        n, h = self.n, self.h
        h00 = h[j * n + i]
        h10 = h[j * n + i + 1]
        h01 = h[(j + 1) * n + i]
        h11 = h[(j + 1) * n + i + 1]
        if tx + tz <= 1.0:
            return h00 + (h10 - h00) * tx + (h01 - h00) * tz
        return h11 + (h01 - h11) * (1 - tx) + (h10 - h11) * (1 - tz)

    def normal(self, x, z):
        e = self.cell
        dx = self.height(x + e, z) - self.height(x - e, z)
        dz = self.height(x, z + e) - self.height(x, z - e)
        nx, ny, nz = -dx, 2 * e, -dz
        l = math.sqrt(nx * nx + ny * ny + nz * nz)
        return nx / l, ny / l, nz / l

    def slope(self, x, z):
        """Steepness as 1 - normal.y (0 flat)."""
        return 1.0 - self.normal(x, z)[1]

    # ---- shaping
    def press(self, path, half_width, shoulder, heights, keep=()):
        """Presses the ground to the road: flat across `half_width`, blended over `shoulder`;
        samples in `keep` stay as they are."""
        reach = half_width + shoulder
        n, h, cell, org = self.n, self.h, self.cell, self.origin
        best = {}
        for k in range(len(path) - 1):
            (ax, az), (bx, bz) = path[k], path[k + 1]
            ha, hb = heights[k], heights[k + 1]
            dx, dz = bx - ax, bz - az
            seg2 = dx * dx + dz * dz or 1e-9
            i0 = max(0, int((min(ax, bx) - reach - org) / cell))
            i1 = min(n - 1, int((max(ax, bx) + reach - org) / cell) + 1)
            j0 = max(0, int((min(az, bz) - reach - org) / cell))
            j1 = min(n - 1, int((max(az, bz) + reach - org) / cell) + 1)
            for j in range(j0, j1 + 1):
                z = org + j * cell
                for i in range(i0, i1 + 1):
                    x = org + i * cell
                    t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / seg2))
                    px, pz = ax + dx * t, az + dz * t
                    d = math.hypot(x - px, z - pz)
                    if d > reach:
                        continue
                    key = j * n + i
                    if key not in best or d < best[key][0]:
                        best[key] = (d, ha + (hb - ha) * t)
        for key, (d, target) in best.items():
            if key in keep:
                continue
            w = 1.0 - smoothstep(half_width, reach, d)
            h[key] = h[key] + (target - h[key]) * w
        return best

    def distances(self, path, reach):
        """Grid index -> distance to the path, for the samples within `reach` of it."""
        n, cell, org = self.n, self.cell, self.origin
        best = {}
        for k in range(len(path) - 1):
            (ax, az), (bx, bz) = path[k], path[k + 1]
            dx, dz = bx - ax, bz - az
            seg2 = dx * dx + dz * dz or 1e-9
            i0 = max(0, int((min(ax, bx) - reach - org) / cell))
            i1 = min(n - 1, int((max(ax, bx) + reach - org) / cell) + 1)
            j0 = max(0, int((min(az, bz) - reach - org) / cell))
            j1 = min(n - 1, int((max(az, bz) + reach - org) / cell) + 1)
            for j in range(j0, j1 + 1):
                z = org + j * cell
                row = j * n
                for i in range(i0, i1 + 1):
                    x = org + i * cell
                    t = ((x - ax) * dx + (z - az) * dz) / seg2
                    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
                    ex, ez = x - ax - dx * t, z - az - dz * t
                    d2 = ex * ex + ez * ez
                    key = row + i
                    if d2 <= reach * reach and d2 < best.get(key, 1e18):
                        best[key] = d2
        return {k: math.sqrt(v) for k, v in best.items()}

    def key(self, x, z):
        i = int(round((x - self.origin) / self.cell))
        j = int(round((z - self.origin) / self.cell))
        i = max(0, min(self.n - 1, i))
        j = max(0, min(self.n - 1, j))
        return j * self.n + i

    def sample_path_heights(self, path, window, max_grade):
        """Heights along a path: the ground's, smoothed over `window` points and limited in grade."""
        raw = [self.height(x, z) for x, z in path]
        out = []
        for k in range(len(raw)):
            lo, hi = max(0, k - window), min(len(raw), k + window + 1)
            out.append(sum(raw[lo:hi]) / (hi - lo))
        # Limit the grade both ways so no stretch is steeper than max_grade.
        for _ in range(2):
            for k in range(1, len(out)):
                step = math.hypot(path[k][0] - path[k - 1][0], path[k][1] - path[k - 1][1]) * max_grade
                out[k] = max(out[k - 1] - step, min(out[k - 1] + step, out[k]))
            for k in range(len(out) - 2, -1, -1):
                step = math.hypot(path[k][0] - path[k + 1][0], path[k][1] - path[k + 1][1]) * max_grade
                out[k] = max(out[k + 1] - step, min(out[k + 1] + step, out[k]))
        return out

    def rim(self, inner, outer, rise):
        """Raises the ground toward the edges: a wall of hills the map ends in."""
        n, h = self.n, self.h
        for j in range(n):
            for i in range(n):
                x, z = self.world(i, j)
                d = max(abs(x), abs(z))
                if d > inner:
                    h[j * n + i] += rise * smoothstep(inner, outer, d)

    # ---- output
    def tile(self, ti, tj, tiles, step=1, skirt=0.0):
        """One square tile of the grid as a mesh, uv 0..1 across the whole terrain; `step` > 1
        takes every step-th sample (a far stand-in), and `skirt` hangs its edges that far down
        so no gap opens where it meets a more detailed neighbour."""
        from glb import Mesh
        per = self.cells // tiles
        m = Mesh(1)
        n, h = self.n, self.h
        idx = {}
        i0, j0 = ti * per, tj * per
        rng = range(0, per + 1, step)
        for j in rng:
            for i in rng:
                gi, gj = i0 + i, j0 + j
                x, z = self.world(gi, gj)
                idx[(i, j)] = m.vertex((x, h[gj * n + gi], z), self.grid_normal(gi, gj), (gi / self.cells, gj / self.cells))
        for j in rng[:-1]:
            for i in rng[:-1]:
                a, b = idx[(i, j)], idx[(i, j + step)]
                c, d = idx[(i + step, j + step)], idx[(i + step, j)]
                m.tri(0, a, b, d)
                m.tri(0, d, b, c)
        if skirt > 0.0:
            # The four edges, each walked so its skirt faces outward (clockwise seen from outside).
            edges = [[(i, 0) for i in rng], [(per, j) for j in rng], [(i, per) for i in reversed(rng)],
                     [(0, j) for j in reversed(rng)]]
            for edge in edges:
                low = []
                for (i, j) in edge:
                    k = idx[(i, j)]
                    x, y, z = m.pos[3 * k:3 * k + 3]
                    low.append(m.vertex((x, y - skirt, z), tuple(m.nrm[3 * k:3 * k + 3]), tuple(m.uv[2 * k:2 * k + 2])))
                for k in range(len(edge) - 1):
                    top0, top1 = idx[edge[k]], idx[edge[k + 1]]
                    m.quad(0, low[k], top0, top1, low[k + 1])
        return m

    def grid_normal(self, i, j):
        n, h = self.n, self.h
        i0, i1 = max(i - 1, 0), min(i + 1, n - 1)
        j0, j1 = max(j - 1, 0), min(j + 1, n - 1)
        dx = (h[j * n + i1] - h[j * n + i0]) / ((i1 - i0) * self.cell)
        dz = (h[j1 * n + i] - h[j0 * n + i]) / ((j1 - j0) * self.cell)
        l = math.sqrt(dx * dx + 1 + dz * dz)
        return -dx / l, 1 / l, -dz / l

    def heights_list(self):
        return [round(v, 2) for v in self.h]


def catmull_rom(points, step=2.0, closed=False):
    """A smooth path through control points, one point every `step` metres or so."""
    pts = list(points)
    if closed:
        pts = [pts[-1]] + pts + [pts[0], pts[1]]
    else:
        pts = [pts[0]] + pts + [pts[-1]]
    out = []
    for k in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[k - 1], pts[k], pts[k + 1], pts[k + 2]
        length = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        steps = max(1, int(length / step))
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            z = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, z))
    out.append(pts[-2])
    return out


def path_length(path):
    return sum(math.hypot(path[k + 1][0] - path[k][0], path[k + 1][1] - path[k][1]) for k in range(len(path) - 1))


def point_at(path, distance):
    """(x, z, heading in degrees) at a distance along a path."""
    left = distance
    for k in range(len(path) - 1):
        (ax, az), (bx, bz) = path[k], path[k + 1]
        seg = math.hypot(bx - ax, bz - az)
        if left <= seg or k == len(path) - 2:
            t = 0.0 if seg == 0 else min(1.0, left / seg)
            return ax + (bx - ax) * t, az + (bz - az) * t, math.degrees(math.atan2(bx - ax, bz - az))
        left -= seg
    x, z = path[-1]
    return x, z, 0.0


def road_mesh(path, heights, half_width, lift, uv_length, v_start=0.0, across=3):
    """A ribbon over the path `lift` metres above the pressed ground; u across, v along."""
    from glb import Mesh
    m = Mesh(1)
    rows = []
    v = v_start
    for k in range(len(path)):
        x, z = path[k]
        a = path[max(k - 1, 0)]
        b = path[min(k + 1, len(path) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        l = math.hypot(dx, dz) or 1.0
        # Right of the direction of travel in the game's frame (+X right when facing +Z).
        rx, rz = dz / l, -dx / l
        if k > 0:
            v += math.hypot(x - path[k - 1][0], z - path[k - 1][1]) / uv_length
        row = []
        for c in range(across):
            s = -1.0 + 2.0 * c / (across - 1)
            row.append(m.vertex((x + rx * s * half_width, heights[k] + lift, z + rz * s * half_width), (0, 1, 0),
                                ((s + 1) / 2, v)))
        rows.append(row)
    for k in range(len(rows) - 1):
        for c in range(across - 1):
            # Seen from above, left-back, left-front, right-front, right-back runs clockwise.
            m.quad(0, rows[k][c], rows[k + 1][c], rows[k + 1][c + 1], rows[k][c + 1])
    return m, v


def splat_map(terrain, size, weights_fn):
    """RGBA control picture over the whole terrain: four layer weights per texel, top row = +Z edge."""
    out = bytearray(size * size * 4)
    for y in range(size):
        z = terrain.origin + (size - 1 - y + 0.5) / size * terrain.size
        for x in range(size):
            wx = terrain.origin + (x + 0.5) / size * terrain.size
            w = weights_fn(wx, z)
            total = sum(w) or 1.0
            i = 4 * (y * size + x)
            out[i] = int(255 * w[0] / total + 0.5)
            out[i + 1] = int(255 * w[1] / total + 0.5)
            out[i + 2] = int(255 * w[2] / total + 0.5)
            out[i + 3] = max(0, 255 - out[i] - out[i + 1] - out[i + 2])
    return out


def scatter(rnd, count, accept, area, tries=20):
    """Up to `count` points (x, z) in the square `area` half-size that `accept` takes."""
    out = []
    for _ in range(count * tries):
        if len(out) >= count:
            break
        x = rnd.uniform(-area, area)
        z = rnd.uniform(-area, area)
        if accept(x, z):
            out.append((x, z))
    return out
