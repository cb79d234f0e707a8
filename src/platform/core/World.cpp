/*
 * Owns the game objects, wakes and enables their components, drives them through the frame and
 * frees them. Enabling a component enters it in the update and start lists, which Frame walks by
 * index; disabling blanks its slot, and the gaps are closed later. Destroying an object inside a
 * frame only marks and queues it, and FlushDestroyed later runs the callbacks before any memory is
 * released. A scene load requested during a frame likewise waits until that frame has ended.
 */
#include "platform/core/World.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>

namespace Engine {
namespace {
World* g_current = nullptr;

// No exception escapes a frame: a failing hook is logged and the frame goes on.
template <class F>
void Guard(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c->TypeName() + " on '" + (c->gameObject() ? c->gameObject()->name() : "") +
                   "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + c->TypeName() + " failed");
    }
}

// An object's one Transform is made with it and is its transform() (asked for every
// component enabled or destroyed, so no cast).
bool IsTransform(const Component* c) { return c->gameObject() && c == c->gameObject()->transform(); }

// A phase walks the systems as they were when it began: a system created during the phase
// (a first tween started from a click) joins from the next phase on.
template <class F>
void EachSystem(const std::vector<std::unique_ptr<WorldSystem>>& systems, F&& f) {
    // Up to 32 systems fit on the stack, so a usual phase allocates nothing. The copy is needed
    // because AddSystem may reallocate and re-sort the vector while f runs.
    WorldSystem* snapshot[32];
    std::vector<WorldSystem*> many;
    WorldSystem** list = snapshot;
    const std::size_t n = systems.size();
    if (n > 32) {
        many.resize(n);
        list = many.data();
    }
    for (std::size_t i = 0; i < n; ++i) list[i] = systems[i].get();
    for (std::size_t i = 0; i < n; ++i) f(*list[i]);
}
}  // namespace

// The world that was current is remembered, so worlds can nest: the destructor makes it current
// again.
World::World() : previous_(g_current) {
    g_current = this;
    Time::Reset();
}

World::~World() {
    // Tear down without callbacks into half-destroyed systems: objects first, then systems.
    inFrame_ = true;
    // With inFrame_ set, a Destroy called from these callbacks only queues its object, and the
    // flush that follows picks it up. The loop walks a copy because callbacks may change roots_.
    for (Transform* r : std::vector<Transform*>(roots_)) DestroyTree(r->gameObject());
    FlushDestroyed();
    scheduler_.Clear();
    objects_.clear();
    roots_.clear();
    // Cleared before the systems are freed, so FindSystem called from a system's destructor
    // returns null and not a dangling pointer. Systems then go from the back, highest Order()
    // first.
    systemIndex_.clear();
    while (!systems_.empty()) systems_.pop_back();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    QASSERT(g_current != nullptr, "no world exists");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

// ---- objects ---------------------------------------------------------------------------

GameObject* World::CreateObject(const std::string& name, Transform* parent, bool active) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->SetName(name);
    raw->activeSelf_ = active;
    // Stays false until OnActivated runs, whatever activeSelf_ says; the two differ for an object
    // that is switched on under an inactive parent.
    raw->activeCache_ = false;
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    // Marked as awoken so that OnActivated does not call Awake on the Transform.
    t->awoken_ = true;
    raw->components_.push_back(std::move(t));
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        roots_.push_back(raw->transform_);
    }
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    if (active && parentActive) OnActivated(raw);
    return raw;
}

// Sets the cached state before any callback, so an Awake or OnEnable that switches the object off
// is noticed by the checks below and ends the walk. The loops use indices and re-read the size
// because callbacks may add components or children, which can reallocate the vectors.
void World::OnActivated(GameObject* go) {
    if (go->destroyPending_) return;
    go->activeCache_ = true;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            // Set before the call, so Awake runs once even if it throws or leads back here.
            c->awoken_ = true;
            Guard(c, "Awake", [&] { c->Awake(); });
            if (!go->activeCache_) return;  // Awake switched the object off
        }
        if (c->enabled_ && !c->live_) EnableComponent(c);
        if (!go->activeCache_) return;
    }
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i) {
        GameObject* child = go->transform_->children_[i]->gameObject();
        // A child switched off by its own activeSelf_ stays dark along with its subtree.
        if (child->activeSelf_ && !child->activeCache_) OnActivated(child);
    }
}

