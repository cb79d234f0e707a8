#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine {

GameObject::~GameObject() {
    // Components go before the transform, which they may still read in destructors.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool active) {
    return World::Current().CreateObject(name, parent, active);
}

GameObject* GameObject::Find(const std::string& path) { return World::Current().Find(path); }

bool GameObject::activeInHierarchy() const { return activeCache_; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (destroyPending_) {
        // An object on its way out is never switched on again, but switching it off still
        // disables its components (a screen hiding its parts as it goes).
        if (!value && activeCache_) world_->OnDeactivated(this);
        return;
    }
    Transform* p = transform_->parent();
    const bool parentActive = !p || p->gameObject()->activeInHierarchy();
    if (value && parentActive && !activeCache_) world_->OnActivated(this);
    else if (!value && activeCache_) world_->OnDeactivated(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!activeCache_ || destroyPending_) return;
    if (!raw->awoken_) {
        raw->awoken_ = true;
        raw->Awake();
    }
    if (raw->enabled_ && !raw->live_ && activeCache_ && !raw->destroyPending_) world_->EnableComponent(raw);
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (const auto& c : components_)
        if (!c->destroyPending_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name();
    for (Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

bool GameObject::dontDestroyOnLoad() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->dontDestroyOnLoad_;
}

}  // namespace Engine
