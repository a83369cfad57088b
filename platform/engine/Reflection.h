#pragma once
// Reflection: every component type registers once its name, its fields and its operations.
// Scene files, widget bindings, messages and timed calls by name, the scenario runner and
// the validator all go through these descriptions.
//
// Field values travel as a FieldValue (scene files turn it into JSON), operation arguments as a
// small Value.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/FieldValue.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace rq {

class Component;
class Behaviour;
class Object;
class World;
struct TypeDesc;
class TypeRegistry;

// The argument of an operation called by name: none, bool, int, float, text, an object or a component.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, Ref<Component>>;
enum class ArgKind { None, Bool, Int, Float, String, Object, Component };
const char* ArgKindName(ArgKind kind);
std::string ValueToString(const Value& v);

// What reading a field value needs from the file around it.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual World& world() = 0;
    // The object a {"ref": id} names, or null with `error` set.
    virtual Object* ResolveObject(const std::string& id, std::string& error) = 0;
};

struct Asset;

// How writing a field value names objects and assets.
class SaveContext {
public:
    virtual ~SaveContext() = default;
    virtual std::string IdOf(const Object* object) = 0;
    // An asset's path; assets made at run time get a name that finds them again in this run.
    virtual std::string AssetName(const std::shared_ptr<Asset>& asset);
};

struct FieldDesc {
    std::string name;
    bool readOnly = false;  // shown in dumps and checks, never loaded or copied
    std::function<bool(void* self, const FieldValue& value, LoadContext& ctx, std::string& error)> load;
    std::function<FieldValue(const void* self, SaveContext& ctx)> save;
};

struct OpDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::string argComponent;  // for ArgKind::Component: the component type's name
    std::function<bool(void* self, const Value& arg, std::string& error)> call;
    // Operations with two arguments (a subject and a text, a switch and an address): the second's
    // kind, and the call that takes both. `call` of such an operation refuses to run with one.
    ArgKind arg2 = ArgKind::None;
    std::string arg2Component;
    std::function<bool(void* self, const Value& arg, const Value& arg2, std::string& error)> call2;
    int ArgCount() const { return arg2 != ArgKind::None ? 2 : arg != ArgKind::None ? 1 : 0; }
};

struct TypeDesc {
    std::string name;
    std::type_index cppType{typeid(void)};
    const TypeDesc* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // null for records and abstract types
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;

    const FieldDesc* FindField(std::string_view field) const;
    const OpDesc* FindOperation(std::string_view op) const;
    bool IsA(const TypeDesc* other) const;
    // Fields of the base types first, then this type's own.
    void ForEachField(const std::function<void(const FieldDesc&)>& fn) const;
};

// ---------------------------------------------------------------------------------------------
// Field codecs: how a C++ field type reads from and writes to JSON.

template <class T, class Enable = void>
struct FieldCodec;

bool FieldToArg(const FieldValue& j, ArgKind kind, const std::string& component, LoadContext& ctx, Value& out,
                std::string& error);

namespace detail {
bool LoadFloats(const FieldValue& j, float* out, int n, std::string& error);
FieldValue SaveFloats(const float* in, int n);
Object* LoadObjectRef(const FieldValue& j, LoadContext& ctx, std::string& error, bool& isNull);
// Finds the component `type` (by name; empty: any) on `object` that `accept` takes.
Component* FindComponentFor(Object* object, const std::string& type, const std::function<bool(Component*)>& accept);
FieldValue SaveObjectRef(const Object* o, SaveContext& ctx);
FieldValue SaveComponentRef(const Component* c, SaveContext& ctx);
}  // namespace detail

