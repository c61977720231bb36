#pragma once

// The registry of component and asset types: a name, a factory and the fields that
// content files set and template copies carry, each read and written by name.
//
//   registry.component<Building>("Building")
//       .field("level", &Building::level)
//       .field("stackedBuilding", &Building::stackedBuilding);
//
// Only registered fields travel with a copy; everything else starts as the constructor
// leaves it, exactly as when the content reader builds the object. Field values are
// written in content files as:
//   bool, integers, floats, strings  as JSON values
//   enumerations                     integers, or names when EnumNames<E> is provided
//   Vec2, Vec3                       [x, y] and [x, y, z]
//   Quat                             Euler angles in degrees, [x, y, z]
//   Color                            "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]
//   Handle<T>                        {"ref": "object id"} or null; T on that object
//   Prefab<T>                        {"template": "name"} or null
//   AssetRef<T>                      {"asset": "name"} or null
//   std::vector<X>                   arrays
//   std::optional<X>                 as X, or null (or left out) for no value

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace platform {

using Json = nlohmann::json;

// A content file that cannot be used: the message names the file and the place in it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Source objects and components of a copy, mapped to their copies.
class CloneMap {
public:
    void add(const Trackable& source, Trackable& copy) { map_[identity(&source)] = &copy; }
    // The copy of the handle's target when that target was copied, else the handle itself.
    template <class T>
    Handle<T> remap(const Handle<T>& handle) const {
        T* target = handle.get();
        if (!target) return handle;
        const auto found = map_.find(identity(target));
        if (found == map_.end()) return handle;
        return Handle<T>(dynamic_cast<T*>(found->second));
    }

private:
    static const void* identity(const Trackable* t) { return dynamic_cast<const void*>(t); }
    std::unordered_map<const void*, Trackable*> map_;
};

// What a field reader needs from the content reader.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Resolves {"ref": id} once every object of the file exists, then calls `assign`.
    virtual void resolveObject(const std::string& id, std::function<void(SceneObject&)> assign) = 0;
    virtual std::shared_ptr<const Template> loadTemplate(const std::string& name) = 0;
    virtual std::shared_ptr<const Asset> loadAsset(const std::string& name) = 0;
    // Throws ContentError naming the file and the current JSON path.
    [[noreturn]] virtual void fail(const std::string& message) = 0;
    virtual void enter(const std::string& key) = 0;
    virtual void enter(std::size_t index) = 0;
    virtual void leave() = 0;
};

// What a field writer needs from the content writer.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    // The id under which an object is written, or null for an object outside the file.
    virtual Json objectId(const SceneObject& object) = 0;
};

// Optional names for an enumeration: specialise with a static `names` array whose
// index is the enumerator's value.
template <class E>
struct EnumNames;

template <class V, class = void>
struct FieldCodec;

namespace detail {
template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::names)>> : std::true_type {};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

[[noreturn]] void wrongType(ReadContext& ctx, const Json& j, std::string_view expected);
// A JSON number as a float; one beyond the float's range is refused, not made infinite.
float toFloat(const Json& j, ReadContext& ctx);
Color parseColor(const Json& j, ReadContext& ctx);
// A float as the JSON number of its shortest decimal (platform/ShortestDecimal.h): 0.1f is
// written 0.1, not 0.10000000149011612, so that written content stays readable. Null for
// infinities and NaN, which JSON cannot hold.
Json shortest(float value);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void copy(const bool& s, bool& d, const CloneMap&) { d = s; }
    static void read(const Json& j, bool& d, ReadContext& ctx) {
        if (!j.is_boolean()) detail::wrongType(ctx, j, "true or false");
        d = j.get<bool>();
    }
    static Json write(const bool& v, WriteContext&) { return v; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void copy(const I& s, I& d, const CloneMap&) { d = s; }
    static void read(const Json& j, I& d, ReadContext& ctx) {
        if (!j.is_number_integer()) detail::wrongType(ctx, j, "an integer");
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                ctx.fail("the integer " + j.dump() + " is out of range");
            d = static_cast<I>(v);
            return;
        }
        const auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) >
                          static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
            ctx.fail("the integer " + j.dump() + " is out of range");
        d = static_cast<I>(v);
    }
    static Json write(const I& v, WriteContext&) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void copy(const F& s, F& d, const CloneMap&) { d = s; }
    static void read(const Json& j, F& d, ReadContext& ctx) {
        if (!j.is_number()) detail::wrongType(ctx, j, "a number");
        if constexpr (std::is_same_v<F, float>) {
            d = detail::toFloat(j, ctx);
        } else {
            d = j.get<F>();
        }
    }
    static Json write(const F& v, WriteContext&) {
        if constexpr (std::is_same_v<F, float>) {
            return detail::shortest(v);
        } else {
            return v;
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
    static void read(const Json& j, std::string& d, ReadContext& ctx) {
        if (!j.is_string()) detail::wrongType(ctx, j, "a string");
        d = j.get<std::string>();
    }
    static Json write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void copy(const E& s, E& d, const CloneMap&) { d = s; }
    static void read(const Json& j, E& d, ReadContext& ctx) {
        if constexpr (detail::HasEnumNames<E>::value) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < std::size(names); ++i) {
                    if (j.get<std::string>() == names[i]) {
                        d = static_cast<E>(i);
                        return;
                    }
                }
                ctx.fail("unknown value " + j.dump());
            }
        }
        U raw{};
        FieldCodec<U>::read(j, raw, ctx);
        d = static_cast<E>(raw);
    }
    static Json write(const E& v, WriteContext&) {
        if constexpr (detail::HasEnumNames<E>::value) {
            const auto& names = EnumNames<E>::names;
            const auto i = static_cast<std::size_t>(v);
            if (i < std::size(names)) return std::string(names[i]);
        }
        return static_cast<U>(v);
    }
};