// Disables this object's components first, then goes down to the children that are active.
// activeSelf_ is left alone, so OnActivated can later bring back the same children.
void World::OnDeactivated(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->live_) DisableComponent(c);
    }
    go->activeCache_ = false;
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i) {
        GameObject* child = go->transform_->children_[i]->gameObject();
        if (child->activeCache_) OnDeactivated(child);
    }
}

// The lists are filled before OnEnable runs, so a component that disables itself there is already
// listed and Unlist can take it out again. A slot of -1 means not listed, which prevents a second
// entry.
void World::EnableComponent(Component* c) {
    c->live_ = true;
    if (!IsTransform(c)) {
        if (const unsigned hooks = c->WantedFrameHooks(); hooks != 0 && c->updateSlot_ < 0) {
            c->updateSlot_ = static_cast<int>(updateList_.size());
            updateList_.push_back(c);
            updateHooks_.push_back(hooks);
        }
        // started_ stays set across disabling, so enabling a component again does not repeat
        // Start.
        if (!c->started_ && c->startSlot_ < 0) {
            c->startSlot_ = static_cast<int>(startList_.size());
            startList_.push_back(c);
        }
    }
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
}

// Blanks the entries instead of erasing them: a phase may be walking the list by index, and the
// other components' stored slots must stay right. CompactUpdateList and RunStarts close the gaps.
void World::Unlist(Component* c) {
    if (c->updateSlot_ >= 0) {
        updateList_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        updateListDirty_ = true;
    }
    if (c->startSlot_ >= 0) {
        startList_[static_cast<std::size_t>(c->startSlot_)] = nullptr;
        c->startSlot_ = -1;
    }
}

// Leaves the lists and stops its scheduled work before OnDisable is called. A component disabled
// before its Start keeps started_ false and is queued for it again when next enabled.
void World::DisableComponent(Component* c) {
    c->live_ = false;
    Unlist(c);
    scheduler_.StopAll(c);
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyPending_) return;
    // During the delay the object is not marked and behaves as usual. With a delay of 2 at time 10
    // it is due at 12, and goes at the end of the first frame whose time has reached that.
    if (delay > 0) {
        timedDestroy_.push_back({go, Time::time() + delay});
        return;
    }
    // The whole subtree is marked at once, so a later Destroy of a descendant returns early. Only
    // the top object is queued, since DestroyTree reaches the rest.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending_ = true;
        for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
    }
    destroyQueue_.push_back(go);
    // Outside a frame the object is freed before this returns, unless a flush is already running,
    // so the caller must not use the pointer afterwards.
    if (!inFrame_) FlushDestroyed();
}

// The callbacks run at once, but the memory stays until the flush sweeps components with
// destroyed_ set. A Transform is refused because it lives as long as its object.
void World::Destroy(Component* c) {
    if (!c || c->destroyPending_ || IsTransform(c)) return;
    c->destroyPending_ = true;
    GameObject* go = c->gameObject_;
    if (c->live_) DisableComponent(c);
    if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    // An object already marked frees its components with itself, so only a surviving one needs the
    // sweep.
    if (!go->destroyPending_) {
        destroyQueue_.push_back(nullptr);  // wakes the flush
        sweepQueue_.push_back(go);
    }
    if (!inFrame_) FlushDestroyed();
}

// Flushes even within a frame. This handles everything queued so far, not just this object; called
// from inside a running flush, it leaves the object to that flush.
void World::DestroyImmediate(GameObject* go) {
    if (!go) return;
    Destroy(go);
    bool was = inFrame_;
    inFrame_ = false;
    FlushDestroyed();
    inFrame_ = was;
}

// OnDisable reaches the whole active subtree first; then OnDestroy runs for descendants before
// their parent. Nothing is freed here, so the systems are told while the object still exists.
void World::DestroyTree(GameObject* go) {
    go->destroyPending_ = true;
    if (go->activeCache_) OnDeactivated(go);
    for (Transform* child : std::vector<Transform*>(go->transform_->children_)) DestroyTree(child->gameObject());
    for (auto& c : go->components_) {
        // A component destroyed on its own has already had its OnDestroy.
        if (c->destroyed_) continue;
        // Whatever way the object went dark, nothing of it may stay in the frame's lists
        // once it is freed: a component still live is disabled here.
        if (c->live_) DisableComponent(c.get());
        Unlist(c.get());
        c->destroyPending_ = true;
        // OnDestroy pairs with Awake: a component that was never awoken gets neither.
        if (c->awoken_ && !IsTransform(c.get())) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        c->destroyed_ = true;
    }
    EachSystem(systems_, [&](WorldSystem& s) { s.OnObjectDestroyed(go); });
}

