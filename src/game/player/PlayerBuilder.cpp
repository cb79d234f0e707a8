#include "game/player/PlayerBuilder.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MeshLibrary.h"
#include "game/managers/GameDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Player {
namespace {
using Builders::ChildNamed;
using Builders::MeshLibrary;

Engine::Material* BodyMaterial() {
    static Engine::Material body("Player Body", Engine::Color(0.93f, 0.78f, 0.62f, 1));
    return &body;
}

Engine::Color HandColor() {
    const int i = Managers::GameDataManager::CurrentSkinIndex();
    const auto& hands = Managers::GameDataManager::Hands;
    if (i < 0 || i >= static_cast<int>(hands.size())) return Engine::Color(0.93f, 0.78f, 0.62f, 1);
    return hands[static_cast<std::size_t>(i)].ropeColor();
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

Engine::Status BuildPlayer(Engine::GameObject* root, const Engine::Json&) {
    Engine::GameObject* body = ChildNamed(root, "Body", Engine::Vector3(0, 0.9f, 0));
    AddMesh(body, MeshLibrary::Get("Player Body", [] { return Engine::Mesh::Capsule(0.3f, 1.6f); }), BodyMaterial());

    Engine::GameObject* hands = ChildNamed(root, "Hands", Engine::Vector3(0, 1.3f, 0.25f));
    const Engine::Mesh* hand = MeshLibrary::Get("Player Hand", [] { return Engine::Mesh::Sphere(0.09f, 12, 8); });
    const Engine::Color color = HandColor();
    for (const auto& [name, x] : {std::pair{"Left Hand", -0.28f}, std::pair{"Right Hand", 0.28f}}) {
        Engine::GameObject* h = ChildNamed(hands, name, Engine::Vector3(x, 0, 0.2f));
        AddMesh(h, hand, BodyMaterial());
        h->GetComponent<Engine::MeshRenderer>()->materialInstance()->color = color;
    }
    auto* animator = hands->GetComponent<Engine::Animator>();
    if (!animator) animator = hands->AddComponent<Engine::Animator>();
    animator->SetController(PlayerHandsController());
    return {};
}

}  // namespace Quillo::Scripts::Game::Player
