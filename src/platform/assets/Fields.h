#pragma once
// Field machinery: a struct declares its fields once (name -> member pointer) and the
// same table reads it from JSON, writes it back, and copies it when a live tree is cloned.
//
//     struct TaskData {
//         DailyTaskType type = DailyTaskType::KillEnemies;
//         int target = 1;
//         static const Engine::FieldTable<TaskData>& Fields() {
//             static const Engine::FieldTable<TaskData> table{
//                 {"type", &TaskData::type},
//                 {"target", &TaskData::target},
//             };
//             return table;
//         }
//     };
//
// A wrong type or an unknown key is an error naming the file and the field; a missing key
// keeps the member's default.
#include "platform/assets/Result.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

using Json = nlohmann::json;

class FieldReader;

// Parses without exceptions; the error names the file and, when it can, the line. Text
// nested deeper than kMaxJsonDepth objects and lists is refused before it is read.
inline constexpr std::size_t kMaxJsonDepth = 256;
Result<Json> ParseJson(std::string_view text, const std::string& file);

// Turns an object reference written in a template into the object it names. Only the
// template loader installs one; data assets cannot point at scene objects.
class ObjectRefResolver {
public:
    virtual ~ObjectRefResolver() = default;
    // assign gets the target (or null) and says whether it had what the field wants.
    virtual void Resolve(const Json& ref, std::function<bool(GameObject*)> assign, FieldReader& reader) = 0;
    // A call bound by name just named its target (the last reference read): the loader
    // checks that something there has the method.
    virtual void CheckBoundMethod(std::string_view component, std::string_view method, FieldReader& reader) {}
};

// Reading context: which file, where in it, the errors so far and how references resolve.
class FieldReader {
public:
    explicit FieldReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    const std::string& where() const { return path_; }
    void Error(std::string_view message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string ErrorText() const;

    // Adds one segment to the reported location for as long as it lives.
    class Scope {
    public:
        Scope(FieldReader& r, std::string_view segment) : r_(r), length_(r.path_.size()) { r.path_ += segment; }
        ~Scope() { r_.path_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& r_;
        std::size_t length_;
    };
    // Segment for a named field: ".name", or just "name" at the start of a location.
    std::string FieldSegment(std::string_view name) const;

    void ObjectRef(const Json& ref, std::function<bool(GameObject*)> assign);
    ObjectRefResolver* resolver() const { return resolver_; }
    void SetResolver(ObjectRefResolver* r) { resolver_ = r; }

private:
    std::string file_;
    std::string path_;
    std::vector<std::string> errors_;
    ObjectRefResolver* resolver_ = nullptr;
};

// Original -> clone, for references inside a cloned tree. Anything not in the map is
// outside the tree and keeps pointing where it pointed.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T> T* Map(T* p) const {
        if (!p) return nullptr;
        if (Object* c = Find(p)) return static_cast<T*>(c);
        return p;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// ---- field tables --------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<void(void* obj, const Json& value, FieldReader& reader)> read;
    // Reads into a scratch value: type checks and reference checks without an object.
    std::function<void(const Json& value, FieldReader& reader)> check;
    std::function<Json(const void* obj)> write;
    std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
};

class FieldTableBase {
public:
    const FieldInfo* Find(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    // Every key of the object must be a field (keys in skip are the caller's own).
    void Read(void* obj, const Json& j, FieldReader& reader, std::initializer_list<std::string_view> skip = {}) const;
    Json Write(const void* obj) const;
    void Copy(void* dst, const void* src, const CloneMap& map) const;

protected:
    std::vector<FieldInfo> fields_;
};

template <class V> struct FieldCodec;

template <class T>
class FieldTable : public FieldTableBase {
public:
    struct Entry {
        FieldInfo info;
        Entry() = default;
        template <class M, class C>
        Entry(const char* name, M C::*member) {
            static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
            info.name = name;
            info.read = [member](void* o, const Json& j, FieldReader& r) {
                FieldCodec<M>::Read(static_cast<T*>(o)->*member, j, r);
            };
            info.check = [](const Json& j, FieldReader& r) {
                M scratch{};
                FieldCodec<M>::Read(scratch, j, r);
            };
            info.write = [member](const void* o) { return FieldCodec<M>::Write(static_cast<const T*>(o)->*member); };
            info.copy = [member](void* d, const void* s, const CloneMap& m) {
                FieldCodec<M>::Copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, m);
            };
        }
    };

