/*
 * Keeps a stack of spare clones for each template component and makes new ones when a stack runs
 * dry. Initialize builds the templates listed in the settings and fills their pools; after that
 * Get takes from a stack and ReturnErased pushes back. A clone finds its way home through the
 * template it remembers as an IPoolable, so one without that memory can be handed out but not
 * returned. The pool table and the common parent are static state shared by all of these steps.
 */
#include "framework/pooling/PoolingManager.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/pooling/PoolingSettings.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Vantor::Scripts::Systems::Pooling {

void PoolingManager::Initialize() {
    // Pools are keyed by component address, so entries from an earlier run must go before new
    // templates are built.
    pools.clear();
    Engine::World& w = Engine::World::Current();
    Engine::GameObject* holder = w.CreateObject("Pools");
    w.DontDestroyOnLoad(holder);
    poolsParent = holder->transform();

    auto settings = Core::LoadSettings<PoolingSettings>(Core::VantorResourcesPaths::PoolingSettings);
    // The holder already exists at this point, so pools added later from code still have a parent.
    if (settings.poolsSettings.empty()) return;
    // Template assets are not scene objects; each pooled template is built once, parked
    // switched off, and serves as the original its clones are made from.
    Engine::GameObject* originals = w.CreateObject("Pool Originals", holder->transform(), false);
    for (const auto& entry : settings.poolsSettings) {
        auto t = Engine::Resources::Load<Engine::Template>(entry.Original);
        // A template that fails to load costs only its own pool; the loop goes on with the next
        // entry.
        if (!t.ok()) {
            Engine::Log::Error("Pooling System/Settings: " + t.error);
            continue;
        }
        Engine::GameObject* original = Engine::Instantiate(*t.value, originals->transform());
        // The container is the pool's key. One already on the template's root is reused, otherwise
        // one is added, so that clones can remember their template.
        Engine::Component* key = original->GetComponent<PoolableComponentContainer>();
        if (!key) key = original->AddComponent<PoolableComponentContainer>();
        AddPoolErased(key, entry.Amount);
    }
}

// Forgets the pools without destroying any object. The next FindOrCreatePool then makes a fresh
// holder.
void PoolingManager::ResetStatics() {
    pools.clear();
    poolsParent.reset();
}

// The returned reference stays valid while other pools are added, because std::map does not move
// its elements.
Pool& PoolingManager::FindOrCreatePool(Engine::Component* original) {
    auto it = pools.find(original);
    if (it != pools.end()) return it->second;
    Engine::World& w = Engine::World::Current();
    if (!poolsParent) {
        Engine::GameObject* holder = w.CreateObject("Pools");
        w.DontDestroyOnLoad(holder);
        poolsParent = holder->transform();
    }
    Pool pool;
    pool.PoolParent = w.CreateObject(original->gameObject()->name(), poolsParent.get())->transform();
    return pools.emplace(original, std::move(pool)).first->second;
}

Engine::Component* PoolingManager::InstantiateClone(Engine::Component* original, Engine::Transform* parent) {
    // The template is switched off for the copy, so every clone starts inactive.
    Engine::GameObject* go = original->gameObject();
    // activeSelf is the object's own flag, which can be true even under a switched-off parent; it
    // is put back afterwards so the template is left as it was.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    Engine::Component* clone = Engine::InstantiateComponent(original, parent);
    go->SetActive(wasActive);
    return clone;
}

void PoolingManager::SetOriginal(Engine::Component* clone, Engine::Component* original) {
    if (auto* p = dynamic_cast<IPoolable*>(clone)) p->SetOriginalTemplate(original);
}