void World::FlushDestroyed() {
    if (destroyQueue_.empty() || flushing_) return;
    flushing_ = true;
    bool objectsGone = false;
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        // Swapping the queue out lets callbacks add to destroyQueue_ without disturbing this loop;
        // the outer loop takes the additions as the next batch.
        batch.swap(destroyQueue_);
        for (GameObject* go : batch) {
            if (!go) continue;
            objectsGone = true;
            DestroyTree(go);
            Transform* t = go->transform_;
            // Only the top of the tree is unlinked from a surviving list, as its descendants are
            // freed with it.
            auto& list = t->parent_ ? t->parent_->children_ : roots_;
            list.erase(std::remove(list.begin(), list.end(), t), list.end());
            t->parent_ = nullptr;
        }
    }
    // Sweep destroyed components from the live objects that lost some (not every object:
    // most flushes only free whole objects), then the destroyed objects themselves. Objects
    // are freed only here, after the sweep, so every object in the sweep list still exists.
    for (GameObject* go : sweepQueue_) {
        // Objects marked since they were listed are freed whole below. An object that lost two
        // components may be listed twice, and the second pass finds nothing to erase.
        if (go->destroyPending_) continue;
        auto& comps = go->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                    comps.end());
    }
    sweepQueue_.clear();
    if (objectsGone)
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const std::unique_ptr<GameObject>& g) { return g->destroyPending_; }),
                       objects_.end());
    flushing_ = false;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag goes on the root because UnloadScene tests roots only, so calling this for a child
    // keeps the entire tree.
    go->transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

// Splits off the first name and leaves the rest to Transform::Find: "UI/Panel" looks for Panel
// under a root named UI. Roots may share a name, so a failed search moves on to the next match.
static GameObject* FindFromRoots(const std::vector<Transform*>& roots, const std::string& path) {
    std::string first = path, rest;
    if (auto slash = path.find('/'); slash != std::string::npos) {
        first = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Transform* r : roots) {
        if (r->gameObject()->isDestroyPending() || r->gameObject()->name() != first) continue;
        if (rest.empty()) return r->gameObject();
        if (Transform* t = r->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

GameObject* World::Find(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return FindFromRoots(roots_, path.substr(1));
    return FindFromRoots(roots_, path);
}

// ---- frame -----------------------------------------------------------------------------

void World::RunStarts() {
    // The count is fixed here, so components enabled by a Start wait for the next RunStarts.
    const std::size_t n = startList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        // The entry is cleared before Start runs, so a Start that disables its own component finds
        // no slot left to blank.
        startList_[i] = nullptr;
        c->startSlot_ = -1;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
        }
    }
    startList_.erase(startList_.begin(), startList_.begin() + static_cast<std::ptrdiff_t>(n));
    // Late entries moved to the front and need new slots, or Unlist would blank the wrong one:
    // after 3 starts, slot 3 becomes 0.
    for (std::size_t i = 0; i < startList_.size(); ++i)
        if (startList_[i]) startList_[i]->startSlot_ = static_cast<int>(i);
}

// Closes the gaps in order and keeps both lists parallel: A, null, C becomes A, C, and C's slot
// goes from 2 to 1.
void World::CompactUpdateList() {
    if (!updateListDirty_) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        if (!updateList_[i]) continue;
        updateList_[kept] = updateList_[i];
        updateHooks_[kept] = updateHooks_[i];
        updateList_[kept]->updateSlot_ = static_cast<int>(kept);
        ++kept;
    }
    updateList_.resize(kept);
    updateHooks_.resize(kept);
    updateListDirty_ = false;
}

