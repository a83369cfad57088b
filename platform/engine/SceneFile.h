#pragma once
// Scene and prefab files: {"name": ..., "objects": [ ... ]}. Loading is strict: an unknown type,
// field, operation or reference, a value of the wrong type, a duplicate id, a missing prefab or
// malformed JSON stops the load with one message naming the file, the object id and the field,
// and nothing of the half-built scene stays behind.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Json.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class World;
class Object;
class Transform;

// The deepest chain of parents a scene or prefab file may declare: far beyond any real scene,
// and well inside what the engine's walks up and down a hierarchy can take.
constexpr int kMaxHierarchyDepth = 1000;

struct Placement {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

// A scene or prefab document, parsed once and shared by every instance.
struct PrefabAsset : Asset {
    static constexpr const char* kAssetKind = "prefab";
    Json document;
};

// Reads a JSON file (a regular file under the size cap); malformed JSON gives an error naming
// the file and the place.
bool ReadJsonFile(const std::string& file, Json& out, std::string& error);
// Parses JSON text; `label` names it in the error.
bool ParseJson(const std::string& text, const std::string& label, Json& out, std::string& error);

// Builds the objects of a scene or prefab document into `world`; all or nothing. The objects
// are awoken (in scene order) only when `activate` is true; otherwise the caller resumes.
// `label` names the document in error messages.
bool BuildDocument(World& world, const Json& doc, const std::string& label, std::vector<Object*>* roots,
                   std::string& error, Transform* parent = nullptr, const std::optional<Placement>& placement = {});

// Replaces the scene: loads the file, and only when it loaded, removes the objects of the old
// scene (those not marked to survive loads) and wakes the new ones.
bool LoadSceneFile(World& world, const std::string& file, std::string& error);
// The same for a document already read (a load that read and parsed its file off the frame).
bool LoadSceneDocument(World& world, const Json& doc, const std::string& label, std::string& error);

// Checks a scene file without keeping anything of it: every error, one line each.
std::vector<std::string> ValidateSceneFile(World& world, const std::string& file);

// The scene as JSON in the scene-file form, plus each object's activity in the hierarchy.
Json DumpWorld(World& world);
Json DumpObject(World& world, const Object& object);
// One component field as JSON, or null with `error` set.
bool ReadField(const Component& component, const std::string& field, Json& out, std::string& error);
bool WriteField(Component& component, const std::string& field, const Json& value, std::string& error);

// A copy of `original` and its children: fields that point inside the copied tree point into
// the copy, the others keep pointing where they did.
Object* CloneObject(World& world, const Object& original, const Placement& placement, Transform* parent,
                    std::string& error);

}  // namespace rq
