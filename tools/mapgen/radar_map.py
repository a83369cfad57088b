"""The minimap's picture of a map: its roads from above on the ground's colour, one small PNG
the radar shows under its icons (a single textured quad, no second camera)."""

import os
import sys

from png import write_png

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
from radarpicture import point_radar_at, stamp_disc  # noqa: E402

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
        for x, z in ((p[0], p[1]) for p in road.path):
            stamp_disc(px, SIZE, (x - origin) * per_metre, (size - (z - origin)) * per_metre, half, colour)
    return bytes(px)


def write(b, gen_prefix):
    """Writes <map>/radar.png and points the scene's radar at it."""
    write_png(os.path.join(b.dir, "radar.png"), SIZE, SIZE, draw(b))
    area = [b.terrain.origin, b.terrain.origin, b.terrain.size, b.terrain.size]
    point_radar_at(b.objects, "%s/%s/radar.png" % (gen_prefix, b.name), area)
