/*
 * Defines the object that owns components and answers searches for them on itself, up its parents
 * or down its children. Adding a component goes through Attach, which may run its hooks at once.
 * Searches skip components marked for destruction and test types with ComponentCast. The world, a
 * friend, creates objects and keeps their cached active state current.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object in the current world, active, under parent (or at the root).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr, bool active = true);
    static GameObject* Find(const std::string& path);

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Changes this object's own switch; the world is told only when the effective state changes,
    // so switching on under an inactive parent runs no hooks yet.
    void SetActive(bool value);
    bool isDestroyPending() const { return destroyPending_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        // On an active object Awake and OnEnable can run inside this call, before the caller has
        // the pointer.
        Attach(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (the template loader's factories).
    Component* AddComponent(std::unique_ptr<Component> c) { Component* raw = c.get(); Attach(std::move(c)); return raw; }

    // Returns the first match in the order of attachment, or null. Disabled components count too.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyPending_) if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyPending_) if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // The first component of type T for which pred holds, without collecting a list (for
    // lookups made every step).
    template <class T, class P> T* FindComponent(P&& pred) const {
        for (const auto& c : components_)
            if (!c->destroyPending_) if (auto* t = ComponentCast<T>(c.get()); t && pred(t)) return t;
        return nullptr;
    }
    // Starts with this object itself and ignores whether the objects on the way are active.
    template <class T> T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            // Returning false ends the whole walk at the first match.
            return found == nullptr;
        });
        return found;
    }
    // Depth first, in hierarchy order, this object included.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](GameObject* g) {
            for (const auto& c : g->components_)
                if (!c->destroyPending_) if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    Component* GetComponentByTypeName(const std::string& typeName) const;
    // The raw list, which still holds components marked for destruction; the searches above filter
    // them out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path of names from the root: "Location 1/Platform 2/Enemy 1".
    std::string Path() const;
    // Reads the flag of the topmost ancestor, so a child's own flag has no effect.
    bool dontDestroyOnLoad() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c);
    template <class F> void VisitDepthFirst(bool includeInactive, F&& f) const {
        VisitImpl(const_cast<GameObject*>(this), includeInactive, f);
    }
    template <class F> static bool VisitImpl(GameObject* g, bool includeInactive, F& f) {
        // An inactive object hides its whole branch, but true lets the walk go on with its
        // siblings. Only false from f stops everything, passed up through each level. A search
        // without includeInactive that starts at an inactive object finds nothing.
        if (!includeInactive && !g->activeInHierarchy()) return true;
        if (!f(g)) return false;
        for (Transform* c : g->transform_->children())
            if (!VisitImpl(c->gameObject(), includeInactive, f)) return false;
        return true;
    }

    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    // Owns the components. The destructor removes them from the back, so the first one goes last.
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch; activeCache_ also depends on the parents. With a parent off, this
    // can be true while activeCache_ is false.
    bool activeSelf_ = true;
    bool activeCache_ = true;  // activeInHierarchy, kept up to date by the world
    // Once set, SetActive(true) no longer activates the object, and Attach stores new components
    // without running their hooks.
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
};

// Defined here because it needs the complete GameObject. The component must already be attached,
// so it cannot be called from a constructor.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

}  // namespace Engine