namespace detail {
template <std::size_t N>
void readFloats(const Json& j, float (&out)[N], ReadContext& ctx, std::string_view expected) {
    if (!j.is_array() || j.size() != N) wrongType(ctx, j, expected);
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) wrongType(ctx, j, expected);
        out[i] = toFloat(j[i], ctx);
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void copy(const Vec2& s, Vec2& d, const CloneMap&) { d = s; }
    static void read(const Json& j, Vec2& d, ReadContext& ctx) {
        float v[2];
        detail::readFloats(j, v, ctx, "[x, y]");
        d = {v[0], v[1]};
    }
    static Json write(const Vec2& v, WriteContext&) {
        return Json::array({detail::shortest(v.x), detail::shortest(v.y)});
    }
};

template <>
struct FieldCodec<Vec3> {
    static void copy(const Vec3& s, Vec3& d, const CloneMap&) { d = s; }
    static void read(const Json& j, Vec3& d, ReadContext& ctx) {
        float v[3];
        detail::readFloats(j, v, ctx, "[x, y, z]");
        d = {v[0], v[1], v[2]};
    }
    static Json write(const Vec3& v, WriteContext&) {
        return Json::array({detail::shortest(v.x), detail::shortest(v.y), detail::shortest(v.z)});
    }
};

template <>
struct FieldCodec<Quat> {
    static void copy(const Quat& s, Quat& d, const CloneMap&) { d = s; }
    static void read(const Json& j, Quat& d, ReadContext& ctx) {
        float v[3];
        detail::readFloats(j, v, ctx, "Euler angles in degrees, [x, y, z]");
        d = Quat::fromEulerDegrees({v[0], v[1], v[2]});
    }
    static Json write(const Quat& q, WriteContext&) {
        const Vec3 e = q.eulerDegrees();
        return Json::array({detail::shortest(e.x), detail::shortest(e.y), detail::shortest(e.z)});
    }
};

template <>
struct FieldCodec<Color> {
    static void copy(const Color& s, Color& d, const CloneMap&) { d = s; }
    static void read(const Json& j, Color& d, ReadContext& ctx) { d = detail::parseColor(j, ctx); }
    static Json write(const Color& c, WriteContext&) {
        return Json::array({detail::shortest(c.r), detail::shortest(c.g), detail::shortest(c.b),
                            detail::shortest(c.a)});
    }
};

template <class T>
struct FieldCodec<Handle<T>> {
    static void copy(const Handle<T>& s, Handle<T>& d, const CloneMap& map) { d = map.remap(s); }
    static void read(const Json& j, Handle<T>& d, ReadContext& ctx) {
        if (j.is_null()) {
            d = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1)
            detail::wrongType(ctx, j, R"({"ref": "object id"} or null)");
        const std::string id = j["ref"].get<std::string>();
        ctx.resolveObject(id, [&d, &ctx, id](SceneObject& object) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                (void)ctx;
                d = &object;
            } else {
                T* component = object.getComponent<T>();
                if (!component)
                    ctx.fail("the object \"" + id +
                             "\" has no component of the type this field needs");
                d = component;
            }
        });
    }
    static Json write(const Handle<T>& h, WriteContext& ctx) {
        T* target = h.get();
        if (!target) return nullptr;
        SceneObject* object = nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            object = target;
        } else {
            object = &target->object();
        }
        Json id = ctx.objectId(*object);
        if (id.is_null()) return nullptr;
        return Json{{"ref", id}};
    }
};

