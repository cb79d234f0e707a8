#pragma once
// Where the rope reaches parts of the game that fill these in when they come up. Each
// entry does nothing (or answers the safe way) while it is empty.
#include "platform/audio/AudioClip.h"
#include "platform/core/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Quillo::Scripts::Game::Interactables {
class ActiveObject;
}

namespace Quillo::Scripts::Game::Rope {

class RopeController;

// The rope's sound clips; the progression data puts its clips here when it loads them.
struct RopeSounds {
    static inline Engine::AudioClipPtr ShootRopeAudio;
    static inline Engine::AudioClipPtr RopeConnectAudio;
    static inline Engine::AudioClipPtr RobotCollision;
};

struct RopeHooks {
    // The progression's current level number; empty means unknown (no lesson calls).
    static inline std::function<int()> CurrentLevel;
    // The shooter's Hit(tag), for the two-tap lesson; the shooter is the component handed
    // to RopeController::Initialize.
    static inline std::function<void(Engine::Component* shooter, const std::string& tag)> ShooterHit;
    // The connected-ropes queue's AddRope; ropesManager is the rope's RopesManager().
    static inline std::function<void(Engine::Component* ropesManager, RopeController& rope)> AddRope;
    // The landing effect at a point.
    static inline std::function<void(const Engine::Vector3& position)> VfxHit;
    // InteractableObject.Interact() of the activated object, when it has one.
    static inline std::function<void(Engine::GameObject* activated)> Interact;
    // Whether the body part's enemy is dead; empty means alive.
    static inline std::function<bool(Interactables::ActiveObject& bodyPart)> IsEnemyDead;
    // The equipped hand skin's rope colour; empty keeps the template's colours.
    static inline std::function<std::optional<Engine::Color>()> RopeColor;

    // Back to the start of a process.
    static void ResetStatics();
};

}  // namespace Quillo::Scripts::Game::Rope
