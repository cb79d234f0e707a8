#pragma once
// Pointer and touch state as game code reads it: buttons, position, touches. Events come
// from SDL (HandleSdlEvent) or from automation (Inject*), wait in a queue and are applied
// by BeginFrame, so everything read during a frame stays the same for that whole frame.
//
// A touch belongs to the picture it began on. When that picture changes (a scene load,
// another screen), NewScreen() ends every touch that began before: one still down is
// cancelled (a Cancel event, then nothing more of it), and downs still waiting or coming in
// the next moment are dropped, so a burst of fast taps made on one screen never lands on the
// next.
//
// The loop calls Input::BeginFrame() before World::Frame and Input::EndFrame() after it.
// "Down this frame" is true during the first frame after the event arrived, then cleared.
// A pointer changes state (down or up) at most once per frame: a down and up queued
// together become a down in one frame and an up in the next, so a quick tap is never lost.
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // movement during this frame
    TouchPhase phase = TouchPhase::Canceled;
};

// A reported pointer change, as the UI's pointer routing consumes it. Cancel ends a press
// without a release: the touch began on a screen that has gone.
struct PointerEvent {
    enum class Kind { Down, Up, Move, Cancel };
    Kind kind = Kind::Move;
    int pointerId = 0;  // the touch's fingerId
    Vector2 position{0, 0};
};

class Input {
public:
    // ---- reading (stable during a frame) ----
    // Button 0 is the primary pointer: the mouse's left button or the first touch.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();
    static int touchCount();
    // An index outside 0..touchCount()-1 logs an error and gives a cancelled touch.
    static Touch GetTouch(int index);
    // With multi-touch off only one touch is reported at a time; further fingers are
    // ignored until they lift.
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    // The pointer changes applied by the last BeginFrame, in order.
    static const std::vector<PointerEvent>& pointerEvents() { return frameEvents_; }
    // Counts BeginFrame calls, so a consumer handles each frame's events once.
    static long frameNumber() { return frameNumber_; }

    // ---- feeding ----
    // Translates one SDL_Event (passed as const void* so callers need no SDL header).
    // Returns true when the event was a pointer event.
    static bool HandleSdlEvent(const void* sdlEvent);
    // Automation: a pointer in screen pixels (origin bottom-left). pointerId tells
    // simultaneous injected pointers apart.
    static void InjectPointerDown(float x, float y, int pointerId = 0);
    static void InjectPointerUp(float x, float y, int pointerId = 0);
    static void InjectMove(float x, float y, int pointerId = 0);

    // ---- frame ----
    static void BeginFrame();
    static void EndFrame();
    // Forgets every pointer and queued event (a relaunch, tests).
    static void Reset();
    // The picture the player touches has changed. Touches that began before belong to what
    // went: those still down are cancelled at the end of this frame (or at the start of the
    // next when called between frames), and downs queued before the call are dropped. Mouse
    // and finger downs for NewScreenQuietSeconds of real time after it are dropped too, and
    // each one dropped holds the quiet on that long again: they were polled while the old
    // picture was still shown, or are a burst of taps begun on it, faster than anyone reacts
    // to the new one. Injected pointers queued after the call are kept: automation acts on
    // what it was last told.
    static void NewScreen();
    static constexpr double NewScreenQuietSeconds = 0.25;

    // Pointer sources, so a mouse, fingers and injected pointers never share a touch.
    enum class Source : std::uint8_t { Mouse, Finger, Injected };
    static void Queue(Source source, std::int64_t rawId, PointerEvent::Kind kind, Vector2 position);
    static void QueueMouseButton(int button, bool down);

private:
    struct Raw {
        Source source;
        std::int64_t rawId;
        PointerEvent::Kind kind;
        Vector2 position;
        int button;  // -1 for pointer events; 1 or 2 for the other mouse buttons
        std::uint64_t seq;  // order of arrival
    };
    struct Active {
        Source source;
        std::int64_t rawId;
        Touch touch;
        bool ignored = false;      // swallowed by the multi-touch switch
        bool changedThisFrame = false;
    };
    static Active* FindActive(Source s, std::int64_t id);
    static int FreeFingerId();
    static bool Apply(const Raw& e);  // false: must wait for the next frame
    static void EndTouchesOfOldScreen();
    static std::size_t DropQueuedDowns(bool (*stale)(const Raw&));

    static inline std::vector<Raw> pending_;
    static inline std::vector<Active> touches_;
    static inline std::vector<PointerEvent> frameEvents_;
    static inline bool multiTouch_ = true;
    static inline bool frameOpen_ = false;
    static inline long frameNumber_ = 0;
    static inline Vector2 mousePos_{0, 0};
    static inline bool hasPrimary_ = false;
    static inline Source primarySource_ = Source::Mouse;
    static inline std::int64_t primaryId_ = 0;
    static inline bool buttonDown_[3] = {false, false, false};
    static inline bool buttonUp_[3] = {false, false, false};
    static inline bool buttonHeld_[3] = {false, false, false};
    static inline std::uint64_t seq_ = 0;
    static inline bool newScreenPending_ = false;
    static inline std::uint64_t newScreenSeq_ = 0;  // events queued before the change
    static inline bool quiet_ = false;              // real downs are dropped from quietFrom_ on
    static inline double quietFrom_ = 0;
    static inline std::vector<PointerEvent> cancelled_;  // reported by the next BeginFrame
};

}  // namespace Engine
