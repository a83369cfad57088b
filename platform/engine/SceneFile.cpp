/*
 * Turns scene and prefab JSON into live objects and writes live objects back out in the same form.
 * A build runs in passes: create objects and components and queue their fields, link the parents,
 * then load the queued fields once the ids they may refer to are known. The entry points that
 * build suspend activation first, and on failure roll back what was created before resuming it, so
 * a half-built document does not wake. Cloning reuses this path by writing a tree as JSON and
 * building it again, while dumps and single-field access share the same field conversion.
 */
#include "platform/engine/SceneFile.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Assets.h"
#include "platform/engine/FieldJson.h"
#include "platform/engine/FileRead.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace rq {

// Json::parse throws before the assignment, so `out` keeps its old value when the text is
// malformed. The label goes in front of the message to tell the reader which document failed.
bool ParseJson(const std::string& text, const std::string& label, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors and numbers beyond the range of a double alike.
        error = label + ": malformed JSON: " + e.what();
        return false;
    }
    return true;
}

// The path doubles as the label for parse errors. A read failure returns with the message set by
// ReadRegularFile, and `out` is not touched.
bool ReadJsonFile(const std::string& file, Json& out, std::string& error) {
    std::string text;
    if (!ReadRegularFile(file, text, error)) return false;
    return ParseJson(text, file, out, error);
}

// Loads in two steps: the JSON becomes a neutral FieldValue, then the field's own loader checks it
// and stores it in the object. `self` is a void pointer and carries no type, so callers cast to
// Component* first, the same pointer type that is passed when fields are saved.
bool LoadFieldJson(const FieldDesc& field, void* self, const Json& value, LoadContext& ctx, std::string& error) {
    FieldValue v;
    if (!FieldFromJson(value, v, error)) return false;
    return field.load(self, v, ctx, error);
}

namespace {

// The top document is at depth 0 and each prefab's contents are one deeper. Eight prefabs can nest
// inside one another; a ninth instance would be met at depth 8 and is refused. This is also what
// ends the recursion when a prefab includes itself.
constexpr int kMaxPrefabDepth = 8;

// Objects named by {"ref": id}: ids of this document, or "#h<index>:<generation>" for live
// objects outside it (used when copying objects at run time).
class BuildContext : public LoadContext {
public:
    explicit BuildContext(World& w) : world_(w) {}
    World& world() override { return world_; }
    Object* ResolveObject(const std::string& id, std::string& error) override {
        // For example "#h12:3" means slot 12, generation 3. Text that does not yield both numbers
        // ends in the same error as a handle whose object is gone.
        if (id.rfind("#h", 0) == 0) {
            Handle h{};
            if (std::sscanf(id.c_str() + 2, "%u:%u", &h.index, &h.generation) == 2) {
                if (void* p = world_.handles().Get(h)) return static_cast<Object*>(p);
            }
            error = "reference '" + id + "' names an object that no longer exists";
            return nullptr;
        }
        // Inside a prefab, ids are the prefab's own; the instance's full ids work too.
        auto it = ids.find(prefix + id);
        // The scoped name wins: with prefix "door1/", the id "hinge" finds "door1/hinge" even if
        // the scene has a "hinge" of its own, and the plain name is tried second.
        if (it == ids.end()) it = ids.find(id);
        if (it == ids.end()) {
            error = "unknown reference '" + id + "'";
            return nullptr;
        }
        return it->second;
    }
    // Full id to object, filled by DocumentBuilder as it creates objects. ResolveObject can find
    // just what is already here, which is why fields are loaded after the objects are built.
    std::unordered_map<std::string, Object*> ids;
    std::string prefix;  // the prefab instance whose fields are being read

private:
    World& world_;
};

// Field values waiting until every object of the document exists. `fields` points into the JSON
// and is not a copy, so that document must stay alive and unchanged until ApplyFields has run.
struct PendingFields {
    Component* component;
    const Json* fields;
    std::string label;     // file
    std::string objectId;  // id as written
    std::string prefix;    // id scope of the document the fields come from
};

// Builds one document and is then thrown away: ids, created objects and queued fields pile up
// across the nested prefabs and are not cleared. A failed Build leaves its partial objects in the
// world, and the caller must pass created() to RollBack.
class DocumentBuilder {
public:
    explicit DocumentBuilder(World& w, int maxDepth = kMaxHierarchyDepth) : world_(w), ctx_(w), maxDepth_(maxDepth) {}

