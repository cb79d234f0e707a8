/*
 * Converts typed field values to and from JSON, with one FieldCodec specialisation for each kind
 * of type. Read checks the JSON's kind before storing and reports a mismatch through the
 * FieldReader instead of throwing. Lists and types with their own field table recurse into the
 * codecs of their parts, so a nested value is handled piece by piece. Object references take a
 * callback that fills the field once the object is known, so a field must not move in memory
 * between its Read and that call. Copy receives a CloneMap where a value can hold such references,
 * which lets a clone point at its own objects.
 */
#pragma once
// The readers and writers of every field type, and the JSON library they work on. Only the
// units that build field tables (a type's Fields() definition, a registration) or read
// JSON themselves include this; declarations need only Fields.h.
#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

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
    // Null in gives null out, which the reference codecs rely on to tell "no target" from "target
    // lacks the component".
    if (!g) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return g;
    else if constexpr (std::is_same_v<T, Transform>) return g->transform();
    else return g->template GetComponent<T>();
}
}  // namespace detail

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
        // True for signed and unsigned JSON integers but not for floats, so 3.0 is refused even
        // though it is whole.
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                // The limit is compared in 64 bits before narrowing: 300 for an 8-bit unsigned
                // field is above 255 and is reported, where a bare cast would store 44.
                if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return r.Error("integer out of range");
                out = static_cast<V>(u);
            } else {
                // The parser stores non-negative integers as unsigned, so this branch sees
                // negative numbers, and values that code built from signed types.
                const auto s = j.get<std::int64_t>();
                if constexpr (std::is_unsigned_v<V>) {
                    // Must come before the cast below: -1 becomes the largest 64-bit value, which
                    // a 64-bit unsigned field would accept as in range.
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
        // Integers count as numbers here, so 2 is accepted for a float field.
        if (j.is_number()) out = j.get<V>();
        else detail::ExpectedError(r, "a number", j);
    }
    // JSON has no infinity or NaN, so those are written as null.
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

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCopy {
    using U = std::underlying_type_t<E>;
    static void Read(E& out, const Json& j, FieldReader& r) {
        if constexpr (NamedEnum<E>) {
            const auto names = QuilloEnumNames(E{});
            if (j.is_string()) {
                const auto& s = j.get_ref<const std::string&>();
                // Names match exactly, including case.
                for (const auto& n : names)
                    if (s == n.name) { out = n.value; return; }
                std::string known;
                for (const auto& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
                return r.Error("unknown value \"" + s + "\" (expected one of: " + known + ")");
            }
            if (j.is_number_integer()) {
                const auto v = j.get<std::int64_t>();
                // A number is accepted only if it belongs to a named value, so a named enum never
                // gets a value outside its table this way.
                for (const auto& n : names)
                    if (static_cast<std::int64_t>(n.value) == v) { out = n.value; return; }
                return r.Error("no value numbered " + std::to_string(v));
            }
            detail::ExpectedError(r, "a name or a number", j);
        } else {
            U u{};
            // Going through the underlying integer type gives an enum without names the same kind
            // and range checks as a plain integer.
            FieldCodec<U>::Read(u, j, r);
            // After a rejected number u is still 0, and this test keeps that 0 from replacing the
            // field's value.
            if (!r.failed()) out = static_cast<E>(u);
        }
    }
    static Json Write(E v) {
        if constexpr (NamedEnum<E>) {
            // If two names share a value, the first in the table is written.
            for (const auto& n : QuilloEnumNames(E{}))
                if (n.value == v) return n.name;
        }
        // Reached by enums without names and by values missing from the name table, which are
        // written as numbers.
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
        // Read into a temporary so that a failure part way leaves the vector as it was.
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
    // The angles are computed back from the rotation, so they can differ from the authored ones
    // while describing the same orientation.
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
        // Clearing first makes each element start from its default rather than from the previous
        // list's contents. Sizing once, before any element is read, keeps addresses fixed; growing
        // with push_back could reallocate and leave pending reference callbacks with dangling
        // addresses.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope s(r, "[" + std::to_string(i) + "]");
            // std::vector<bool> packs its bits and cannot hand out a bool&, so the value goes
            // through a local. A bad element stays false.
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
        // Bools hold no references, so the list is assigned whole. Other element types are copied
        // one by one, because plain assignment would leave references inside them pointing at the
        // source's objects.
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
        // Cleared first, so a reference that is never resolved reads as null rather than keeping
        // its old target.
        out = nullptr;
        r.ObjectRef(j, [&out](GameObject* g) {
            out = detail::RefTarget<T>(g);
            // False only when an object was found but has no T on it; a null object counts as a
            // valid empty reference.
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
        // Same contract as for Ref above: the callback holds the address of this pointer.
        out = nullptr;
        r.ObjectRef(j, [&out](GameObject* g) {
            out = detail::RefTarget<T>(g);
            return !g || out;
        });
    }
    static Json Write(const T* v) { return detail::ObjectRefJson(v); }
    static void Copy(T*& dst, T* const& src, const CloneMap& m) { dst = m.Map(src); }
};

template <class T>
struct FieldCodec<AssetRef<T>> : PlainCopy {
    static void Read(AssetRef<T>& out, const Json& j, FieldReader& r) {
        // Null means no asset and skips loading. Write turns an empty path back into null, so an
        // unset field survives a round trip.
        if (j.is_null()) { out = {}; return; }
        if (!j.is_string()) return detail::ExpectedError(r, "an asset path", j);
        auto s = out.Set(j.get<std::string>());
        if (!s) r.Error("cannot load \"" + out.path() + "\": " + s.error);
    }
    static Json Write(const AssetRef<T>& v) { return v.path().empty() ? Json(nullptr) : Json(v.path()); }
};

}  // namespace Engine
