/*
 * Searches, counts and sets the contents of lists and records; records are vectors scanned from
 * the front, so keys keep the order in which they were first set and a lookup takes time in
 * proportion to the record's size.
 */
#include "platform/engine/FieldValue.h"

namespace rq {

const char* FieldValue::KindName() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Number:
            return "a number";
        case Kind::Text:
            return "a text";
        case Kind::List:
            return "a list";
        case Kind::Map:
            return "an object";
    }
    return "an unsupported value";
}

size_t FieldValue::Size() const {
    if (IsList()) return AsList().size();
    if (IsMap()) return AsMap().size();
    return 0;
}

// The result points into this record, so a later Set that adds a key may leave it dangling.
const FieldValue* FieldValue::Find(std::string_view key) const {
    if (!IsMap()) return nullptr;
    for (const Entry& e : AsMap())
        if (e.key == key) return &e.value;
    return nullptr;
}

std::string FieldValue::TextAt(std::string_view key, std::string fallback) const {
    const FieldValue* v = Find(key);
    return v && v->IsText() ? v->AsText() : fallback;
}

void FieldValue::Set(std::string key, FieldValue v) {
    // A value of another kind is discarded, so calling Set on a null value starts a new record.
    if (!IsMap()) data_ = Map{};
    for (Entry& e : AsMap()) {
        if (e.key == key) {
            e.value = std::move(v);
            return;
        }
    }
    AsMap().push_back(Entry{std::move(key), std::move(v)});
}

// Records compare in order, so the same entries set in another order are unequal. Integer 1 and
// number 1.0 also differ, being different variant alternatives.
bool FieldValue::operator==(const FieldValue& other) const { return data_ == other.data_; }

}  // namespace rq
