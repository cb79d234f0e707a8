/*
 * Gives each object a numbered slot for as long as it lives, so weak handles can tell a live
 * target from a dead one. Register and Release share the slots and a list of free indexes. Resolve
 * reads the slots through the pointer and count that Register publishes.
 */
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
namespace {
using Slot = HandleTable::Slot;
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty: the null handle
    return slots;
}
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::size_t g_live = 0;
std::uint64_t g_nextInstanceId = 1;
}  // namespace

HandleTable::Handle HandleTable::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    slots_ = slots.data();  // the vector may have moved
    count_ = static_cast<std::uint32_t>(slots.size());
    ++g_live;
    return {index, slots[index].generation};
}

void HandleTable::Release(Handle h) {
    auto& slots = Slots();
    // A second release of the same handle stops here, so an index can't enter the free list twice.
    if (h.index == 0 || h.index >= slots.size() || slots[h.index].generation != h.generation) return;
    slots[h.index].object = nullptr;
    // Outdates handles already given out: the first object gets {1, 1}, and after its release the
    // next gets {1, 2}.
    ++slots[h.index].generation;
    FreeList().push_back(h.index);
    --g_live;
}

std::size_t HandleTable::LiveCount() { return g_live; }

Object::Object() : handle_(HandleTable::Register(this)), instanceId_(g_nextInstanceId++) {}
Object::~Object() { HandleTable::Release(handle_); }

}  // namespace Engine
