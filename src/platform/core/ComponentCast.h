#pragma once
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

// dynamic_cast<T*>(c) for components, memoised by the component's most-derived type.
// Objects are searched for a component type every step (rope ends, bodies, colliders),
// and a failed dynamic_cast walks the type's bases comparing type names. Where T sits
// within a complete object is fixed by its most-derived type, so one real cast per type
// gives the answer for every later component of that type. The memo is per thread; a
// full memo falls back to the real cast.
template <class T> T* ComponentCast(Component* c) {
    static_assert(std::is_polymorphic_v<T>);
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        struct Entry {
            const std::type_info* type;
            std::ptrdiff_t delta;
        };
        constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
        constexpr std::size_t kSlots = 32;
        thread_local Entry memo[kSlots] = {};
        const std::type_info* dyn = &typeid(*c);
        const std::size_t home = (reinterpret_cast<std::uintptr_t>(dyn) >> 4) % kSlots;
        for (std::size_t k = 0; k < kSlots; ++k) {
            Entry& e = memo[(home + k) % kSlots];
            if (e.type == dyn)
                return e.delta == kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.delta);
            if (!e.type) {
                T* t = dynamic_cast<T*>(c);
                e.type = dyn;
                e.delta = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotT;
                return t;
            }
        }
        return dynamic_cast<T*>(c);
    }
}

template <class T> const T* ComponentCast(const Component* c) { return ComponentCast<const T>(const_cast<Component*>(c)); }

}  // namespace Engine
