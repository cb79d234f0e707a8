#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

class Object;

// Slot table behind weak handles. Index 0 is never used, so a zero handle is null.
class HandleTable {
public:
    struct Handle { std::uint32_t index = 0, generation = 0; };
    struct Slot { Object* object = nullptr; std::uint32_t generation = 1; };
    static Handle Register(Object* object);
    static void Release(Handle h);
    // Inline: every weak reference read goes through here, many times a frame.
    static Object* Resolve(Handle h) {
        if (h.index == 0 || h.index >= count_) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    // The table's storage as Register last left it; zero (no slots) before the first object.
    static inline const Slot* slots_ = nullptr;
    static inline std::uint32_t count_ = 0;
};

// Base of everything the scene can hold: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }
    std::uint64_t GetInstanceID() const { return instanceId_; }
    HandleTable::Handle handle() const { return handle_; }

private:
    std::string name_;
    HandleTable::Handle handle_;
    std::uint64_t instanceId_;
};

// A weak, generation-checked reference. Reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { if (p) h_ = static_cast<const Object*>(p)->handle(); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(HandleTable::Resolve(h_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return h_.index == o.h_.index && h_.generation == o.h_.generation; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { h_ = {}; }

private:
    HandleTable::Handle h_;
};

}  // namespace Engine
