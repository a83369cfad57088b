// contentgen: writes the game's generated meshes and pictures.
// Usage: contentgen materials OUTPUT_FOLDER   the surface materials (PNG colour + normal map)
//        contentgen cars OUTPUT_FOLDER        the two SUVs, their parts and pictures (GLB, PNG)
//        contentgen prefabs PREFAB_FOLDER     the car prefabs (committed; run by scripts/content)
// The output depends on nothing but this program: the same build writes the same bytes.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/contentgen/Generate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contentgen materials|cars|prefabs OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string what = argv[1];
    std::string error;
    bool ok = false;
    if (what == "materials") {
        ok = rq::contentgen::WriteMaterials(argv[2], &error);
    } else if (what == "cars") {
        ok = rq::contentgen::WriteCars(argv[2], &error);
    } else if (what == "prefabs") {
        ok = rq::contentgen::WritePrefabs(argv[2], &error);
    } else {
        std::fprintf(stderr, "contentgen: unknown output '%s' (materials, cars or prefabs)\n", what.c_str());
        return 2;
    }
    if (!ok) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