    // The placement replaces the position and rotation the file gave to the document's roots, and
    // is local to `parent` when there is one. `roots` is filled on success only, so a caller does
    // not receive objects that are about to be rolled back.
    bool Build(const Json& doc, const std::string& label, Transform* parent, const std::optional<Placement>& placement,
               std::vector<Object*>* roots, std::string& error) {
        std::vector<Object*> docRoots;
        if (!BuildObjects(doc, label, "", 0, docRoots, error)) return false;
        for (Object* r : docRoots) {
            if (parent) r->transform().SetParent(parent, false);
            if (placement) {
                r->transform().SetLocalPosition(placement->position);
                r->transform().SetLocalRotation(placement->rotation);
            }
        }
        // Runs after the whole tree stands, so a field may refer to an object listed later in the
        // file or inside another prefab instance.
        if (!ApplyFields(error)) return false;
        if (roots) *roots = docRoots;
        return true;
    }
    const std::vector<Object*>& created() const { return created_; }

private:
    static std::string Where(const std::string& label, const std::string& id) {
        return label + ": object '" + id + "'";
    }

    // Creates the objects of one document and calls itself, through BuildPrefabInstance, for
    // prefabs within it. `prefix` is the path of the enclosing instances, so "hinge" in instance
    // "door1" is registered as "door1/hinge". `docRoots` receives the objects that end up without
    // a parent.
    bool BuildObjects(const Json& doc, const std::string& label, const std::string& prefix, int depth,
                      std::vector<Object*>& docRoots, std::string& error) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            error = label + ": expected {\"name\": ..., \"objects\": [ ... ]}";
            return false;
        }
        // Unknown keys are errors here and in the object readers below, so a misspelt key stops
        // the load instead of being ignored.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "name" && it.key() != "objects") {
                error = label + ": unknown key '" + it.key() + "'";
                return false;
            }
        }
        struct ParentLink {
            Object* child;
            std::string parentId;
            std::string childId;
        };
        // Parents are linked after the loop, since a child may be listed before its parent. linkOf
        // below keeps pointers into this vector, so nothing may be added to it once that map is
        // being filled.
        std::vector<ParentLink> links;
        std::vector<Object*> built;
        const Json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            const Json& o = objects[i];
            if (!o.is_object()) {
                error = label + ": object " + std::to_string(i) + " is not a JSON object";
                return false;
            }
            if (!o.contains("id") || !o["id"].is_string() || o["id"].get<std::string>().empty()) {
                error = label + ": object " + std::to_string(i) + " has no \"id\"";
                return false;
            }
            std::string id = o["id"].get<std::string>();
            std::string fullId = prefix + id;
            // The full id is compared, so two instances of one prefab can both contain "wheel", as
            // "a/wheel" and "b/wheel".
            if (ctx_.ids.count(fullId)) {
                error = Where(label, id) + ": duplicate id";
                return false;
            }
            Object* obj = nullptr;
            if (o.contains("prefab")) {
                if (!BuildPrefabInstance(o, label, id, fullId, depth, obj, error)) return false;
            } else {
                if (!BuildPlainObject(o, label, id, fullId, obj, error)) return false;
            }
            built.push_back(obj);
            // A missing or null parent makes a root. An empty string is looked up like any other
            // id and fails as an unknown reference.
            if (o.contains("parent") && !o["parent"].is_null()) {
                if (!o["parent"].is_string()) {
                    error = Where(label, id) + " field 'parent': expected an id";
                    return false;
                }
                // Prefixed so that a prefab's objects name parents within their own instance. The
                // outer document can still reach inside one by writing "door1/hinge".
                links.push_back({obj, prefix + o["parent"].get<std::string>(), id});
            }
        }
        // Check the whole chain first, in one pass over the links, so that a long chain of
        // parents costs its length and not its square.
        std::unordered_map<Object*, Object*> parentOf;
        parentOf.reserve(links.size());
        std::unordered_map<Object*, const ParentLink*> linkOf;
        for (const ParentLink& l : links) {
            auto it = ctx_.ids.find(l.parentId);
            if (it == ctx_.ids.end()) {
                // The prefix is cut off again so that the message shows the id as it was written
                // in the file.
                error = Where(label, l.childId) + " field 'parent': unknown reference '" +
                        l.parentId.substr(prefix.size()) + "'";
                return false;
            }
            parentOf[l.child] = it->second;
            linkOf[l.child] = &l;
        }
        // Must come before the SetParent calls, so that a loop or an overlong chain is reported
        // before it reaches the transforms.
        if (!CheckParentChains(links, parentOf, linkOf, label, error)) return false;
        for (const ParentLink& l : links) l.child->transform().SetParent(&parentOf[l.child]->transform(), false);
        for (Object* b : built)
            if (!b->transform().parent()) docRoots.push_back(b);
        return true;
    }

    // Depth of every linked object, walking each chain once; a loop or a chain deeper than
    // the builder's depth limit stops the load.
    template <class Link>
    bool CheckParentChains(const std::vector<Link>& links, const std::unordered_map<Object*, Object*>& parentOf,
                           const std::unordered_map<Object*, const Link*>& linkOf, const std::string& label,
                           std::string& error) {
        // Depth counts the parent links above an object. With c under b under a, starting from c
        // puts c and b on the chain and stops at a with base 0; walking back gives b = 1 and c =
        // 2. When b's own link comes up its depth is already known and no step is repeated.
        std::unordered_map<Object*, int> depth;  // -1: on the chain being walked
        depth.reserve(parentOf.size());
        std::vector<Object*> chain;
        for (const Link& link : links) {
            chain.clear();
            Object* o = link.child;
            int base = 0;
            for (;;) {
                auto known = depth.find(o);
                if (known != depth.end()) {
                    // Meeting an object still marked -1 means the walk has come back to its own
                    // chain: with a under b and b under a, the walk goes a, b, a. Just linked
                    // objects get an entry in `depth`, so linkOf.at cannot miss.
                    if (known->second < 0) {
                        error = Where(label, linkOf.at(o)->childId) + " field 'parent': makes a loop";
                        return false;
                    }
                    base = known->second;
                    break;
                }
                auto up = parentOf.find(o);
                if (up == parentOf.end()) {
                    base = o->transform().parent() ? 1 : 0;  // an object already placed by an outer document
                    break;
                }
                depth[o] = -1;
                chain.push_back(o);
                o = up->second;
            }
            // Goes from the topmost linked object down, because a child's depth is its parent's
            // plus one. This also replaces the -1 marks before the next link is walked; one left
            // behind would be taken for a loop.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                depth[*it] = ++base;
                if (base > maxDepth_) {
                    error = Where(label, linkOf.at(*it)->childId) +
                            " field 'parent': the chain of parents is deeper than " + std::to_string(maxDepth_);
                    return false;
                }
            }
        }
        return true;
    }

    // Reads a header value such as a position with the same conversion as component fields. The
    // codec runs only if the JSON could be turned into a FieldValue, and `e` holds the reason from
    // whichever step failed.
    template <class T>
    bool LoadJson(T& out, const Json& j, std::string& e) {
        FieldValue v;
        return FieldFromJson(j, v, e) && FieldCodec<T>::Load(out, v, ctx_, e);
    }

    // A key that is absent leaves the transform as it is. For a prefab instance this means the
    // root keeps the prefab's own position, rotation or scale unless the instance gives another.
    bool ReadPlacement(const Json& o, const std::string& label, const std::string& id, Object& obj,
                       std::string& error) {
        std::string e;
        if (o.contains("position")) {
            Vector3 p;
            // The comma expression stores the message in `error` and then returns false; the same
            // form is used for most errors below.
            if (!LoadJson<Vector3>(p, o["position"], e))
                return error = Where(label, id) + " field 'position': " + e, false;
            obj.transform().SetLocalPosition(p);
        }
        if (o.contains("rotation")) {
            Quaternion q;
            if (!LoadJson<Quaternion>(q, o["rotation"], e))
                return error = Where(label, id) + " field 'rotation': " + e, false;
            obj.transform().SetLocalRotation(q);
        }
        if (o.contains("scale")) {
            Vector3 s;
            if (!LoadJson<Vector3>(s, o["scale"], e)) return error = Where(label, id) + " field 'scale': " + e, false;
            obj.transform().SetLocalScale(s);
        }
        return true;
    }

    // Applies the settings that plain objects and prefab instances share. For an instance it runs
    // on a root that already has the prefab's values, so what the instance writes replaces them.
    bool ReadHeader(const Json& o, const std::string& label, const std::string& id, Object& obj, std::string& error) {
        auto str = [&](const char* key, std::string& out) {
            if (!o.contains(key)) return true;
            if (!o[key].is_string()) return error = Where(label, id) + " field '" + key + "': expected a text", false;
            out = o[key].get<std::string>();
            return true;
        };
        // Starting from the current values lets absent keys keep them. Both texts are read before
        // either is set.
        std::string name = obj.name(), tag = obj.tag();
        if (!str("name", name) || !str("tag", tag)) return false;
        obj.SetName(name);
        obj.SetTag(tag);
        if (o.contains("layer")) {
            if (!o["layer"].is_number_integer())
                return error = Where(label, id) + " field 'layer': expected an integer", false;
            obj.SetLayer(o["layer"].get<int>());
        }
        if (o.contains("active")) {
            if (!o["active"].is_boolean())
                return error = Where(label, id) + " field 'active': expected true or false", false;
            obj.SetActive(o["active"].get<bool>());
        }
        return ReadPlacement(o, label, id, obj, error);
    }

    bool BuildPlainObject(const Json& o, const std::string& label, const std::string& id, const std::string& fullId,
                          Object*& out, std::string& error) {
        static const std::unordered_set<std::string> kKeys = {"id",     "name",     "tag",      "layer", "active",
                                                              "parent", "position", "rotation", "scale", "components"};
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!kKeys.count(it.key())) return error = Where(label, id) + ": unknown key '" + it.key() + "'", false;
        }
        Object& obj = world_.CreateObject(id);
        // Recorded before the first step that can fail after creation, so RollBack also finds an
        // object whose header or components turn out to be bad.
        created_.push_back(&obj);
        ctx_.ids[fullId] = &obj;
        world_.SetFileId(obj, fullId);
        out = &obj;
        if (!ReadHeader(o, label, id, obj, error)) return false;
        if (!o.contains("components")) return true;
        if (!o["components"].is_array()) return error = Where(label, id) + ": \"components\" must be a list", false;
        for (const Json& c : o["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return error = Where(label, id) + ": a component without \"type\"", false;
            std::string typeName = c["type"].get<std::string>();
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                    return error = Where(label, id) + " component '" + typeName + "': unknown key '" + it.key() + "'",
                           false;
            }
            const TypeDesc* type = world_.types().Find(typeName);
            if (!type || !type->create) {
                error = Where(label, id) + ": unknown component type '" + typeName + "'";
                return false;
            }
            Component* comp = nullptr;
            // An object already has its transform, so an entry of this type addresses the existing
            // one instead of adding a second.
            if (typeName == "Transform") {
                comp = &obj.transform();
            } else {
                comp = world_.AddComponent(obj, *type);
                if (!comp) return error = Where(label, id) + ": cannot create component '" + typeName + "'", false;
            }
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean())
                    return error = Where(label, id) + " component '" + typeName +
                                   "' field 'enabled': expected true or false",
                           false;
                comp->SetEnabled(c["enabled"].get<bool>());
            }
            if (c.contains("fields")) {
                if (!c["fields"].is_object())
                    return error = Where(label, id) + " component '" + typeName + "': \"fields\" must be an object",
                           false;
                // The last argument is the full id without its own last part: "door1/hinge" less
                // "hinge" leaves "door1/". References in the fields are looked up under that
                // prefix first.
                pending_.push_back({comp, &c["fields"], label, id, fullId.substr(0, fullId.size() - id.size())});
            }
        }
        return true;
    }

    // Builds the prefab's document under the instance's id, then lays the instance's header and
    // overrides over its single root. The order matters, as the later values replace the prefab's.
    bool BuildPrefabInstance(const Json& o, const std::string& label, const std::string& id, const std::string& fullId,
                             int depth, Object*& out, std::string& error) {
        static const std::unordered_set<std::string> kKeys = {
            "id", "prefab", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale", "overrides"};
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!kKeys.count(it.key())) return error = Where(label, id) + ": unknown key '" + it.key() + "'", false;
        }
        if (!o["prefab"].is_string()) return error = Where(label, id) + " field 'prefab': expected a path", false;
        if (depth >= kMaxPrefabDepth)
            return error = Where(label, id) + ": prefabs nested too deep (a prefab includes itself?)", false;
        std::string path = o["prefab"].get<std::string>();
        std::string e;
        auto prefab = world_.assets().Load<PrefabAsset>(path, e);
        if (!prefab) return error = Where(label, id) + " field 'prefab': missing prefab '" + path + "': " + e, false;
        // Holds the prefab until the builder goes, since queued fields point into its JSON and are
        // not read until the end of Build.
        prefabs_.push_back(prefab);
        std::vector<Object*> prefabRoots;
        if (!BuildObjects(prefab->document, path, fullId + "/", depth + 1, prefabRoots, error)) return false;
        // The instance id, header and parent link apply to one object, so a prefab with no root or
        // with several cannot be placed in a document.
        if (prefabRoots.size() != 1)
            return error = path + ": a prefab must have exactly one root object, it has " +
                           std::to_string(prefabRoots.size()),
                   false;
        Object& root = *prefabRoots[0];
        // The instance id names the prefab's root too.
        ctx_.ids[fullId] = &root;
        world_.SetFileId(root, fullId);
        out = &root;
        if (!ReadHeader(o, label, id, root, error)) return false;
        if (!o.contains("overrides")) return true;
        if (!o["overrides"].is_array()) return error = Where(label, id) + ": \"overrides\" must be a list", false;
        for (const Json& ov : o["overrides"]) {
            if (!ov.is_object() || !ov.contains("component") || !ov["component"].is_string() ||
                !ov.contains("fields") || !ov["fields"].is_object())
                return error = Where(label, id) + ": an override needs \"component\" and \"fields\"", false;
            // Without "object" the override applies to the root. With "object": "hinge" in
            // instance "door1" it applies to "door1/hinge".
            Object* target = &root;
            std::string targetId = id;
            if (ov.contains("object")) {
                if (!ov["object"].is_string())
                    return error = Where(label, id) + ": override \"object\" must be an id", false;
                targetId = id + "/" + ov["object"].get<std::string>();
                auto it = ctx_.ids.find(fullId + "/" + ov["object"].get<std::string>());
                if (it == ctx_.ids.end())
                    return error = Where(label, id) + ": override names unknown object '" +
                                   ov["object"].get<std::string>() + "' of prefab '" + path + "'",
                           false;
                target = it->second;
            }
            std::string typeName = ov["component"].get<std::string>();
            const TypeDesc* type = world_.types().Find(typeName);
            if (!type) return error = Where(label, targetId) + ": unknown component type '" + typeName + "'", false;
            // Overrides change components the prefab already has; they do not add new ones.
            Component* comp = target->GetComponent(*type);
            if (!comp)
                return error =
                           Where(label, targetId) + ": override of component '" + typeName + "' that the object lacks",
                       false;
            // Queued behind the prefab's own fields, so the override is written last and wins; an
            // outer document's override likewise follows those of the prefabs inside it. The
            // prefix is that of the document holding the instance, so references here use that
            // document's ids, not the prefab's.
            pending_.push_back({comp, &ov["fields"], label, targetId, fullId.substr(0, fullId.size() - id.size())});
        }
        return true;
    }

    // Loads the queued fields in order and stops at the first error. Fields written before it stay
    // written, which is harmless only because the caller then removes the objects.
    bool ApplyFields(std::string& error) {
        for (const PendingFields& p : pending_) {
            const TypeDesc& type = p.component->type();
            // References are resolved relative to the document that wrote them, so the scope must
            // change along with the entry.
            ctx_.prefix = p.prefix;
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const FieldDesc* f = type.FindField(it.key());
                if (!f) {
                    error = Where(p.label, p.objectId) + " field '" + it.key() + "': unknown field of " + type.name;
                    return false;
                }
                std::string e;
                if (!LoadFieldJson(*f, static_cast<Component*>(p.component), it.value(), ctx_, e)) {
                    error = Where(p.label, p.objectId) + " field '" + type.name + "." + it.key() + "': " + e;
                    return false;
                }
            }
        }
        return true;
    }

    World& world_;
    BuildContext ctx_;
    int maxDepth_;
    // The objects made by BuildPlainObject, those inside prefabs included. An instance adds no
    // entry of its own, as its root is already listed.
    std::vector<Object*> created_;
    // Order carries meaning: when two entries set the same field, the later one stands.
    std::vector<PendingFields> pending_;
    std::vector<std::shared_ptr<PrefabAsset>> prefabs_;
};

