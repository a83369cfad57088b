"""The minimap's picture of a map: its roads from above on the ground's colour, one small PNG
the radar shows under its icons (a single textured quad, no second camera)."""

import math
import os

from png import write_png

SIZE = 512  # pixels a side
GROUND = (46, 74, 40, 255)
ROAD = {"asphalt": (150, 150, 150, 255), "countryroad": (165, 160, 150, 255)}
TRACK = (150, 120, 80, 255)  # dirt tracks and anything else laid as a road
MIN_HALF_PIXELS = 1.6  # thin tracks still read on a 200-pixel radar


def draw(b):
    """RGBA bytes (rows from the top, +z up) of the roads of MapBuilder `b`."""
    size = b.terrain.size
    origin = b.terrain.origin
    per_metre = SIZE / size
    px = bytearray(bytes(GROUND) * (SIZE * SIZE))
    # Tracks first, so the roads they join lie over them.
    for road in sorted(b.roads, key=lambda r: r.kind in ROAD):
        colour = bytes(ROAD.get(road.kind, TRACK))
        half = max(road.half_width * per_metre, MIN_HALF_PIXELS)
        reach = int(math.ceil(half))
        for x, z in ((p[0], p[1]) for p in road.path):
            cx = (x - origin) * per_metre
            cy = (size - (z - origin)) * per_metre
            for j in range(int(cy) - reach, int(cy) + reach + 1):
                if j < 0 or j >= SIZE:
                    continue
                for i in range(int(cx) - reach, int(cx) + reach + 1):
                    if 0 <= i < SIZE and (i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2 <= half * half:
                        k = (j * SIZE + i) * 4
                        px[k:k + 4] = colour
    return bytes(px)


def write(b, gen_prefix):
    """Writes <map>/radar.png and points the scene's radar at it."""
    write_png(os.path.join(b.dir, "radar.png"), SIZE, SIZE, draw(b))
    area = [b.terrain.origin, b.terrain.origin, b.terrain.size, b.terrain.size]
    for o in b.objects:
        if o.get("id") == "raddar":
            for c in o["components"]:
                if c["type"] == "Radar":
                    c["fields"]["map"] = {"ref": "radarMap", "component": "RawImage"}
                    c["fields"]["mapArea"] = area
        elif o.get("id") == "radarMap":
            o["active"] = True
            for c in o["components"]:
                if c["type"] == "RawImage":
                    c["fields"]["texture"] = {"asset": "%s/%s/radar.png" % (gen_prefix, b.name)}