    // A field behind a getter and a setter, for components that keep their state private:
    //     FieldTable<Image>::Property("color", &Image::color, &Image::SetColor)
    // Only for plain values: object references are filled in after the read, into the
    // member itself, so a field holding references needs a member entry.
    template <class C, class G, class S>
    static Entry Property(const char* name, G (C::*get)() const, void (C::*set)(S)) {
        static_assert(std::is_base_of_v<C, T>, "the accessors must belong to the type or one of its bases");
        using M = std::remove_cvref_t<G>;
        Entry e;
        e.info.name = name;
        e.info.read = [get, set](void* o, const Json& j, FieldReader& r) {
            T* t = static_cast<T*>(o);
            M v = (t->*get)();
            FieldCodec<M>::Read(v, j, r);
            if (!r.failed()) (t->*set)(v);
        };
        e.info.check = [](const Json& j, FieldReader& r) {
            M scratch{};
            FieldCodec<M>::Read(scratch, j, r);
        };
        e.info.write = [get](const void* o) { return FieldCodec<M>::Write((static_cast<const T*>(o)->*get)()); };
        e.info.copy = [get, set](void* d, const void* s, const CloneMap& m) {
            M v = (static_cast<T*>(d)->*get)();
            FieldCodec<M>::Copy(v, (static_cast<const T*>(s)->*get)(), m);
            (static_cast<T*>(d)->*set)(v);
        };
        return e;
    }

    FieldTable() = default;
    FieldTable(std::initializer_list<Entry> entries) { Append(entries); }
    // A derived type starts from its base's table and adds its own fields.
    template <class B>
    FieldTable(const FieldTable<B>& base, std::initializer_list<Entry> entries) {
        static_assert(std::is_base_of_v<B, T>);
        for (const FieldInfo& f : base.fields()) {
            FieldInfo g;
            g.name = f.name;
            g.check = f.check;
            g.read = [r = f.read](void* o, const Json& j, FieldReader& rd) { r(static_cast<B*>(static_cast<T*>(o)), j, rd); };
            g.write = [w = f.write](const void* o) { return w(static_cast<const B*>(static_cast<const T*>(o))); };
            g.copy = [c = f.copy](void* d, const void* s, const CloneMap& m) {
                c(static_cast<B*>(static_cast<T*>(d)), static_cast<const B*>(static_cast<const T*>(s)), m);
            };
            fields_.push_back(std::move(g));
        }
        Append(entries);
    }

private:
    void Append(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) fields_.push_back(e.info);
    }
};

template <class V>
concept HasFields = requires {
    { V::Fields() } -> std::convertible_to<const FieldTableBase&>;
};

// Reads a whole struct that declares its fields.
template <HasFields T>
void ReadFields(T& out, const Json& j, FieldReader& reader) { T::Fields().Read(&out, j, reader); }
template <HasFields T>
Json WriteFields(const T& v) { return T::Fields().Write(&v); }

// ---- converters ----------------------------------------------------------------------------

namespace detail {
const char* JsonKind(const Json& j);
void ExpectedError(FieldReader& r, const char* expected, const Json& got);
Json ObjectRefJson(const Object* target);
// The three object kinds a reference can name: the object, its transform, or a component on it.
template <class T> T* RefTarget(GameObject* g) {
    if (!g) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return g;
    else if constexpr (std::is_same_v<T, Transform>) return g->transform();
    else return g->template GetComponent<T>();
}
}  // namespace detail

struct PlainCopy {
    template <class V> static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy {
    static void Read(bool& out, const Json& j, FieldReader& r) {
        if (j.is_boolean()) out = j.get<bool>();
        else detail::ExpectedError(r, "true or false", j);
    }
    static Json Write(bool v) { return v; }
};

template <class V>
    requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> : PlainCopy {
    static void Read(V& out, const Json& j, FieldReader& r) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return r.Error("integer out of range");
                out = static_cast<V>(u);
            } else {
                const auto s = j.get<std::int64_t>();
                if constexpr (std::is_unsigned_v<V>) {
                    if (s < 0) return r.Error("expected a non-negative integer, got " + std::to_string(s));
                    if (static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
                        return r.Error("integer out of range");
                } else if (s < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                           s > static_cast<std::int64_t>(std::numeric_limits<V>::max())) {
                    return r.Error("integer out of range");
                }
                out = static_cast<V>(s);
            }
        } else {
            detail::ExpectedError(r, "an integer", j);
        }
    }
    static Json Write(V v) { return v; }
};

