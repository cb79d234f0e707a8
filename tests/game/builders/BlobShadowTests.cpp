// The soft shadow under robots and props: on the first solid thing below what casts it
// (never on its own parts), larger and fainter the higher it is, and gone when nothing is
// below or the thing is switched off.
#include "game/builders/BlobShadow.h"
#include "game/builders/ContentFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Quillo::Scripts::Game::Builders;

namespace {

class BlobShadowTest : public QuilloTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Every frame here is drawn (by the null renderer): a shadow is only worked out then.
        world->SetRendering(true);
        // A deck 6 x 6 with its top at y = 0.
        GameObject* deck = world->CreateObject("Deck");
        deck->transform()->SetPosition({0, -0.25f, 0});
        deck->AddComponent<BoxCollider>()->SetSize({6, 0.5f, 6});
    }
    // A crate standing on the deck at x, lifted by height.
    GameObject* Crate(float x, float height) {
        GameObject* crate = Spawn("Prefabs/Crate Box", {x, 0.4f + height, 0});
        EXPECT_NE(crate, nullptr);
        Frames(1);
        return crate;
    }
    static MeshRenderer* Disc(GameObject* go) {
        auto* s = go->GetComponent<BlobShadow>();
        EXPECT_NE(s, nullptr);
        return s ? s->renderer() : nullptr;
    }
};

TEST_F(BlobShadowTest, LiesOnTheGroundUnderThePropNotOnItsOwnCollider) {
    GameObject* crate = Crate(1, 0);
    MeshRenderer* disc = Disc(crate);
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->isActiveAndEnabled());
    const Vector3 at = disc->transform()->position();
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0.015f, 1e-3f) << "not just above the deck (the crate's own box would put it at 0.8)";
    EXPECT_TRUE(disc->material()->transparent);
}

TEST_F(BlobShadowTest, GrowsAndFadesWithHeightAndGoesWhenNothingIsBelow) {
    struct Case {
        float x, height;
        bool shown;
    };
    // On the deck, a little up, high up, beyond its fade height, off the deck's edge.
    const Case cases[] = {{0, 0, true}, {0, 1, true}, {0, 3, true}, {0, 6, false}, {5, 0, false}};
    float lastAlpha = 2, lastSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " height " << c.height);
        GameObject* crate = Crate(c.x, c.height);
        MeshRenderer* disc = Disc(crate);
        ASSERT_NE(disc, nullptr);
        EXPECT_EQ(disc->isActiveAndEnabled(), c.shown);
        if (c.shown && c.x == 0) {
            const float alpha = disc->material()->color.a, size = disc->transform()->lossyScale().x;
            EXPECT_LT(alpha, lastAlpha) << "not fainter higher up";
            EXPECT_GT(size, lastSize) << "not larger higher up";
            lastAlpha = alpha;
            lastSize = size;
        }
        world->DestroyImmediate(crate);
    }
}

TEST_F(BlobShadowTest, SwitchedOffWithTheThingItBelongsTo) {
    GameObject* crate = Crate(0, 0);
    MeshRenderer* disc = Disc(crate);
    ASSERT_NE(disc, nullptr);
    ASSERT_TRUE(disc->isActiveAndEnabled());
    crate->GetComponent<BlobShadow>()->SetEnabled(false);
    EXPECT_FALSE(disc->isActiveAndEnabled());
    crate->GetComponent<BlobShadow>()->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(disc->isActiveAndEnabled());
    crate->SetActive(false);
    EXPECT_FALSE(disc->isActiveAndEnabled());
}

TEST_F(BlobShadowTest, HeadlessFramesLeaveItAloneAndTheFirstDrawnFramePutsItRight) {
    world->SetRendering(false);
    GameObject* crate = Crate(1, 0);
    MeshRenderer* disc = Disc(crate);
    ASSERT_NE(disc, nullptr);
    Frames(3);
    EXPECT_FALSE(disc->isActiveAndEnabled()) << "placed in a frame nothing draws";
    world->SetRendering(true);
    Frames(1);
    ASSERT_TRUE(disc->isActiveAndEnabled());
    EXPECT_NEAR(disc->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(disc->transform()->position().y, 0.015f, 1e-3f);
}

}  // namespace
