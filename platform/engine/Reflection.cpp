/*
 * Turns data into C++ values and back for reflected types, and finds their types, fields and
 * operations by name. A type description links to its base, and the lookups climb that chain.
 * Loaders return false with a message in the error string, and outer loaders put their own context
 * in front of it. References load in two steps: the LoadContext finds the object, then a search
 * through its components picks the wanted one. Operation arguments pass through a Value, which the
 * conversion helpers read more leniently than field loading does.
 */
#include "platform/engine/Reflection.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/engine/components/EngineComponents.h"

namespace rq {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Component:
            return "component";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

// Text for messages, not for loading back. A reference whose target is destroyed prints as
// "@null", like one that was never set; a live component prints its object's name and its type, as
// in "@lamp:Transform".
std::string ValueToString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<Object>& o) const { return o ? "@" + o->name() : "@null"; }
        std::string operator()(const Ref<Component>& c) const {
            return c ? "@" + c->object().name() + ":" + c->type().name : "@null";
        }
    };
    return std::visit(Visitor{}, v);
}

// ------------------------------------------------------------------------------------------
// TypeDesc and the registry

const FieldDesc* TypeDesc::FindField(std::string_view field) const {
    // The search starts at the most derived type, so a derived field hides a base field of the
    // same name. ForEachField still visits both.
    for (const TypeDesc* t = this; t; t = t->base)
        for (const FieldDesc& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OpDesc* TypeDesc::FindOperation(std::string_view op) const {
    // Same order as FindField: the nearest type wins, and within one type the operation registered
    // first.
    for (const TypeDesc* t = this; t; t = t->base)
        for (const OpDesc& o : t->ops)
            if (o.name == op) return &o;
    return nullptr;
}

// Compares description addresses, which works because the registry keeps one description per C++
// type. A type is its own kind, and a null `other` gives false.
bool TypeDesc::IsA(const TypeDesc* other) const {
    for (const TypeDesc* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

void TypeDesc::ForEachField(const std::function<void(const FieldDesc&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const FieldDesc& f : fields) fn(f);
}

TypeRegistry::TypeRegistry() {
    // The two base types go first because registering another type looks up its default base
    // through Of. A base missing at that point would be registered under its typeid name, and a
    // later Register would return that entry and ignore the proper name.
    Register<Component>("Component");
    Register<Behaviour>("Behaviour");
    Register<Transform>("Transform");
    RegisterEngineComponents(*this);
}

// Only creates and indexes an empty description; Register fills in create, base, fields and
// operations afterwards. That work must run without the lock, because it calls Of, which takes the
// same non-recursive mutex.
TypeDesc& TypeRegistry::Add(std::type_index type, std::string name) {
    std::lock_guard lock(mutex_);
    auto d = std::make_unique<TypeDesc>();
    d->name = std::move(name);
    d->cppType = type;
    // The description lives on the heap, so this address stays valid while types_ grows. Both
    // maps, base links and callers keep such raw pointers.
    TypeDesc* raw = d.get();
    types_.push_back(std::move(d));
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // The map is keyed by std::string and has no lookup by view, so the name is copied first.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeDesc* TypeRegistry::Find(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// A copy of the list in registration order, so the caller can walk it without holding the lock.
// The descriptions still belong to the registry.
std::vector<const TypeDesc*> TypeRegistry::All() const {
    std::lock_guard lock(mutex_);
    std::vector<const TypeDesc*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

// Defined here because Of needs the complete Component and Behaviour, which the header only
// declares. Register sets this base before it calls the type's Reflect, so a Base<B>() call there
// replaces it.
const TypeDesc* DefaultBaseDesc(TypeRegistry& registry, bool isBehaviour) {
    return isBehaviour ? &registry.Of<Behaviour>() : &registry.Of<Component>();
}

// ------------------------------------------------------------------------------------------
// Codec helpers

namespace detail {

// The error returns use the comma operator: the message is assigned, then false is returned. On
// failure `v` keeps its old value.
bool LoadInt(int& v, const FieldValue& j, std::string& e) {
    if (!j.IsInt()) return e = std::string("expected an integer, got ") + j.KindName(), false;
    int64_t i = j.AsInt();
    // Checked while still 64 bits wide, so 3000000000 is refused instead of wrapping to a negative
    // int.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return e = fmt::format("integer {} is out of range", i), false;
    v = static_cast<int>(i);
    return true;
}

bool LoadFloat(float& v, const FieldValue& j, std::string& e) {
    if (!j.IsNumber()) return e = std::string("expected a number, got ") + j.KindName(), false;
    double d = j.AsNumber();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return e = fmt::format("number {} is out of range", d), false;
    v = static_cast<float>(d);
    return true;
}

// The length must match exactly. Items are stored as they convert, so when item 2 fails, out[0]
// and out[1] are already written; callers that need all or nothing pass a local array.
bool LoadFloats(const FieldValue& j, float* out, int n, std::string& error) {
    if (!j.IsList() || static_cast<int>(j.Size()) != n) {
        error = fmt::format("expected a list of {} numbers, got {}", n, j.KindName());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        std::string e;
        if (!LoadFloat(out[i], j[static_cast<size_t>(i)], e)) {
            error = fmt::format("item {}: {}", i, e);
            return false;
        }
    }
    return true;
}

FieldValue SaveFloats(const float* in, int n) {
    FieldValue::List a;
    a.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) a.emplace_back(in[i]);
    return a;
}

// A null result has two meanings. With `isNull` set the data held a null reference and loading
// succeeded; without it the load failed and `error` tells why. Callers must test both.
Object* LoadObjectRef(const FieldValue& j, LoadContext& ctx, std::string& error, bool& isNull) {
    isNull = false;
    if (j.IsNull()) {
        isNull = true;
        return nullptr;
    }
    const FieldValue* id = j.Find("ref");
    if (!id || !id->IsText()) {
        error = std::string("expected {\"ref\": id}, got ") + j.KindName();
        return nullptr;
    }
    return ctx.ResolveObject(id->AsText(), error);
}

// Returns the first match in the object's component order. `type` filters by registered name,
// `accept` by whatever the caller needs, usually a dynamic_cast to the C++ type.
Component* FindComponentFor(Object* object, const std::string& type, const std::function<bool(Component*)>& accept) {
    for (const auto& c : object->components()) {
        if (!type.empty() && c->type().name != type) {
            // A named type also matches its derived types.
            const TypeDesc* named = object->world().types().Find(type);
            // A name the registry does not know can match only by the equality test above.
            if (!named || !c->type().IsA(named)) continue;
        }
        if (accept(c.get())) return c.get();
    }
    return nullptr;
}

FieldValue SaveObjectRef(const Object* o, SaveContext& ctx) {
    if (!o) return nullptr;
    FieldValue out;
    out.Set("ref", ctx.IdOf(o));
    return out;
}

// Stores the owner's id and the type name, not which component it was, so loading takes the first
// match on that object.
FieldValue SaveComponentRef(const Component* c, SaveContext& ctx) {
    if (!c) return nullptr;
    FieldValue out;
    out.Set("ref", ctx.IdOf(&c->object()));
    out.Set("component", c->type().name);
    return out;
}

// An absent argument counts as false and a non-zero int as true. Floats, texts and references are
// refused.
bool ToBool(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
    if (std::holds_alternative<std::monostate>(v)) return out = false, true;
    return false;
}

bool ToInt(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v)) return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    if (std::holds_alternative<std::monostate>(v)) return out = 0, true;
    return false;
}

// Unlike ToInt, this does not accept a bool.
bool ToFloat(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    if (std::holds_alternative<std::monostate>(v)) return out = 0.f, true;
    return false;
}

bool ToString(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    if (std::holds_alternative<std::monostate>(v)) return out.clear(), true;
    return false;
}

// A component stands for its owner. Other kinds and dead references give null without an error,
// and ConvertArg counts that as converted, so an operation taking an object must expect null.
Object* ToObject(const Value& v) {
    if (auto* o = std::get_if<Ref<Object>>(&v)) return o->get();
    if (auto* c = std::get_if<Ref<Component>>(&v)) return *c ? &(*c)->object() : nullptr;
    return nullptr;
}

Component* ToComponent(const Value& v, const std::function<bool(Component*)>& accept) {
    if (auto* c = std::get_if<Ref<Component>>(&v)) {
        if (*c && accept(c->get())) return c->get();
        if (!*c) return nullptr;
        // The given component is not of the wanted type, so its object is searched for one that
        // is. The empty name leaves the choice to `accept`.
        return FindComponentFor(&(*c)->object(), "", accept);
    }
    if (auto* o = std::get_if<Ref<Object>>(&v)) {
        if (!*o) return nullptr;
        return FindComponentFor(o->get(), "", accept);
    }
    return nullptr;
}

}  // namespace detail

bool FieldCodec<Ref<Object>>::Load(Ref<Object>& v, const FieldValue& j, LoadContext& c, std::string& e) {
    bool isNull = false;
    Object* o = detail::LoadObjectRef(j, c, e, isNull);
    // Null is a failure only when the data did not ask for it; an explicit null clears the
    // reference.
    if (!o && !isNull) return false;
    v = Ref<Object>(o);
    return true;
}

FieldValue FieldCodec<Ref<Object>>::Save(const Ref<Object>& v, SaveContext& c) {
    return detail::SaveObjectRef(v.get(), c);
}

bool FieldCodec<Color>::Load(Color& v, const FieldValue& j, LoadContext&, std::string& e) {
    if (j.IsText()) {
        const std::string& s = j.AsText();
        // The sizes include the '#': 7 for six digits, 9 for eight.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            unsigned long bits = 0;
            try {
                bits = std::stoul(s.substr(1), nullptr, 16);
            } catch (...) {
                return e = "bad colour '" + s + "'", false;
            }
            // Six digits get an opaque alpha appended, so both forms unpack alike: #FF8000 becomes
            // 0xFF8000FF, giving red 1, green 128/255 (about 0.5), blue 0 and alpha 1.
            if (s.size() == 7) bits = (bits << 8) | 0xffu;
            v = Color(static_cast<float>((bits >> 24) & 0xff) / 255.f, static_cast<float>((bits >> 16) & 0xff) / 255.f,
                      static_cast<float>((bits >> 8) & 0xff) / 255.f, static_cast<float>(bits & 0xff) / 255.f);
            return true;
        }
        return e = "bad colour '" + s + "' (expected #RRGGBB or #RRGGBBAA)", false;
    }
    // Alpha keeps this 1 when the list has three items. Anything else, even a value that is no
    // list, goes to the four-item load, which reports the mismatch. The local array leaves `v`
    // untouched on failure.
    float c[4] = {0.f, 0.f, 0.f, 1.f};
    if (j.IsList() && j.Size() == 3) {
        if (!detail::LoadFloats(j, c, 3, e)) return false;
    } else if (!detail::LoadFloats(j, c, 4, e)) {
        e = "expected a colour [r, g, b(, a)] or \"#RRGGBB\": " + e;
        return false;
    }
    v = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool FieldCodec<Quaternion>::Load(Quaternion& v, const FieldValue& j, LoadContext&, std::string& e) {
    float a[3];
    if (!detail::LoadFloats(j, a, 3, e)) return e = "expected Euler degrees [x, y, z]: " + e, false;
    v = Quat::Euler(a[0], a[1], a[2]);
    return true;
}

// Several angle triples describe the same rotation, so the saved angles can differ from those
// loaded.
FieldValue FieldCodec<Quaternion>::Save(const Quaternion& v, SaveContext&) {
    Vector3 e = Quat::ToEuler(v);
    return detail::SaveFloats(&e.x, 3);
}

bool FieldToArg(const FieldValue& j, ArgKind kind, const std::string& component, LoadContext& ctx, Value& out,
                std::string& error) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Bool:
            if (!j.IsBool()) return error = std::string("expected true or false, got ") + j.KindName(), false;
            out = j.AsBool();
            return true;
        case ArgKind::Int: {
            int i = 0;
            if (!detail::LoadInt(i, j, error)) return false;
            out = i;
            return true;
        }
        case ArgKind::Float: {
            float f = 0.f;
            if (!detail::LoadFloat(f, j, error)) return false;
            out = f;
            return true;
        }
        case ArgKind::String:
            if (!j.IsText()) return error = std::string("expected a text, got ") + j.KindName(), false;
            out = j.AsText();
            return true;
        case ArgKind::Object:
        case ArgKind::Component: {
            bool isNull = false;
            Object* o = detail::LoadObjectRef(j, ctx, error, isNull);
            if (!o && !isNull) return false;
            // A null reference becomes a null object reference even for a component argument;
            // ToComponent turns it into a null component.
            if (kind == ArgKind::Object || !o) {
                out = Ref<Object>(o);
                return true;
            }
            // A "component" entry in the data takes precedence over the type the caller passed in.
            std::string type = j.TextAt("component", component);
            Component* c = detail::FindComponentFor(o, type, [](Component*) { return true; });
            // Without a component of that name the object itself is passed on, and ToComponent
            // later searches it by C++ type.
            out = c ? Value(Ref<Component>(c)) : Value(Ref<Object>(o));
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------------------------------
// Records and assets

bool LoadRecordFields(const TypeDesc& desc, void* self, const FieldValue& j, LoadContext& c, std::string& e) {
    if (!j.IsMap()) return e = std::string("expected a record of fields, got ") + j.KindName(), false;
    // Fields load in the order of the data, not of the description. Fields the data leaves out
    // keep their values, and those loaded before an error stay changed. Messages nest from the
    // outside in, as in "field 'parts': item 2: field 'x': expected a number".
    for (const FieldValue::Entry& entry : j.AsMap()) {
        const FieldDesc* f = desc.FindField(entry.key);
        if (!f) return e = "unknown field '" + entry.key + "'", false;
        std::string inner;
        if (!f->load(self, entry.value, c, inner)) return e = "field '" + entry.key + "': " + inner, false;
    }
    return true;
}

FieldValue SaveRecordFields(const TypeDesc& desc, const void* self, SaveContext& c) {
    // Starts as a map so that a record without fields still saves as one, which LoadRecordFields
    // requires.
    FieldValue out = FieldValue::MakeMap();
    desc.ForEachField([&](const FieldDesc& f) { out.Set(f.name, f.save(self, c)); });
    return out;
}

std::string SaveContext::AssetName(const std::shared_ptr<Asset>& asset) {
    if (!asset) return {};
    if (!asset->path.empty()) return asset->path;
    // Without a world to keep it in, a run-time asset cannot be named.
    return {};
}

// Takes the type as a value so that the header's template needs no complete World. The caller
// casts the result statically to the asset type it asked for, so the cache must return an asset of
// exactly that type.
std::shared_ptr<Asset> LoadAssetErased(World& world, std::type_index type, const std::string& path,
                                       std::string& error) {
    return world.assets().Load(type, path, error);
}

}  // namespace rq
