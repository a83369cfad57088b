#pragma once
// The engine's one table of generation-checked handles: objects and components, audio sources,
// physics bodies. An id is a slot index plus the slot's generation; a freed slot's generation
// moves on, so an old id never reaches what reuses the slot. Slot 0 is never handed out and
// generations start at 1: a zero id is "none" in every table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace rq {

// `Id` is any struct with uint32_t `index` and `generation`.
template <class T, class Id>
class SlotTable {
public:
    Id Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[index];
        e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
        e.value.emplace(std::move(value));
        ++live_;
        Id id{};
        id.index = index;
        id.generation = e.generation;
        return id;
    }

    T* Find(Id id) {
        if (id.index == 0 || id.index >= entries_.size()) return nullptr;
        Entry& e = entries_[id.index];
        return e.generation == id.generation && e.value ? &*e.value : nullptr;
    }
    const T* Find(Id id) const { return const_cast<SlotTable*>(this)->Find(id); }

    bool Remove(Id id) {
        if (!Find(id)) return false;
        entries_[id.index].value.reset();
        free_.push_back(id.index);
        --live_;
        return true;
    }

    size_t Count() const { return live_; }

    // Every live value, in slot order.
    template <class F>
    void ForEach(F&& f) {
        for (Entry& e : entries_)
            if (e.value) f(*e.value);
    }

private:
    struct Entry {
        uint32_t generation = 0;
        std::optional<T> value;
    };
    std::vector<Entry> entries_ = std::vector<Entry>(1);  // slot 0: never used
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace rq
