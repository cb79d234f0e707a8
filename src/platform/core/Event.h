#pragma once
// Multicast callbacks with identity. Handlers run in subscription order; the same
// handler may be added twice; Remove takes away the last matching registration. A raise
// works on the list as it was when the raise began, so a handler that adds or removes
// handlers changes the next raise only.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// What makes two registrations "the same handler": the object and the function.
struct HandlerKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> function{};
    bool operator==(const HandlerKey&) const = default;

    template <class F>
    static HandlerKey Of(const void* object, F f) {
        static_assert(sizeof(F) <= 16, "function pointer too large for a handler key");
        HandlerKey k;
        k.object = object;
        std::memcpy(k.function.data(), &f, sizeof(F));
        return k;
    }
    // A key for a lambda whose identity is a caller-chosen token (an owner and a tag).
    static HandlerKey Token(const void* owner, std::uintptr_t tag) {
        HandlerKey k;
        k.object = owner;
        std::memcpy(k.function.data(), &tag, sizeof(tag));
        return k;
    }
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(void (*f)(Args...)) { Push({HandlerKey::Of(nullptr, f), Fn(f)}); }
    template <class C>
    void Add(C* obj, void (C::*m)(Args...)) {
        Push({HandlerKey::Of(obj, m), [obj, m](Args... a) { (obj->*m)(a...); }});
    }
    void Add(HandlerKey key, Fn fn) { Push({key, std::move(fn)}); }

    void Remove(void (*f)(Args...)) { RemoveKey(HandlerKey::Of(nullptr, f)); }
    template <class C>
    void Remove(C* obj, void (C::*m)(Args...)) { RemoveKey(HandlerKey::Of(obj, m)); }
    void Remove(HandlerKey key) { RemoveKey(key); }

    // Replace every handler by this one (an assignment to a callback field).
    template <class... H>
    void Set(H&&... handler) {
        handlers_ = std::make_shared<List>();
        Add(std::forward<H>(handler)...);
    }
    void Clear() { handlers_.reset(); }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        if (!snapshot) return;
        for (const auto& h : *snapshot) h.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(HandlerKey key) const {
        if (!handlers_) return false;
        for (const auto& h : *handlers_) if (h.key == key) return true;
        return false;
    }

private:
    struct Entry { HandlerKey key; Fn fn; };
    using List = std::vector<Entry>;

    void Push(Entry e) {
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back(std::move(e));
        handlers_ = std::move(next);
    }
    void RemoveKey(const HandlerKey& key) {
        if (!handlers_) return;
        for (auto i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i].key == key) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return;
            }
        }
    }

    // Copy on write: a raise holds its own reference to the list it started with.
    std::shared_ptr<const List> handlers_;
};

// A callback that starts with one handler doing nothing, as the game's callbacks do,
// so raising it needs no emptiness check and it counts one handler from the start.
template <class... Args>
class Action : public Event<Args...> {
public:
    Action() { Reset(); }
    void Reset() { this->Set(&Action::Nothing); }
    static void Nothing(Args...) {}
};

}  // namespace Engine
