#pragma once
// Field machinery: a struct declares its fields once (name -> member pointer) and the
// same table reads it from JSON, writes it back, and copies it when a live tree is cloned.
//
//     struct TaskData {
//         DailyTaskType type = DailyTaskType::KillEnemies;
//         int target = 1;
//         static const Engine::FieldTable<TaskData>& Fields();
//     };
//
//     // TaskData.cpp, with the readers:
//     #include "platform/assets/FieldReaders.h"
//     const Engine::FieldTable<TaskData>& TaskData::Fields() {
//         static const Engine::FieldTable<TaskData> table{
//             {"type", &TaskData::type},
//             {"target", &TaskData::target},
//         };
//         return table;
//     }
//
// This header is what a declaration needs (the table types, enum names); the JSON library
// and the readers of each field type are in FieldReaders.h, which only the units that
// build tables include.
//
// A wrong type or an unknown key is an error naming the file and the field; a missing key
// keeps the member's default.
#include "platform/assets/Result.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <functional>
#include <initializer_list>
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
    std::string where() const { return Location(); }
    void Error(std::string_view message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string ErrorText() const;

    // A segment written out only when an error is reported: the loaders name where they
    // are at every step, and almost never report anything. It ends a phrase ("object
    // 'A/B' "), so a field named after it takes no dot.
    struct Deferred {
        void (*render)(const void* context, int arg, std::string& out) = nullptr;
        const void* context = nullptr;
        int arg = 0;
    };
    // A field's name: ".name", or just "name" at the start of a location.
    struct Field {
        std::string_view name;
    };

    // Adds one segment to the reported location for as long as it lives.
    class Scope {
    public:
        Scope(FieldReader& r, std::string_view segment) : Scope(r) { r.path_ += segment; }
        Scope(FieldReader& r, Field field) : Scope(r) {
            if (!r.AtPhraseStart()) r.path_ += '.';
            r.path_ += field.name;
        }
        // The deferred segment, then `then` as it is.
        Scope(FieldReader& r, Deferred segment, std::string_view then = {}) : Scope(r) {
            r.deferred_.push_back({r.path_.size(), segment});
            r.path_ += then;
        }
        ~Scope() {
            r_.path_.resize(length_);
            r_.deferred_.resize(deferred_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        explicit Scope(FieldReader& r) : r_(r), length_(r.path_.size()), deferred_(r.deferred_.size()) {}
        FieldReader& r_;
        std::size_t length_;
        std::size_t deferred_;
    };
    // Segment for a named field: ".name", or just "name" at the start of a location.
    std::string FieldSegment(std::string_view name) const;

    void ObjectRef(const Json& ref, std::function<bool(GameObject*)> assign);
    ObjectRefResolver* resolver() const { return resolver_; }
    void SetResolver(ObjectRefResolver* r) { resolver_ = r; }

private:
    struct DeferredAt {
        std::size_t at;  // where in path_ it goes
        Deferred segment;
    };
    bool AtPhraseStart() const {
        if (!deferred_.empty() && deferred_.back().at == path_.size()) return true;
        return path_.empty() || path_.back() == ' ';
    }
    // path_ with the deferred segments written in.
    std::string Location() const;

    std::string file_;
    std::string path_;
    std::vector<DeferredAt> deferred_;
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

// Reads a whole struct that declares its fields (defined in FieldReaders.h).
template <HasFields T>
void ReadFields(T& out, const Json& j, FieldReader& reader);
template <HasFields T>
Json WriteFields(const T& v);

struct PlainCopy {
    template <class V> static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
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

}  // namespace Engine
