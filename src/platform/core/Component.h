#pragma once
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

// A piece of behaviour or data attached to a game object. The hooks follow the usual
// engine order: Awake on first activation, OnEnable, Start before the first Update, ...
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World* world() const;

    // Every component has the switch; a disabled one gets no Update and no routines.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    // The registered type name (for templates, automation and object naming).
    virtual const char* TypeName() const { return "Component"; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    // Which per-frame hooks this component wants; skipping the rest keeps large scenes cheap.
    enum FrameHooks : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAll = 7 };
    virtual unsigned WantedFrameHooks() const { return kAll; }

    // Routines and delayed calls owned by this component.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    std::uint64_t Invoke(std::function<void()> fn, float delaySeconds, bool unscaled = false);
    std::uint64_t InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds, bool unscaled = false);
    void CancelInvoke(std::uint64_t id);
    void CancelInvoke();

    template <class T> T* GetComponent() const;
    bool CompareTag(const std::string& tag) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;           // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1;         // index in the world's update list
    int startSlot_ = -1;
};

// Scripts derive from Behaviour; the name keeps the engine's vocabulary.
class Behaviour : public Component {
public:
    const char* TypeName() const override { return "Behaviour"; }
};

}  // namespace Engine