template <std::floating_point V>
struct FieldCodec<V> : PlainCopy {
    static void Read(V& out, const Json& j, FieldReader& r) {
        if (j.is_number()) out = j.get<V>();
        else detail::ExpectedError(r, "a number", j);
    }
    static Json Write(V v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct FieldCodec<std::string> : PlainCopy {
    static void Read(std::string& out, const Json& j, FieldReader& r) {
        if (j.is_string()) out = j.get<std::string>();
        else detail::ExpectedError(r, "a string", j);
    }
    static Json Write(const std::string& v) { return v; }
};

// Enums are written by name when the enum publishes its names next to its declaration:
//     QUILLO_ENUM_NAMES(LocationType, {LocationType::Port, "Port"}, {LocationType::City, "City"})
// Without names (or as well as them) the underlying number is accepted.
template <class E> struct EnumName { E value; const char* name; };

#define QUILLO_ENUM_NAMES(E, ...)                                                  \
    [[maybe_unused]] inline std::span<const ::Engine::EnumName<E>> QuilloEnumNames(E) { \
        static const ::Engine::EnumName<E> names[] = {__VA_ARGS__};                \
        return names;                                                             \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { QuilloEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCopy {
    using U = std::underlying_type_t<E>;
    static void Read(E& out, const Json& j, FieldReader& r) {
        if constexpr (NamedEnum<E>) {
            const auto names = QuilloEnumNames(E{});
            if (j.is_string()) {
                const auto& s = j.get_ref<const std::string&>();
                for (const auto& n : names)
                    if (s == n.name) { out = n.value; return; }
                std::string known;
                for (const auto& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
                return r.Error("unknown value \"" + s + "\" (expected one of: " + known + ")");
            }
            if (j.is_number_integer()) {
                const auto v = j.get<std::int64_t>();
                for (const auto& n : names)
                    if (static_cast<std::int64_t>(n.value) == v) { out = n.value; return; }
                return r.Error("no value numbered " + std::to_string(v));
            }
            detail::ExpectedError(r, "a name or a number", j);
        } else {
            U u{};
            FieldCodec<U>::Read(u, j, r);
            if (!r.failed()) out = static_cast<E>(u);
        }
    }
    static Json Write(E v) {
        if constexpr (NamedEnum<E>) {
            for (const auto& n : QuilloEnumNames(E{}))
                if (n.value == v) return n.name;
        }
        return static_cast<std::int64_t>(v);
    }
};

namespace detail {
// Fixed-size float arrays: vectors, euler angles, colours.
bool ReadFloats(float* out, int count, const Json& j, FieldReader& r, int minCount = -1);
}  // namespace detail

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainCopy {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& out, const Json& j, FieldReader& r) {
        float f[N];
        if (detail::ReadFloats(f, N, j, r))
            for (int i = 0; i < N; ++i) out[i] = f[i];
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are authored as euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : PlainCopy {
    static void Read(Quaternion& out, const Json& j, FieldReader& r) {
        float f[3];
        if (detail::ReadFloats(f, 3, j, r)) out = EulerDegrees(Vector3(f[0], f[1], f[2]));
    }
    static Json Write(const Quaternion& q) { return FieldCodec<Vector3>::Write(ToEulerDegrees(q)); }
};

// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : PlainCopy {
    static void Read(Color& out, const Json& j, FieldReader& r);
    static Json Write(const Color& c);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const Json& j, FieldReader& r) {
        if (!j.is_array()) return detail::ExpectedError(r, "a list", j);
        // Elements are read in place: references inside them are filled in later and
        // must find the element where it was.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope s(r, "[" + std::to_string(i) + "]");
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(b, j[i], r);
                out[i] = b;
            } else {
                FieldCodec<E>::Read(out[i], j[i], r);
            }
        }
    }
    static Json Write(const std::vector<E>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<E>::Write(e));
        return a;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const CloneMap& m) {
        if constexpr (std::is_same_v<E, bool>) {
            dst = src;
        } else {
            dst.resize(src.size());
            for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<E>::Copy(dst[i], src[i], m);
        }
    }
};

template <HasFields V>
struct FieldCodec<V> {
    static void Read(V& out, const Json& j, FieldReader& r) { V::Fields().Read(&out, j, r); }
    static Json Write(const V& v) { return V::Fields().Write(&v); }
    static void Copy(V& dst, const V& src, const CloneMap& m) { V::Fields().Copy(&dst, &src, m); }
};

// References to objects of the same template: "Child/Grandchild" from the template's
// root, "./Child" or "../Sibling" from the object holding the field, "#id" by id, "/" the
// root, null or "" for none. A component reference names the object; the field's type
// picks the component on it.
template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const Json& j, FieldReader& r) {
        out = nullptr;
        r.ObjectRef(j, [&out](GameObject* g) {
            out = detail::RefTarget<T>(g);
            return !g || out;
        });
    }
    static Json Write(const Ref<T>& v) { return detail::ObjectRefJson(v.get()); }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& m) { dst = m.Map(src.get()); }
};

template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<T*> {
    static void Read(T*& out, const Json& j, FieldReader& r) {
        out = nullptr;
        r.ObjectRef(j, [&out](GameObject* g) {
            out = detail::RefTarget<T>(g);
            return !g || out;
        });
    }
    static Json Write(const T* v) { return detail::ObjectRefJson(v); }
    static void Copy(T*& dst, T* const& src, const CloneMap& m) { dst = m.Map(src); }
};

}  // namespace Engine
