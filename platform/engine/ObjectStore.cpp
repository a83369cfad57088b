/*
 * Owns the objects and keeps three views of them: handles, a list in scene order, and an index by
 * tag sorted by the same order. Removal from the lists only nulls a slot, so the other indices
 * stay valid until Compact closes the gaps. Code that walks the lists must therefore skip nulls.
 */
#include "platform/engine/ObjectStore.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace rq {

// The scene order must be set before TagAdd, which sorts by it, and the slot is read before the
// push so that it equals the new index. The object is filed under the tag it has at this moment.
Object& ObjectStore::Add(std::unique_ptr<Object> owned) {
    Object& o = *owned;
    o.sceneOrder_ = nextSceneOrder_++;
    o.handle_ = handles_.Add(&o);
    o.slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++live_;
    TagAdd(o);
    return o;
}

void ObjectStore::AddBehaviour(Behaviour& b) {
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
}

// slot_ gives the position without a search, so it must still match the list.
void ObjectStore::ForgetBehaviour(Behaviour& b) {
    behaviours_[b.slot_] = nullptr;
    needsCompact_ = true;
}

// The tag index is not touched here: the entry has to go through TagRemove, or it would outlive
// the object as a dangling pointer.
std::unique_ptr<Object> ObjectStore::Take(Object& o) {
    handles_.Remove(o.handle_);
    --live_;
    needsCompact_ = true;
    return std::move(objects_[o.slot_]);
}

// Erasing keeps the relative order, then every slot is renumbered: [A, null, C] becomes [A, C] and
// C's slot goes from 2 to 1. Positions shift, so it must not run in the middle of a walk by index.
void ObjectStore::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
}

// An object retagged later lands in the middle: order 5 goes between 3 and 9.
void ObjectStore::TagAdd(Object& o) {
    auto& list = tagIndex_[o.tag_].entries;
    // Keep scene order; objects usually arrive last, so this is an append.
    auto pos = std::upper_bound(list.begin(), list.end(), o.sceneOrder_,
                                [](uint64_t order, const auto& entry) { return order < entry.first; });
    list.insert(pos, {o.sceneOrder_, &o});
}

// The tag is a parameter because on a retag o.tag_ already holds the new one.
void ObjectStore::TagRemove(Object& o, const std::string& tag) {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    TagList& tags = it->second;
    auto& list = tags.entries;
    auto pos = std::lower_bound(list.begin(), list.end(), o.sceneOrder_,
                                [](const auto& entry, uint64_t order) { return entry.first < order; });
    if (pos == list.end() || pos->second != &o) return;
    // A null now and a tidy later keeps removing many objects linear.
    pos->second = nullptr;
    // Tidies once more than half the entries are null: with five entries, the third removal
    // triggers it (6 > 5).
    if (++tags.removed * 2 > list.size()) {
        std::erase_if(list, [](const auto& entry) { return entry.second == nullptr; });
        tags.removed = 0;
    }
}

Object* ObjectStore::FindWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return nullptr;
    for (const auto& [order, o] : it->second.entries)
        if (o && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<Object*> ObjectStore::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return out;
    for (const auto& [order, o] : it->second.entries)
        if (o && o->activeInHierarchy_) out.push_back(o);
    return out;
}

// "a/b/c" looks for a root named a and hands "b/c" to its transform; if that finds nothing active,
// the next root of the same name is tried. Without a slash, the name matches at any depth.
Object* ObjectStore::Find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = name.substr(0, slash);
        std::string_view rest = name.substr(slash + 1);
        for (const auto& o : objects_) {
            if (!o || o->transform().parent() || o->name_ != rootName) continue;
            Transform* t = o->transform().Find(rest);
            if (t && t->object().activeInHierarchy_) return &t->object();
        }
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<Object*> ObjectStore::All() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

// Inactive objects are included, as in All.
std::vector<Object*> ObjectStore::Roots() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace rq
