/*
 * Runs one robot from standing and walking to ragdoll, death and removal. Two bone trees share the
 * work: the animator moves the target bones, and Update copies their pose to the main bones while
 * physics is off. Hits and traps lead to ActivatePhysic, which hands the main bones to the physics
 * engine, or to Die. A boss loses health points and can blend back to its feet through GetUp;
 * ordinary robots stay down. The flags physicIsActive_, isUp, isMove and isDead_ gate these paths,
 * and the kept coroutine handles let a new event cancel an older one.
 */
#include "game/preview/SpecialSkinEvents.h"
#include "game/enemy/EnemyController.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"

#include "framework/audio/AudioManager.h"
#include "framework/bus/PubSubManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/builders/RobotSkin.h"
#include "game/builders/TextureAssets.h"
#include "game/enemy/Attack.h"
#include "game/vfx/VfxManager.h"
#include "game/events/BusEvents.h"
#include "game/interactables/BodyController.h"
#include "game/interactables/InteractableObject.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/rope/RopeLink.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <functional>

namespace Quillo::Scripts::Game::Enemy {

namespace {
// Held across frames as references: a part destroyed elsewhere reads as gone, not as a
// dangling pointer.
template <class T>
std::vector<Engine::Ref<T>> Refs(const std::vector<T*>& components) {
    return {components.begin(), components.end()};
}
// Copies out the parts that still exist. The result is a separate list, so a loop over it may
// destroy parts while the stored list stays as it is. Its positions can differ from the stored
// ones, so code that pairs bodies with rope links by index uses the stored lists instead.
template <class T>
std::vector<T*> Live(const std::vector<Engine::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (T* c = r.get()) out.push_back(c);
    return out;
}
}  // namespace

std::vector<Engine::RigidBody*> EnemyController::RigidBodies() const { return Live(rigidBodies); }
std::vector<Engine::CharacterJoint*> EnemyController::CharacterJoints() const { return Live(characterJoints); }
// Null when no body was found and also after the first one has been destroyed, so callers test the
// result.
Engine::RigidBody* EnemyController::MainRigidBody() const { return rigidBodies.empty() ? nullptr : rigidBodies.front().get(); }
Engine::ParticleSystem* EnemyController::FireVfx() const { return fireVfx.get(); }
Engine::ParticleSystem* EnemyController::IceVfx() const { return iceVfx.get(); }
Engine::ParticleSystem* EnemyController::ElectricityVfx() const { return electricityVfx.get(); }

using Engine::Vector3;
using Interactables::BodyController;
using Tasks::DailyTaskType;
using Systems::State::GameState;
using Systems::State::GameStateManager;
namespace PubSub = Systems::PubSub;

// The texts must match the animator's own trigger and float names, since the code below refers to
// them by hash alone.
const int EnemyController::Idle = Engine::Animator::StringToHash("Idle");
const std::array<int, 3> EnemyController::Walks = {Engine::Animator::StringToHash("Walk 1"), Engine::Animator::StringToHash("Walk 2"),
                                                   Engine::Animator::StringToHash("Walk 3")};
const std::array<int, 2> EnemyController::Attacks = {Engine::Animator::StringToHash("Attack 1"),
                                                     Engine::Animator::StringToHash("Attack 2")};
const int EnemyController::IdleAndWalkOffset = Engine::Animator::StringToHash("Idle And Walk Offset");
const int EnemyController::AttackOffset = Engine::Animator::StringToHash("Attack Offset");
const int EnemyController::GetUpFront = Engine::Animator::StringToHash("Get Up Front");
const int EnemyController::GetUpBack = Engine::Animator::StringToHash("Get Up Back");
const int EnemyController::Speed = Engine::Animator::StringToHash("Speed");

// Lists just the settings that can come by name from data; the remaining part references are
// looked up in FindParts and Awake.
const Engine::FieldTable<EnemyController>& EnemyController::Fields() {
    static const Engine::FieldTable<EnemyController> table{
        {"isBoss", &EnemyController::isBoss},
        {"isStaticEnemy", &EnemyController::isStaticEnemy},
        {"deadTexture", &EnemyController::deadTexture},
        {"mainRoot", &EnemyController::mainRoot},
        {"targetRoot", &EnemyController::targetRoot},
        {"groundLayerMask", &EnemyController::groundLayerMask},
    };
    return table;
}

namespace {

// The transform and everything under it, depth first, children in order.
void CollectTransforms(Engine::Transform* root, std::vector<Engine::Ref<Engine::Transform>>& out) {
    // A parent goes in before its children: A with children B and D, where B holds C, gives A, B,
    // C, D. Both bone trees are listed this way, so equal shapes give matching indexes, and world
    // poses written in this order do not disturb a bone that is already set.
    out.push_back(root);
    for (Engine::Transform* c : root->children()) CollectTransforms(c, out);
}

// Reuses a marker already on the object, so no second one is added, and sets the Enemy tag in both
// cases.
Interactables::InteractableObject* MarkAsEnemy(Engine::GameObject* go) {
    auto* marker = go->GetComponent<Interactables::InteractableObject>();
    if (!marker) marker = go->AddComponent<Interactables::InteractableObject>();
    marker->Initialize(Interactables::TagType::Enemy);
    return marker;
}

// A skin texture, or null with the path in the log.
const Engine::Image* LoadTexture(const std::string& path) {
    auto r = Builders::Textures::Load(path);
    if (!r.ok()) Engine::Log::Error("enemy skin: " + r.error);
    return r.value;
}

}  // namespace

// Fills only the references that are still empty, so roots set from data win over the lookup by
// child name. A missing effect stays null and later code tests for it; a missing root is logged,
// and Awake goes on with the lists it can fill.
void EnemyController::FindParts() {
    Engine::Transform* root = transform();
    if (!mainRoot) mainRoot = root->Find("Main Root");
    if (!targetRoot) targetRoot = root->Find("Target Root");
    if (!animator && targetRoot) animator = targetRoot->gameObject()->GetComponentInChildren<Engine::Animator>(true);
    if (!skinRenderer) skinRenderer = GetComponent<Builders::RobotSkin>();
    auto effect = [root](const char* name) -> Engine::ParticleSystem* {
        Engine::Transform* t = root->Find(name);
        return t ? t->gameObject()->GetComponent<Engine::ParticleSystem>() : nullptr;
    };
    if (!fireVfx) fireVfx = effect("Fire Vfx");
    if (!iceVfx) iceVfx = effect("Ice Vfx");
    if (!electricityVfx) electricityVfx = effect("Electricity Vfx");
    if (!mainRoot || !targetRoot) Engine::Log::Error(gameObject()->Path() + ": EnemyController needs \"Main Root\" and \"Target Root\"");
}

void EnemyController::Awake() {
    // These four subscriptions are undone in OnDestroy. One added here needs its removal there, or
    // the event would go on calling a freed robot.
    GameStateManager::OnGameStateChange.Add(this, &EnemyController::GameStateChange);
    Session::GameManager::ReviveAction.Add(this, &EnemyController::Revive);
    PubSub::PubSubManager::RegisterListener<Events::UseEnemySkinsEvent>(this, &EnemyController::UseEnemySkinFromCheat);
    // The offer's reveal has ended: the skin just drawn goes on at once.
    Preview::SpecialSkinEvents::ActivateSpecialEnemySkinAction.Add(this, &EnemyController::ActivateSpecialEnemySkin);
    listening_ = true;

    Engine::Transform* parent = transform()->parent();
    // The parent's height stands for the floor. With it at 0, CheckPossibilityForDie kills a robot
    // whose main body sinks below -0.1, and GetUp treats ground above 0.1 as raised.
    groundPositionY = parent ? parent->position().y : transform()->position().y;

    FindParts();
    if (mainRoot) {
        Engine::GameObject* m = mainRoot->gameObject();
        rigidBodies = Refs(m->GetComponentsInChildren<Engine::RigidBody>(true));
        ropeBodyLinks = Refs(m->GetComponentsInChildren<Engine::RopeLink>(true));
        characterJoints = Refs(m->GetComponentsInChildren<Engine::CharacterJoint>(true));
        CollectTransforms(mainRoot.get(), mainBones);
    }
    if (targetRoot) CollectTransforms(targetRoot.get(), targetBones);
    // Index 0 serves as the central body: ActivateIce keeps that one and strips the rest, and
    // GetUp works from its pose.
    if (!mainBody && !rigidBodies.empty()) mainBody = rigidBodies.front();
    _interactableObject = MarkAsEnemy(gameObject());

    currentMoveSpeed = MoveSpeed;
    if (animator) defaultAnimationMoveSpeed = animator->GetFloat(Speed);

    // Rope links are optional (the rope hinges to the bodies); when there are some they
    // must pair with the bodies by index.
    if (!ropeBodyLinks.empty() && ropeBodyLinks.size() != rigidBodies.size()) Engine::Log::Error("Error?");
    // After a mismatch the robot still runs: MatchBones, Update and GetUp go up to the end of the
    // shorter list, and the extra bones are not driven.
    if (mainBones.size() != targetBones.size()) Engine::Log::Error("Error?");
    MatchBones();

    // Parts start out held by the animation: kinematic, with speculative collision detection.
    // ActivatePhysic switches both settings together, and GetUp, the electric freeze and OnDisable
    // switch them back together.
    for (std::size_t i = 0; i < rigidBodies.size(); ++i) {
        Engine::RigidBody* body = rigidBodies[i].get();
        if (!body) continue;
        body->SetMass(isBoss ? 2.0f : 1.0f);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
        Engine::GameObject* part = body->gameObject();
        // The link back to this robot is what lets WayIsClear tell its own limbs from those of
        // another robot.
        auto* bc = part->GetComponent<BodyController>();
        if (!bc) bc = part->AddComponent<BodyController>();
        bc->SetEnemyController(this);
        MarkAsEnemy(part);
        if (i < ropeBodyLinks.size() && ropeBodyLinks[i]) ropeBodyLinks[i]->SetKinematicForParticles(true);
    }
    // With both swing limits at zero the joints keep the limbs from swinging out, so the ragdoll
    // falls fairly stiff.
    for (Engine::CharacterJoint* j : Live(characterJoints)) {
        j->SetSwing1Limit({0, 0, 0});
        j->SetSwing2Limit({0, 0, 0});
    }
    if (animator) {
        // A draw of 7 gives an offset of 0.7, so robots that start together can be at different
        // points of the cycle.
        animator->SetFloat(IdleAndWalkOffset, static_cast<float>(Engine::Random::Range(0, 10)) * 0.1f);
        animator->SetFloat(AttackOffset, Engine::Random::Range(0.0f, 0.2f));
        // Attack goes on the animator's object, not on the robot's root, because the clip's events
        // arrive beside the animator.
        if (!animator->GetComponent<Attack>()) animator->gameObject()->AddComponent<Attack>();
    }
}

void EnemyController::Start() {
    // A boss gets neither the location's textures nor the stored special skin here. Only the
    // texture for its death is chosen: its own first, the renderer's as the fallback.
    if (isBoss) {
        currentDeadTexture = deadTexture.get();
        if (!currentDeadTexture && skinRenderer) currentDeadTexture = skinRenderer->deadTexture;
        return;
    }
    if (skinRenderer) skinRenderer->material()->color = Engine::Color::White();
    int special = Managers::GameDataManager::CurrentSpecialEnemySkinIndex();
    const auto& skins = Managers::GameDataManager::SpecialEnemySkins;
    // An index of -1, one past the end of the list or an empty slot falls back to the location's
    // look. With 3 skins, 0 to 2 can select one and 3 falls back.
    if (special == -1 || special < -1 || special >= static_cast<int>(skins.size()) || !skins[static_cast<std::size_t>(special)]) {
        const Data::LocationData* location = Session::GameManager::LocationData;
        if (location && !location->enemyTexture.empty())
            SetSkin(LoadTexture(location->enemyTexture), LoadTexture(location->enemyDeadTexture));
        else if (skinRenderer)
            currentDeadTexture = skinRenderer->deadTexture;  // the builder's own livery
    } else {
        const auto* s = skins[static_cast<std::size_t>(special)];
        SetSkin(LoadTexture(s->specialSkinTexture), LoadTexture(s->specialSkinDeadTexture));
    }
}

// Decides per bone whether Update may copy the local pose. That pose means the same in both trees
// only if the two parents are one object or sit at the same index. Two roots under one parent are
// the first case; their direct children, with parents at index 0 in both lists, are the second.
// For the other bones Update copies the world pose.
void EnemyController::MatchBones() {
    const std::size_t n = std::min(mainBones.size(), targetBones.size());
    localCopy.assign(n, false);
    auto indexOf = [](const std::vector<Engine::Ref<Engine::Transform>>& bones, Engine::Transform* t) {
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].get() == t) return static_cast<long>(i);
        return -1L;
    };
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* mp = mainBones[i]->parent();
        Engine::Transform* tp = targetBones[i]->parent();
        const long mi = indexOf(mainBones, mp), ti = indexOf(targetBones, tp);
        localCopy[i] = (mp == tp) || (mi >= 0 && mi == ti);
    }
}

