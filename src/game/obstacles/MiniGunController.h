#pragma once
// The machine gun: while its platform is on it fires bursts of 30 volleys, one bullet
// from every barrel mouth a volley, spinning its barrel cluster; a burst every 4.5 s.
// BulletController is one bullet: a "Deadly" trigger flying straight ahead that is gone
// once it touches something solid or has flown its range.
#include "game/locations/IActivable.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Obstacles {

class MiniGunController : public Engine::Behaviour, public Locations::IActivable {
public:
    const char* TypeName() const override { return "MiniGunController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr int Volleys = 30;
    static constexpr float VolleyInterval = 0.05f;
    static constexpr float Pause = 3.0f;

    void Activate(bool isActive) override;
    void Awake() override;
    void OnDisable() override;

    bool IsShooting() const { return static_cast<bool>(shootRoutine); }
    // The bullets fired since the gun was last switched on (gone ones read null).
    const std::vector<Engine::Ref<Engine::GameObject>>& Bullets() const { return bullets; }

    static const Engine::FieldTable<MiniGunController>& Fields();

    // Editor fields. Left empty: spawnTargets are the children named "Spawn Target ..."
    // under the muzzle, the muzzle the "Muzzle" child.
    Engine::AssetRef<Engine::Template> bulletTemplate;
    std::vector<Engine::Ref<Engine::Transform>> spawnTargets;
    Engine::Ref<Engine::Transform> muzzle;

private:
    Engine::Routine Shooting();
    void ClearBullets();

    std::vector<Engine::Ref<Engine::GameObject>> bullets;
    Engine::RoutineHandle shootRoutine;
    bool reported = false;
};

class BulletController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "BulletController"; }
    unsigned WantedFrameHooks() const override { return kFixedUpdate; }

    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    static const Engine::FieldTable<BulletController>& Fields();

    // Units a second, and how far it flies before it is gone.
    float speed = 20.f;
    float range = 14.f;

private:
    float flown = 0;
};

}  // namespace Quillo::Scripts::Game::Obstacles
