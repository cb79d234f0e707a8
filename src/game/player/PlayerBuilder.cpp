#include "game/player/PlayerBuilder.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MeshLibrary.h"
#include "game/managers/GameDataManager.h"
#include "game/preview/HandLooks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Quillo::Scripts::Game::Player {
namespace {
using Builders::ChildNamed;
using Builders::MeshLibrary;
using Builders::Moved;
using Builders::Turned;

// The sleeve stays the same whatever the skin: the skin is the hand.
Engine::Material* SleeveMaterial() {
    static Engine::Material sleeve("Player Sleeve", Engine::Color(0.18f, 0.22f, 0.3f, 1));
    return &sleeve;
}

void AddMesh(Engine::GameObject* go, const Engine::Mesh* mesh, Engine::Material* shared) {
    auto* r = go->GetComponent<Engine::MeshRenderer>();
    if (!r) r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(shared);
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> PlayerHandsController() {
    static std::shared_ptr<const Engine::AnimatorController> made = [] {
        auto clip = [](Engine::AnimationClip c) { return std::make_shared<const Engine::AnimationClip>(std::move(c)); };
        Engine::HandRig rig;
        rig.wrist = "Right Hand";
        Engine::HandRunParams still;
        still.bob = 0, still.sway = 0;
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "Player Hands";
        c->AddBool("Run").AddTrigger("Grab").AddTrigger("Shoot");
        c->AddState("Idle", clip(Engine::HandRun(rig, still)));
        c->AddState("Run", clip(Engine::HandRun(rig)));
        c->AddState("Shoot", clip(Engine::HandShoot(rig)));
        c->AddState("Grab", clip(Engine::HandGrab(rig)));
        c->defaultState = "Idle";
        for (const char* s : {"Shoot", "Grab"}) {
            auto& t = c->AddAnyStateTransition(s);
            t.conditions.push_back({s, Engine::AnimatorConditionMode::If, 0});
            t.duration = 0.05f;
        }
        auto& run = c->AddTransition("Idle", "Run");
        run.conditions.push_back({"Run", Engine::AnimatorConditionMode::If, 0});
        run.duration = 0.1f;
        auto& stop = c->AddTransition("Run", "Idle");
        stop.conditions.push_back({"Run", Engine::AnimatorConditionMode::IfNot, 0});
        stop.duration = 0.1f;
        // After a shot the hand goes back to what the legs are doing.
        for (const char* to : {"Run", "Idle"}) {
            auto& back = c->AddTransition("Shoot", to);
            back.hasExitTime = true;
            back.exitTime = 1;
            back.duration = 0.1f;
            back.conditions.push_back({"Run", std::string(to) == "Run" ? Engine::AnimatorConditionMode::If
                                                                       : Engine::AnimatorConditionMode::IfNot, 0});
        }
        if (std::string problem = c->Validate(); !problem.empty())
            Engine::Log::System(Engine::LogLevel::Error, "Player animator controller: " + problem);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return made;
}

Engine::Status BuildPlayerHands(Engine::GameObject* root, const Engine::Json&) {
    // The object sits where the right hand is seen, near the bottom right of the view; the
    // hand itself stays at its origin because the clips key its local pose absolutely.
    Engine::GameObject* right = ChildNamed(root, "Right Hand", Engine::Vector3(0, 0, 0));
    ChildNamed(root, "Left Hand", Engine::Vector3(-0.3f, 0, 0));  // out of view: one hand fires
    // The fist wears the equipped skin: its hand mesh's parts in its materials.
    Engine::GameObject* palm = ChildNamed(right, "Palm", Engine::Vector3(0, 0, 0));
    const int skin = Managers::GameDataManager::CurrentSkinIndex();
    const auto& skins = Managers::GameDataManager::Hands;
    Engine::Status dressed = skin >= 0 && skin < static_cast<int>(skins.size())
                                 ? Preview::HandLooks::Dress(palm, skins[static_cast<std::size_t>(skin)])
                                 : Preview::HandLooks::Dress(palm, "Meshes/Hands", {"Materials/Hands Classic"});
    if (!dressed) Engine::Log::Error("Player Hands: " + dressed.error);

    // The forearm runs from the fist back towards the lower right corner, out of the view.
    Engine::GameObject* arm = ChildNamed(right, "Forearm", Engine::Vector3(0, 0, 0));
    AddMesh(arm, MeshLibrary::Get("Player Forearm", [] {
                const Engine::Vector3 along = glm::normalize(Engine::Vector3(0.35f, -0.55f, -0.45f));
                const Engine::Vector3 up(0, 1, 0);
                const Engine::Quaternion turn =
                    glm::angleAxis(std::acos(glm::dot(up, along)), glm::normalize(glm::cross(up, along)));
                return Moved(Turned(Engine::Mesh::Capsule(0.045f, 0.5f, 14, 5), turn), along * 0.27f);
            }),
            SleeveMaterial());

    auto* animator = root->GetComponent<Engine::Animator>();
    if (!animator) animator = root->AddComponent<Engine::Animator>();
    animator->SetController(PlayerHandsController());
    return {};
}

}  // namespace Quillo::Scripts::Game::Player
