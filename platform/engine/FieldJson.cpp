/*
 * Converts scene-file JSON to field values and back by recursing through lists and records.
 * Reading passes a depth count down and an error text up, and the first failure ends the whole
 * conversion. Whole numbers stay integers as long as they fit in int64_t.
 */
#include "platform/engine/FieldJson.h"

#include <limits>

namespace rq {

// The root is at depth 0 and each list or record adds one for its items, so a number inside 64
// nested arrays is accepted and one inside 65 is refused. `out` is assigned after a value has
// converted completely, so a failure leaves it unchanged.
static bool FromJson(const Json& j, FieldValue& out, int depth, std::string& error) {
    if (depth > kMaxFieldDepth) {
        error = "value nested deeper than " + std::to_string(kMaxFieldDepth) + " levels";
        return false;
    }
    switch (j.type()) {
        case Json::value_t::null:
            out = FieldValue();
            return true;
        case Json::value_t::boolean:
            out = j.get<bool>();
            return true;
        case Json::value_t::number_integer:
            out = j.get<int64_t>();
            return true;
        case Json::value_t::number_unsigned: {
            uint64_t u = j.get<uint64_t>();
            // The JSON parser stores non-negative integers as unsigned, so ordinary values such as
            // 7 arrive here and become int64_t. 9223372036854775808, one above the int64_t
            // maximum, becomes a double instead of wrapping negative; doubles this large cannot
            // hold every integer exactly.
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                out = static_cast<int64_t>(u);
            else
                out = static_cast<double>(u);
            return true;
        }
        case Json::value_t::number_float:
            out = j.get<double>();
            return true;
        case Json::value_t::string:
            out = j.get<std::string>();
            return true;
        case Json::value_t::array: {
            FieldValue::List items;
            items.reserve(j.size());
            for (const Json& item : j) {
                FieldValue v;
                if (!FromJson(item, v, depth + 1, error)) return false;
                items.push_back(std::move(v));
            }
            out = FieldValue(std::move(items));
            return true;
        }
        case Json::value_t::object: {
            FieldValue::Map entries;
            entries.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) {
                FieldValue v;
                if (!FromJson(it.value(), v, depth + 1, error)) return false;
                entries.push_back(FieldValue::Entry{it.key(), std::move(v)});
            }
            out = FieldValue(std::move(entries));
            return true;
        }
        default:
            error = "unsupported JSON value";
            return false;
    }
}

bool FieldFromJson(const Json& j, FieldValue& out, std::string& error) { return FromJson(j, out, 0, error); }

Json FieldToJson(const FieldValue& v) {
    switch (v.kind()) {
        case FieldValue::Kind::Null:
            return nullptr;
        case FieldValue::Kind::Bool:
            return v.AsBool();
        case FieldValue::Kind::Int:
            return v.AsInt();
        case FieldValue::Kind::Number:
            return v.AsNumber();
        case FieldValue::Kind::Text:
            return v.AsText();
        case FieldValue::Kind::List: {
            // Starting from an explicit array keeps an empty list as []; a default Json would be
            // null. The record case below does the same for {}.
            Json a = Json::array();
            for (const FieldValue& item : v.AsList()) a.push_back(FieldToJson(item));
            return a;
        }
        case FieldValue::Kind::Map: {
            Json o = Json::object();
            for (const FieldValue::Entry& e : v.AsMap()) o[e.key] = FieldToJson(e.value);
            return o;
        }
    }
    return nullptr;
}

}  // namespace rq
