#pragma once
// Turns taps into rope shots from the hand: the first tap fires a new rope's first end, the
// second tap its second end. On the first two levels only the lesson's taps shoot.
#include "framework/state/GameState.h"
#include "game/FrameworkNames.h"
#include "game/events/BusEvents.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <string>

namespace Engine { class Animator; class Camera; }
namespace Quillo::Scripts::Game::Locations { class LocationManager; }

namespace Quillo::Scripts::Game::Player {

class RopesManager;

class PlayerShootController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlayerShootController"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanShoot() const { return canShoot; }
    void SetCanShoot(bool value) { canShoot = value; }

    // An end of the current rope landed on something tagged so (empty: it missed); on the
    // first two levels the ropes report it through their OnLessonLanding.
    void Hit(const std::string& tag);
    void GameStateChange(Systems::State::GameState gameState);
    void CheckRope();
    void ActivateSpecialRope(const Events::SpecialRopeSetEvent& data);

    // Editor-set.
    Engine::Ref<RopesManager> ropesManager;
    Engine::Ref<Engine::Transform> spawnTarget;
    Engine::Ref<Engine::Transform> rootForRopes;
    Engine::AssetRef<Engine::Template> ropeController;
    Engine::Ref<Engine::Animator> animator;

    // Run-time state, readable for the tutorial and tests.
    const Engine::Template* currentRopeTemplate = nullptr;
    Engine::Ref<Rope::RopeController> currentRope;
    int shootCount = 0;
    bool waitHit = false;

    // Raised by the special skin reward when a special rope is chosen.
    static inline Engine::Action<> ActivateSpecialRopeSkinAction;

    // The two-tap lesson's steps: the tap's end landed where it should (1: on the robot,
    // 2: on a hazard), or the lesson starts again. The lesson's panels listen.
    Engine::Event<int> OnLessonStep;
    Engine::Event<> OnLessonReset;

    static const Engine::FieldTable<PlayerShootController>& Fields();

private:
    Rope::RopeController* CurrentRope() const;
    void ShootAt(const Engine::Vector3& direction);
    const Engine::Template* SpecialRopeTemplate(int index) const;

    bool canShoot = false;
    Engine::Ref<Engine::Camera> myCamera;
};

}  // namespace Quillo::Scripts::Game::Player