// Callers run this before ResumeActivation, while the new objects are still asleep.
void RollBack(World& world, const std::vector<Object*>& created) {
    // Nothing of these was ever awoken; remove them without running game code. Handles are
    // checked so a parent removed first does not leave its children dangling.
    std::vector<Ref<Object>> refs(created.begin(), created.end());
    for (auto& r : refs)
        if (r) world.DestroyImmediate(r.get());
}

}  // namespace

// On failure the world is left without the new objects and `error` says why. Activation is resumed
// on both paths, since every SuspendActivation here needs its matching call.
bool BuildDocument(World& world, const Json& doc, const std::string& label, std::vector<Object*>* roots,
                   std::string& error, Transform* parent, const std::optional<Placement>& placement) {
    world.SuspendActivation();
    DocumentBuilder builder(world);
    bool ok = builder.Build(doc, label, parent, placement, roots, error);
    if (!ok) RollBack(world, builder.created());
    world.ResumeActivation();
    return ok;
}

// A file that cannot be read or parsed returns before the world is touched, so the current scene
// stays.
bool LoadSceneFile(World& world, const std::string& file, std::string& error) {
    Json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    return LoadSceneDocument(world, doc, file, error);
}

bool LoadSceneDocument(World& world, const Json& doc, const std::string& file, std::string& error) {
    // The outgoing roots are gathered before the build, because afterwards RootObjects would list
    // the new ones as well. Roots that survive loads are left out and so carry over.
    std::vector<Ref<Object>> old;
    for (Object* o : world.RootObjects())
        if (!o->survivesLoads()) old.emplace_back(o);

    world.SuspendActivation();
    DocumentBuilder builder(world);
    // Both scenes exist side by side during the build. If it fails, just the new objects are
    // removed and the old scene remains.
    if (!builder.Build(doc, file, nullptr, std::nullopt, nullptr, error)) {
        RollBack(world, builder.created());
        world.ResumeActivation();
        return false;
    }
    // The old scene goes before the new one wakes, as a real scene change does.
    world.UnloadSceneObjects(old);
    world.ResumeActivation();
    return true;
}

