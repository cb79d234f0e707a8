/*
 * Turns a stream of pointer events into handler calls, keeping one state per pointer id. A press
 * raycasts, picks the object that will own it and remembers that object; the release goes back to
 * the same owner wherever the pointer is by then, and a click follows only if the release lands on
 * it again. Moves only record a position, which later hover queries raycast afresh.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

#include <exception>
#include <string>

namespace Engine::UI {

namespace {

// The nearest object at or above from with a live component implementing I.
template <class I>
GameObject* FindHandlerObject(GameObject* from) {
    // The search begins at the hit object itself, and a null start, as after a missed raycast,
    // gives null. Disabled handlers are passed over, so the press can go to a parent.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (const auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
    }
    return nullptr;
}

// Calls every live handler I on go; a failing handler is logged and the rest still run.
template <class I, class F>
void Execute(GameObject* go, const char* what, F&& call) {
    if (!go || go->isDestroyPending()) return;
    // Targets are gathered before the first call because a handler may add or remove components,
    // which would upset a loop over the live list.
    std::vector<Component*> targets;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.push_back(c.get());
    for (Component* c : targets) {
        try {
            call(*dynamic_cast<I*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + c->TypeName() + " on '" + go->name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(what) + " of " + c->TypeName() + " on '" + go->name() + "' failed");
        }
    }
}

}  // namespace

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        switch (e.kind) {
        case PointerEvent::Kind::Down: PointerDown(e.pointerId, e.position); break;
        case PointerEvent::Kind::Up: PointerUp(e.pointerId, e.position); break;
        case PointerEvent::Kind::Move: PointerMove(e.pointerId, e.position); break;
        case PointerEvent::Kind::Cancel: PointerCancel(e.pointerId); break;
        }
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    // This release is judged at the new position, so the old press can still end in a click there.
    if (pointers_[pointerId].down) PointerUp(pointerId, position);  // a lost release: end the old press first
    // Looked up only after PointerUp has returned, since a handler run by it could call Reset and
    // empty the map.
    PointerState& s = pointers_[pointerId];
    s.known = true;
    s.down = true;
    s.position = s.pressPosition = position;
    Graphic* hit = ui_.Raycast(position);
    GameObject* over = hit ? hit->gameObject() : nullptr;
    GameObject* press = FindHandlerObject<IPointerDownHandler>(over);
    // Click handlers are a fallback: a press handler anywhere up the chain wins, even over a click
    // handler nearer to the hit object.
    if (!press) press = FindHandlerObject<IPointerClickHandler>(over);
    s.press = press;
    PointerEventData data{pointerId, position, position, over, press};
    Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& s = it->second;
    s.down = false;
    s.position = position;
    GameObject* press = s.press.get();
    // The state is cleared before any handler runs, so a handler already sees no pressed object,
    // and a nested release for this pointer returns early.
    s.press.reset();
    const Vector2 pressPosition = s.pressPosition;
    // Raycast before OnPointerUp, so the hit reflects the layout the user released on and not what
    // the handler changes. The owner's liveness is tested afterwards, because that handler may
    // destroy or deactivate it.
    Graphic* hit = ui_.Raycast(position);
    GameObject* over = hit ? hit->gameObject() : nullptr;
    PointerEventData data{pointerId, position, pressPosition, over, press};
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release over the same object that took the press, still live.
    if (press && !press->isDestroyPending() && press->activeInHierarchy() && FindHandlerObject<IPointerClickHandler>(over) == press)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& s = it->second;
    s.down = false;
    GameObject* press = s.press.get();
    s.press.reset();
    // The pressed object lets go of its pressed look; there is no click.
    PointerEventData data{pointerId, s.position, s.pressPosition, nullptr, press};
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    // Creates the state if needed, so a pointer that has never pressed can still be asked about.
    PointerState& s = pointers_[pointerId];
    s.known = true;
    s.position = position;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The position stays known after a release, so a lifted pointer keeps answering for the place
    // it was last seen until Reset.
    return it != pointers_.end() && it->second.known && ui_.Raycast(it->second.position) != nullptr;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.get();
}

}  // namespace Engine::UI
