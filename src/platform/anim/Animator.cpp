/*
 * Runs a state machine over animation clips and writes the blended pose to the transforms under
 * the object. SetController turns the controller's names into indices; Evaluate then moves the
 * playing states on, tries transitions, applies the pose and fires the events passed, in that
 * order. At most two states are live, the current one and the one being faded to, and transitions
 * are tried only while no fade runs. Bones are looked up at the first evaluation or on Rebind, and
 * their transforms at that moment become the rest pose.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimationClips.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace Engine {
namespace {

// Bits of the channel masks in the bones and rest fills, so each value must be its own power of
// two.
enum Channel : unsigned { kPosition = 1, kRotation = 2, kScale = 4 };

// A huge step over a very short looping clip must not turn into thousands of calls.
constexpr int kMaxEventRepeatsPerStep = 16;
// In seconds. Keeps the divisions by clip length finite for an empty or missing clip.
constexpr float kMinClipLength = 1e-4f;

// A bone whose value did not change is not written: each write bumps the transform's
// version and walks its children, and the physics re-syncs every body it touched.
// Bitwise, so that 0 and -0 (equal as floats) still land as they would.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

AnimationEventDispatcher& Dispatcher() {
    // One dispatcher for the whole process, so replacing it affects every animator.
    static AnimationEventDispatcher d = DispatchToReceivers;
    return d;
}

std::string Describe(const Component* c) {
    return "Animator on '" + (c->gameObject() ? c->gameObject()->Path() : std::string()) + "'";
}

}  // namespace

bool DispatchToReceivers(GameObject* go, const std::string& method, const AnimationEventArg& arg) {
    if (!go) return false;
    bool handled = false;
    // A copy: a handler may add components.
    std::vector<IAnimationEventReceiver*> receivers;
    for (const auto& c : go->components())
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.push_back(r);
    // The call stands left of the ||, so it runs even when an earlier receiver handled the event;
    // the other way round, the first success would silence the rest.
    for (auto* r : receivers) handled = r->OnAnimationEvent(method, arg) || handled;
    return handled;
}

// 32-bit FNV-1a: xor in each byte, then multiply, wrapping in the unsigned type. The same text
// gives the same id on every run, so callers can keep ids in constants. The loop reads unsigned
// char because a negative char would sign-extend and change the hash of non-ASCII names.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Accepts both the bare state name and the one with the layer in front, which SetController hashes
// as kBaseLayer + "." + name.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

void Animator::SetEventDispatcher(AnimationEventDispatcher dispatcher) {
    // An empty function brings the default back, so FireEvents can call the dispatcher without
    // checking it.
    Dispatcher() = dispatcher ? std::move(dispatcher) : AnimationEventDispatcher(DispatchToReceivers);
}
const AnimationEventDispatcher& Animator::eventDispatcher() { return Dispatcher(); }

// ---- controller ----------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // What was derived from the old controller goes first, since those arrays are indexed by its
    // states, transitions and parameters. With a null controller the animator stays empty and
    // Evaluate returns at once.
    controller_ = std::move(controller);
    clips_.clear();
    params_.clear();
    stateHashes_.clear();
    stateFullHashes_.clear();
    transitionsFrom_.clear();
    anyStateTransitions_.clear();
    stateLinks_.clear();
    transitionLinks_.clear();
    bones_.clear();
    trackBones_.clear();
    restFill_.clear();
    // The next Evaluate binds again and takes the transforms as they stand then as the rest pose,
    // including what the old controller last wrote to them.
    bound_ = false;
    current_ = {};
    next_ = {};
    if (!controller_) return;

    const AnimatorController& c = *controller_;
    const std::string problem = c.Validate();
    // The setup below uses FindState results as indices without checking them, so a controller
    // reported as broken must not get past this point.
    if (!problem.empty()) {
        Log::Error(Describe(this) + ": controller '" + c.name + "' is not usable: " + problem);
        controller_.reset();
        return;
    }
    for (const auto& p : c.parameters) {
        Param v;
        v.hash = StringToHash(p.name);
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Only a Bool takes its authored default; a Trigger starts unset.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        params_.push_back(v);
    }
    for (const auto& s : c.states) {
        auto clip = s.clip ? s.clip : AnimationClips::Find(s.clipName);
        if (!clip) Log::Error(Describe(this) + ": state '" + s.name + "' names clip '" + s.clipName + "', which is not registered; it holds the pose");
        // Pushed even when null, so that clips_ keeps one entry per state and a state's index
        // works in all the per-state arrays.
        clips_.push_back(std::move(clip));
        stateHashes_.push_back(StringToHash(s.name));
        stateFullHashes_.push_back(StringToHash(std::string(kBaseLayer) + "." + s.name));
    }
    // Names are looked up here once; a frame only follows indices.
    auto paramIndex = [&](const std::string& name) { return name.empty() ? kNoParam : FindParam(StringToHash(name)); };
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        const auto& s = c.states[i];
        StateLinks links;
        links.speedParam = paramIndex(s.speedParameter);
        links.offsetParam = paramIndex(s.cycleOffsetParameter);
        // The state's own setting wins, then the clip's; a state with neither does not loop.
        links.loop = s.loop ? *s.loop : (clips_[i] && clips_[i]->loop);
        stateLinks_.push_back(links);
    }
    transitionsFrom_.resize(c.states.size());
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        const auto& t = c.transitions[i];
        // The lists hold transition indices in authored order, which TryTransitions uses as
        // priority.
        if (t.from == AnimatorTransition::kAnyState) anyStateTransitions_.push_back(static_cast<int>(i));
        else transitionsFrom_[static_cast<std::size_t>(c.FindState(t.from))].push_back(static_cast<int>(i));
        TransitionLinks links;
        links.to = c.FindState(t.to);
        for (const auto& cond : t.conditions) {
            const int param = FindParam(StringToHash(cond.parameter));
            links.params.push_back(param);
            const bool flag = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
            // The first If or IfNot condition with a known parameter becomes the gate, one bool
            // compare that can turn a transition down before its other checks. With "Speed > 0.1"
            // and then "If Attack", the gate is Attack and must be true. ConditionsHold tests the
            // same condition again, so the gate only saves work and never changes the outcome.
            if (flag && param >= 0 && links.gate < 0) {
                links.gate = param;
                links.gateSet = cond.mode == AnimatorConditionMode::If;
            }
        }
        transitionLinks_.push_back(std::move(links));
    }
    const int def = c.DefaultStateIndex();
    // Comes last because the start offset may be read from a parameter, through the links filled
    // above.
    Enter(def, StartOffset(def));
}

const AnimationClip* Animator::ClipOf(int state) const {
    if (state < 0 || static_cast<std::size_t>(state) >= clips_.size()) return nullptr;
    return clips_[static_cast<std::size_t>(state)].get();
}

// The index is not checked, so callers must pass an existing state.
bool Animator::StateLoops(int state) const { return stateLinks_[static_cast<std::size_t>(state)].loop; }

// A float parameter's value; 0 when it is missing or of another type (as GetFloat).
float Animator::ParamFloat(int index) const {
    if (index < 0) return 0.f;
    const Param& p = params_[static_cast<std::size_t>(index)];
    return p.type == AnimatorParameterType::Float ? p.f : 0.f;
}

// The parameter multiplies the authored speed: 1.5 with a parameter of -2 gives -3, which plays
// backwards. A parameter that is not a Float counts as 0 and stops the state.
float Animator::StateSpeed(int state) const {
    const auto i = static_cast<std::size_t>(state);
    float v = controller_->states[i].speed;
    if (stateLinks_[i].speedParam != kNoParam) v *= ParamFloat(stateLinks_[i].speedParam);
    return v;
}

// Here the parameter replaces the authored value, unlike in StateSpeed, where it multiplies.
float Animator::StartOffset(int state) const {
    if (state < 0) return 0;
    const auto i = static_cast<std::size_t>(state);
    if (stateLinks_[i].offsetParam != kNoParam) return ParamFloat(stateLinks_[i].offsetParam);
    return controller_->states[i].cycleOffset;
}

// Matches the short or the full name's hash; the first state that fits wins, and -1 means none.
int Animator::StateByHash(int hash) const {
    for (std::size_t i = 0; i < stateHashes_.size(); ++i)
        if (stateHashes_[i] == hash || stateFullHashes_[i] == hash) return static_cast<int>(i);
    return -1;
}

// ---- parameters ----------------------------------------------------------------------

int Animator::FindParam(int hash) const {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

void Animator::ReportParameterOnce(int id, const std::string* name, const char* problem) const {
    // insert fails for an id seen before, so a setter called every frame with a bad id logs once
    // per animator. The name is null when the caller had only the hash, and the id is shown
    // instead.
    if (!reportedParams_.insert(id).second) return;
    std::string what;
    if (name) what.append("'").append(*name).append("'");
    else what.append("#").append(std::to_string(id));
    Log::Warning(Describe(this) + ": parameter " + what + " " + problem);
}

// Gives the setters the live parameter, or null after a warning, so a wrong id or type changes
// nothing. The pointer goes into params_ and must not be kept past the next SetController.
Animator::Param* Animator::ParamFor(int id, AnimatorParameterType want, const std::string* name) {
    const int i = FindParam(id);
    if (i < 0) {
        ReportParameterOnce(id, name, "does not exist");
        return nullptr;
    }
    Param& p = params_[static_cast<std::size_t>(i)];
    if (p.type != want) {
        ReportParameterOnce(id, name, "has another type");
        return nullptr;
    }
    return &p;
}

void Animator::SetFloat(int id, float value) { SetFloat(id, value, nullptr); }
void Animator::SetFloat(int id, float value, const std::string* name) {
    if (Param* p = ParamFor(id, AnimatorParameterType::Float, name)) p->f = value;
}
// Getters answer a missing or differently typed parameter with 0 and no warning, unlike the
// setters.
float Animator::GetFloat(int id) const {
    const int i = FindParam(id);
    return i >= 0 && params_[static_cast<std::size_t>(i)].type == AnimatorParameterType::Float ? params_[static_cast<std::size_t>(i)].f : 0.f;
}
void Animator::SetInteger(int id, int value) { SetInteger(id, value, nullptr); }
void Animator::SetInteger(int id, int value, const std::string* name) {
    if (Param* p = ParamFor(id, AnimatorParameterType::Int, name)) p->i = value;
}
int Animator::GetInteger(int id) const {
    const int i = FindParam(id);
    return i >= 0 && params_[static_cast<std::size_t>(i)].type == AnimatorParameterType::Int ? params_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(int id, bool value) { SetBool(id, value, nullptr); }
void Animator::SetBool(int id, bool value, const std::string* name) {
    if (Param* p = ParamFor(id, AnimatorParameterType::Bool, name)) p->b = value;
}
bool Animator::GetBool(int id) const {
    const int i = FindParam(id);
    if (i < 0) return false;
    const Param& p = params_[static_cast<std::size_t>(i)];
    // A Trigger can be read as a bool: true while it is set and not yet consumed.
    return (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) && p.b;
}
void Animator::SetTrigger(int id) { SetTrigger(id, nullptr); }
// Stays set until a transition that names it fires or ResetTrigger clears it, so a trigger set
// during a fade is still there when transitions are tried again.
void Animator::SetTrigger(int id, const std::string* name) {
    if (Param* p = ParamFor(id, AnimatorParameterType::Trigger, name)) p->b = true;
}
void Animator::ResetTrigger(int id) { ResetTrigger(id, nullptr); }
void Animator::ResetTrigger(int id, const std::string* name) {
    if (Param* p = ParamFor(id, AnimatorParameterType::Trigger, name)) p->b = false;
}

// ---- playback ------------------------------------------------------------------------

void Animator::Enter(int state, float normalizedStart) {
    current_ = {state, normalizedStart, true};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0;
}

void Animator::StartFade(int state, float seconds, float normalizedOffset) {
    // With no fade time, or nothing to fade from, this becomes a cut. It also keeps fadeDuration_
    // above 0 whenever next_ is set, which the divisions by it need.
    if (seconds <= 0 || current_.state < 0) {
        Enter(state, normalizedOffset);
        return;
    }
    // A fade started during another replaces its target: the current state plays on and the blend
    // begins again at weight 0.
    next_ = {state, normalizedOffset, true};
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning(Describe(this) + ": Play: no state '" + stateName + "'");
        return;
    }
    // NaN stands for "no start time given", which leaves 0 free to mean the clip's very start.
    Enter(s, std::isnan(normalizedTime) ? StartOffset(s) : normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const int s = StateByHash(stateNameHash);
    if (s < 0) {
        Log::Warning(Describe(this) + ": Play: no state #" + std::to_string(stateNameHash));
        return;
    }
    Enter(s, std::isnan(normalizedTime) ? StartOffset(s) : normalizedTime);
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning(Describe(this) + ": CrossFade: no state '" + stateName + "'");
        return;
    }
    const AnimationClip* clip = ClipOf(s);
    // The duration counts lengths of the target clip: 0.25 on a 2 s clip fades for 0.5 s. Without
    // a clip it comes to 0, which is a cut.
    StartFade(s, normalizedDuration * (clip ? clip->length : 0), normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float normalizedTimeOffset) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning(Describe(this) + ": CrossFade: no state '" + stateName + "'");
        return;
    }
    StartFade(s, seconds, normalizedTimeOffset);
}

AnimatorStateInfo Animator::InfoFor(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const auto i = static_cast<std::size_t>(p.state);
    info.shortNameHash = stateHashes_[i];
    info.fullPathHash = stateFullHashes_[i];
    // Not wrapped: 2.25 on a looping state means two full loops and a quarter of the third.
    info.normalizedTime = p.normalized;
    const AnimationClip* clip = ClipOf(p.state);
    info.length = clip ? clip->length : 0;
    info.speed = StateSpeed(p.state);
    info.loop = StateLoops(p.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return layer == 0 ? InfoFor(current_) : AnimatorStateInfo{}; }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { return layer == 0 ? InfoFor(next_) : AnimatorStateInfo{}; }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer != 0 || !controller_ || current_.state < 0) return out;
    // The division is reached only during a fade, when fadeDuration_ is above 0. At 0.1 s into a
    // 0.4 s fade the outgoing clip still weighs 0.75.
    const float w = next_.state >= 0 ? 1.f - std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
    if (const AnimationClip* clip = ClipOf(current_.state)) out.push_back({clip, w});
    return out;
}

std::string Animator::CurrentClipName(int layer) const {
    auto infos = GetCurrentAnimatorClipInfo(layer);
    return infos.empty() ? std::string() : infos.front().clip->name;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer != 0 || !controller_ || current_.state < 0) return {};
    return controller_->states[static_cast<std::size_t>(current_.state)].name;
}

// ---- evaluation ----------------------------------------------------------------------

// Moves a state's time on and collects the event instants it passes, in normalised time.
// Returns the normalised time before the step.
float Animator::Advance(Playing& p, float dt, std::vector<PendingEvent>* events) {
    const float prev = p.normalized;
    const AnimationClip* clip = ClipOf(p.state);
    const float length = std::max(clip ? clip->length : 0.f, kMinClipLength);
    // Time is counted in clip lengths: a step of 0.1 s at speed 2 on a 0.5 s clip adds 0.4. It
    // keeps growing over the loops, which lets the event and exit checks tell one loop from the
    // next.
    p.normalized = prev + dt * StateSpeed(p.state) / length;
    const bool first = p.entered;
    p.entered = false;
    // Playing backwards fires no events, and a state standing still fires only on its entry step,
    // where an event may lie right on the start point.
    if (!events || !clip || clip->events.empty() || (p.normalized <= prev && !first)) return prev;

    const float cur = p.normalized;
    const bool loop = StateLoops(p.state);
    for (const auto& e : clip->events) {
        // An event placed past the clip's end is moved to the end, so it can still fire.
        const float en = std::clamp(e.time / length, 0.f, 1.f);
        if (loop) {
            // Instants en, en+1, en+2...: those in (prev, cur], or [prev, cur] on entry.
            const double lo = first ? std::nextafter(prev, -INFINITY) : prev;
            // k is the loop number. An event at 0.25 with a step from 0.9 to 2.3 gives firstK =
            // floor(0.65) + 1 = 1 and lastK = floor(2.05) = 2, so it fires at 1.25 and 2.25. The
            // max with 0 leaves out instants before the first loop.
            const double firstK = std::max(0.0, std::floor(lo - en) + 1.0);
            const double lastK = std::floor(cur - en);
            for (double k = firstK, n = 0; k <= lastK && n < kMaxEventRepeatsPerStep; k += 1, n += 1)
                events->push_back({&e, clip, static_cast<float>(en + k)});
        } else {
            // prev itself counts only on entry; on later steps the step before has already fired
            // an event lying there.
            const bool after = first ? en >= prev : en > prev;
            if (after && en <= cur) events->push_back({&e, clip, en});
        }
    }
    return prev;
}

// All conditions must hold. A transition with none passes, which leaves the decision to its exit
// time; one that names an unknown parameter never passes.
bool Animator::ConditionsHold(int index) const {
    const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(index)];
    const std::vector<int>& params = transitionLinks_[static_cast<std::size_t>(index)].params;
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        const int i = params[k];
        if (i < 0) return false;
        const Param& p = params_[static_cast<std::size_t>(i)];
        // Greater and Less compare an Int as a float, so its threshold may have a fraction. Equals
        // and NotEqual round the threshold first: 2.6 is tested as 3.
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = p.b; break;
        case AnimatorConditionMode::IfNot: ok = !p.b; break;
        case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
        case AnimatorConditionMode::Less: ok = value < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only for the transition that fires, so one that is turned down leaves its triggers set
// for others.
void Animator::ConsumeTriggers(int index) {
    for (const int i : transitionLinks_[static_cast<std::size_t>(index)].params) {
        if (i >= 0 && params_[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger) params_[static_cast<std::size_t>(i)].b = false;
    }
}

// Any-state transitions first, then the current state's, each list in authored order.
bool Animator::TryTransitions(float prevNormalized) {
    const AnimatorController& c = *controller_;
    const float cur = current_.normalized;
    const bool loop = StateLoops(current_.state);
    // For a looping state and an exit time of 0.75, a step from 1.7 to 1.8 moves the floor from 0
    // to 1 and passes; the step from 1.8 to 1.9 stays at 1 and fails until 2.75 is crossed. In the
    // other cases the exit stays open once it is reached.
    auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime) return true;
        // Below one on a looping state the exit point comes round every loop.
        if (loop && t.exitTime < 1.f) return std::floor(cur - t.exitTime) > std::floor(prevNormalized - t.exitTime) && cur >= t.exitTime;
        return cur >= t.exitTime;
    };
    auto tryOne = [&](int index, bool any) {
        const TransitionLinks& links = transitionLinks_[static_cast<std::size_t>(index)];
        if (links.gate >= 0 && params_[static_cast<std::size_t>(links.gate)].b != links.gateSet) return false;
        const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(index)];
        const int to = links.to;
        // Without this, an any-state transition would restart its own target on every evaluation
        // in which its conditions hold.
        if (any && !t.canTransitionToSelf && to == current_.state) return false;
        if (any && t.hasExitTime && !exitReached(t)) return false;
        if (!any && !exitReached(t)) return false;
        if (!ConditionsHold(index)) return false;
        ConsumeTriggers(index);
        // The duration is passed on as seconds, not as a share of the clip.
        StartFade(to, t.duration, t.offset);
        return true;
    };
    // The first transition that fires ends the search, so an evaluation starts at most one and the
    // order settles ties.
    for (int i : anyStateTransitions_)
        if (tryOne(i, true)) return true;
    for (int i : transitionsFrom_[static_cast<std::size_t>(current_.state)])
        if (tryOne(i, false)) return true;
    return false;
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_ || current_.state < 0) return;
    if (!bound_) Bind();
    // The animator's speed scales the fade as well as the clips, so at speed 0 a fade freezes
    // together with the pose.
    const float dt = deltaTime * speed_;

    std::vector<PendingEvent> events;
    // Read before Advance, which clears the flag.
    const bool wasEntered = current_.entered;
    const float prev = Advance(current_, dt, &events);
    if (next_.state >= 0) {
        Advance(next_, dt, &events);
        fadeElapsed_ += dt;
        // The target becomes the current state and keeps the time it has already played, so the
        // pose does not jump. Its own transitions are first tried on the next evaluation.
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            next_ = {};
            fadeElapsed_ = fadeDuration_ = 0;
        }
    } else {
        // A state just entered has not lived through its start yet; exit points at 0 wait a loop.
        TryTransitions(wasEntered ? std::nextafter(prev, INFINITY) : prev);
    }
    // The pose comes before the events, so handlers see this step's transforms. Events come last
    // because a handler may change the controller or disable the animator.
    ApplyPose();
    if (!events.empty()) FireEvents(events);
}

// ---- pose ----------------------------------------------------------------------------

void Animator::Rebind() {
    bound_ = false;
    bones_.clear();
    trackBones_.clear();
    restFill_.clear();
    Bind();
}

// Gives each distinct path one slot in bones_, shared by all clips, so two states can be blended
// slot by slot. All clips are bound together before the first pose is written, so one clip's
// motion cannot end up in the rest pose of a bone that another clip uses.
void Animator::Bind() {
    bound_ = true;
    trackBones_.assign(clips_.size(), {});
    for (std::size_t s = 0; s < clips_.size(); ++s) {
        const AnimationClip* clip = clips_[s].get();
        if (!clip) continue;
        for (const auto& track : clip->tracks) {
            int slot = -1;
            for (std::size_t b = 0; b < bones_.size(); ++b)
                if (bones_[b].path == track.path) slot = static_cast<int>(b);
            if (slot < 0) {
                Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
                // A path that is not found still gets a slot, with a null transform that ApplyPose
                // skips. Each track then has its entry in trackBones_, and later clips with the
                // same path find the slot and do not warn again.
                if (!t) {
                    Log::Warning(Describe(this) + ": clip '" + clip->name + "' animates '" + track.path + "', which is not under the object");
                }
                Bone bone;
                bone.path = track.path;
                bone.transform = t;
                if (t) {
                    bone.restPosition = t->localPosition();
                    bone.restRotation = t->localRotation();
                    bone.restScale = t->localScale();
                }
                bones_.push_back(std::move(bone));
                slot = static_cast<int>(bones_.size() - 1);
            }
            Bone& bone = bones_[static_cast<std::size_t>(slot)];
            // Gathered over all clips: a channel that no clip animates is never written and stays
            // free for other code to move.
            if (track.HasPosition()) bone.channels |= kPosition;
            if (track.HasRotation()) bone.channels |= kRotation;
            if (track.HasScale()) bone.channels |= kScale;
            trackBones_[s].push_back(slot);
        }
    }
    // What each state's sample leaves at rest: the channels some clip animates (only those
    // are ever written) that no track of this state's clip sets.
    restFill_.assign(clips_.size(), {});
    for (std::size_t s = 0; s < clips_.size(); ++s) {
        std::vector<unsigned> set(bones_.size(), 0);
        if (const AnimationClip* clip = clips_[s].get())
            for (std::size_t k = 0; k < clip->tracks.size(); ++k) {
                const BoneTrack& track = clip->tracks[k];
                unsigned& ch = set[static_cast<std::size_t>(trackBones_[s][k])];
                if (track.HasPosition()) ch |= kPosition;
                if (track.HasRotation()) ch |= kRotation;
                if (track.HasScale()) ch |= kScale;
            }
        for (std::size_t b = 0; b < bones_.size(); ++b) {
            // If some clips animate position and rotation (3) and this state's clip only rotation
            // (2), then 3 & ~2 = 1: position goes back to rest while the state plays.
            const unsigned rest = bones_[b].channels & ~set[b];
            if (rest) restFill_[s].push_back({static_cast<int>(b), rest});
        }
    }
}

void Animator::ApplyPose() {
    // Bones a clip does not animate sit at their rest pose, so a fade blends towards it.
    auto sample = [&](const Playing& play, std::vector<Pose>& out) {
        // The buffers are reused between evaluations, so channels that no clip animates may hold
        // old values; the writing loop below never reads them.
        out.resize(bones_.size());
        // Only the written channels the clip does not set: its tracks overwrite the others.
        for (const RestFill& f : restFill_[static_cast<std::size_t>(play.state)]) {
            const Bone& bone = bones_[static_cast<std::size_t>(f.bone)];
            Pose& pose = out[static_cast<std::size_t>(f.bone)];
            if (f.channels & kPosition) pose.p = bone.restPosition;
            if (f.channels & kRotation) pose.r = bone.restRotation;
            if (f.channels & kScale) pose.s = bone.restScale;
        }
        const AnimationClip* clip = ClipOf(play.state);
        if (!clip) return;
        const float length = std::max(clip->length, kMinClipLength);
        // A looping state keeps the fraction: 2.25 gives 0.25, and -0.25 gives 0.75, so backward
        // play wraps too. Otherwise the time is held at the ends, and 1.4 shows the last pose.
        const float n = StateLoops(play.state) ? play.normalized - std::floor(play.normalized) : std::clamp(play.normalized, 0.f, 1.f);
        const float t = n * length;
        const auto& slots = trackBones_[static_cast<std::size_t>(play.state)];
        for (std::size_t k = 0; k < clip->tracks.size(); ++k) {
            const BoneTrack& track = clip->tracks[k];
            Pose& pose = out[static_cast<std::size_t>(slots[k])];
            if (track.HasPosition()) pose.p = track.SamplePosition(t);
            if (track.HasRotation()) pose.r = track.SampleRotation(t);
            if (track.HasScale()) pose.s = track.SampleScale(t);
        }
    };
    if (bones_.empty()) return;
    if (ClipOf(current_.state) == nullptr && next_.state < 0) return;  // a missing clip holds the pose
    std::vector<Pose>& a = poseA_;
    std::vector<Pose>& b = poseB_;
    sample(current_, a);
    const bool fading = next_.state >= 0;
    // The weight of the incoming state, from 0 to 1: 0.1 s into a 0.4 s fade it is 0.25.
    const float w = fading ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 0.f;
    if (fading) sample(next_, b);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* t = bones_[i].transform.get();
        // Null for a path that Bind did not find.
        if (!t) continue;
        // Only the channels some clip animates are blended and written.
        const unsigned ch = bones_[i].channels;
        if (ch & kPosition) {
            const Vector3 p = fading ? glm::mix(a[i].p, b[i].p, w) : a[i].p;
            if (!SameBits(p, t->localPosition())) t->SetLocalPosition(p);
        }
        if (ch & kRotation) {
            const Quaternion r = fading ? glm::slerp(a[i].r, b[i].r, w) : a[i].r;
            // Blending can leave a quaternion slightly off unit length, so it is normalised before
            // its bits are compared.
            if (!SameBits(glm::normalize(r), t->localRotation())) t->SetLocalRotation(r);
        }
        if (ch & kScale) {
            const Vector3 sc = fading ? glm::mix(a[i].s, b[i].s, w) : a[i].s;
            if (!SameBits(sc, t->localScale())) t->SetLocalScale(sc);
        }
    }
}

// ---- events --------------------------------------------------------------------------

void Animator::FireEvents(std::vector<PendingEvent>& events) {
    // The list was filled clip event by clip event, so loops are out of order: an event at 0.1 and
    // one at 0.5 over two loops arrive as 0.1, 1.1, 0.5, 1.5. On a tie the current state's events
    // come before those of the state fading in.
    std::stable_sort(events.begin(), events.end(), [](const PendingEvent& x, const PendingEvent& y) { return x.instant < y.instant; });
    // Clips are held by shared_ptr; keep them alive while handlers run (a handler may
    // change the controller).
    auto keep = clips_;
    // Lets the loop notice, before each event, that an earlier handler destroyed this animator.
    Ref<Animator> self(this);
    GameObject* go = gameObject();
    for (const auto& pe : events) {
        if (!self || !isActiveAndEnabled()) return;  // a handler switched us off
        const AnimationEvent& e = *pe.event;
        bool handled = false;
        // An exception from game code ends only its own event: it is logged and the remaining
        // events still run.
        try {
            handled = Dispatcher()(go, e.functionName, e.arg);
        } catch (const std::exception& ex) {
            Log::Error(Describe(this) + ": event '" + e.functionName + "' of clip '" + pe.clip->name + "' failed: " + ex.what());
            continue;
        } catch (...) {
            Log::Error(Describe(this) + ": event '" + e.functionName + "' of clip '" + pe.clip->name + "' failed");
            continue;
        }
        // Logged once per method name on this animator, since a looping clip would otherwise
        // repeat it every loop.
        if (!handled && reportedEvents_.insert(e.functionName).second)
            Log::Error(Describe(this) + ": clip '" + pe.clip->name + "' calls '" + e.functionName + "', but no component on the object has that method");
    }
}

// ---- lifetime ------------------------------------------------------------------------

void Animator::OnEnable() {
    if (World* w = world()) {
        w->GetSystem<AnimatorSystem>().Add(this);
        // Set only when there was a world to add to, so OnDisable undoes exactly what was done
        // here.
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (!registered_) return;
    // The world or its system may already be gone when this runs, so both are looked up again and
    // checked.
    if (World* w = world())
        if (auto* sys = w->FindSystem<AnimatorSystem>()) sys->Remove(this);
    registered_ = false;
}

// Covers destruction without an earlier disable; when OnDisable has already run, registered_ is
// false and this does nothing.
void Animator::OnDestroy() { OnDisable(); }

}  // namespace Engine