// Tops up a pool rather than replacing it: adding 3 and then 2 leaves 5 spares. An amount of 0 or
// less creates the pool but no clones.
void PoolingManager::AddPoolErased(Engine::Component* original, int amount) {
    if (!original) return;
    Pool& pool = FindOrCreatePool(original);
    Engine::GameObject* go = original->gameObject();
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    for (int i = 0; i < amount; ++i) {
        Engine::Component* clone = Engine::InstantiateComponent(original, pool.PoolParent.get());
        // Leaves the loop rather than the function, so the template's active flag is still
        // restored below.
        if (!clone) break;
        SetOriginal(clone, original);
        pool.Objects.push_back(clone);
    }
    go->SetActive(wasActive);
}

// Hands out a clone that is still inactive; the caller switches it on. withParent tells "no parent
// given" apart from an explicit null parent: without it, a clone stays under its pool's own
// parent.
Engine::Component* PoolingManager::Get(Engine::Component* original, Engine::Transform* parent, bool withParent,
                                       const Engine::Vector3* position, const Engine::Quaternion* rotation) {
    if (!original) return nullptr;
    Engine::Component* clone = nullptr;
    bool popped = false;
    auto it = pools.find(original);
    if (it != pools.end()) {
        auto& stack = it->second.Objects;
        while (!stack.empty() && !clone) {  // a pooled clone destroyed elsewhere is skipped
            clone = stack.back().get();
            stack.pop_back();
        }
        if (clone) {
            popped = true;
            if (withParent) clone->transform()->SetParent(parent);
        }
    }
    if (!clone) {
        // With a caller's parent no pool is created here; ReturnErased creates it when the clone
        // first comes back.
        Engine::Transform* under = withParent ? parent : FindOrCreatePool(original).PoolParent.get();
        clone = InstantiateClone(original, under);
        if (!clone) return nullptr;
    }
    if (position && rotation) clone->transform()->SetPositionAndRotation(*position, *rotation);
    // Skipped only for a pooled clone requested with neither parent nor position. Nothing is lost,
    // since AddPoolErased or an earlier return has already tied it to this template.
    if (!(popped && !withParent && !position)) SetOriginal(clone, original);
    return clone;
}

// The clone is switched off before its template is looked up, so even one that cannot be pooled
// ends up hidden.
void PoolingManager::ReturnErased(Engine::Component* clone) {
    if (!clone) return;
    clone->gameObject()->SetActive(false);
    auto* poolable = dynamic_cast<IPoolable*>(clone);
    Engine::Component* original = poolable ? poolable->OriginalTemplate() : nullptr;
    if (!original) {
        Engine::Log::Error("ReturnObject: '" + clone->gameObject()->name() + "' has no original template");
        return;
    }
    Pool& pool = FindOrCreatePool(original);
    clone->transform()->SetParent(pool.PoolParent.get());
    pool.Objects.push_back(clone);
}

// Counts the spares waiting, not clones in use: with 5 added and 2 taken out it gives 3.
int PoolingManager::PoolSize(Engine::Component* original) {
    auto it = pools.find(original);
    return it == pools.end() ? 0 : static_cast<int>(it->second.Objects.size());
}

void PoolingManager::DestroyPoolErased(Engine::Component* original, int amount) {
    auto it = pools.find(original);
    if (it == pools.end()) return;
    auto& stack = it->second.Objects;
    // A negative amount means all. Larger requests are capped, so asking for 10 with 4 waiting
    // removes 4.
    int n = amount < 0 ? static_cast<int>(stack.size()) : std::min<int>(amount, static_cast<int>(stack.size()));
    for (int i = 0; i < n; ++i) {
        if (auto* c = stack.back().get()) Engine::World::Current().Destroy(c->gameObject());
        stack.pop_back();
    }
}

// The iterator survives the call to DestroyPoolErased, which shrinks the stack but leaves the map
// entry. Returning a clone still in use afterwards creates a new pool.
void PoolingManager::RemovePoolErased(Engine::Component* original) {
    auto it = pools.find(original);
    if (it == pools.end()) return;
    DestroyPoolErased(original, -1);
    if (auto* holder = it->second.PoolParent.get()) Engine::World::Current().Destroy(holder->gameObject());
    pools.erase(it);
}

}  // namespace Vantor::Scripts::Systems::Pooling
