#pragma once
// One saved value and a batch of changes waiting to reach the disk.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

namespace rq {

// The index order is the kind: 0 integer, 1 float, 2 string.
using PrefValue = std::variant<std::int32_t, float, std::string>;

using PrefMap = std::unordered_map<std::string, PrefValue>;

// Everything changed since the last flush. A delete-all clears the table first, then the values that
// were written after it are stored, so a later crash can never bring back keys the player erased.
struct PrefChanges {
    bool clearFirst = false;
    PrefMap values;

    bool Empty() const { return !clearFirst && values.empty(); }

    // Puts back a batch that failed to reach the disk. `older` was taken before the changes in this
    // batch, so this batch's values win; a delete-all made since then makes the older batch moot.
    void MergeOlder(PrefChanges&& older) {
        if (clearFirst) return;
        clearFirst = older.clearFirst;
        for (auto& [key, value] : older.values) values.try_emplace(key, std::move(value));
    }
};

}  // namespace rq
