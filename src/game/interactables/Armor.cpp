/*
 * Turns each rope hit on the shell into one lost piece and one lost hit point. Awake gathers the
 * pieces before Start works out the strength, because the strength depends on their number.
 * Activate then drops the ropes, hides the next piece and may destroy the shell.
 */
#include "game/interactables/Armor.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"

#include "framework/vibration/VibrationManager.h"
#include "game/builders/ArmorPieces.h"
#include "game/managers/GameDataManager.h"
#include "game/vfx/VfxManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace Quillo::Scripts::Game::Interactables {

const Engine::FieldTable<Armor>& Armor::Fields() {
    static const Engine::FieldTable<Armor> t{{"target", &Armor::target}};
    return t;
}

int Armor::HpFor(int n, int pieceCount) {
    if (pieceCount < 2) return 1;
    if (n <= 25) return 1;
    if (n <= 40) return 2;
    if (n <= 50) return 3;
    return 4;
}

void Armor::Awake() {
    if (!collider) collider = GetComponent<Engine::Collider>();
    // Only names that begin with "Piece" match, and a list filled beforehand is left as it is.
    if (armorParts.empty())
        for (Engine::Transform* c : transform()->children())
            if (c->gameObject()->name().rfind("Piece", 0) == 0) armorParts.push_back(c->gameObject());
}

void Armor::Start() {
    if (Engine::Transform* t = target.get()) transform()->SetParent(t, true);
    // The index is zero-based and HpFor counts from 1: index 25 is location 26, so a shell of two
    // or more pieces gets 2 hit points.
    hp = HpFor(Managers::GameDataManager::CurrentLocationIndex() + 1, static_cast<int>(armorParts.size()));
}

void Armor::Activate(int, TagType) {
    Systems::Vibration::VibrationManager::Vibrate(Systems::Vibration::HapticTypes::LightImpact);
    if (collider) Vfx::VfxManager::ArmorExplosion(collider->bounds().center);
    DeactivateRopes();
    CheckParts();
    CheckHp();
}

void Armor::CheckParts() {
    // Starts at -1, so the first hit hides piece 0. Hits beyond the last piece hide nothing but
    // still cost a hit point in CheckHp.
    ++partIndex;
    if (partIndex < 0 || partIndex >= static_cast<int>(armorParts.size())) return;
    if (Engine::GameObject* piece = armorParts[static_cast<std::size_t>(partIndex)].get()) piece->SetActive(false);
}

void Armor::CheckHp() {
    --hp;
    if (hp <= 0) Engine::World::Current().Destroy(gameObject());
}

}  // namespace Quillo::Scripts::Game::Interactables
