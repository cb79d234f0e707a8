/*
 * Replays a queue of raw pointer events into shared static state: the touch list, button flags,
 * pointer position and the frame's event list. Queueing only appends. BeginFrame settles a pending
 * screen change, then applies events in arrival order until one has to wait; EndFrame clears the
 * per-frame flags and removes ended touches. At most one touch is primary, and it drives button 0
 * and the mouse position while it is down.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <string>

namespace Engine {

bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && buttonDown_[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && buttonUp_[button]; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && buttonHeld_[button]; }
Vector3 Input::mousePosition() { return {mousePos_.x, mousePos_.y, 0.f}; }

int Input::touchCount() {
    int n = 0;
    for (const auto& a : touches_) if (!a.ignored) ++n;
    return n;
}

Touch Input::GetTouch(int index) {
    int n = 0;
    for (const auto& a : touches_) {
        // Ignored touches take no index, which keeps indices in step with touchCount.
        if (a.ignored) continue;
        if (n++ == index) return a.touch;
    }
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
               std::to_string(touchCount()) + ")");
    return Touch{};
}

void Input::Queue(Source source, std::int64_t rawId, PointerEvent::Kind kind, Vector2 position) {
    pending_.push_back({source, rawId, kind, position, -1, ++seq_});
}

void Input::QueueMouseButton(int button, bool down) {
    // The left button goes through Queue as a touch, so only 1 and 2 are accepted here. Apply uses
    // the number to index the three-element button arrays.
    if (button < 1 || button > 2) return;
    pending_.push_back({Source::Mouse, 0, down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, mousePos_, button, ++seq_});
}

void Input::InjectPointerDown(float x, float y, int pointerId) { Queue(Source::Injected, pointerId, PointerEvent::Kind::Down, {x, y}); }
void Input::InjectPointerUp(float x, float y, int pointerId) { Queue(Source::Injected, pointerId, PointerEvent::Kind::Up, {x, y}); }
void Input::InjectMove(float x, float y, int pointerId) { Queue(Source::Injected, pointerId, PointerEvent::Kind::Move, {x, y}); }

// The result points into touches_, so adding or removing a touch makes it invalid.
Input::Active* Input::FindActive(Source s, std::int64_t id) {
    // Newest first: an ended touch of the same source may still be listed this frame.
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
        if (it->source == s && it->rawId == id && it->touch.phase != TouchPhase::Ended) return &*it;
    return nullptr;
}

// Gives the lowest id not in the list: with 0 and 2 taken, it returns 1. Ended and ignored touches
// hold their ids until EndFrame removes them.
int Input::FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& a : touches_) used = used || a.touch.fingerId == id;
        if (!used) return id;
    }
}

bool Input::Apply(const Raw& e) {
    using K = PointerEvent::Kind;
    if (e.button > 0) {  // right or middle mouse button: state only, never a touch
        const int b = e.button;
        // The held checks make a repeated down, or an up without a down, change nothing.
        if (e.kind == K::Down && !buttonHeld_[b]) { buttonDown_[b] = true; buttonHeld_[b] = true; }
        if (e.kind == K::Up && buttonHeld_[b]) { buttonUp_[b] = true; buttonHeld_[b] = false; }
        return true;
    }
    Active* a = FindActive(e.source, e.rawId);
    switch (e.kind) {
    case K::Down: {
        if (a) return true;  // already down: a repeated down changes nothing
        // FindActive skips ended touches, so a lift from this frame has to be looked for here.
        // Waiting keeps the old touch's end and the new one's start in separate frames.
        for (const auto& t : touches_)
            if (t.source == e.source && t.rawId == e.rawId && t.changedThisFrame) return false;  // lifted this frame
        Active n{e.source, e.rawId, {}, false, true};
        n.touch.fingerId = FreeFingerId();
        n.touch.position = e.position;
        n.touch.phase = TouchPhase::Began;
        bool othersDown = false;
        for (const auto& t : touches_) othersDown = othersDown || (!t.ignored && t.touch.phase != TouchPhase::Ended);
        // An ignored touch is still listed, so its later moves and lift find an entry and stay
        // silent.
        n.ignored = othersDown && !multiTouch_;
        touches_.push_back(n);
        if (n.ignored) return true;
        frameEvents_.push_back({K::Down, n.touch.fingerId, e.position});
        // Only a touch that lands with no other reported touch down becomes primary. If the
        // primary lifts while a second finger stays, that finger does not take over button 0.
        if (!othersDown) {
            hasPrimary_ = true;
            primarySource_ = e.source;
            primaryId_ = e.rawId;
            buttonDown_[0] = true;
            buttonHeld_[0] = true;
            mousePos_ = e.position;
        }
        return true;
    }
    case K::Up: {
        if (!a) return true;  // not down: nothing to lift
        // The touch began in this same frame, so its end waits for the next one.
        if (a->changedThisFrame) return false;
        a->changedThisFrame = true;
        a->touch.deltaPosition += e.position - a->touch.position;
        a->touch.position = e.position;
        a->touch.phase = TouchPhase::Ended;
        if (a->ignored) return true;
        frameEvents_.push_back({K::Up, a->touch.fingerId, e.position});
        if (hasPrimary_ && primarySource_ == e.source && primaryId_ == e.rawId) {
            hasPrimary_ = false;
            buttonUp_[0] = true;
            buttonHeld_[0] = false;
            mousePos_ = e.position;
        }
        return true;
    }
    case K::Cancel: return true;  // never queued; only reported
    case K::Move: {
        if (!a) {
            // A hovering mouse (or injected pointer) still moves the pointer position.
            if (!hasPrimary_ && e.source != Source::Finger) mousePos_ = e.position;
            return true;
        }
        // Movement adds up because several moves can be applied in one frame: 10 to 14 to 20 gives
        // a delta of 10. Began is kept below, or code reading the phase would miss the start.
        a->touch.deltaPosition += e.position - a->touch.position;
        a->touch.position = e.position;
        if (a->touch.phase != TouchPhase::Began) a->touch.phase = TouchPhase::Moved;
        if (a->ignored) return true;
        frameEvents_.push_back({K::Move, a->touch.fingerId, e.position});
        if (hasPrimary_ && primarySource_ == e.source && primaryId_ == e.rawId) mousePos_ = e.position;
        return true;
    }
    }
    return true;
}

void Input::NewScreen() {
    newScreenPending_ = true;
    // This is the number the next queued event will get. If seq_ is 7, events up to 7 belong to
    // the old screen and 8 is the first of the new one.
    newScreenSeq_ = seq_ + 1;
}

// Removes the waiting touch downs that stale picks and keeps the rest in order. An up left without
// its down finds no touch in Apply and does nothing. The predicate is a plain function pointer, so
// it cannot capture and may read only static state.
std::size_t Input::DropQueuedDowns(bool (*stale)(const Raw&)) {
    const auto from = std::remove_if(pending_.begin(), pending_.end(),
                                     [stale](const Raw& r) { return r.kind == PointerEvent::Kind::Down && r.button < 0 && stale(r); });
    const auto dropped = static_cast<std::size_t>(pending_.end() - from);
    pending_.erase(from, pending_.end());
    return dropped;
}

void Input::EndTouchesOfOldScreen() {
    newScreenPending_ = false;
    for (auto& a : touches_) {
        if (a.ignored || a.touch.phase == TouchPhase::Ended) continue;
        // What this touch does from here (moves, its release) is swallowed.
        a.ignored = true;
        cancelled_.push_back({PointerEvent::Kind::Cancel, a.touch.fingerId, a.touch.position});
    }
    // Held is cleared without setting buttonUp_, so code polling button 0 sees no release to act
    // on.
    if (hasPrimary_) {
        hasPrimary_ = false;
        buttonHeld_[0] = false;
    }
    DropQueuedDowns([](const Raw& r) { return r.seq < newScreenSeq_; });
    quietFrom_ = Time::realtimeSinceStartup();
    quiet_ = true;
}

void Input::BeginFrame() {
    if (frameOpen_) EndFrame();
    frameOpen_ = true;
    ++frameNumber_;
    if (newScreenPending_) EndTouchesOfOldScreen();
    if (quiet_) {
        // A real finger or mouse down this soon after the change was aimed at the old
        // picture: polled while it was still shown, or tapped faster than anyone reacts.
        // A burst of fast taps that began on the old picture belongs to it as a whole: each
        // dropped tap holds the quiet on until the taps pause.
        const double now = Time::realtimeSinceStartup();
        // With a change at 10.0 the quiet runs to 10.25; a down dropped at 10.2 moves its end to
        // 10.45. A clock reading before quietFrom_ also ends it.
        if (now >= quietFrom_ && now < quietFrom_ + NewScreenQuietSeconds) {
            if (DropQueuedDowns([](const Raw& r) { return r.source != Source::Injected; }) > 0) quietFrom_ = now;
        } else {
            quiet_ = false;
        }
    }
    // Cancels go ahead of this frame's events, so a consumer ends old presses before it sees new
    // ones.
    frameEvents_.insert(frameEvents_.end(), cancelled_.begin(), cancelled_.end());
    cancelled_.clear();
    std::size_t done = 0;
    while (done < pending_.size() && Apply(pending_[done])) ++done;
    // The event that had to wait stays at the front with everything behind it, so events of
    // different pointers keep their order too.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}

void Input::EndFrame() {
    frameOpen_ = false;
    frameEvents_.clear();
    for (int b = 0; b < 3; ++b) buttonDown_[b] = buttonUp_[b] = false;
    // Ended touches stay listed until here so that the frame's code can still read their last
    // position and phase.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Active& a) { return a.touch.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (auto& a : touches_) {
        a.changedThisFrame = false;
        a.touch.deltaPosition = {0, 0};
        a.touch.phase = TouchPhase::Stationary;
    }
    if (newScreenPending_) EndTouchesOfOldScreen();
}

// The frame number, sequence counter and multi-touch setting are kept, so a consumer comparing
// frame numbers does not meet an old one again.
void Input::Reset() {
    pending_.clear();
    touches_.clear();
    frameEvents_.clear();
    frameOpen_ = false;
    mousePos_ = {0, 0};
    hasPrimary_ = false;
    for (int b = 0; b < 3; ++b) buttonDown_[b] = buttonUp_[b] = buttonHeld_[b] = false;
    newScreenPending_ = quiet_ = false;
    cancelled_.clear();
}

}  // namespace Engine