template <class T>
struct FieldCodec<Prefab<T>> {
    static void copy(const Prefab<T>& s, Prefab<T>& d, const CloneMap&) { d = s; }
    static void read(const Json& j, Prefab<T>& d, ReadContext& ctx) {
        if (j.is_null()) {
            d = Prefab<T>();
            return;
        }
        if (!j.is_object() || !j.contains("template") || !j["template"].is_string() ||
            j.size() != 1)
            detail::wrongType(ctx, j, R"({"template": "name"} or null)");
        Prefab<T> loaded(ctx.loadTemplate(j["template"].get<std::string>()));
        if (!loaded.component())
            ctx.fail("the template \"" + j["template"].get<std::string>() +
                     "\" does not carry the component this field needs on its root");
        d = loaded;
    }
    static Json write(const Prefab<T>& p, WriteContext&) {
        if (!p) return nullptr;
        return Json{{"template", p.get()->name()}};
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void copy(const AssetRef<T>& s, AssetRef<T>& d, const CloneMap&) { d = s; }
    static void read(const Json& j, AssetRef<T>& d, ReadContext& ctx) {
        if (j.is_null()) {
            d = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1)
            detail::wrongType(ctx, j, R"({"asset": "name"} or null)");
        auto asset = ctx.loadAsset(j["asset"].get<std::string>());
        auto typed = std::dynamic_pointer_cast<const T>(asset);
        if (asset && !typed)
            ctx.fail("the asset \"" + j["asset"].get<std::string>() +
                     "\" is not of the type this field needs");
        d = typed;
    }
    static Json write(const AssetRef<T>& a, WriteContext&) {
        if (!a) return nullptr;
        return Json{{"asset", a->assetName()}};
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static void copy(const std::vector<X>& s, std::vector<X>& d, const CloneMap& map) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            FieldCodec<X>::copy(s[i], d[i], map);
    }
    static void read(const Json& j, std::vector<X>& d, ReadContext& ctx) {
        if (!j.is_array()) detail::wrongType(ctx, j, "an array");
        d.clear();
        d.resize(j.size());  // sized once: deferred references keep their element addresses
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.enter(i);
            FieldCodec<X>::read(j[i], d[i], ctx);
            ctx.leave();
        }
    }
    static Json write(const std::vector<X>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const X& x : v)
            out.push_back(FieldCodec<X>::write(x, ctx));
        return out;
    }
};

// An optional field: null (or left out) is no value.
template <class X>
struct FieldCodec<std::optional<X>> {
    static void copy(const std::optional<X>& s, std::optional<X>& d, const CloneMap& map) {
        if (!s) {
            d.reset();
            return;
        }
        if (!d) d.emplace();
        FieldCodec<X>::copy(*s, *d, map);
    }
    static void read(const Json& j, std::optional<X>& d, ReadContext& ctx) {
        if (j.is_null()) {
            d.reset();
            return;
        }
        d.emplace();
        FieldCodec<X>::read(j, *d, ctx);
    }
    static Json write(const std::optional<X>& v, WriteContext& ctx) {
        if (!v) return nullptr;
        return FieldCodec<X>::write(*v, ctx);
    }
};

// The values a number field may take, both ends included; a value outside is a content
// error rather than something that stalls the game later (a duration of 1.8e19 seconds).
struct FieldRange {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();

    // Fails through `ctx` when `value` lies outside.
    void check(double value, ReadContext& ctx) const;
};

// One registered field: its name and what reads, writes and copies it. The member pointer is
// kept as bytes and the codec reached through plain function pointers, not std::function:
// a std::function's target carries its own type name, and every field of every type would
// link one into the program.
class FieldInfo {
public:
    template <class C, class M>
    FieldInfo(std::string fieldName, M C::*member, std::optional<FieldRange> range = {})
        : name(std::move(fieldName)),
          range_(range),
          copy_(&copyMember<C, M>),
          read_(&readMember<C, M>),
          write_(&writeMember<C, M>) {
        static_assert(sizeof(member) <= sizeof(member_) && std::is_trivially_copyable_v<M C::*>);
        std::memcpy(member_.data(), &member, sizeof(member));
    }

    std::string name;

