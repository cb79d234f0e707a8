/*
 * Offers typed templates over a core that works on plain Engine::Component pointers, so the
 * pooling logic is compiled once. Each public call passes its template component down, and Cast
 * turns the result back into the caller's type. A typical round is AddPool, GetObject, then
 * ReturnObject with the same clone.
 */
#pragma once
#include "framework/pooling/IPoolable.h"
#include "platform/core/GameObject.h"

#include <map>
#include <vector>

namespace Vantor::Scripts::Systems::Pooling {

struct Pool {
    std::vector<Engine::Ref<Engine::Component>> Objects;  // a stack: last returned, first handed out
    // Spare clones are parked under this transform.
    Engine::Ref<Engine::Transform> PoolParent;
};

// The framework's object pool: stacks of inactive clones per template component.
class PoolingManager {
public:
    static void Initialize();
    static void ResetStatics();

    template <class T> static void AddPool(T* original, int amount) { AddPoolErased(original, amount); }
    // The four overloads differ only in what they pass to Get: a null position and rotation leave
    // the clone's placement alone, and the flag says whether the parent argument counts.
    template <class T> static T* GetObject(T* original) { return Cast<T>(Get(original, nullptr, false, nullptr, nullptr)); }
    template <class T> static T* GetObject(T* original, Engine::Transform* parent) {
        return Cast<T>(Get(original, parent, true, nullptr, nullptr));
    }
    template <class T> static T* GetObject(T* original, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        return Cast<T>(Get(original, nullptr, false, &position, &rotation));
    }
    template <class T>
    static T* GetObject(T* original, Engine::Transform* parent, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        return Cast<T>(Get(original, parent, true, &position, &rotation));
    }
    template <class T> static void ReturnObject(T* clone) { ReturnErased(clone); }
    template <class T> static int GetPoolSize(T* original) { return PoolSize(original); }
    template <class T> static void RemovePool(T* original) { RemovePoolErased(original); }
    // -1 stands for the whole stack. The emptied pool stays registered, whereas RemovePool drops
    // its entry and parent too.
    template <class T> static void DestroyPool(T* original) { DestroyPoolErased(original, -1); }
    template <class T> static void DestroyPool(T* original, int amount) { DestroyPoolErased(original, amount); }

    static Engine::Transform* PoolsParent() { return poolsParent.get(); }

private:
    // Gives null when the component is not a T, so callers must check the result of GetObject.
    template <class T> static T* Cast(Engine::Component* c) { return c ? dynamic_cast<T*>(c) : nullptr; }
    static Pool& FindOrCreatePool(Engine::Component* original);
    static Engine::Component* InstantiateClone(Engine::Component* original, Engine::Transform* parent);
    static void SetOriginal(Engine::Component* clone, Engine::Component* original);
    static void AddPoolErased(Engine::Component* original, int amount);
    static Engine::Component* Get(Engine::Component* original, Engine::Transform* parent, bool withParent,
                                  const Engine::Vector3* position, const Engine::Quaternion* rotation);
    static void ReturnErased(Engine::Component* clone);
    static int PoolSize(Engine::Component* original);
    static void RemovePoolErased(Engine::Component* original);
    static void DestroyPoolErased(Engine::Component* original, int amount);

    // Keyed by the component's address: callers must pass the very component the pool was made
    // with, not another one on the same object or a clone.
    static inline std::map<const Engine::Component*, Pool> pools;
    static inline Engine::Ref<Engine::Transform> poolsParent;
};

}  // namespace Vantor::Scripts::Systems::Pooling
