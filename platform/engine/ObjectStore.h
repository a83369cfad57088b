#pragma once
// The objects of a world: who owns them, their handles, their order in the scene, the list of
// behaviours the frame loop walks and the index by tag. What happens to an object over its life
// (awaking, enabling, destroying) is the world's; this only keeps and finds.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace rq {

class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    HandleTable& handles() { return handles_; }
    const HandleTable& handles() const { return handles_; }

    // Takes a new object last in scene order, with its handle and its tag's entry.
    Object& Add(std::unique_ptr<Object> object);
    void AddBehaviour(Behaviour& behaviour);
    // The behaviour leaves the frame loop's list (its slot is tidied at the next Compact).
    void ForgetBehaviour(Behaviour& behaviour);
    // Gives the object up (to be deleted by the caller); its components' handles must be gone already.
    std::unique_ptr<Object> Take(Object& object);
    // Drops the slots of erased objects and behaviours.
    void Compact();

    void TagAdd(Object& object);
    void TagRemove(Object& object, const std::string& tag);

    // Finding: only objects active in the hierarchy, in scene order.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    // By name; "a/b" walks from a root object named a to its child b.
    Object* Find(std::string_view name) const;
    std::vector<Object*> All() const;
    std::vector<Object*> Roots() const;
    size_t count() const { return live_; }

    // Scene order, with null slots until the next Compact.
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    // Per tag, its objects in scene order; removed ones leave a null until the list is tidied.
    struct TagList {
        std::vector<std::pair<uint64_t, Object*>> entries;  // (scene order, object)
        size_t removed = 0;
    };

    HandleTable handles_;
    std::vector<std::unique_ptr<Object>> objects_;
    size_t live_ = 0;
    uint64_t nextSceneOrder_ = 1;
    std::vector<Behaviour*> behaviours_;
    std::unordered_map<std::string, TagList> tagIndex_;
    bool needsCompact_ = false;
};

}  // namespace rq
