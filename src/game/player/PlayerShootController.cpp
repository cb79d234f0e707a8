/*
 * Turns a press into a rope shot. Update checks the press, casts a ray from the camera and works
 * out a direction from the hand, then ShootAt either makes a new rope from currentRopeTemplate or
 * fires the second end of currentRope. The rope reports back through its own events, to Hit for
 * the two-tap lesson and to the ropes manager once connected. shootCount and waitHit hold the
 * lesson's place between a tap and its landing. CheckRope must have picked a template before the
 * first shot, so Awake calls it.
 */
#include "game/preview/SpecialSkinEvents.h"
#include "game/player/PlayerShootController.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"
#include "framework/bus/PubSubManager.h"
#include "framework/state/GameStateManager.h"
#include "game/interactables/TagType.h"
#include "game/locations/LocationManager.h"
#include "game/managers/GameDataManager.h"
#include "game/player/RopesManager.h"
#include "platform/core/Exists.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

#include <glm/glm.hpp>

namespace Quillo::Scripts::Game::Player {
namespace {
using Systems::State::GameState;
using Systems::State::GameStateManager;
using Managers::GameDataManager;

// Hashed once at load, so a shot passes a number to the animator and not a string.
const int ShootHash = Engine::Animator::StringToHash("Shoot");
// Measured along the camera's ray, not from the hand.
constexpr float MaxShootDistance = 20.f;
// How deep under the pointer the aim point lies when the ray meets nothing.
constexpr float MissDepth = 10.f;

// Unit vector from `from` to `to`; (3, 0, 4) seen from the origin gives (0.6, 0, 0.8). Points
// closer than about a millionth of a unit give forward instead, since normalizing a zero vector
// would yield NaN and send the rope nowhere.
Engine::Vector3 Direction(const Engine::Vector3& to, const Engine::Vector3& from) {
    const Engine::Vector3 d = to - from;
    return glm::dot(d, d) > 1e-12f ? glm::normalize(d) : Engine::Vector3(0, 0, 1);
}

}  // namespace

const Engine::FieldTable<PlayerShootController>& PlayerShootController::Fields() {
    using C = PlayerShootController;
    // Holds the members set in the editor; run-time state such as currentRope and shootCount stays
    // out of it.
    static const Engine::FieldTable<C> t{{"ropesManager", &C::ropesManager},
                                         {"spawnTarget", &C::spawnTarget},
                                         {"rootForRopes", &C::rootForRopes},
                                         {"ropeController", &C::ropeController},
                                         {"animator", &C::animator}};
    return t;
}

void PlayerShootController::Awake() {
    // These events are static or global and can outlast this component, so each subscription here
    // needs its match in OnDestroy, or the event would call into a destroyed object.
    GameStateManager::OnGameStateChange.Add(this, &PlayerShootController::GameStateChange);
    ActivateSpecialRopeSkinAction.Add(this, &PlayerShootController::CheckRope);
    // A second event of the same name, declared elsewhere; both lead to CheckRope, so either
    // source can change the rope.
    Preview::SpecialSkinEvents::ActivateSpecialRopeSkinAction.Add(this, &PlayerShootController::CheckRope);
    Systems::PubSub::PubSubManager::RegisterListener<Events::SpecialRopeSetEvent>(
        this, &PlayerShootController::ActivateSpecialRope);
    myCamera = Engine::Camera::main();
    CheckRope();
}

void PlayerShootController::Start() {
    // One throw-away shot far below the level, so the rope's first use costs nothing in play.
    if (!ropeController) return;
    Engine::GameObject* made = Engine::Instantiate(*ropeController, Engine::Vector3(0, -10, -10), Engine::Quaternion(1, 0, 0, 0),
                                                   rootForRopes.get());
    if (auto* rope = made ? made->GetComponent<Rope::RopeController>() : nullptr) {
        // Two calls, because a rope has two ends and each Shoot fires one. This rope gets no
        // handlers and never becomes currentRope, so neither the lesson nor the player's first tap
        // notices it.
        rope->Shoot(Engine::Vector3(0, -1, 0));
        rope->Shoot(Engine::Vector3(0, -1, 0));
    }
}

void PlayerShootController::OnDestroy() {
    GameStateManager::OnGameStateChange.Remove(this, &PlayerShootController::GameStateChange);
    ActivateSpecialRopeSkinAction.Remove(this, &PlayerShootController::CheckRope);
    Preview::SpecialSkinEvents::ActivateSpecialRopeSkinAction.Remove(this, &PlayerShootController::CheckRope);
    Systems::PubSub::PubSubManager::UnregisterListener<Events::SpecialRopeSetEvent>(
        this, &PlayerShootController::ActivateSpecialRope);
}

// Goes through Exists because the reference may name a rope that was destroyed by someone else;
// callers only need to test for null.
Rope::RopeController* PlayerShootController::CurrentRope() const {
    Rope::RopeController* r = currentRope.get();
    return Engine::Exists(r) ? r : nullptr;
}

void PlayerShootController::Update() {
    if (canShoot && Engine::Input::GetMouseButtonDown(0) && GameStateManager::CurrentState() == GameState::Game) {
        const Engine::Vector2 pointer(Engine::Input::mousePosition());
        // A tap on a button belongs to the interface, not to the level.
        const bool overUi = Engine::UI::UISystem::Of(*world()).IsPointerOverUI(pointer);
        // Asked for again here when Awake found no main camera or the one it found is gone.
        if (!myCamera) myCamera = Engine::Camera::main();
        if (!overUi && myCamera && spawnTarget) {
            const Engine::Ray ray = myCamera->ScreenPointToRay(pointer);
            Engine::RaycastHit hit;
            bool accepted = false;
            Engine::Vector3 direction;
            if (Engine::Physics::Raycast(ray.origin, ray.direction, MaxShootDistance, hit) && hit.transform) {
                direction = Direction(hit.point, spawnTarget->position());
                Engine::GameObject* go = hit.transform->gameObject();
                // The lesson's first tap must point at an enemy and the second at something
                // deadly. waitHit refuses a further step until Hit reports where the last end
                // landed. The counters move on later levels too, but there they do not decide
                // whether the shot is fired.
                if (shootCount == 0 && go->CompareTag(Interactables::Tags::Enemy) && !waitHit) {
                    waitHit = true;
                    shootCount = 1;
                    accepted = true;
                } else if (shootCount == 1 && go->CompareTag(Interactables::Tags::Deadly) && !waitHit) {
                    waitHit = true;
                    shootCount = 2;
                    accepted = true;
                }
            } else {
                // Nothing within reach: aim at the point MissDepth in front of the camera under
                // the pointer, so the rope still flies where the player tapped.
                direction = Direction(myCamera->ScreenToWorldPoint(pointer, MissDepth), spawnTarget->position());
            }
            // Below level 3 a tap that is not the lesson's next step is dropped without a shot;
            // from level 3 on, each tap that gets this far shoots.
            if (GameDataManager::CurrentLevel() >= 3 || accepted) ShootAt(direction);
        }
    }
    if (canShoot) return;
    // A half-shot rope goes as soon as shooting stops (the character walks on).
    if (Rope::RopeController* r = CurrentRope()) r->DestroyRope();
    currentRope = {};
}

void PlayerShootController::ShootAt(const Engine::Vector3& direction) {
    if (animator) animator->SetTrigger(ShootHash);
    Rope::RopeController* rope = CurrentRope();
    // No current rope, or one with both ends spent, means this tap starts a new rope; otherwise it
    // fires the second end of the one in hand.
    if (!rope || rope->ShooCount() >= 2) {
        if (!currentRopeTemplate) {
            Engine::Log::Error("PlayerShootController: no rope template to shoot");
            return;
        }
        Engine::GameObject* made = Engine::Instantiate(*currentRopeTemplate, rootForRopes.get());
        rope = made ? made->GetComponent<Rope::RopeController>() : nullptr;
        if (!rope) {
            Engine::Log::Error("PlayerShootController: the rope template has no RopeController");
            // Without the controller the object could never be shot or removed later, so it goes
            // at once.
            if (made) world()->Destroy(made);
            return;
        }
        rope->Initialize();
        // The rope may outlive this shooter by a frame (scene reloads): hear it only while here.
        const Engine::Ref<PlayerShootController> self(this);
        // Handlers are added before Shoot so that a landing or connection raised from then on is
        // heard. The numbers 0 and 1 keep the two subscriptions' keys apart.
        rope->OnLessonLanding.Add(Engine::HandlerKey::Token(this, 0), [self](const std::string& tag) {
            if (PlayerShootController* s = self.get()) s->Hit(tag);
        });
        // The handler holds the manager and not the shooter, so a rope that connects after the
        // shooter is gone is still counted.
        const Engine::Ref<RopesManager> ropes = ropesManager;
        rope->OnConnected.Add(Engine::HandlerKey::Token(this, 1), [ropes](Rope::RopeController* connected) {
            if (RopesManager* m = ropes.get()) m->AddRope(connected);
        });
        rope->transform()->SetPosition(spawnTarget->position());
        rope->transform()->SetRotation(spawnTarget->rotation());
        rope->Shoot(direction);
        rope->SetSpawnTarget(spawnTarget.get());
        // Remembered for the next tap, which will fire the second end.
        currentRope = rope;
    } else {
        rope->Shoot(direction);
        // Both ends are out, so the rope is let go: the cleanups in Update and GameStateChange no
        // longer touch it, and the next tap makes a new one.
        currentRope = {};
    }
}

void PlayerShootController::Hit(const std::string& tag) {
    waitHit = false;
    auto reset = [this] {
        OnLessonReset.Invoke();
    };
    if (tag.empty()) {
        // A miss starts the lesson over from the enemy tap.
        shootCount = 0;
        reset();
        return;
    }
    // shootCount names the step awaiting its landing. With 1, landing on an enemy raises step 1,
    // while landing on anything else sets the count to 0, drops the current rope and raises the
    // reset. With 0 no step is pending and the report is ignored.
    const char* expected = shootCount == 1 ? Interactables::Tags::Enemy : shootCount == 2 ? Interactables::Tags::Deadly : nullptr;
    if (!expected) return;
    if (tag == expected) {
        OnLessonStep.Invoke(shootCount);
        return;
    }
    shootCount = 0;
    if (Rope::RopeController* r = CurrentRope()) r->DestroyRope();
    currentRope = {};
    reset();
}

void PlayerShootController::GameStateChange(GameState gameState) {
    if (gameState != GameState::Game) return;
    // A rope left half shot from before play began or resumed must not take the first tap as its
    // second end.
    if (Rope::RopeController* r = CurrentRope()) r->DestroyRope();
    currentRope = {};
}

// Takes a zero-based index; null for an index out of range, an empty entry or a failed load, and
// only the failed load is logged.
const Engine::Template* PlayerShootController::SpecialRopeTemplate(int index) const {
    const auto& skins = GameDataManager::SpecialRopeSkins;
    if (index < 0 || index >= static_cast<int>(skins.size()) || !skins[index]) return nullptr;
    auto loaded = Engine::Resources::Load<Engine::Template>(skins[index]->ropeController);
    if (!loaded) {
        Engine::Log::Error("PlayerShootController: special rope " + std::to_string(index) + ": " + loaded.error);
        return nullptr;
    }
    return loaded.value;
}

void PlayerShootController::CheckRope() {
    const int index = GameDataManager::CurrentSpecialRopeSkinIndex();
    const Engine::Template* special = index == -1 ? nullptr : SpecialRopeTemplate(index);
    // -1 means no special rope is chosen. A special rope that cannot be loaded also falls back to
    // the ordinary one.
    currentRopeTemplate = special ? special : ropeController.get();
}

void PlayerShootController::ActivateSpecialRope(const Events::SpecialRopeSetEvent& data) {
    // The event counts ropes from 1, so with three skins it accepts 1 to 3 and loads index 0 to 2.
    // Unlike CheckRope, a failed load keeps the template already in use.
    if (data.Rope < 1 || data.Rope > static_cast<int>(GameDataManager::SpecialRopeSkins.size())) return;
    if (const Engine::Template* t = SpecialRopeTemplate(data.Rope - 1)) currentRopeTemplate = t;
}

}  // namespace Quillo::Scripts::Game::Player