// A null texture leaves the current one in place, so a failed load keeps the old look. The dead
// texture is only remembered here; Die puts it on.
void EnemyController::SetSkin(const Engine::Image* live, const Engine::Image* dead) {
    if (skinRenderer && live) skinRenderer->material()->mainTexture = live;
    if (dead) currentDeadTexture = dead;
}

void EnemyController::Update() {
    // Cleared ahead of the early return, so the flag ends at the next Update on a fallen robot
    // too.
    isHit_ = false;
    // While physics moves the bodies, a trap holds them or GetUp is blending, copying the animated
    // pose would overwrite the same bones.
    if (physicIsActive_ || !isUp) return;
    std::size_t n = std::min({mainBones.size(), targetBones.size(), localCopy.size()});
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* m = mainBones[i].get();
        Engine::Transform* t = targetBones[i].get();
        if (!m || !t) continue;
        if (localCopy[i]) {
            if (m->localPosition() != t->localPosition() || m->localRotation() != t->localRotation())
                m->SetLocalPositionAndRotation(t->localPosition(), t->localRotation());
        } else {
            m->SetPositionAndRotation(t->position(), t->rotation());
        }
    }
}

// Works once: a later call changes neither the target nor the watch, so two PathWatch loops cannot
// run on one robot. The walk itself is started by PathWatch when the way is clear.
void EnemyController::ActivateEnemy(Engine::Transform* newTarget) {
    if (isActive_) return;
    target = newTarget;
    isActive_ = true;
    pathWatchRoutine = StartCoroutine(PathWatch());
}

