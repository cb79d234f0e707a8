/*
 * Plays a squash-and-spring animation and a sound when an enemy hits the trampoline. Awake makes
 * sure the animator has a controller, building a shared one in code if none is set;
 * OnCollisionEnter then fires its trigger. The two meet in RestClip and the trigger name, which
 * must agree on both sides.
 */
#include "game/obstacles/TrampolineController.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "game/interactables/TagType.h"
#include "game/managers/GameDataManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace Quillo::Scripts::Game::Obstacles {

// The hash must come from the same text that SpringController passes to AddTrigger.
const int TrampolineController::Trampoline = Engine::Animator::StringToHash("Trampoline");

const Engine::FieldTable<TrampolineController>& TrampolineController::Fields() {
    static const Engine::FieldTable<TrampolineController> t{{"animator", &TrampolineController::animator}};
    return t;
}

std::shared_ptr<const Engine::AnimatorController> TrampolineController::SpringController() {
    // Built on the first call and shared by every trampoline that uses it, hence const.
    static const std::shared_ptr<const Engine::AnimatorController> made = [] {
        auto rest = std::make_shared<Engine::AnimationClip>();
        // OnCollisionEnter recognises rest by this clip name, so a controller set in the editor
        // must name its rest clip the same or the trampoline never bounces.
        rest->name = RestClip;
        rest->length = 1;
        rest->Track("Mat").scale = {{0, Engine::Vector3(1)}, {1, Engine::Vector3(1)}};
        // The mat gives under the robot, springs up past its rest and settles.
        auto bounce = std::make_shared<Engine::AnimationClip>();
        bounce->name = "Trampoline Bounce Animation Clip";
        bounce->length = 0.5f;
        bounce->loop = false;
        // The height drops to 0.3 at 0.08 s, peaks at 1.8 at 0.22 s and is back at 1 by 0.5 s, the
        // scale the rest clip holds, so the return shows no jump.
        bounce->Track("Mat").scale = {{0, Engine::Vector3(1)},
                                      {0.08f, Engine::Vector3(1.05f, 0.3f, 1.05f)},
                                      {0.22f, Engine::Vector3(0.97f, 1.8f, 0.97f)},
                                      {0.36f, Engine::Vector3(1.f, 0.85f, 1.f)},
                                      {0.5f, Engine::Vector3(1)}};
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddTrigger("Trampoline");
        c->AddState("Default", rest);
        c->AddState("Bounce", bounce);
        c->AddTransition("Default", "Bounce").conditions.push_back({"Trampoline"});
        auto& back = c->AddTransition("Bounce", "Default");
        // No condition is set here: the bounce goes back to rest by itself once it has played,
        // which makes the spring ready again.
        back.hasExitTime = true;
        back.exitTime = 1;
        return c;
    }();
    return made;
}

void TrampolineController::Awake() {
    if (!animator) animator = gameObject()->GetComponent<Engine::Animator>();
    if (animator && !animator->controller()) animator->SetController(SpringController());
}

void TrampolineController::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Interactables::Tags::Enemy)) return;
    // Only a spring at rest bounces again.
    if (!animator || animator->CurrentClipName(0) != RestClip) return;
    Vantor::Scripts::Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::TrampolineAudio, 1);
    animator->SetTrigger(Trampoline);
}

}  // namespace Quillo::Scripts::Game::Obstacles