void World::Frame(double realDelta) {
    inFrame_ = true;
    Time::BeginFrame(realDelta);
    RunStarts();

    const float fixedDt = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // The small slack keeps rounding from putting off a step that is due. With a fixed step of
    // 0.02 and a delta of 0.05, two steps run and 0.01 carries over to the next frame.
    while (fixedAccumulator_ + 1e-6 >= fixedDt && steps < maxFixedStepsPerFrame) {
        Time::EnterFixed(true);
        Time::AdvanceFixed();
        // Components listed during the phase lie beyond n and join in the next one. Those unlisted
        // meanwhile read as null.
        const std::size_t n = updateList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!(updateHooks_[i] & Component::kFixedUpdate)) continue;
            Component* c = updateList_[i];
            // A component enabled during the fixed steps is listed but not started, so it is
            // passed over until RunStarts has reached it.
            if (c && c->started_)
                Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        EachSystem(systems_, [&](WorldSystem& s) { s.FixedStep(fixedDt); });
        scheduler_.RunFixed();
        Time::EnterFixed(false);
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    // With a step of 0.02, a delta of 1 second and the limit at 8, the steps use 0.16 and the
    // remaining 0.84 is cut to 0.02, so the backlog cannot grow from frame to frame.
    if (steps == maxFixedStepsPerFrame && fixedAccumulator_ > fixedDt) fixedAccumulator_ = fixedDt;  // drop a stall

    // Runs again so that components enabled during the fixed steps get Start before their first
    // Update.
    RunStarts();
    {
        const std::size_t n = updateList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!(updateHooks_[i] & Component::kUpdate)) continue;
            Component* c = updateList_[i];
            if (c && c->started_) Guard(c, "Update", [&] { c->Update(); });
        }
    }
    scheduler_.RunUpdate();
    EachSystem(systems_, [](WorldSystem& s) { s.Update(); });
    {
        const std::size_t n = updateList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!(updateHooks_[i] & Component::kLateUpdate)) continue;
            Component* c = updateList_[i];
            if (c && c->started_)
                Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
        }
    }
    EachSystem(systems_, [](WorldSystem& s) { s.LateUpdate(); });
    if (rendering_) EachSystem(systems_, [](WorldSystem& s) { s.Render(); });

    if (!timedDestroy_.empty()) {
        const double now = Time::time();
        std::vector<TimedDestroy> due;
        // Entries not yet due stay at the front in their order. The due ones move out and are
        // queued by Destroy, so the flush below frees them in this same frame.
        auto it = std::stable_partition(timedDestroy_.begin(), timedDestroy_.end(), [&](const TimedDestroy& d) { return d.at > now; });
        due.assign(it, timedDestroy_.end());
        timedDestroy_.erase(it, timedDestroy_.end());
        for (auto& d : due) if (d.go) Destroy(d.go.get());
    }
    FlushDestroyed();
    CompactUpdateList();
    inFrame_ = false;

    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading, so a LoadScene called from an unload callback is kept for the
        // end of the next frame.
        pendingScene_ = -1;
        LoadSceneImmediate(index);
    }
}

void World::SendApplicationFocus(bool focused) {
    // Walks by index because a callback may create objects, which can reallocate the vector.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go->activeCache_ || go->destroyPending_) continue;
        for (std::size_t k = 0; k < go->components_.size(); ++k) {
            Component* c = go->components_[k].get();
            if (c->live_) Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
        }
    }
}

void World::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go->activeCache_ || go->destroyPending_) continue;
        for (std::size_t k = 0; k < go->components_.size(); ++k) {
            Component* c = go->components_[k].get();
            if (c->live_) Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

// ---- scenes ----------------------------------------------------------------------------

void World::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void World::LoadScene(int index) {
    if (inFrame_) pendingScene_ = index;
    else LoadSceneImmediate(index);
}

void World::UnloadScene() {
    const bool was = inFrame_;
    // Makes each Destroy below only queue its root, so one flush takes down the whole scene.
    // Systems are told after the objects are gone.
    inFrame_ = true;
    for (Transform* r : std::vector<Transform*>(roots_))
        if (!r->gameObject()->dontDestroyOnLoad_) Destroy(r->gameObject());
    FlushDestroyed();
    CompactUpdateList();
    inFrame_ = was;
    EachSystem(systems_, [](WorldSystem& s) { s.OnSceneUnloaded(); });
}

void World::LoadSceneImmediate(int index) {
    // Looked up before unloading, so an unregistered index leaves the present scene as it is.
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::System(LogLevel::Error, "Scene with build index " + std::to_string(index) + " is not registered");
        return;
    }
    UnloadScene();
    // Set before the builder runs, so code called from it already sees the new index. Listeners of
    // sceneLoaded are told once the builder has finished.
    activeScene_ = index;
    it->second(*this);
    sceneLoaded.Invoke(index);
}

// ---- systems ---------------------------------------------------------------------------

void World::AddSystem(std::type_index t, std::unique_ptr<WorldSystem> s) {
    // The raw pointer stays valid through the sort, which moves the owning pointers and not the
    // systems. Systems of equal Order() keep the order they were added in.
    systemIndex_[t] = s.get();
    systems_.push_back(std::move(s));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const std::unique_ptr<WorldSystem>& a, const std::unique_ptr<WorldSystem>& b) { return a->Order() < b->Order(); });
}

}  // namespace Engine