// A trial load: builds the scene in the given world, asks the components about their content and
// removes everything again. A build error gives a single message, as the builder stops at its
// first; content problems are collected from all components. An empty list means that none was
// found.
std::vector<std::string> ValidateSceneFile(World& world, const std::string& file) {
    std::vector<std::string> errors;
    Json doc;
    std::string error;
    if (!ReadJsonFile(file, doc, error)) return {error};
    world.SuspendActivation();
    DocumentBuilder builder(world);
    if (!builder.Build(doc, file, nullptr, std::nullopt, nullptr, error)) {
        errors.push_back(error);
    } else {
        for (const Object* o : builder.created())
            for (const auto& c : o->components())
                if (std::string problem = c->ContentProblem(); !problem.empty())
                    errors.push_back(file + ": object '" + o->fileId() + "': " + problem);
    }
    // Runs after success too, and before activation resumes, so the trial objects go without
    // having woken.
    RollBack(world, builder.created());
    world.ResumeActivation();
    return errors;
}

// ------------------------------------------------------------------------------------------
// Dumps, field access and copies

namespace {
// Names objects by their file id, and no object by an empty text.
class FileIds : public SaveContext {
public:
    explicit FileIds(World& w) : world_(w) {}
    std::string IdOf(const Object* o) override { return o ? o->fileId() : std::string(); }
    std::string AssetName(const std::shared_ptr<Asset>& a) override { return world_.assets().Keep(a); }

private:
    World& world_;
};
}  // namespace