// Looks twice a second. ActivateTarget returns at once for a robot already walking and
// DeactivateTarget for one already standing, so getting the same answer again does not restart the
// walk or the idle clip.
Engine::Routine EnemyController::PathWatch() {
    for (;;) {
        // A shocked robot is stunned: it sets off again when the shock is over.
        if (!physicIsActive_ && isUp && !isShoking) {
            if (WayIsClear())
                ActivateTarget();
            else
                DeactivateTarget();
        }
        co_await Engine::Seconds{0.5f};
    }
}

bool EnemyController::WayIsClear() const {
    Engine::Transform* root = transform();
    Vector3 forward = root->forward();
    // The ray starts 0.5 ahead and 0.2 up and is 1.5 long, so it covers 0.5 to 2.0 in front of the
    // root. Only colliders tagged Enemy can block the way; others are passed over.
    Vector3 origin = root->position() + forward * 0.5f + Vector3(0, 0.2f, 0);
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(origin, forward, 1.5f)) {
        if (!hit.collider) continue;
        Engine::GameObject* other = hit.collider->gameObject();
        if (!other->CompareTag(Interactables::Tags::Enemy)) continue;
        // Its own limbs swinging ahead of it do not block it.
        auto* part = other->GetComponentInParent<BodyController>();
        if (part && part->EnemyController() == this) continue;
        return false;
    }
    return true;
}

void EnemyController::ActivateTarget() {
    // isMove stays true after arrival, which keeps PathWatch from sending the robot off again
    // while it attacks.
    if (isStaticEnemy || isMove) return;
    Engine::Transform* t = target.get();
    if (!t) return;
    StopDeathWatch();
    isMove = true;
    if (animator) animator->SetTrigger(isBoss ? Walks[0] : Walks[static_cast<std::size_t>(Engine::Random::Range(0, 3))]);

    Engine::Transform* root = transform();
    // The goal lies in front of the target, on the side it faces, so the robot stops short of it.
    Vector3 attackPoint = t->position() + t->forward();
    Engine::Tweens::LookAt(root, attackPoint, 0.5f, true);
    float distance = glm::length(attackPoint - root->position());
    // The callback holds a Ref and not a bare pointer, because the robot may be gone by the time
    // the walk completes.
    Engine::Ref<EnemyController> self(this);
    // The duration follows from the distance: 6 units at speed 2 take 3 seconds. The speed is read
    // only here, so SlowDown has to run before this call to affect the walk.
    Engine::Tweens::Move(root, attackPoint, distance / currentMoveSpeed).OnComplete([self] {
        EnemyController* e = self.get();
        if (!e) return;
        if (Engine::Transform* ch = e->target.get()) Engine::Tweens::LookAt(e->transform(), ch->position(), 0.5f, true);
        if (e->animator) e->animator->SetTrigger(e->isBoss ? Attacks[0] : Attacks[static_cast<std::size_t>(Engine::Random::Range(0, 2))]);
    });
}

