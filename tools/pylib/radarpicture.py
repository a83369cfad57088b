"""The minimap's picture, shared by the map and level generators: roads stamped from above as
discs along their centre lines, and a scene's radar pointed at the picture."""

import math


def stamp_disc(px, size, cx, cy, half, colour):
    """Paints a disc of `half` pixels' radius centred on (cx, cy) into `px`, RGBA bytes of a
    `size`-pixel square, rows from the top; pixels off the picture are left out."""
    reach = int(math.ceil(half))
    for j in range(int(cy) - reach, int(cy) + reach + 1):
        if j < 0 or j >= size:
            continue
        for i in range(int(cx) - reach, int(cx) + reach + 1):
            if 0 <= i < size and (i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2 <= half * half:
                k = (j * size + i) * 4
                px[k:k + 4] = colour


def point_radar_at(objects, asset, area):
    """Shows the kit's hidden "radarMap" picture with `asset` and tells the "raddar" radar which
    square of the world it covers (x, z of the lower left corner, side, side in metres)."""
    for o in objects:
        if o.get("id") == "raddar":
            for c in o["components"]:
                if c["type"] == "Radar":
                    c["fields"]["map"] = {"ref": "radarMap", "component": "RawImage"}
                    c["fields"]["mapArea"] = area
        elif o.get("id") == "radarMap":
            o["active"] = True
            for c in o["components"]:
                if c["type"] == "RawImage":
                    c["fields"]["texture"] = {"asset": asset}
