#pragma once
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// An engine service that takes part in the frame (physics, tweens, animators,
// rendering). Systems run in ascending Order() within each phase.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    virtual void FixedStep(float /*dt*/) {}       // after FixedUpdate: physics and contacts
    virtual void Update() {}                      // after Update, routines and delayed calls
    virtual void LateUpdate() {}                  // after LateUpdate
    virtual void Render() {}                      // rendered mode only
    virtual void OnObjectDestroyed(GameObject*) {}
    virtual void OnSceneUnloaded() {}
};

// The live scene and the frame loop. One world is current at a time; the game's static
// managers and the object factories use it through World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- objects ----
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr, bool active = true);
    // Deferred to the end of the frame (or after delay seconds of scaled time).
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);
    GameObject* Find(const std::string& path) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* r : roots_)
            for (T* c : r->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* r : roots_)
            if (T* c = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }

    // ---- frame ----
    // One frame of realDelta seconds: fixed steps, Update, routines, systems, LateUpdate,
    // rendering (when on), end-of-frame destruction and any pending scene load.
    void Frame(double realDelta);
    void SetRendering(bool on) { rendering_ = on; }
    bool rendering() const { return rendering_; }
    int maxFixedStepsPerFrame = 8;

    // ---- application notifications ----
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    // ---- scenes ----
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(int index, SceneBuilder builder);
    // Loads at the end of the current frame: every object not kept across loads goes.
    void LoadScene(int index);
    // Unloads and builds now (outside a frame: start-up, tests).
    void LoadSceneImmediate(int index);
    int activeSceneIndex() const { return activeScene_; }
    Event<int> sceneLoaded;

    // ---- systems ----
    template <class T> T& GetSystem() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return *static_cast<T*>(it->second);
        auto sys = std::make_unique<T>();
        T* raw = sys.get();
        AddSystem(typeid(T), std::move(sys));
        return *raw;
    }
    template <class T> T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    Scheduler& scheduler() { return scheduler_; }

    // ---- used by GameObject and Component ----
    void OnActivated(GameObject* go);
    void OnDeactivated(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

private:
    void AddSystem(std::type_index t, std::unique_ptr<WorldSystem> s);
    void RunStarts();
    void Unlist(Component* c);  // out of the update and start lists
    void FlushDestroyed();
    void DestroyTree(GameObject* go);
    void CompactUpdateList();
    void UnloadScene();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> updateList_;
    // Each entry's WantedFrameHooks(), fixed by its type: a phase passes over the entries
    // that do not want it without touching the component.
    std::vector<unsigned> updateHooks_;
    std::vector<Component*> startList_;
    bool updateListDirty_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> sweepQueue_;  // live objects with destroyed components to remove
    struct TimedDestroy { Ref<GameObject> go; double at; };
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::map<std::type_index, WorldSystem*> systemIndex_;
    std::map<int, SceneBuilder> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    double fixedAccumulator_ = 0;
    bool rendering_ = false;
    bool inFrame_ = false;
    bool flushing_ = false;  // a Destroy from OnDestroy during a flush joins the running flush
    Scheduler scheduler_;
    World* previous_ = nullptr;
    friend class GameObject;
    friend class Transform;
};

// Convenience for game code.
inline void Destroy(GameObject* go, float delay = 0) { World::Current().Destroy(go, delay); }
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

}  // namespace Engine