// The move and the turn both run on the root, so one Kill ends them; without it the robot would
// slide on in its idle pose.
void EnemyController::DeactivateTarget() {
    if (!isMove) return;
    isMove = false;
    Engine::Tweens::Kill(transform());
    if (animator) animator->SetTrigger(Idle);
}

// Adds up damage towards a limit and counts nothing outside the Game state. Below the limit a boss
// only keeps the count, while an ordinary robot already falls over. At the limit the boss loses a
// health point through Hit and counts from 0 again; the ordinary robot dies. With a limit of 3 and
// damage of 1, the third call is the one that does it.
void EnemyController::Activate(int damage, TagType tagType) {
    if (GameStateManager::CurrentState() != GameState::Game) return;
    if (!isDead_) {
        // Remembered for later: Die credits the balloon too when something else kills the robot.
        if (tagType == TagType::Balloon) _isConnectedWithBalloon = true;
        hitCount += std::max(damage, 0);  // a misauthored negative damage must not heal
        if (isBoss) {
            if (hitCount < MaxHitCountForBoss) return;
            StopGetUp();
            hitCount = 0;
            Hit(TagType::Rope);
        } else {
            if (hitCount < MaxHitCount) {
                ActivatePhysic();
                return;
            }
            Die(TagType::Rope);
        }
    }
    // Reached after a deadly hit and by calls on a robot already dead; the bodies are then changed
    // only if physics is off.
    if (!isBoss) ActivatePhysic();
}

void EnemyController::Hit(TagType tagType) {
    if (isDead_) return;
    isHit_ = true;
    if (isBoss) {
        Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::BossDamage, 1);
        hitCount = 0;
        // The boss falls at each hit, even with points left; once it has lain still,
        // CheckPossibilityForDie starts GetUp.
        ActivatePhysic();
        healthPoints = std::max(healthPoints - 1, 0);
        // Listeners get the share that is left: 3 of 4 points arrive as 0.75.
        OnBossHealthChanged.Invoke(static_cast<float>(healthPoints) / MaxHealthPoints);
        if (healthPoints != 0) return;
    }
    Die(tagType);
}

// Turns the robot into a ragdoll. A call while it is one already still matters: it cancels a
// planned get-up and restarts the death watch, so the watch's timers count from the newest hit.
void EnemyController::ActivatePhysic() {
    StopGetUp();
    StopDeathWatch();
    if (!isDead_) StartDeathWatch();
    if (physicIsActive_) return;
    // Has to run before isMove is cleared: DeactivateTarget returns at once when isMove is false,
    // and the walk would go on under the ragdoll.
    DeactivateTarget();
    physicIsActive_ = true;
    isMove = false;
    isUp = false;
    for (Engine::RigidBody* body : Live(rigidBodies)) {
        body->SetIsKinematic(false);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
        // The ragdoll starts from rest, so callers that throw the robot set their velocities after
        // this call.
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
}

void EnemyController::Die(TagType tagType) {
    // A robot dies once and only during play, so tasks, sounds and listeners count it a single
    // time.
    if (GameStateManager::CurrentState() != GameState::Game || isDead_) return;
    using Tasks::DailyTasksEventsManager;
    if (isBoss) {
        OnBossHealthChanged.Invoke(0);
        DailyTasksEventsManager::Invoke(DailyTaskType::KillBoss, 1);
    } else {
        DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    }
    // A balloon attached earlier shares the credit: a saw kill then counts for the saw and for the
    // balloon. A kill by the balloon itself is left to the switch, or it would count twice.
    if (tagType != TagType::Balloon && _isConnectedWithBalloon) DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithBalloon, 1);
    switch (tagType) {
        case TagType::Box: DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithBox, 1); break;
        case TagType::Balloon: DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithBalloon, 1); break;
        case TagType::Minigun: DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithMinigun, 1); break;
        case TagType::Saw: DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithSaw, 1); break;
        case TagType::Tesla: DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithTesla, 1); break;
        case TagType::Rope: DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithRope, 1); break;
        default: break;
    }
    StopDeathWatch();
    // The two delayed-death coroutines clear their own handles before they call Die, so these
    // stops do not cut off the coroutine that is making this very call.
    StopRemoveRopesAndTimerForDie();
    DeactivateTimerForDieFromFireOrElectric();

    // Dead before anyone hears of it, so a listener asking sees the truth.
    isDead_ = true;
    Session::GameManager::EnemyDieAction.Invoke(isBoss);

    Systems::Vibration::VibrationManager::Vibrate(Systems::Vibration::HapticTypes::MediumImpact);
    Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::RobotExplosionAudio, 1);
    if (mainBody) Vfx::VfxManager::Explosion(mainBody->position());

    if (iceVfx) iceVfx->Stop();
    if (fireVfx) fireVfx->Stop();
    DeactivateElectricity();
    KillSkinTweens();
    if (skinRenderer) skinRenderer->material()->color = Engine::Color::White();
    Engine::Tweens::Kill(transform());

    EnemyDieAction.Invoke(this);

    if (animator) animator->SetEnabled(false);
    // Since isDead_ is already set, this frees the bodies without starting a new death watch. With
    // the joints destroyed after it, the parts come apart.
    ActivatePhysic();
    for (Engine::CharacterJoint* j : Live(characterJoints)) Engine::World::Current().Destroy(j);
    characterJoints.clear();
    // Only ActivateIce fills this list, so this is the end of a frozen ordinary robot.
    if (!bonesFromRigidBody.empty()) Shatter();

    if (skinRenderer) {
        skinRenderer->material()->color = Engine::Color::White();
        if (currentDeadTexture) skinRenderer->material()->mainTexture = currentDeadTexture;
    }
    // Comes after Shatter so that the pieces it has just added to rigidBodies get the ice effect
    // as well.
    if (isIceActivated)
        for (Engine::RigidBody* body : Live(rigidBodies)) Vfx::VfxManager::BodyIce(body->transform()->position());
    // The random delay means that robots killed together need not vanish at the same moment.
    Invoke([this] { DestroyEnemy(); }, Engine::Random::Range(2.0f, 5.0f));
}

