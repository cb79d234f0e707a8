#pragma once
// A breakable shell fastened to one of an enemy's bones. It takes rope hits instead of
// the body: each hit knocks off one piece, and after hp hits the shell is gone.
#include "game/interactables/ActiveObject.h"

#include <vector>

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Interactables {

class Armor : public ActiveObject {
public:
    const char* TypeName() const override { return "Armor"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Left empty in a template: the shell's own collider, the bone it sits at (its parent
    // when built), and its children named "Piece ...", in order.
    Engine::Collider* collider = nullptr;
    Engine::Ref<Engine::Transform> target;
    std::vector<Engine::Ref<Engine::GameObject>> armorParts;

    void Activate(int damage, TagType tagType) override;
    void CheckParts();
    void CheckHp();

    int Hp() const { return hp; }
    int PartIndex() const { return partIndex; }

    // Shell strength for a location number (1-based) and a piece count.
    static int HpFor(int locationNumber, int pieceCount);

    void Awake() override;
    void Start() override;

    static const Engine::FieldTable<Armor>& Fields();

private:
    int hp = 1;
    int partIndex = -1;
};

}  // namespace Quillo::Scripts::Game::Interactables