// One object in the scene-file form. Dumps show the computed read-only fields too; copies leave
// them out, as they cannot be loaded back.
static Json WriteObject(const Object& o, SaveContext& ids, bool withParent, bool withReadOnly) {
    Json j;
    j["id"] = ids.IdOf(&o);
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    // The object's own flag, not the state inherited from its parents; otherwise a child of an
    // inactive parent would be written as inactive itself.
    j["active"] = o.activeSelf();
    if (withParent && o.transform().parent()) j["parent"] = ids.IdOf(&o.transform().parent()->object());
    j["position"] = FieldToJson(FieldCodec<Vector3>::Save(o.transform().localPosition(), ids));
    j["rotation"] = FieldToJson(FieldCodec<Quaternion>::Save(o.transform().localRotation(), ids));
    j["scale"] = FieldToJson(FieldCodec<Vector3>::Save(o.transform().localScale(), ids));
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        // The transform is already covered by position, rotation and scale above.
        if (c.get() == &o.transform()) continue;
        Json cj;
        cj["type"] = c->type().name;
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        c->type().ForEachField([&](const FieldDesc& f) {
            // "enabled" has its own key beside "fields", so it is not repeated there. The return
            // skips this one field, not the rest.
            if (f.name == "enabled" || (f.readOnly && !withReadOnly)) return;
            fields[f.name] = FieldToJson(f.save(static_cast<const Component*>(c.get()), ids));
        });
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

// For inspection, not for loading: the extra "activeInHierarchy" key would be refused by
// BuildPlainObject as unknown.
Json DumpObject(World& world, const Object& o) {
    FileIds ids(world);
    Json j = WriteObject(o, ids, true, true);
    j["activeInHierarchy"] = o.activeInHierarchy();
    return j;
}

Json DumpWorld(World& world) {
    Json j;
    j["name"] = world.scenes().activeSceneName();
    Json objects = Json::array();
    for (Object* o : world.AllObjects()) objects.push_back(DumpObject(world, *o));
    j["objects"] = std::move(objects);
    return j;
}

bool ReadField(const Component& component, const std::string& field, Json& out, std::string& error) {
    // Handled before the field table, as in WriteField, so that "enabled" can be read and written
    // by name on any component.
    if (field == "enabled") {
        out = component.enabled();
        return true;
    }
    const FieldDesc* f = component.type().FindField(field);
    if (!f) {
        error = component.type().name + " has no field '" + field + "'";
        return false;
    }
    FileIds ids(component.world());
    out = FieldToJson(f->save(static_cast<const Component*>(&component), ids));
    return true;
}

// Changes one field of a live component. An unknown field or a value of the wrong kind returns
// false with a message that names the component type.
bool WriteField(Component& component, const std::string& field, const Json& value, std::string& error) {
    if (field == "enabled") {
        if (!value.is_boolean()) return error = "enabled: expected true or false", false;
        component.SetEnabled(value.get<bool>());
        return true;
    }
    const FieldDesc* f = component.type().FindField(field);
    if (!f) {
        error = component.type().name + " has no field '" + field + "'";
        return false;
    }
    // Resolves references against the running world, where there is no document with ids of its
    // own. World::Find is tried first, then the file id or name; if several objects match, the
    // first in AllObjects order is taken.
    class LiveRefs : public LoadContext {
    public:
        explicit LiveRefs(World& w) : w_(w) {}
        World& world() override { return w_; }
        Object* ResolveObject(const std::string& id, std::string& e) override {
            if (Object* o = w_.Find(id)) return o;
            for (Object* o : w_.AllObjects())
                if (o->fileId() == id || o->name() == id) return o;
            e = "no object '" + id + "'";
            return nullptr;
        }

    private:
        World& w_;
    } ctx(component.world());
    std::string e;
    if (!LoadFieldJson(*f, static_cast<Component*>(&component), value, ctx, e)) {
        error = component.type().name + "." + field + ": " + e;
        return false;
    }
    return true;
}

// Returns null with `error` set if the copy cannot be built. The placement is local to `parent`,
// and values pass through the same save and load steps as a scene file, so read-only fields are
// not carried over.
Object* CloneObject(World& world, const Object& original, const Placement& placement, Transform* parent,
                    std::string& error) {
    // Write the tree in the scene-file form with ids of its own, and build it again.
    // The tree in depth-first order, parents before children, walked with a stack of its own.
    std::vector<const Object*> tree;
    std::vector<const Transform*> todo{&original.transform()};
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        tree.push_back(&t->object());
        const auto& children = t->children();
        // Pushed in reverse so that the first child is popped first: for children A and B the
        // stack gets B, then A. This keeps siblings in their order in the copy.
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back(*it);
    }
    std::unordered_map<const Object*, std::string> local;
    // The original becomes "n0" and its descendants follow in walk order. These ids cannot clash,
    // whatever the objects are called.
    for (size_t i = 0; i < tree.size(); ++i) local[tree[i]] = "n" + std::to_string(i);

    // Decides where the copy's references lead. An object inside the tree is written as its new
    // id, so the copy refers to its own part; one outside is written as a handle such as "#h12:3",
    // which BuildContext turns back into the same live object.
    class TreeIds : public SaveContext {
    public:
        TreeIds(World& w, const std::unordered_map<const Object*, std::string>& m) : w_(w), m_(m) {}
        std::string AssetName(const std::shared_ptr<Asset>& a) override { return w_.assets().Keep(a); }
        std::string IdOf(const Object* o) override {
            if (!o) return {};
            auto it = m_.find(o);
            if (it != m_.end()) return it->second;
            return "#h" + std::to_string(o->handle().index) + ":" + std::to_string(o->handle().generation);
        }

    private:
        World& w_;
        const std::unordered_map<const Object*, std::string>& m_;
    } ids(world, local);

    Json doc;
    doc["name"] = original.name();
    Json objects = Json::array();
    // The original's own parent stays outside the copy.
    for (const Object* o : tree) objects.push_back(WriteObject(*o, ids, o != &original, false));
    doc["objects"] = std::move(objects);
    // A copy is as deep as what it copies: the depth limit is for files.
    std::vector<Object*> roots;
    world.SuspendActivation();
    DocumentBuilder builder(world, std::numeric_limits<int>::max());
    const bool built = builder.Build(doc, "copy of '" + original.name() + "'", parent, placement, &roots, error);
    if (!built) RollBack(world, builder.created());
    world.ResumeActivation();
    if (!built) return nullptr;
    // The original is written without a parent, so it is the one root of the document and its copy
    // comes first here.
    Object* copy = roots.empty() ? nullptr : roots[0];
    // The document carries the original's name, so the suffix is added to the finished copy.
    // Copying "Lamp" gives "Lamp(Clone)", and copying that gives "Lamp(Clone)(Clone)".
    if (copy) copy->SetName(original.name() + "(Clone)");
    return copy;
}