void EnemyController::Shatter() {
    // The frozen block breaks into its bones, each a heavy piece of its own.
    for (const auto& ref : bonesFromRigidBody) {
        Engine::Transform* bone = ref.get();
        if (!bone) continue;
        // Hung under the robot's root, a piece no longer follows the pelvis or another bone.
        bone->SetParent(transform(), true);
        Engine::GameObject* piece = bone->gameObject();
        for (Engine::Collider* c : piece->GetComponents<Engine::Collider>()) c->SetEnabled(true);
        auto* body = piece->AddComponent<Engine::RigidBody>();
        body->SetMass(5.0f);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
        auto* link = piece->AddComponent<Engine::RopeLink>();
        link->SetKinematicForParticles(true);
        // Added to the common list so that DestroyEnemy removes the pieces too.
        rigidBodies.emplace_back(body);
        ropeBodyLinks.emplace_back(link);
    }
    bonesFromRigidBody.clear();
    StartCoroutine(RemoveRopes());
}

// Removes the part objects but only switches off the robot itself, which keeps its subscriptions
// until OnDestroy. The lists are emptied first, so OnDisable finds no bodies to touch.
void EnemyController::DestroyEnemy() {
    for (Engine::RigidBody* body : Live(rigidBodies)) Engine::World::Current().Destroy(body->gameObject());
    rigidBodies.clear();
    ropeBodyLinks.clear();
    gameObject()->SetActive(false);
}

void EnemyController::Revive() {
    if (isDead_ || !isActive_ || physicIsActive_) return;
    StopGetUp();
    StopDeathWatch();
    // Zeroes the velocities, so the push below has to come after it.
    ActivatePhysic();
    Vector3 back = -transform()->forward();
    for (Engine::RigidBody* body : Live(rigidBodies)) body->SetVelocity(back * 5.0f);
    // Replaces the 5 it has just been given: the main body flies back at 20 and pulls the slower
    // limbs along by their joints.
    if (mainBody) mainBody->SetVelocity(back * 20.0f);
}

// When the level is lost, halts the active robots that are not ragdolls. isMove is left as it was,
// so PathWatch does not start a walking robot again while its way stays clear.
void EnemyController::GameStateChange(GameState gameState) {
    if (gameState != GameState::LevelFailed) return;
    if (!isActive_ || physicIsActive_) return;
    if (animator) animator->SetTrigger(Idle);
    Engine::Tweens::Kill(transform());
    StopDeathWatch();
}

// The old watch must be stopped first; starting over a live handle would leave a loop that can no
// longer be stopped by it.
void EnemyController::StartDeathWatch() { checkPossibilityForDieRoutine = StartCoroutine(CheckPossibilityForDie()); }

void EnemyController::StopDeathWatch() {
    if (checkPossibilityForDieRoutine) StopCoroutine(checkPossibilityForDieRoutine);
    checkPossibilityForDieRoutine = {};
}

// Examines the fallen robot every half second until it is stopped. Die does nothing outside the
// Game state, so a robot that qualifies at such a time is tried again at the next look.
Engine::Routine EnemyController::CheckPossibilityForDie() {
    const Vector3 startPos = transform()->position();
    float timer = 0;
    float lyingTime = 0;
    for (bool first = true;; first = false) {
        if (!first) timer += 0.5f;
        if (mainBody) {
            // Each still look adds 0.5 and a speed of 0.3 or more resets the sum, so a boss passes
            // the limit at its third still look in a row: 0.5, 1.0, 1.5.
            lyingTime = glm::length(mainBody->velocity()) < 0.3f ? lyingTime + 0.5f : 0.0f;
            if (isBoss && lyingTime > 1.0f) {
                Vector3 ground;
                if (GroundBelow(ground)) {
                    // The watch goes on during GetUp's random wait, and the handle check keeps it
                    // from starting a second one.
                    if (!getUpRoutine) getUpRoutine = StartCoroutine(GetUp(ground));
                } else {
                    Die(TagType::Default);  // lying still with nothing under it: it has fallen off
                }
            }
            Vector3 p = mainBody->position();
            bool outOfView = false;
            if (Engine::Camera* cam = Engine::Camera::main()) {
                Vector3 v = cam->WorldToViewportPoint(p);
                // On screen means 0 to 1 in x and y with z in front of the camera. Without a main
                // camera this rule is skipped.
                outOfView = !(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1);
            }
            // Up to level 2 a fallen robot also dies when the timer reaches 3 seconds, even close
            // by and in view. The first look adds nothing to the timer, so that happens at the
            // seventh.
            bool dies = glm::length(p - startPos) > MaxDistance || p.y < groundPositionY - 0.1f || outOfView ||
                        (Managers::GameDataManager::CurrentLevel() <= 2 && timer >= 3.0f);
            if (dies && !isDead_) Die(TagType::Default);
        }
        co_await Engine::Seconds{0.5f};
    }
}

