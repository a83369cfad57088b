/*
 * Writes the generated materials, cars and prefabs as PNG, GLB and JSON files into a given folder.
 * The code here names the files, gathers what the builders return and stops at the first failed
 * write, leaving the files already written in place. Failures return false, and `error` must point
 * to a string because PrepareFolder and WritePrefabs assign to it directly.
 */
#include "tools/contentgen/Generate.h"

#include <filesystem>
#include <fstream>

#include "tools/contentgen/CarModel.h"
#include "tools/contentgen/Glb.h"
#include "tools/contentgen/Materials.h"
#include "tools/contentgen/Prefab.h"
#include "tools/contentgen/TextureKit.h"

namespace rq::contentgen {

namespace fs = std::filesystem;

namespace {

// Makes the folder and clears the generated files in it (only its own kinds of file, and only at
// its top level, so a wrong folder given by hand loses nothing else).
bool PrepareFolder(const std::string& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        *error = "cannot create '" + folder + "': " + ec.message();
        return false;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        // The extension includes its dot and is compared exactly, so "a.png" is removed while
        // "a.PNG" and "a.json" stay.
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".glb" || ext == ".png")) fs::remove(e.path(), ec);
    }
    return true;
}

bool Save(const std::string& path, const gfx::Image& image, std::string* error) { return SavePng(path, image, error); }

}  // namespace

bool WriteMaterials(const std::string& folder, std::string* error) {
    if (!PrepareFolder(folder, error)) return false;
    for (const std::string& name : MaterialNames()) {
        MaterialPictures p;
        RenderMaterial(name, 512, &p);
        if (!Save(folder + "/" + name + ".png", p.colour, error)) return false;
        if (!Save(folder + "/" + name + "_n.png", p.normal, error)) return false;
    }
    return true;
}

bool WriteCars(const std::string& folder, std::string* error) {
    if (!PrepareFolder(folder, error)) return false;
    std::vector<CarFile> files = SharedCarFiles();
    std::vector<CarPictures> pictures = SharedCarPictures();
    // Shared and per-car results go into the same two lists and the same folder, so mesh names
    // must differ across all of them: a repeated one would overwrite the earlier .glb. A mesh and
    // a picture may share a name, since their extensions differ.
    for (const CarMeasures& measures : {RangerMeasures(), TrailMeasures()}) {
        CarOutput car = BuildCar(measures);
        for (CarFile& f : car.files) files.push_back(std::move(f));
        for (CarPictures& p : car.pictures) pictures.push_back(std::move(p));
    }
    for (const CarFile& f : files) {
        if (!WriteGlb(folder + "/" + f.name + ".glb", f.meshes, error)) return false;
    }
    for (const CarPictures& p : pictures) {
        if (!Save(folder + "/" + p.name + ".png", p.image, error)) return false;
    }
    return true;
}

bool WritePrefabs(const std::string& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const CarIdentity& car : {RangerIdentity(), TrailIdentity()}) {
        const std::string path = folder + "/" + car.measures.name + ".json";
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << CarPrefabText(car);
        // One check covers both steps: if the open failed, the stream stays failed and the
        // insertion writes nothing.
        if (!f) {
            *error = "cannot write '" + path + "'";
            return false;
        }
    }
    return true;
}

}  // namespace rq::contentgen
