/*
 * Tests the shell that an armoured enemy wears: how many hits it stands, and that it takes rope
 * hits in place of the body beneath. The first test checks the strength rule as a plain function;
 * the others spawn the armoured prefab, hit the shell through Activate and look at the shell, its
 * pieces and the enemy.
 */
#include "game/enemy/EnemyFixture.h"

#include "game/interactables/Armor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {

using Quillo::Scripts::Game::Interactables::Armor;

TEST(ArmorStrength, GrowsWithTheLocationWhenTheShellHasPiecesToLose) {
    struct Case { int location, pieces, hp; };
    // The neighbours 25 and 26, 40 and 41, and 50 and 51 pin the locations where strength steps up
    // to 2, 3 and 4. Pieces do not cap it, as three pieces at 51 give 4. A shell with one piece or
    // none stays at 1, even at location 90 or 60.
    const Case cases[] = {{1, 3, 1}, {25, 3, 1}, {26, 3, 2}, {30, 2, 2}, {40, 3, 2}, {41, 3, 3},
                          {50, 3, 3}, {51, 3, 4}, {90, 4, 4}, {90, 1, 1}, {60, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Armor::HpFor(c.location, c.pieces), c.hp) << "location " << c.location << ", " << c.pieces << " pieces";
}

using ArmoredEnemy = EnemyFixture;

TEST_F(ArmoredEnemy, ShellRidesItsBoneAndTakesTheRopeHitInsteadOfTheBody) {
    EnemyController* e = Spawn("Prefabs/Enemy Armored");
    ASSERT_NE(e, nullptr);
    Frames(1);
    // The path runs through the skeleton, so finding the shell here proves that it hangs under the
    // spine bone and moves with it.
    Engine::GameObject* shellObject = world->Find("Enemy Armored/Main Root/Pelvis/Spine/Armor");
    ASSERT_NE(shellObject, nullptr) << "the shell is fastened to the spine";
    auto* shell = shellObject->GetComponent<Armor>();
    ASSERT_NE(shell, nullptr);
    // The first locations: one hit breaks the shell.
    EXPECT_EQ(shell->Hp(), 1);
    // Each hit takes the next piece.
    Engine::GameObject* firstPiece = shellObject->transform()->Find("Piece 1")->gameObject();
    ASSERT_TRUE(firstPiece->activeSelf());
    // Called directly, without a hit, to watch a single step: the first piece is switched off and
    // the index becomes 0.
    shell->CheckParts();
    EXPECT_EQ(shell->PartIndex(), 0);
    EXPECT_FALSE(firstPiece->activeSelf());
    // A Ref turns false once its object is destroyed, whereas the raw shell pointer must not be
    // used after the break.
    Engine::Ref<Armor> alive(shell);
    // Damage 4 is enough to kill an ordinary enemy in one blow, so a leak through the shell would
    // show in the body's state below.
    shell->Activate(4, TagType::Default);
    Frames(1);
    EXPECT_FALSE(alive) << "a one-point shell breaks on its first rope hit";
    EXPECT_EQ(world->Find("Enemy Armored/Main Root/Pelvis/Spine/Armor"), nullptr);
    // The enemy itself was not told.
    EXPECT_FALSE(e->PhysicIsActive());
    EXPECT_EQ(e->HitCount(), 0);
    // The shell's pieces are not the robot's body parts.
    EXPECT_EQ(e->RigidBodies().size(), 11u);
}

TEST_F(ArmoredEnemy, OnLocationThirtyTheShellTakesTwoRopeHitsBeforeTheBodyIsBare) {
    // Comes before the spawn, because the shell's strength depends on the location being played.
    PlayLevel(30);
    // The index counts from zero, hence the added one.
    ASSERT_EQ(Quillo::Scripts::Game::Managers::GameDataManager::CurrentLocationIndex() + 1, 30);
    EnemyController* e = Spawn("Prefabs/Enemy Armored");
    Frames(1);
    Engine::GameObject* shellObject = world->Find("Enemy Armored/Main Root/Pelvis/Spine/Armor");
    ASSERT_NE(shellObject, nullptr);
    Engine::Ref<Armor> shell(shellObject->GetComponent<Armor>());
    ASSERT_EQ(shell->Hp(), 2);
    // The first of two points: the shell survives, with Piece 1 gone and Piece 2 still showing.
    // The second hit uses up the other point and destroys it.
    shell->Activate(1, TagType::Default);
    Frames(1);
    ASSERT_TRUE(shell) << "one hit is not enough here";
    EXPECT_FALSE(shellObject->transform()->Find("Piece 1")->gameObject()->activeSelf());
    EXPECT_TRUE(shellObject->transform()->Find("Piece 2")->gameObject()->activeSelf());
    shell->Activate(1, TagType::Default);
    Frames(1);
    EXPECT_FALSE(shell);
    EXPECT_FALSE(e->PhysicIsActive()) << "the robot beneath felt nothing";
}

}  // namespace
}  // namespace QuilloTest
