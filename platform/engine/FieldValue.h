#pragma once
// The value of a reflected field as the engine passes it around: null, a flag, an integer,
// a number, a text, a list or a record of named values (in the order they were set).
// Scene files turn it into JSON and back; the rest of the engine never sees JSON.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rq {

class FieldValue {
public:
    struct Entry;
    using List = std::vector<FieldValue>;
    using Map = std::vector<Entry>;
    enum class Kind { Null, Bool, Int, Number, Text, List, Map };

    // Defined below, where an entry is a complete type.
    FieldValue();
    FieldValue(std::nullptr_t);
    FieldValue(bool b);
    FieldValue(int i);
    FieldValue(int64_t i);
    FieldValue(double d);
    FieldValue(float f);
    FieldValue(std::string s);
    FieldValue(const char* s);
    FieldValue(List items);
    FieldValue(Map entries);
    static FieldValue MakeList();
    static FieldValue MakeMap();

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Number; }
    bool IsText() const { return kind() == Kind::Text; }
    bool IsList() const { return kind() == Kind::List; }
    bool IsMap() const { return kind() == Kind::Map; }
    // "a text", "a list": for error messages.
    const char* KindName() const;

    // Each As... expects the matching kind (checked by the Is... above); numbers read integers too.
    bool AsBool() const;
    int64_t AsInt() const;
    double AsNumber() const;
    const std::string& AsText() const;
    const List& AsList() const;
    List& AsList();
    const Map& AsMap() const;
    Map& AsMap();

    // Lists and records: the number of items; 0 for everything else.
    size_t Size() const;
    const FieldValue& operator[](size_t i) const;
    void Push(FieldValue v);
    // Records: the value under `key`, or null when there is none (or this is no record).
    const FieldValue* Find(std::string_view key) const;
    // The text under `key`, or `fallback` when missing or not a text.
    std::string TextAt(std::string_view key, std::string fallback = {}) const;
    // Sets `key`, replacing an earlier value of the same key.
    void Set(std::string key, FieldValue v);

    bool operator==(const FieldValue& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, List, Map> data_;
};

struct FieldValue::Entry {
    std::string key;
    FieldValue value;
    bool operator==(const Entry&) const = default;
};

inline FieldValue::FieldValue() = default;
inline FieldValue::FieldValue(std::nullptr_t) {}
inline FieldValue::FieldValue(bool b) : data_(b) {}
inline FieldValue::FieldValue(int i) : data_(int64_t{i}) {}
inline FieldValue::FieldValue(int64_t i) : data_(i) {}
inline FieldValue::FieldValue(double d) : data_(d) {}
inline FieldValue::FieldValue(float f) : data_(static_cast<double>(f)) {}
inline FieldValue::FieldValue(std::string s) : data_(std::move(s)) {}
inline FieldValue::FieldValue(const char* s) : data_(std::string(s)) {}
inline FieldValue::FieldValue(List items) : data_(std::move(items)) {}
inline FieldValue::FieldValue(Map entries) : data_(std::move(entries)) {}
inline FieldValue FieldValue::MakeList() { return FieldValue(List{}); }
inline FieldValue FieldValue::MakeMap() { return FieldValue(Map{}); }
inline bool FieldValue::AsBool() const { return std::get<bool>(data_); }
inline int64_t FieldValue::AsInt() const { return std::get<int64_t>(data_); }
inline double FieldValue::AsNumber() const { return IsInt() ? static_cast<double>(AsInt()) : std::get<double>(data_); }
inline const std::string& FieldValue::AsText() const { return std::get<std::string>(data_); }
inline const FieldValue::List& FieldValue::AsList() const { return std::get<List>(data_); }
inline FieldValue::List& FieldValue::AsList() { return std::get<List>(data_); }
inline const FieldValue::Map& FieldValue::AsMap() const { return std::get<Map>(data_); }
inline FieldValue::Map& FieldValue::AsMap() { return std::get<Map>(data_); }
inline const FieldValue& FieldValue::operator[](size_t i) const { return AsList()[i]; }
inline void FieldValue::Push(FieldValue v) { AsList().push_back(std::move(v)); }

}  // namespace rq
