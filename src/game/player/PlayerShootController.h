#pragma once
// Turns taps into rope shots from the hand: the first tap fires a new rope's first end, the
// second tap its second end. On the first two levels only the lesson's taps shoot.
#include "framework/state/GameState.h"
#include "game/events/BusEvents.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <string>

namespace Engine { class Animator; class Camera; }
namespace Quillo::Scripts::Game::Locations { class LocationManager; }

namespace Quillo::Scripts::Game::Player {

class RopesManager;

// The lesson panels' entry points; the tutorial fills them in when it exists.
struct TutorialHooks {
    static inline std::function<void(Engine::Component* tutorialManager, int hitCount)> Hit;
    static inline std::function<void(Engine::Component* tutorialManager)> ResetPanels;
    // The tutorial component on a lesson location's root, or null.
    static inline std::function<Engine::Component*(Locations::LocationManager&)> FindTutorial;
    static void ResetStatics() { Hit = nullptr; ResetPanels = nullptr; FindTutorial = nullptr; }
};

class PlayerShootController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlayerShootController"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanShoot() const { return canShoot; }
    void SetCanShoot(bool value) { canShoot = value; }

    void Initialize(Engine::Component* tutorialManager);
    void Hit(const std::string& tag);
    void GameStateChange(Vantor::Scripts::Systems::State::GameState gameState);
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
    Engine::Component* tutorialManager = nullptr;
    int shootCount = 0;
    bool waitHit = false;

    // Raised by the special skin reward when a special rope is chosen.
    static inline Engine::Action<> ActivateSpecialRopeSkinAction;

    static const Engine::FieldTable<PlayerShootController>& Fields();

private:
    Rope::RopeController* CurrentRope() const;
    void ShootAt(const Engine::Vector3& direction);
    const Engine::Template* SpecialRopeTemplate(int index) const;
    void SetTutorial(Locations::LocationManager* location);

    bool canShoot = false;
    Engine::Ref<Engine::Camera> myCamera;
};

}  // namespace Quillo::Scripts::Game::Player
