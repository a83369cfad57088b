/*
 * Turns a car's measures into the text of its prefab. CarPrefabText derives the layout, lets a
 * PrefabWriter learn which material slots the generated models use, then adds the objects one
 * after another and prints them in that order. Objects point at parents, wheels, sounds and
 * effects by plain string ids that nothing here checks, so an id must be changed everywhere it is
 * written. The slot lists have to be known before the first mesh is added, because materials are
 * filtered at that moment.
 */
#include "tools/contentgen/Prefab.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/contentgen/Glb.h"

namespace rq::contentgen {

namespace {

using Json = nlohmann::ordered_json;

const std::string kMat = "materials/cars/";
// Everything of the car but its root (which carries the physics) is on this layer, which the
// car's own shadow projector does not shade.
constexpr int kBodyworkLayer = 8;

// Three decimals keep float noise out of the text: 0.1f widened to double would otherwise print as
// 0.10000000149011612. Anything smaller than half a thousandth becomes zero, so lengths in metres
// are good to a millimetre.
double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
Json Vec(Vector3 v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
Json AssetRef(const std::string& path) { return Json{{"asset", path}}; }
Json ObjRef(const std::string& id) { return Json{{"ref", id}}; }

// Collects the objects in memory and prints them at the end. Callers fill in tags, positions and
// components through the references that Add and Mesh return.
class PrefabWriter {
public:
    // The returned reference points into a vector that may move when it grows, so it is good only
    // until the next Add or Mesh. Finish writing an object before adding its children.
    Json& Add(const std::string& id, const std::string& name, const std::string& parent) {
        Json o;
        o["id"] = id;
        o["name"] = name;
        // An empty parent marks the root, which gets neither a parent nor the bodywork layer.
        if (!parent.empty()) {
            o["parent"] = parent;
            o["layer"] = kBodyworkLayer;
        }
        objects_.push_back(std::move(o));
        return objects_.back();
    }
    // An object drawing `mesh` with one material per sub-mesh.
    // A generated model's material list keeps only the slots its file has (see UsedSlots).
    void KnowFiles(const std::vector<CarFile>& files) {
        // The key has to equal the mesh path later given to Mesh, character for character;
        // otherwise the lookup misses and the material list goes out unfiltered. Only the first
        // mesh of a file is read, so each file needs at least one.
        for (const CarFile& f : files) usedSlots_["gen/cars/" + f.name + ".glb"] = UsedSlots(f.meshes[0]);
    }
    Json& Mesh(const std::string& id, const std::string& name, const std::string& parent, const std::string& mesh,
               const std::vector<std::string>& materials) {
        Json& o = Add(id, name, parent);
        Json mats = Json::array();
        if (auto it = usedSlots_.find(mesh); it != usedSlots_.end()) {
            // The materials are listed by slot number, and only the used slots are kept, in the
            // file's order. With used slots {0, 2}, the list {paint, plastic, metal} becomes
            // {paint, metal}. A slot beyond the list makes at() throw instead of picking a wrong
            // material.
            for (int slot : it->second) mats.push_back(AssetRef(materials.at(static_cast<size_t>(slot))));
        } else {
            for (const std::string& m : materials) mats.push_back(AssetRef(m));
        }
        o["components"] = Json::array({Json{{"type", "MeshFilter"}, {"fields", {{"mesh", AssetRef(mesh)}}}},
                                       Json{{"type", "MeshRenderer"}, {"fields", {{"materials", mats}}}}});
        return o;
    }
    // The outer layout is written by hand so that each object takes one line, since dump() without
    // an indent has no line breaks. The name goes through Json to be quoted and escaped, and the
    // last object gets no comma, as JSON demands.
    std::string Text(const std::string& prefabName) const {
        std::ostringstream out;
        out << "{\n  \"name\": " << Json(prefabName).dump() << ",\n  \"objects\": [\n";
        for (size_t i = 0; i < objects_.size(); ++i) {
            out << "    " << objects_[i].dump() << (i + 1 < objects_.size() ? ",\n" : "\n");
        }
        out << "  ]\n}\n";
        return out.str();
    }

private:
    // In order of adding, which is also the order in the file.
    std::vector<Json> objects_;
    // Mesh path to the material slots its file uses, filled by KnowFiles and read by Mesh.
    std::map<std::string, std::vector<int>> usedSlots_;
};

}  // namespace

// The values follow the field order of CarIdentity: measures, garage index, mass, top speed in
// km/h.
CarIdentity RangerIdentity() { return {RangerMeasures(), 0, 2000.f, 190.f}; }
CarIdentity TrailIdentity() { return {TrailMeasures(), 1, 1450.f, 165.f}; }

std::string CarPrefabText(const CarIdentity& car) {
    const CarMeasures& s = car.measures;
    const CarLayout l = LayoutOf(s);
    const std::string n = s.name, gen = "gen/cars/" + n + "_";
    const std::string paint = kMat + n + "_paint.json", plastic = kMat + "plastic.json", metal = kMat + "metal.json",
                      chrome = kMat + "chrome.json", head = kMat + "headlight.json", tail = kMat + "taillight.json",
                      indL = kMat + "indicator_left.json", indR = kMat + "indicator_right.json",
                      reverse = kMat + "reverse.json";
    PrefabWriter w;
    // Both calls must come before the first Mesh call. The car is built here just for its file
    // names and slots; its geometry is not written.
    w.KnowFiles(BuildCar(s).files);
    w.KnowFiles(SharedCarFiles());

    // The car itself: collider, physics, lights, sounds and effects.
    Json& root = w.Add("car", "PlayerCar", "");
    root["tag"] = "Player";
    // The wheels are named by id although they are added further down; an id is only a string, so
    // the order does not matter here.
    Json vehicle = {{"mass", Round(car.mass)},
                    {"maxSpeedKmh", Round(car.maxSpeedKmh)},
                    {"wheelRadius", Round(s.wheelRadius)},
                    {"halfTrack", Round(s.halfTrack)},
                    {"frontAxleZ", Round(s.frontAxleZ)},
                    {"rearAxleZ", Round(s.rearAxleZ)},
                    {"wheelFL", ObjRef("wheelFL")},
                    {"wheelFR", ObjRef("wheelFR")},
                    {"wheelRL", ObjRef("wheelRL")},
                    {"wheelRR", ObjRef("wheelRR")}};
    root["components"] =
        Json::array({Json{{"type", "BoxCollider"}, {"fields", {{"size", Vec(l.chassisSize)}}}},
                     Json{{"type", "VehicleController"}, {"fields", vehicle}},
                     Json{{"type", "CarLights"},
                          {"fields",
                           {{"headlight", AssetRef(head)},
                            {"tailLight", AssetRef(tail)},
                            {"indicatorLeft", AssetRef(indL)},
                            {"indicatorRight", AssetRef(indR)},
                            {"reverseLight", AssetRef(reverse)},
                            {"policeRed", AssetRef(kMat + "police_red.json")},
                            {"policeBlue", AssetRef(kMat + "police_blue.json")}}}},
                     Json{{"type", "CarFeedback"},
                          {"fields",
                           {{"steeringWheel", ObjRef("steeringWheel")},
                            {"engineSound", Json{{"ref", "engineSound"}, {"component", "AudioSource"}}},
                            {"skidSound", Json{{"ref", "skidSound"}, {"component", "AudioSource"}}},
                            {"impactSound", Json{{"ref", "impactSound"}, {"component", "AudioSource"}}},
                            {"dust", Json::array({Json{{"ref", "dustL"}, {"component", "ParticleSystem"}},
                                                  Json{{"ref", "dustR"}, {"component", "ParticleSystem"}}})},
                            {"mud", Json::array({Json{{"ref", "mudL"}, {"component", "ParticleSystem"}},
                                                 Json{{"ref", "mudR"}, {"component", "ParticleSystem"}}})},
                            {"tyreTracks", Json{{"ref", "tracks"}, {"component", "MeshFilter"}}}}}}});

    // Painted shell, glass and the fixed trim.
    w.Mesh("body", "Body", "car", gen + "body.glb", {paint});
    w.Mesh("glass", "Glass", "car", gen + "glass.glb", {kMat + "glass.json"});
    w.Mesh("trim", "Trim", "car", gen + "trim.glb", {paint, plastic, metal});

    // The tuning families: a holder with the alternatives, only the first shown.
    struct Family {
        // Name of the holder object, and below it the stem of the alternatives' names: "Bonnet"
        // gives Bonnet0 to Bonnet2.
        const char* holder;
        const char* part;
        // Stem of both the object ids and the mesh files: "bonnet" gives the ids bonnet0 to
        // bonnet2 and the holder id "bonnets".
        const char* file;
        // In slot order for the whole family, even if one alternative uses fewer slots. Empty
        // means that each alternative has a material of its own.
        std::vector<std::string> materials;
        // True where alternative 0 means "nothing fitted".
        bool firstEmpty;
        // Put on each alternative, not on the holder; null for none.
        const char* tag;
    };
    const std::vector<Family> families = {
        {"FrontBumpers", "FrontBumper", "frontbumper", {paint, plastic, metal, head}, false, nullptr},
        {"RearBumpers", "RearBumper", "rearbumper", {paint, plastic, metal, tail}, false, nullptr},
        {"SideSkirts", "SideSkirt", "sideskirts", {paint, plastic, metal}, false, nullptr},
        {"Headlights", "Headlight", "headlights", {paint, plastic, chrome, head, indL, indR}, false, nullptr},
        {"TailLights", "TailLight", "taillights", {paint, plastic, metal, tail, indL, indR, reverse}, false, nullptr},
        {"Bonnets", "Bonnet", "bonnet", {paint, plastic}, false, nullptr},
        {"Roofs", "Roof", "roof", {paint, plastic, metal, head}, false, "detailexterior"},
        {"Stickers", "Sticker", "sticker", {}, true, nullptr},
        {"Spoilers", "Spoiler", "spoiler", {paint, plastic, metal, tail}, true, "detailexterior"},
        {"Mirrors", "Mirror", "mirrors", {paint, plastic, chrome}, false, nullptr},
    };
    for (const Family& f : families) {
        const std::string holderId = std::string(f.file) + "s";
        w.Add(holderId, f.holder, "car");
        for (int k = 0; k < 3; ++k) {
            const std::string id = f.file + std::to_string(k), name = f.part + std::to_string(k);
            // A pointer, because the two branches add the object in different ways. It is used up
            // before the next pass adds another object.
            Json* o;
            // An object without components keeps index 0 for the bare car, so the fitted parts are
            // still numbered 1 and 2.
            if (k == 0 && f.firstEmpty) {
                o = &w.Add(id, name, holderId);
            } else {
                std::vector<std::string> mats = f.materials;
                // Only the stickers come here, and their alternative 0 is empty, so the materials
                // used are sticker1.json and sticker2.json.
                if (mats.empty()) mats = {kMat + "sticker" + std::to_string(k) + ".json"};
                o = &w.Mesh(id, name, holderId, gen + f.file + std::to_string(k) + ".glb", mats);
            }
            if (f.tag) (*o)["tag"] = f.tag;
            // Exactly one alternative per family starts active, number 0.
            if (k > 0) (*o)["active"] = false;
        }
    }

    // Number plates: the plate and its text (the dashboards' plate texts).
    const Vector3 plates[2] = {l.plateFront, l.plateRear};
    const char* plateNames[2] = {"PlateFront", "PlateRear"};
    for (int i = 0; i < 2; ++i) {
        const std::string id = i == 0 ? "plateFront" : "plateRear";
        Json& p = w.Mesh(id, plateNames[i], "car", "gen/cars/plate.glb", {kMat + "plate.json"});
        p["tag"] = "number01";
        // Added to the component array that Mesh has just filled, so the mesh filter and renderer
        // stay in front of it.
        p["components"].push_back(Json{{"type", "PlateLettering"}, {"fields", {{"preferenceKey", "saveNom"}}}});
        p["position"] = Vec(plates[i]);
        // The plate's face looks along its own +z, so the rear one is turned about the vertical
        // axis to face backwards. Its text is a child and turns with it, which is why both plates
        // share the same text placement below.
        if (i == 1) p["rotation"] = Vec({0.f, 180.f, 0.f});
        // A world-space canvas in millimetres on the plate's face, clear of the blue band; turned
        // so it reads from in front of the plate (a canvas reads looking along its +z).
        Json& t = w.Add(id + "Text", "PlateText", id);
        t["position"] = Vec({-0.02f, 0.f, 0.005f});
        t["rotation"] = Vec({0.f, 180.f, 0.f});
        // One canvas unit is a millimetre, so the 440 by 100 rectangle covers 0.44 m by 0.1 m.
        // This is also the smallest step that Round keeps; a finer scale could be rounded to zero.
        t["scale"] = Vec({0.001f, 0.001f, 0.001f});
        t["components"] = Json::array(
            {Json{{"type", "Canvas"}, {"fields", {{"renderMode", 2}}}},
             Json{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {440, 100}}}}},
             Json{{"type", "Text"},
                  {"fields",
                   {{"text", "RQ 2027"}, {"fontSize", 84}, {"alignment", 4}, {"color", {0.08, 0.08, 0.1, 1}}}}}});
    }

    // Wheels: moved by the vehicle controller; each carries the tyre and the rim sets.
    const char* wheelIds[4] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    const char* wheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const char* rimMats[3] = {"rim_steel.json", "rim_alloy.json", "rim_black.json"};
    for (int i = 0; i < 4; ++i) {
        Json& wheel = w.Add(wheelIds[i], wheelNames[i], "car");
        // Set before the tyre and rims are added, as those calls may invalidate `wheel`.
        wheel["position"] = Vec(l.wheel[i]);
        // The ids alternate left and right, so even indices are left wheels. Reordering them would
        // also break the match with l.wheel and the choice of rim file.
        const bool left = i % 2 == 0;
        w.Mesh(std::string(wheelIds[i]) + "Tyre", "Tyre", wheelIds[i], gen + "tyre.glb", {kMat + "tyre.json"});
        for (int k = 0; k < 3; ++k) {
            // Rims have a file for each side, for example rim1_l and rim1_r, while one tyre file
            // serves all four wheels. The set number k picks both the shape and its main material.
            Json& rim =
                w.Mesh(std::string(wheelIds[i]) + "Rim" + std::to_string(k), "Rim" + std::to_string(k), wheelIds[i],
                       gen + "rim" + std::to_string(k) + (left ? "_l" : "_r") + ".glb", {kMat + rimMats[k], chrome});
            if (k > 0) rim["active"] = false;
        }
    }

    // The cabin: seats, dashboard with its needles, steering wheel with the driver's hands,
    // the inside mirror and the interior camera.
    w.Add("interior", "Interior", "car");
    const std::string cabin = kMat + "interior.json";
    w.Mesh("seats", "Seats", "interior", gen + "interior.glb", {kMat + "fabric.json", cabin});
    Json& dash = w.Mesh("dashboard", "Dashboard", "interior", gen + "dashboard.glb", {cabin, kMat + "gauges.json"});
    dash["tag"] = "tarpeda";
    const char* needles[2] = {"KMHNeedle", "RPMNeedle"};
    for (int i = 0; i < 2; ++i) {
        Json& nd =
            w.Mesh(std::string(needles[i]), needles[i], "dashboard", "gen/cars/needle.glb", {kMat + "needle.json"});
        // The needle sits 4 mm from the dial centre towards the rear, which is the driver's side
        // as +z runs forward, so it does not lie in the plane of the dial.
        nd["position"] = Vec(l.dialCentre[i] + Vector3(0.f, 0.f, -0.004f));
        nd["rotation"] = Vec({0.f, 0.f, 120.f});
    }
    // Boost and nitro needles on small gauges by the centre console (shown for cars with them).
    const char* groups[2] = {"TurboGauge", "NOSGauge"};
    const char* small[2] = {"BoostNeedle", "NoSNeedle"};
    for (int i = 0; i < 2; ++i) {
        Json& g = w.Add(groups[i], groups[i], "dashboard");
        // The two gauges stand at x = -0.05 and x = 0.05, 4 cm below the first dial's centre and 5
        // cm further forward. The needle hangs from an object of its own, so a gauge can be
        // switched as a whole.
        g["position"] = Vec(Vector3(-0.05f + 0.1f * i, l.dialCentre[0].y - 0.04f, l.dialCentre[0].z + 0.05f));
        Json& nd = w.Mesh(small[i], small[i], groups[i], "gen/cars/needle.glb", {kMat + "needle.json"});
        nd["scale"] = Vec({0.6f, 0.6f, 0.6f});
        nd["rotation"] = Vec({0.f, 0.f, 135.f});
    }
    Json& wheel = w.Mesh("steeringWheel", "SteeringWheel", "interior", gen + "steering.glb", {plastic, chrome});
    wheel["tag"] = "rul";
    wheel["position"] = Vec(l.steeringHub);
    wheel["rotation"] = Vec({-l.columnTilt, 0.f, 0.f});
    // A child of the steering wheel, so the hands follow its turning and its column tilt.
    w.Mesh("hands", "Hands", "steeringWheel", gen + "hands.glb", {kMat + "gloves.json"})["tag"] = "hands";
    // A built-in shape has no entry among the known files, so its material list is used as given.
    Json& mirror = w.Mesh("rearViewMirror", "RearViewMirror", "interior", "primitive:roundedbox", {plastic});
    mirror["tag"] = "zerkalo";
    // Centred across the car, 14 cm above the driver's eye and 6 cm behind the top edge of the
    // windshield.
    mirror["position"] = Vec(Vector3(0.f, l.driverEye.y + 0.14f, s.windshieldTopZ - 0.06f));
    mirror["scale"] = Vec({0.2f, 0.05f, 0.025f});
    Json& cam = w.Add("cameraIn", "CameraIn", "interior");
    cam["tag"] = "CameraIn";
    cam["position"] = Vec(l.driverEye);
    cam["rotation"] = Vec({6.f, 0.f, 0.f});
    // The camera and its listener both start disabled and belong together: this view has to be
    // enabled before it draws or hears anything.
    cam["components"] =
        Json::array({Json{{"type", "Camera"},
                          {"enabled", false},
                          {"fields", {{"fieldOfView", 68}, {"nearClipPlane", 0.05}, {"farClipPlane", 1200}}}},
                     Json{{"type", "AudioListener"}, {"enabled", false}}});

    // A soft shadow projected on the ground, the police light bar (hidden until asked for).
    Json& shadow = w.Add("shadow", "Shadow", "car");
    shadow["tag"] = "Paojector";
    // One metre above the car's origin and turned to look straight down; with the far plane at 3 m
    // the projection reaches 2 m below the origin.
    shadow["position"] = Vec({0.f, 1.0f, 0.f});
    shadow["rotation"] = Vec({90.f, 0.f, 0.f});
    // The orthographic size is half the projected length, so 0.62 here and 1.24 in the aspect
    // ratio must change together. For a car 4.5 m long and 1.9 m wide the size is 2.79, the full
    // length 5.58 and the aspect 2.4 / 5.58 = 0.43, which leaves 0.25 m of margin on each side.
    shadow["components"] =
        Json::array({Json{{"type", "Projector"},
                          {"fields",
                           {{"material", AssetRef(kMat + "shadow.json")},
                            {"orthographic", true},
                            {"orthographicSize", Round((s.frontZ - s.rearZ) * 0.62f)},
                            {"aspectRatio", Round((s.halfWidth * 2.f + 0.5f) / ((s.frontZ - s.rearZ) * 1.24f))},
                            {"nearClipPlane", 0.1},
                            {"farClipPlane", 3.0},
                            {"ignoreLayers", 0}}}}});
    w.Add("police", "PoliceLights", "car")["tag"] = "policeHorn";
    // An object with nothing to draw, the counterpart of the light bar that starts hidden beside
    // it.
    w.Add("policeOff", "PoliceLightsOff", "police");
    Json& bar = w.Mesh("policeOn", "PoliceLightsOn", "police", gen + "lightbar.glb",
                       {plastic, kMat + "police_red.json", kMat + "police_blue.json"});
    bar["active"] = false;
    bar["tag"] = "detailexterior";

    // Dust and mud thrown up behind the rear wheels, the tyre tracks, and the car's sounds.
    for (int i = 0; i < 2; ++i) {
        // Entries 2 and 3 are the rear wheels. The point lies one wheel radius behind the hub and
        // 0.1 m above the tyre's lowest point: a radius of 0.4 gives offsets of -0.3 in y and -0.4
        // in z. Dust and mud share it.
        const Vector3 at = l.wheel[2 + i] + Vector3(0.f, -s.wheelRadius + 0.1f, -s.wheelRadius);
        Json& d = w.Add(i == 0 ? "dustL" : "dustR", i == 0 ? "DustL" : "DustR", "car");
        d["tag"] = "Tupalang";
        d["position"] = Vec(at);
        d["rotation"] = Vec({-30.f, 180.f, 0.f});
        // An emission rate of zero keeps the system quiet until something raises it; CarFeedback
        // holds references to all four systems. The slightly negative gravity lets dust drift
        // upwards.
        d["components"] = Json::array({Json{{"type", "ParticleSystem"},
                                            {"fields",
                                             {{"emissionRate", 0},
                                              {"startLifetime", 1.8},
                                              {"startSpeed", 2.0},
                                              {"startSize", 0.9},
                                              {"startColor", {0.62, 0.52, 0.4, 0.45}},
                                              {"shapeAngle", 30},
                                              {"gravityModifier", -0.02},
                                              {"maxParticles", 90}}}}});
        Json& m = w.Add(i == 0 ? "mudL" : "mudR", i == 0 ? "MudL" : "MudR", "car");
        m["tag"] = "Tupalang";
        m["position"] = Vec(at);
        m["rotation"] = Vec({-50.f, 180.f, 0.f});
        // Mud differs from dust in being small, fast, short-lived and under full gravity, so it
        // flies up steeply and drops back instead of hanging in the air.
        m["components"] = Json::array({Json{{"type", "ParticleSystem"},
                                            {"fields",
                                             {{"emissionRate", 0},
                                              {"startLifetime", 0.9},
                                              {"startSpeed", 4.0},
                                              {"startSize", 0.12},
                                              {"startColor", {0.22, 0.15, 0.09, 1}},
                                              {"shapeAngle", 25},
                                              {"gravityModifier", 1.0},
                                              {"maxParticles", 120}}}}});
    }
    Json& tracks = w.Add("tracks", "TyreTracks", "car");
    tracks["tag"] = "ShinaIz";
    // The mesh filter names no mesh; CarFeedback refers to this very component as its tyre tracks.
    // The marks cast no shadows.
    tracks["components"] = Json::array(
        {Json{{"type", "MeshFilter"}},
         Json{{"type", "MeshRenderer"},
              {"fields", {{"materials", Json::array({AssetRef(kMat + "tyre_track.json")})}, {"castShadows", false}}}}});
    // `loop` decides three settings at once: a looping sound plays from the start at volume 0, a
    // one-shot waits to be triggered at volume 1. The ids must match the references in CarFeedback
    // above.
    const auto sound = [&](const char* id, const char* name, const char* clip, bool loop) {
        Json& o = w.Add(id, name, "car");
        // Heard in the world: the own car at full volume from the chase camera, other cars fade
        // with distance. Loops start silent; CarFeedback sets their volume.
        Json f = {{"loop", loop},        {"playOnAwake", loop}, {"volume", loop ? 0.0 : 1.0},
                  {"spatialBlend", 1.0}, {"minDistance", 9.0},  {"maxDistance", 90.0}};
        // Without a clip the key is left out altogether, not written as null.
        if (clip) f["clip"] = AssetRef(clip);
        o["components"] = Json::array({Json{{"type", "AudioSource"}, {"fields", f}}});
    };
    sound("engineSound", "EngineSound", "audio/engine_loop.wav", true);
    sound("skidSound", "SkidSound", "audio/skid_loop.wav", true);
    sound("impactSound", "ImpactSound", "audio/crash.wav", false);
    return w.Text(n);
}

}  // namespace rq::contentgen