namespace detail {
bool LoadInt(int& v, const FieldValue& j, std::string& e);
bool LoadFloat(float& v, const FieldValue& j, std::string& e);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool Load(bool& v, const FieldValue& j, LoadContext&, std::string& e) {
        if (!j.IsBool()) return e = std::string("expected true or false, got ") + j.KindName(), false;
        v = j.AsBool();
        return true;
    }
    static FieldValue Save(const bool& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<int> {
    static bool Load(int& v, const FieldValue& j, LoadContext&, std::string& e) { return detail::LoadInt(v, j, e); }
    static FieldValue Save(const int& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<float> {
    static bool Load(float& v, const FieldValue& j, LoadContext&, std::string& e) { return detail::LoadFloat(v, j, e); }
    static FieldValue Save(const float& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<double> {
    static bool Load(double& v, const FieldValue& j, LoadContext&, std::string& e) {
        if (!j.IsNumber()) return e = std::string("expected a number, got ") + j.KindName(), false;
        v = j.AsNumber();
        return true;
    }
    static FieldValue Save(const double& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool Load(std::string& v, const FieldValue& j, LoadContext&, std::string& e) {
        if (!j.IsText()) return e = std::string("expected a text, got ") + j.KindName(), false;
        v = j.AsText();
        return true;
    }
    static FieldValue Save(const std::string& v, SaveContext&) { return v; }
};

template <class T>
struct FloatArrayCodec {
    static constexpr int N = sizeof(T) / sizeof(float);
    static bool Load(T& v, const FieldValue& j, LoadContext&, std::string& e) {
        return detail::LoadFloats(j, reinterpret_cast<float*>(&v), N, e);
    }
    static FieldValue Save(const T& v, SaveContext&) {
        return detail::SaveFloats(reinterpret_cast<const float*>(&v), N);
    }
};
template <>
struct FieldCodec<Vector2> : FloatArrayCodec<Vector2> {};
template <>
struct FieldCodec<Vector3> : FloatArrayCodec<Vector3> {};
template <>
struct FieldCodec<Vector4> : FloatArrayCodec<Vector4> {};
template <>
struct FieldCodec<Rect> : FloatArrayCodec<Rect> {};

template <>
struct FieldCodec<Color> {
    // [r, g, b], [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
    static bool Load(Color& v, const FieldValue& j, LoadContext&, std::string& e);
    static FieldValue Save(const Color& v, SaveContext&) { return detail::SaveFloats(&v.r, 4); }
};

template <>
struct FieldCodec<Quaternion> {
    // Written as Euler degrees [x, y, z], the form of scene files.
    static bool Load(Quaternion& v, const FieldValue& j, LoadContext&, std::string& e);
    static FieldValue Save(const Quaternion& v, SaveContext&);
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Load(T& v, const FieldValue& j, LoadContext& c, std::string& e) {
        int i = 0;
        if (!FieldCodec<int>::Load(i, j, c, e)) return false;
        v = static_cast<T>(i);
        return true;
    }
    static FieldValue Save(const T& v, SaveContext&) { return static_cast<int>(v); }
};

// Out of line, so that this header compiles where Object is only declared.
template <>
struct FieldCodec<Ref<Object>> {
    static bool Load(Ref<Object>& v, const FieldValue& j, LoadContext& c, std::string& e);
    static FieldValue Save(const Ref<Object>& v, SaveContext& c);
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<!std::is_same_v<C, Object>>> {
    // {"ref": "id"} takes the first component of the field's type on that object;
    // {"ref": "id", "component": "Type"} names the type.
    static bool Load(Ref<C>& v, const FieldValue& j, LoadContext& c, std::string& e) {
        bool isNull = false;
        Object* o = detail::LoadObjectRef(j, c, e, isNull);
        if (isNull) return v = Ref<C>(), true;
        if (!o) return false;
        std::string type = j.TextAt("component");
        Component* comp =
            detail::FindComponentFor(o, type, [](Component* k) { return dynamic_cast<C*>(k) != nullptr; });
        if (!comp) {
            e = "object '" + j.TextAt("ref") + "' has no " + (type.empty() ? std::string("matching") : type) +
                " component";
            return false;
        }
        v = Ref<C>(dynamic_cast<C*>(comp));
        return true;
    }
    static FieldValue Save(const Ref<C>& v, SaveContext& c) { return detail::SaveComponentRef(v.get(), c); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Load(std::vector<T>& v, const FieldValue& j, LoadContext& c, std::string& e) {
        if (!j.IsList()) return e = std::string("expected a list, got ") + j.KindName(), false;
        std::vector<T> out;
        out.reserve(j.Size());
        for (size_t i = 0; i < j.Size(); ++i) {
            T item{};
            if (!FieldCodec<T>::Load(item, j[i], c, e)) return e = "item " + std::to_string(i) + ": " + e, false;
            out.push_back(std::move(item));
        }
        v = std::move(out);
        return true;
    }
    static FieldValue Save(const std::vector<T>& v, SaveContext& c) {
        FieldValue::List a;
        a.reserve(v.size());
        for (const T& item : v) a.push_back(FieldCodec<T>::Save(item, c));
        return a;
    }
};

// Assets: a type with `static constexpr const char* kAssetKind` loaded through the world's asset cache.
template <class A>
concept AssetType = requires {
    A::kAssetKind;
};

std::shared_ptr<Asset> LoadAssetErased(World& world, std::type_index type, const std::string& path, std::string& error);

template <AssetType A>
struct FieldCodec<std::shared_ptr<A>> {
    static bool Load(std::shared_ptr<A>& v, const FieldValue& j, LoadContext& c, std::string& e) {
        if (j.IsNull()) return v.reset(), true;
        const FieldValue* path = j.Find("asset");
        if (!path || !path->IsText())
            return e = std::string("expected {\"asset\": path} of a ") + A::kAssetKind + ", got " + j.KindName(), false;
        auto p = LoadAssetErased(c.world(), typeid(A), path->AsText(), e);
        if (!p) return false;
        v = std::static_pointer_cast<A>(p);
        return true;
    }
    static FieldValue Save(const std::shared_ptr<A>& v, SaveContext&);
};

template <AssetType A>
FieldValue FieldCodec<std::shared_ptr<A>>::Save(const std::shared_ptr<A>& v, SaveContext& c) {
    if (!v) return nullptr;
    FieldValue out;
    out.Set("asset", c.AssetName(v));
    return out;
}

// Plain records (nested fields, as in the game's part lists): a struct with
// `static void Reflect(RecordInfo<T>&)`.
template <class T>
class RecordInfo;

template <class T>
concept RecordType = requires(RecordInfo<T>& r) {
    T::Reflect(r);
};

bool LoadRecordFields(const TypeDesc& desc, void* self, const FieldValue& j, LoadContext& c, std::string& e);
FieldValue SaveRecordFields(const TypeDesc& desc, const void* self, SaveContext& c);

template <RecordType T>
const TypeDesc& RecordDesc();

template <RecordType T>
struct FieldCodec<T> {
    static bool Load(T& v, const FieldValue& j, LoadContext& c, std::string& e) {
        return LoadRecordFields(RecordDesc<T>(), &v, j, c, e);
    }
    static FieldValue Save(const T& v, SaveContext& c) { return SaveRecordFields(RecordDesc<T>(), &v, c); }
};

// ---------------------------------------------------------------------------------------------
// Operation argument conversion.

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<Ref<Object>> {
    static constexpr ArgKind kind = ArgKind::Object;
};
template <>
struct ArgTraits<Object*> {
    static constexpr ArgKind kind = ArgKind::Object;
};
template <class C>
struct ArgTraits<Ref<C>> {
    static constexpr ArgKind kind = ArgKind::Component;
};
template <class C>
struct ArgTraits<C*> {
    static constexpr ArgKind kind = ArgKind::Component;
};

namespace detail {
bool ToBool(const Value& v, bool& out);
bool ToInt(const Value& v, int& out);
bool ToFloat(const Value& v, float& out);
bool ToString(const Value& v, std::string& out);
Object* ToObject(const Value& v);
Component* ToComponent(const Value& v, const std::function<bool(Component*)>& accept);
}  // namespace detail

template <class A>
bool ConvertArg(const Value& v, A& out, std::string& error) {
    using D = std::decay_t<A>;
    bool ok = false;
    if constexpr (std::is_same_v<D, bool>) {
        ok = detail::ToBool(v, out);
    } else if constexpr (std::is_same_v<D, int>) {
        ok = detail::ToInt(v, out);
    } else if constexpr (std::is_same_v<D, float>) {
        ok = detail::ToFloat(v, out);
    } else if constexpr (std::is_same_v<D, std::string>) {
        ok = detail::ToString(v, out);
    } else if constexpr (std::is_same_v<D, Ref<Object>>) {
        out = Ref<Object>(detail::ToObject(v));
        ok = true;
    } else if constexpr (std::is_same_v<D, Object*>) {
        out = detail::ToObject(v);
        ok = true;
    } else if constexpr (std::is_pointer_v<D>) {
        using C = std::remove_pointer_t<D>;
        out = dynamic_cast<C*>(detail::ToComponent(v, [](Component* k) { return dynamic_cast<C*>(k) != nullptr; }));
        ok = true;
    } else {
        // Ref<C>
        using C = std::remove_pointer_t<decltype(std::declval<D>().get())>;
        out = D(dynamic_cast<C*>(detail::ToComponent(v, [](Component* k) { return dynamic_cast<C*>(k) != nullptr; })));
        ok = true;
    }
    if (!ok) error = "argument " + ValueToString(v) + " does not convert";
    return ok;
}

// ---------------------------------------------------------------------------------------------
// The registration builders.

// Reflected code passes components around as Component* turned into void*, records as
// themselves; this undoes that without assuming a component's base sits at offset 0.
template <class T>
T* SelfCast(void* self) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(static_cast<Component*>(self));
    } else {
        return static_cast<T*>(self);
    }
}

template <class T>
class RecordInfo {
public:
    explicit RecordInfo(TypeDesc& d) : desc_(d) {}
    template <class M, class Owner>
    RecordInfo& Field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        desc_.fields.push_back(MakeField<M>(name, member));
        return *this;
    }

    template <class M, class Owner>
    static FieldDesc MakeField(const char* name, M Owner::*member) {
        FieldDesc f;
        f.name = name;
        f.load = [member](void* self, const FieldValue& j, LoadContext& c, std::string& e) {
            return FieldCodec<M>::Load(SelfCast<T>(self)->*member, j, c, e);
        };
        f.save = [member](const void* self, SaveContext& c) {
            return FieldCodec<M>::Save(SelfCast<T>(const_cast<void*>(self))->*member, c);
        };
        return f;
    }

protected:
    TypeDesc& desc_;
};

template <RecordType T>
const TypeDesc& RecordDesc() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        d.cppType = typeid(T);
        d.name = typeid(T).name();
        RecordInfo<T> info(d);
        T::Reflect(info);
        return d;
    }();
    return desc;
}

template <class T>
class TypeInfo : public RecordInfo<T> {
public:
    TypeInfo(TypeDesc& d, TypeRegistry& registry) : RecordInfo<T>(d), registry_(registry) {}

    template <class M, class Owner>
    TypeInfo& Field(const char* name, M Owner::*member) {
        RecordInfo<T>::Field(name, member);
        return *this;
    }

    // A field read and written through accessors, for fields whose change must do something.
    template <class M, class G, class S>
    TypeInfo& Property(const char* name, M (G::*getter)() const, void (S::*setter)(M)) {
        FieldDesc f;
        f.name = name;
        f.load = [setter](void* self, const FieldValue& j, LoadContext& c, std::string& e) {
            std::decay_t<M> v{};
            if (!FieldCodec<std::decay_t<M>>::Load(v, j, c, e)) return false;
            (SelfCast<T>(self)->*setter)(v);
            return true;
        };
        f.save = [getter](const void* self, SaveContext& c) {
            return FieldCodec<std::decay_t<M>>::Save((SelfCast<T>(const_cast<void*>(self))->*getter)(), c);
        };
        this->desc_.fields.push_back(std::move(f));
        return *this;
    }

    // A value worked out by the component (a car's speed): readable by checks and dumps only.
    template <class M, class G>
    TypeInfo& Getter(const char* name, M (G::*getter)() const) {
        FieldDesc f;
        f.name = name;
        f.readOnly = true;
        f.load = [](void*, const FieldValue&, LoadContext&, std::string& e) { return e = "is read-only", false; };
        f.save = [getter](const void* self, SaveContext& c) {
            return FieldCodec<std::decay_t<M>>::Save((SelfCast<T>(const_cast<void*>(self))->*getter)(), c);
        };
        this->desc_.fields.push_back(std::move(f));
        return *this;
    }

    template <class Owner>
    TypeInfo& Operation(const char* name, void (Owner::*fn)()) {
        OpDesc op;
        op.name = name;
        op.call = [fn](void* self, const Value&, std::string&) {
            (SelfCast<T>(self)->*fn)();
            return true;
        };
        this->desc_.ops.push_back(std::move(op));
        return *this;
    }

    template <class Owner, class A>
    TypeInfo& Operation(const char* name, void (Owner::*fn)(A)) {
        using D = std::decay_t<A>;
        OpDesc op;
        op.name = name;
        op.arg = ArgTraits<D>::kind;
        op.call = [fn](void* self, const Value& v, std::string& e) {
            D arg{};
            if (!ConvertArg(v, arg, e)) return false;
            (SelfCast<T>(self)->*fn)(arg);
            return true;
        };
        this->desc_.ops.push_back(std::move(op));
        return *this;
    }

    template <class Owner, class A, class B>
    TypeInfo& Operation(const char* name, void (Owner::*fn)(A, B)) {
        using DA = std::decay_t<A>;
        using DB = std::decay_t<B>;
        OpDesc op;
        op.name = name;
        op.arg = ArgTraits<DA>::kind;
        op.arg2 = ArgTraits<DB>::kind;
        std::string opName = name;
        op.call = [opName](void*, const Value&, std::string& e) {
            e = "operation '" + opName + "' takes two arguments";
            return false;
        };
        op.call2 = [fn](void* self, const Value& v, const Value& w, std::string& e) {
            DA a{};
            DB b{};
            if (!ConvertArg(v, a, e) || !ConvertArg(w, b, e)) return false;
            (SelfCast<T>(self)->*fn)(a, b);
            return true;
        };
        this->desc_.ops.push_back(std::move(op));
        return *this;
    }

    template <class B>
    TypeInfo& Base();

private:
    TypeRegistry& registry_;
};

// Every component type of a run, by name and by C++ type. Filled at start-up, read-only after;
// a type that was never registered gets a bare description on first use (tests' own behaviours).
class TypeRegistry {
public:
    TypeRegistry();
    template <class T>
    TypeDesc& Register(std::string name);

    const TypeDesc* Find(std::string_view name) const;
    const TypeDesc* Find(std::type_index type) const;
    template <class T>
    const TypeDesc& Of();
    std::vector<const TypeDesc*> All() const;

private:
    TypeDesc& Add(std::type_index type, std::string name);
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::unordered_map<std::string, TypeDesc*> byName_;
    std::unordered_map<std::type_index, TypeDesc*> byType_;
};

template <class T>
template <class B>
TypeInfo<T>& TypeInfo<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    this->desc_.base = &registry_.template Of<B>();
    return *this;
}

template <class T>
concept Reflectable = requires(TypeInfo<T>& t) {
    T::Reflect(t);
};

const TypeDesc* DefaultBaseDesc(TypeRegistry& registry, bool isBehaviour);

template <class T>
TypeDesc& TypeRegistry::Register(std::string name) {
    if (const TypeDesc* existing = Find(std::type_index(typeid(T)))) return const_cast<TypeDesc&>(*existing);
    TypeDesc& d = Add(typeid(T), std::move(name));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        d.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (!std::is_same_v<T, Component>) {
        d.base = DefaultBaseDesc(*this, std::is_base_of_v<Behaviour, T>);
    }
    if constexpr (Reflectable<T>) {
        TypeInfo<T> info(d, *this);
        T::Reflect(info);
    }
    return d;
}

template <class T>
const TypeDesc& TypeRegistry::Of() {
    if (const TypeDesc* d = Find(std::type_index(typeid(T)))) return *d;
    return Register<T>(typeid(T).name());
}

}  // namespace rq
