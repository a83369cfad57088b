#!/usr/bin/env python3
"""Builds the free-roam maps: pictures, models, materials, prefabs, terrain, roads and the
scene files, all under one output folder (content/gen/maps), the same bytes for the same
recipes.

    mapgen.py --content content --out content/gen/maps [--only forest]
"""

import argparse
import importlib
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import models  # noqa: E402
import radar_map  # noqa: E402
import textures  # noqa: E402
from world import MapBuilder  # noqa: E402

MAPS = {"city": 5101, "forest": 6101, "desert": 7101, "countryside": 7301}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--content", required=True, help="the content folder (reads scenes/missionmap.json)")
    ap.add_argument("--out", required=True, help="the folder to write, replaced whole")
    ap.add_argument("--only", choices=sorted(MAPS), help="build one map (the shared files too)")
    args = ap.parse_args()
    template = os.path.join(args.content, "scenes", "missionmap.json")
    if not os.path.isfile(template):
        sys.exit("mapgen: the mission map '%s' is missing; the maps take their mission content from it" % template)
    tmp = args.out.rstrip("/") + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    started = time.time()
    textures.write_all(os.path.join(tmp, "textures"))
    models.write_materials(os.path.join(tmp, "materials"))
    models.write_models(os.path.join(tmp, "models"))
    models.write_prefabs(os.path.join(tmp, "prefabs"))
    for name, seed in sorted(MAPS.items()):
        if args.only and name != args.only:
            continue
        b = MapBuilder(name, args.content, tmp, seed)
        importlib.import_module("maps." + name).build(b)
        radar_map.write(b, "gen/maps")
        b.write_scene()
        print("mapgen: %s, %d objects" % (name, len(b.objects)))
    # Swapped in whole, so a failed run never leaves half a folder behind.
    shutil.rmtree(args.out, ignore_errors=True)
    os.rename(tmp, args.out)
    print("mapgen: wrote %s in %.1f s" % (args.out, time.time() - started))


if __name__ == "__main__":
    main()