// Finds the nearest floor within 2 units below the main body. The hits are compared by distance,
// so their order does not matter. The point is left unwritten when nothing fits, so it may be read
// only after a true result.
bool EnemyController::GroundBelow(Vector3& point) const {
    if (!mainBody) return false;
    bool found = false;
    float nearest = 0;
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(mainBody->position(), Vector3(0, -1, 0), 2.0f, groundLayerMask,
                                                                     Engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider) continue;
        Engine::GameObject* other = hit.collider->gameObject();
        // The boss's own limbs lie under its pelvis, and another robot is no floor.
        if (other->transform()->IsChildOf(transform()) || other->CompareTag(Interactables::Tags::Enemy)) continue;
        if (!found || hit.distance < nearest) {
            found = true;
            nearest = hit.distance;
            point = hit.point;
        }
    }
    return found;
}

namespace {

// Gives 0 to 180 degrees without a sign. The clamp keeps a rounded value such as 1.0000001 from
// turning acos into NaN, and a vector of almost no length gives 0 instead of a division by zero.
float AngleBetween(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

// Brings a fallen boss back under animation: hold the bodies, move the root to the floor below the
// pelvis, then blend the bones from where they lie to the animated pose. StopGetUp can end it at
// each wait. isUp turns true only at the end, which keeps Update and PathWatch out until then.
Engine::Routine EnemyController::GetUp(Vector3 groundPoint) {
    if (isDead_ || !mainBody) {
        getUpRoutine = {};
        co_return;
    }
    co_await Engine::Seconds{Engine::Random::Range(0.0f, 0.5f)};

    DeactivateElectricity();
    // On raised ground (a crate) it would walk off into the air: it fights from there.
    isStaticEnemy = groundPoint.y > groundPositionY + 0.1f;
    // Left running, the watch could still kill the boss while it rises.
    StopDeathWatch();
    RemoveRopesAction.Invoke();
    for (Engine::RigidBody* body : Live(rigidBodies)) {
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
    physicIsActive_ = false;

    // The root goes to the ground under the body and turns the way the body lies; the
    // body itself stays where it fell, and the blend below brings it home.
    Engine::Transform* root = transform();
    Engine::Transform* pelvis = mainBody->transform();
    // The pelvis hangs under the root and is carried along when the root moves, so its pose is
    // saved here and put back once the root is placed.
    const Vector3 pelvisPosition = pelvis->position();
    const Engine::Quaternion pelvisRotation = pelvis->rotation();
    root->SetPosition(groundPoint);

    // For a body lying flat, the pelvis's up axis runs along the floor and gives the heading. If
    // it points nearly straight up, nothing is left once y is dropped, and the root's own forward
    // is used.
    Vector3 v = pelvis->up();
    v.y = 0;
    v = glm::length(v) > 1e-4f ? glm::normalize(v) : root->forward();
    // More than 90 degrees between the pelvis's forward and straight up means that its front faces
    // the floor. For a body on its back the heading is flipped.
    if (AngleBetween(pelvis->forward(), Vector3(0, 1, 0)) > 90.0f) {
        if (animator) animator->SetTrigger(GetUpFront);  // face down
    } else {
        if (animator) animator->SetTrigger(GetUpBack);
        v = -v;
    }
    // AngleBetween has no sign, so the side comes from comparing left with right. For v along the
    // root's right, left is 180, right 0 and ahead 90, so the turn is 90; for v along its left the
    // turn is -90.
    const float left = AngleBetween(v, -root->right()), right = AngleBetween(v, root->right());
    const float ahead = AngleBetween(v, root->forward());
    const float turn = left < right ? -ahead : ahead;
    root->SetRotation(glm::angleAxis(glm::radians(turn), Vector3(0, 1, 0)) * root->rotation());
    pelvis->SetPositionAndRotation(pelvisPosition, pelvisRotation);

    const std::size_t n = std::min(mainBones.size(), targetBones.size());
    std::vector<Vector3> positions(n);
    std::vector<Engine::Quaternion> rotations(n);
    // Taken after the root and pelvis are in place, so the blend starts from the pose the body
    // really lies in.
    for (std::size_t i = 0; i < n; ++i) {
        if (!mainBones[i]) continue;
        positions[i] = mainBones[i]->position();
        rotations[i] = mainBones[i]->rotation();
    }
    for (float time = 0;;) {
        time += Engine::Time::deltaTime();
        // Elapsed seconds serve as the blend weight: at 0.25 a bone is a quarter of the way, at 1
        // it has arrived. The target pose is read again each frame because the get-up clip keeps
        // moving it. Parents precede children in the lists, so a bone set here is not shifted
        // afterwards by its parent.
        const float k = std::clamp(time, 0.0f, 1.0f);
        for (std::size_t i = 0; i < n; ++i) {
            Engine::Transform* m = mainBones[i].get();
            Engine::Transform* t = targetBones[i].get();
            if (!m || !t) continue;
            m->SetPositionAndRotation(glm::mix(positions[i], t->position(), k), glm::slerp(rotations[i], t->rotation(), k));
        }
        if (time >= 1.0f) break;
        co_await Engine::NextFrame{};
    }
    isUp = true;
    // Forgotten so that the death watch can start a new GetUp after the next fall.
    getUpRoutine = {};
    if (!isStaticEnemy) ActivateTarget();
}

void EnemyController::StopGetUp() {
    if (getUpRoutine) StopCoroutine(getUpRoutine);
    getUpRoutine = {};
}


// ---- Effects -------------------------------------------------------------------------

void EnemyController::KillSkinTweens() {
    // Colour tweens carry the renderer as their target, not the transform, so ending them leaves
    // the walk alone.
    if (skinRenderer) Engine::Tweens::Kill(skinRenderer);
}

void EnemyController::FadeSkinToGrey() {
    if (!skinRenderer) return;
    // Two tweens writing the same colour would fight, so the running one goes first.
    KillSkinTweens();
    Engine::Material* m = skinRenderer->material();
    Engine::Tweens::ToValue([m] { return m->color; }, [m](Engine::Color c) { m->color = c; }, Engine::Color(0.8f, 0.8f, 0.8f, 1), 0.5f)
        .SetTarget(skinRenderer);
}

// Takes half of the base values, not of the current ones, so repeated shocks do not slow the robot
// further. A walk under way keeps its duration, which is why callers stop it before and start it
// again after.
void EnemyController::SlowDown() {
    currentMoveSpeed = MoveSpeed * 0.5f;
    if (animator) animator->SetFloat(Speed, defaultAnimationMoveSpeed * 0.5f);
}

// A boss only shows the flames. The others die when the timer ends; fire and electric ropes share
// that timer, and a second one neither restarts nor shortens it.
void EnemyController::ActivateFire() {
    if (fireVfx) fireVfx->Play();
    if (isBoss) return;
    FadeSkinToGrey();
    if (!timerForDieFromFireOrElectricRoutine) timerForDieFromFireOrElectricRoutine = StartCoroutine(TimerForDieFromFireOrElectric());
}

void EnemyController::ActivateIce() {
    if (isDead_) return;
    if (iceVfx) iceVfx->Play();
    isIceActivated = true;
    FadeSkinToGrey();
    // A boss is only tinted and given the effect; it keeps its joints and bodies.
    if (isBoss) return;

    ActivatePhysic();
    for (Engine::CharacterJoint* j : Live(characterJoints)) Engine::World::Current().Destroy(j);
    characterJoints.clear();
    // One heavy block: the pelvis keeps its body, the other bones ride along as plain
    // transforms. Their colliders go quiet with their bodies, or they would stay behind
    // in the air as static walls; they come back when the block shatters.
    for (std::size_t i = 1; i < rigidBodies.size(); ++i) {
        Engine::RigidBody* body = rigidBodies[i].get();
        if (!body) continue;
        Engine::GameObject* bone = body->gameObject();
        bonesFromRigidBody.push_back(bone->transform());
        for (Engine::Collider* c : bone->GetComponents<Engine::Collider>())
            if (!c->isTrigger()) c->SetEnabled(false);
        if (i < ropeBodyLinks.size() && ropeBodyLinks[i]) Engine::World::Current().Destroy(ropeBodyLinks[i].get());
        Engine::World::Current().Destroy(body);
    }
    // Only the pelvis stays listed: of 11 bodies, 1 is kept and 10 bones wait in
    // bonesFromRigidBody for Shatter. Later loops over the bodies then move the block as one.
    if (rigidBodies.size() > 1) rigidBodies.resize(1);
    if (ropeBodyLinks.size() > 1) ropeBodyLinks.resize(1);
    if (!rigidBodies.empty()) rigidBodies.front()->SetMass(10.0f);
}

void EnemyController::ActivateElectric() {
    ActivateElectricity();
    if (isBoss) return;
    if (!physicIsActive_) {
        // Stop, slow, restart: a walk fixes its duration when it begins, so the lower speed needs
        // a new walk.
        DeactivateTarget();
        SlowDown();
        ActivateTarget();
    }
    if (!timerForDieFromFireOrElectricRoutine) timerForDieFromFireOrElectricRoutine = StartCoroutine(TimerForDieFromFireOrElectric());
}

void EnemyController::ActivateElectricity() {
    Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::ElectrocutingAudio, 1);
    if (electricityVfx && !electricityVfx->isPlaying()) {
        // In full flow from the first frame.
        electricityVfx->Simulate(Engine::Random::Range(5.0f, 10.0f));
        electricityVfx->Play();
    }
    if (!skinRenderer) return;
    KillSkinTweens();
    Engine::Material* m = skinRenderer->material();
    // The tween just killed may have left a half-dark colour, and the flicker has to start from
    // white to end on white. Ten halves of 0.05 take half a second.
    m->color = Engine::Color::White();
    // Ten halves of a flicker: dark blue five times, ending white.
    Engine::Tweens::ToValue([m] { return m->color; }, [m](Engine::Color c) { m->color = c; }, Engine::Color(0, 0.02f, 0.18f, 1), 0.05f)
        .SetLoops(10, Engine::LoopType::Yoyo)
        .SetTarget(skinRenderer);
}

void EnemyController::DeactivateElectricity() {
    if (electricityVfx) electricityVfx->Stop();
}

Engine::Routine EnemyController::TimerForDieFromFireOrElectric() {
    co_await Engine::Seconds{2.0f};
    // Forgotten before Die is called, because Die stops the coroutine this handle names, and that
    // would be this one.
    timerForDieFromFireOrElectricRoutine = {};
    Die(TagType::Default);
}

void EnemyController::DeactivateTimerForDieFromFireOrElectric() {
    // Forgotten once stopped, so a later fire or electric rope starts a fresh timer.
    if (timerForDieFromFireOrElectricRoutine) StopCoroutine(timerForDieFromFireOrElectricRoutine);
    timerForDieFromFireOrElectricRoutine = {};
}

void EnemyController::ActivateShock() {
    if (isShoking) return;
    shockRoutine = StartCoroutine(Shock());
}

// Stuns the robot for 1.5 seconds, during which isShoking holds back PathWatch and further shocks.
// A shock adds 2 to the same hit count that Activate uses, so earlier rope damage can make it
// deadly.
Engine::Routine EnemyController::Shock() {
    isShoking = true;
    ActivateElectricity();
    DeactivateTarget();
    hitCount += 2;
    if (hitCount >= MaxHitCount && !isDead_) Die(TagType::Default);
    co_await Engine::Seconds{1.5f};
    // For a dead robot isShoking stays true, so no further shock starts on the wreck.
    if (isDead_) co_return;
    isShoking = false;
    SlowDown();
    // A robot lying on the ground walks nowhere; it sets off when a boss gets up.
    if (!physicIsActive_ && isUp) ActivateTarget();
}

// The flag lets one bounce through; further contacts are ignored until RemoveRopesAndTimerForDie
// clears it half a second later.
void EnemyController::ConnectWithTrampoline(const Vector3& direction) {
    if (isConnectedWithTrampolineOrElectricity) return;
    isConnectedWithTrampolineOrElectricity = true;
    ActivatePhysic();
    ActivateTrampolineEffect(direction);
    StopRemoveRopesAndTimerForDie();
    removeRopesAndTimerForHitRoutine = StartCoroutine(RemoveRopesAndTimerForDie(TagType::Default));
}

void EnemyController::ActivateTrampolineEffect(const Vector3& direction) {
    // The speed is drawn anew for each part, so the limbs spread. The main body's 5 to 10 is then
    // replaced by 30 to 40, and it leads the flight.
    for (Engine::RigidBody* body : Live(rigidBodies)) body->SetVelocity(direction * Engine::Random::Range(5.0f, 10.0f));
    if (mainBody) mainBody->SetVelocity(direction * Engine::Random::Range(30.0f, 40.0f));
}

void EnemyController::ConnectWithElectricity(TagType tagType) {
    if (isBoss) {
        // Every touch costs a point; the hit below lets it fall again.
        ActivatePhysic();
        ActivateElectricityEffect();
        ActivateElectricity();
        Hit(TagType::Default);
        return;
    }
    if (isConnectedWithTrampolineOrElectricity) return;
    isConnectedWithTrampolineOrElectricity = true;
    // Needed although the bodies are held again right after: it ends the walk and clears isUp.
    // Without that, Update would pull the frozen pose back to the animated one.
    ActivatePhysic();
    ActivateElectricityEffect();
    ActivateElectricity();
    StopRemoveRopesAndTimerForDie();
    removeRopesAndTimerForHitRoutine = StartCoroutine(RemoveRopesAndTimerForDie(tagType));
}

void EnemyController::ActivateElectricityEffect() {
    // Held where it was touched, frozen in its pose.
    for (Engine::RigidBody* body : Live(rigidBodies)) {
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
    // Cleared so that the next ActivatePhysic frees the bodies; it returns early while this flag
    // is set.
    physicIsActive_ = false;
}

Engine::Routine EnemyController::RemoveRopesAndTimerForDie(TagType tagType) {
    isConnectedWithTrampolineOrElectricity = true;
    // Runs as its own coroutine, so a Die that stops this timer does not cancel the removal of the
    // ropes.
    StartCoroutine(RemoveRopes());
    co_await Engine::Seconds{0.5f};
    isConnectedWithTrampolineOrElectricity = false;
    // The handle is dropped before Die, which would otherwise stop this coroutine in the middle of
    // its own call.
    removeRopesAndTimerForHitRoutine = {};
    Die(tagType);
}

void EnemyController::StopRemoveRopesAndTimerForDie() {
    if (removeRopesAndTimerForHitRoutine) StopCoroutine(removeRopesAndTimerForHitRoutine);
    removeRopesAndTimerForHitRoutine = {};
}

// Listeners hear of it one frame later, when the caller has finished changing the bodies.
Engine::Routine EnemyController::RemoveRopes() {
    co_await Engine::NextFrame{};
    RemoveRopesAction.Invoke();
}

void EnemyController::Interact() {
    // Every part hands in the robot's own marker, so the robot counts once.
    Tasks::DailyTasksManager::SetInteract(DailyTaskType::InteractWithEnemy, _interactableObject.get());
}

// Reads the index when called, since it may have changed after Start. A negative or too large
// index or an empty slot leaves the skin as it is; unlike in Start there is no return to the
// location's look.
void EnemyController::ActivateSpecialEnemySkin() {
    int i = Managers::GameDataManager::CurrentSpecialEnemySkinIndex();
    const auto& skins = Managers::GameDataManager::SpecialEnemySkins;
    if (i < 0 || i >= static_cast<int>(skins.size()) || !skins[static_cast<std::size_t>(i)]) return;
    const auto* s = skins[static_cast<std::size_t>(i)];
    SetSkin(LoadTexture(s->specialSkinTexture), LoadTexture(s->specialSkinDeadTexture));
}

// Takes the index from the event and does not store it, so only the robots listening now change
// their look. With 3 skins, 0 to 2 work, and -1 or 3 is ignored.
void EnemyController::UseEnemySkinFromCheat(const Events::UseEnemySkinsEvent& data) {
    const auto& skins = Managers::GameDataManager::SpecialEnemySkins;
    if (data.Index < 0 || data.Index >= static_cast<int>(skins.size()) || !skins[static_cast<std::size_t>(data.Index)]) return;
    const auto* s = skins[static_cast<std::size_t>(data.Index)];
    SetSkin(LoadTexture(s->specialSkinTexture), LoadTexture(s->specialSkinDeadTexture));
}

// Puts the bodies back into the held state that Awake gives them, so the parts do not go on
// falling while the robot is switched off.
void EnemyController::OnDisable() {
    StopDeathWatch();
    for (Engine::RigidBody* body : Live(rigidBodies)) {
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
}

void EnemyController::OnDestroy() {
    // Skin tweens hold the material by address; one left running would write to it once
    // the robot is freed.
    KillSkinTweens();
    // The flag is set in Awake, so a robot destroyed before that has nothing to remove, and a
    // second call does nothing here.
    if (!listening_) return;
    listening_ = false;
    GameStateManager::OnGameStateChange.Remove(this, &EnemyController::GameStateChange);
    Session::GameManager::ReviveAction.Remove(this, &EnemyController::Revive);
    PubSub::PubSubManager::UnregisterListener<Events::UseEnemySkinsEvent>(this, &EnemyController::UseEnemySkinFromCheat);
    Preview::SpecialSkinEvents::ActivateSpecialEnemySkinAction.Remove(this, &EnemyController::ActivateSpecialEnemySkin);
}

}  // namespace Quillo::Scripts::Game::Enemy