// ------------------------------------------------------------------------------------------
// The world's copies: objects and prefabs are copied through the scene-file form, here, so the
// world itself never depends on scene files.

// A world position and orientation as the local placement under `parent`.
static Placement LocalPlacement(Transform* parent, Vector3 position, Quaternion rotation) {
    // Without a parent, local and world placement are the same.
    if (!parent) return Placement{position, rotation};
    // World rotation is the parent's times the local one, so the local one is the parent's inverse
    // times the world rotation. With a parent turned 90 degrees about an axis and 120 wanted about
    // the same axis, the result is 30. Normalizing keeps rounding errors from building up in the
    // quaternion.
    return Placement{parent->InverseTransformPoint(position),
                     glm::normalize(glm::inverse(parent->rotation()) * rotation)};
}

// Takes a world placement, converts it for `parent` and copies the object. Failure is logged and
// gives null, so callers must check the result.
Object* World::Instantiate(const Object& original, Vector3 position, Quaternion rotation, Transform* parent) {
    std::string error;
    Object* copy = CloneObject(*this, original, LocalPlacement(parent, position, rotation), parent, error);
    if (!copy) log_.Error("Instantiate: " + error);
    return copy;
}

Object* World::InstantiatePrefab(const std::string& prefabPath, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    std::string error;
    auto prefab = assets_->Load<PrefabAsset>(prefabPath, error);
    if (!prefab) {
        log_.Error("Instantiate: missing prefab '" + prefabPath + "': " + error);
        return nullptr;
    }
    std::vector<Object*> roots;
    // The prefab's document is built directly here, not as an instance inside another document, so
    // its ids carry no prefix. `prefab` stays in scope until the build is done, which keeps the
    // JSON alive for the queued fields.
    if (!BuildDocument(*this, prefab->document, prefabPath, &roots, error, parent,
                       LocalPlacement(parent, position, rotation))) {
        log_.Error("Instantiate: " + error);
        return nullptr;
    }
    // A document with an empty object list builds without an error but has no root, so null can
    // come back with nothing logged.
    return roots.empty() ? nullptr : roots[0];
}

}  // namespace rq