    void copy(const Trackable& source, Trackable& copy, const CloneMap& map) const {
        copy_(*this, source, copy, map);
    }
    void read(const Json& j, Trackable& target, ReadContext& ctx) const {
        read_(*this, j, target, ctx);
    }
    Json write(const Trackable& source, WriteContext& ctx) const {
        return write_(*this, source, ctx);
    }

private:
    template <class C, class M>
    M C::*member() const {
        M C::*m = nullptr;
        std::memcpy(&m, member_.data(), sizeof(m));
        return m;
    }
    template <class C, class M>
    static void copyMember(const FieldInfo& f, const Trackable& s, Trackable& d,
                           const CloneMap& map) {
        const auto m = f.member<C, M>();
        FieldCodec<M>::copy(dynamic_cast<const C&>(s).*m, dynamic_cast<C&>(d).*m, map);
    }
    template <class C, class M>
    static void readMember(const FieldInfo& f, const Json& j, Trackable& d, ReadContext& ctx) {
        const auto m = f.member<C, M>();
        C& target = dynamic_cast<C&>(d);
        FieldCodec<M>::read(j, target.*m, ctx);
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
            if (f.range_) f.range_->check(static_cast<double>(target.*m), ctx);
        }
    }
    template <class C, class M>
    static Json writeMember(const FieldInfo& f, const Trackable& s, WriteContext& ctx) {
        return FieldCodec<M>::write(dynamic_cast<const C&>(s).*f.member<C, M>(), ctx);
    }

    // A data member pointer is one offset in the Itanium ABI; room for two, to be safe.
    alignas(std::max_align_t) std::array<unsigned char, 2 * sizeof(std::ptrdiff_t)> member_{};
    std::optional<FieldRange> range_;
    void (*copy_)(const FieldInfo&, const Trackable&, Trackable&, const CloneMap&);
    void (*read_)(const FieldInfo&, const Json&, Trackable&, ReadContext&);
    Json (*write_)(const FieldInfo&, const Trackable&, WriteContext&);
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = true;
    std::unique_ptr<Component> (*makeComponent)() = nullptr;  // null for abstract types
    std::unique_ptr<Asset> (*makeAsset)() = nullptr;
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const;
};

class TypeRegistry;

template <class C>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(&registry), info_(&info) {}

    template <class M>
    TypeBuilder& field(std::string name, M C::*member) {
        info_->fields.emplace_back(std::move(name), member);
        return *this;
    }

    // A number field whose value must lie in `range`.
    template <class M>
    TypeBuilder& field(std::string name, M C::*member, FieldRange range) {
        static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>);
        info_->fields.emplace_back(std::move(name), member, range);
        return *this;
    }

    // Takes over the fields of a registered base type, in front of this type's own.
    template <class Base>
    TypeBuilder& inherits();

private:
    TypeRegistry* registry_;
    TypeInfo* info_;
};

class TypeRegistry {
public:
    // The registry the content reader and the template copier use.
    static TypeRegistry& global();

    template <class C>
    TypeBuilder<C> component(std::string name) {
        static_assert(std::is_base_of_v<Component, C>);
        TypeInfo& info = add(std::move(name), typeid(C), true);
        if constexpr (!std::is_abstract_v<C>) {
            info.makeComponent = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        }
        return TypeBuilder<C>(*this, info);
    }

    template <class A>
    TypeBuilder<A> asset(std::string name) {
        static_assert(std::is_base_of_v<Asset, A>);
        TypeInfo& info = add(std::move(name), typeid(A), false);
        if constexpr (!std::is_abstract_v<A>) {
            info.makeAsset = [] { return std::unique_ptr<Asset>(std::make_unique<A>()); };
        }
        return TypeBuilder<A>(*this, info);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* typeOf(const Trackable& instance) const { return find(typeid(instance)); }
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

private:
    TypeInfo& add(std::string name, std::type_index type, bool isComponent);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class C>
template <class Base>
TypeBuilder<C>& TypeBuilder<C>::inherits() {
    static_assert(std::is_base_of_v<Base, C>);
    const TypeInfo* base = registry_->find(typeid(Base));
    if (!base) throw std::logic_error("register the base type before " + info_->name);
    info_->fields.insert(info_->fields.begin(), base->fields.begin(), base->fields.end());
    return *this;
}

// Copies every registered field of `source` onto `copy` (same type), remapping references.
void copyFields(const Trackable& source, Trackable& copy, const CloneMap& map);

// A readable C++ type name, for messages.
std::string demangledName(const std::type_info& type);

}  // namespace platform
