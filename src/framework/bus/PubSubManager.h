/*
 * Keeps two maps from record type to event, one for listeners that take the record and one for
 * those that take nothing. Registering creates the entry for a type on demand, publishing only
 * looks it up, and removing the last listener erases it. A separate facility on the behaviour lets
 * coroutines wait for a type. It has its own counts and its own publish call, so Publish does not
 * wake those waiters and PublishEvent does not call listeners.
 */
#pragma once
// A publish/subscribe bus keyed by the exact record type. Parameterised listeners get
// the record; parameterless ones only hear that one was published, after them.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Vantor::Scripts::Systems::PubSub {

template <class T>
using ParameterizedAction = void (*)(const T& data);

class PubSubManagerBehaviour;

class PubSubManager {
public:
    static void Initialize();
    static void ResetStatics();

    // Parameterised: a free function, or an object and its member function.
    template <class T> static void RegisterListener(void (*action)(const T&)) { Param<T>(true).Add(action); }
    template <class T, class C> static void RegisterListener(C* obj, void (C::*action)(const T&)) { Param<T>(true).Add(obj, action); }
    // The key is rebuilt from the arguments, so unregistering needs the same function, or the same
    // object and member function, that was registered.
    template <class T> static void UnregisterListener(void (*action)(const T&)) { Remove<T, true>(Engine::HandlerKey::Of(nullptr, action)); }
    template <class T, class C> static void UnregisterListener(C* obj, void (C::*action)(const T&)) { Remove<T, true>(Engine::HandlerKey::Of(obj, action)); }

    // Parameterless.
    template <class T> static void RegisterListener(void (*action)()) { Plain<T>(true).Add(action); }
    template <class T, class C> static void RegisterListener(C* obj, void (C::*action)()) { Plain<T>(true).Add(obj, action); }
    template <class T> static void UnregisterListener(void (*action)()) { Remove<T, false>(Engine::HandlerKey::Of(nullptr, action)); }
    template <class T, class C> static void UnregisterListener(C* obj, void (C::*action)()) { Remove<T, false>(Engine::HandlerKey::Of(obj, action)); }

    // The type used is the static T: a derived record published through a base reference reaches
    // the base type's listeners. The second lookup happens after the first round of calls, so
    // parameterless listeners added or removed during that round are already taken into account.
    template <class T> static void Publish(const T& eventToPublish) {
        if (auto* p = FindParam<T>()) p->Invoke(eventToPublish);
        if (auto* q = FindPlain<T>()) q->Invoke();
    }

    template <class T> static bool HasEntry(bool parameterized) {
        return parameterized ? FindParam<T>() != nullptr : FindPlain<T>() != nullptr;
    }
    template <class T> static std::size_t ListenerCount(bool parameterized) {
        if (parameterized) { auto* p = FindParam<T>(); return p ? p->Count() : 0; }
        auto* q = FindPlain<T>();
        return q ? q->Count() : 0;
    }

    // The wait-for-event facility on the bus's behaviour (unused by the game).
    template <class T> static Engine::RoutineHandle RegisterListener();
    template <class T> static void PublishEvent();

    static PubSubManagerBehaviour* Behaviour() { return behaviour; }

private:
    // The base lets one map own events of different types; its virtual destructor is needed
    // because the map deletes holders through it.
    struct Entry { virtual ~Entry() = default; virtual std::size_t Count() const = 0; };
    template <class E> struct Holder : Entry { E event; std::size_t Count() const override { return event.Count(); } };

    using Map = std::map<std::type_index, std::unique_ptr<Entry>>;
    static Map& Parameterized() { static Map m; return m; }
    static Map& NonParameterized() { static Map m; return m; }

    template <class T> static Engine::Event<const T&>& Param(bool create) {
        auto& m = Parameterized();
        auto& slot = m[typeid(T)];
        // Indexing the map inserts a null pointer for a new type, which is filled at once because
        // the lookups below do not test for one.
        if (!slot) slot = std::make_unique<Holder<Engine::Event<const T&>>>();
        // The cast relies on the key: only a Holder for this same T is stored under typeid(T) in
        // this map.
        return static_cast<Holder<Engine::Event<const T&>>*>(slot.get())->event;
    }
    template <class T> static Engine::Event<>& Plain(bool create) {
        auto& m = NonParameterized();
        auto& slot = m[typeid(T)];
        if (!slot) slot = std::make_unique<Holder<Engine::Event<>>>();
        return static_cast<Holder<Engine::Event<>>*>(slot.get())->event;
    }
    template <class T> static Engine::Event<const T&>* FindParam() {
        auto& m = Parameterized();
        auto it = m.find(typeid(T));
        return it == m.end() ? nullptr : &static_cast<Holder<Engine::Event<const T&>>*>(it->second.get())->event;
    }
    template <class T> static Engine::Event<>* FindPlain() {
        auto& m = NonParameterized();
        auto it = m.find(typeid(T));
        return it == m.end() ? nullptr : &static_cast<Holder<Engine::Event<>>*>(it->second.get())->event;
    }
    // With two listeners, removing one leaves a count of 1 and the entry stays; removing the other
    // brings it to 0 and HasEntry turns false. A type with no entry is ignored.
    template <class T, bool P> static void Remove(Engine::HandlerKey key) {
        auto& m = P ? Parameterized() : NonParameterized();
        auto it = m.find(typeid(T));
        if (it == m.end()) return;
        if constexpr (P) static_cast<Holder<Engine::Event<const T&>>*>(it->second.get())->event.Remove(key);
        else static_cast<Holder<Engine::Event<>>*>(it->second.get())->event.Remove(key);
        // An entry exists only while it holds a handler. A raise in progress keeps its own
        // snapshot of the list, so dropping the entry here is safe.
        if (it->second->Count() == 0) m.erase(it);
    }

    static inline PubSubManagerBehaviour* behaviour = nullptr;
};

// Manager behaviour of the bus: counts routines waiting for a record type.
class PubSubManagerBehaviour : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PubSubManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return 0; }

    template <class T> Engine::RoutineHandle RegisterListener() {
        // The count rises before the coroutine starts, since an earlier publish leaves the entry
        // at 0 and the new waiter would end on its first check.
        events[typeid(T)] += 1;
        return StartCoroutine(WaitFor(typeid(T)));
    }
    template <class T> void PublishEvent() {
        auto it = events.find(typeid(T));
        // Two waiters share a count of 2, and one publish sets it to 0 for both. If nobody has
        // waited for the type yet, no entry is made and the publish leaves no trace.
        if (it != events.end()) it->second = 0;
    }
    int WaitingCount(std::type_index t) const {
        auto it = events.find(t);
        return it == events.end() ? 0 : it->second;
    }

private:
    Engine::Routine WaitFor(std::type_index t);
    std::map<std::type_index, int> events;
};

// Defined down here because the body needs the complete behaviour class. Without a behaviour the
// caller gets an empty handle and nothing waits.
template <class T> Engine::RoutineHandle PubSubManager::RegisterListener() {
    return behaviour ? behaviour->RegisterListener<T>() : Engine::RoutineHandle{};
}
template <class T> void PubSubManager::PublishEvent() {
    if (behaviour) behaviour->PublishEvent<T>();
}

}  // namespace Vantor::Scripts::Systems::PubSub
