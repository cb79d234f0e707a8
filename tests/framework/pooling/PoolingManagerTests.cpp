/*
 * Exercises the object pools with a small component of its own: clones are taken, handed back, and
 * pools are filled, emptied and removed. Callers name a pool by its template, while a clone
 * carries that template in OriginalTemplate, so ReturnObject needs nothing but the clone. The pool
 * size counts the clones waiting inside, not those handed out.
 */
#include "framework/pooling/PoolingManager.h"
#include "framework/ProcessFixture.h"
#include "platform/assets/ComponentRegistry.h"

using namespace Vantor::Scripts::Systems::Pooling;

namespace {
class Coin : public Engine::Behaviour, public IPoolable {
public:
    const char* TypeName() const override { return "PoolTestCoin"; }
    Engine::Component* OriginalTemplate() const override { return original.get(); }
    void SetOriginalTemplate(Engine::Component* o) override { original = o; }
    int value = 5;
    static const Engine::FieldTable<Coin>& Fields() {
        static const Engine::FieldTable<Coin> t{{"value", &Coin::value}};
        return t;
    }

private:
    Engine::Ref<Engine::Component> original;
};
QUILLO_COMPONENT_AS(Coin, "PoolTestCoin");

class Pooling : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        coin = world().CreateObject("Coin")->AddComponent<Coin>();
        // Differs from the default of 5, so a clone that reads 9 must have taken the value from
        // this template.
        coin->value = 9;
    }
    Coin* coin = nullptr;
};
}  // namespace

TEST_F(Pooling, GetWithoutAPoolCreatesItAndHandsOutAFreshInactiveClone) {
    Coin* c = PoolingManager::GetObject(coin);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, coin);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->value, 9);
    EXPECT_EQ(c->OriginalTemplate(), coin);
    // The call made the pool and its one clone, and that clone is already handed out, so none is
    // left waiting.
    EXPECT_EQ(PoolingManager::GetPoolSize(coin), 0);
    EXPECT_EQ(c->transform()->parent()->gameObject()->Path(), "Pools/Coin");
    EXPECT_TRUE(coin->gameObject()->activeSelf());  // the template is switched back on
}

TEST_F(Pooling, ReturnedClonesComeBackLastInFirstOut) {
    PoolingManager::AddPool(coin, 2);
    EXPECT_EQ(PoolingManager::GetPoolSize(coin), 2);
    Coin* a = PoolingManager::GetObject(coin);
    Coin* b = PoolingManager::GetObject(coin);
    EXPECT_EQ(PoolingManager::GetPoolSize(coin), 0);
    a->gameObject()->SetActive(true);
    PoolingManager::ReturnObject(a);
    // Returned a then b, so b lies on top and comes out first. Only a was switched on in between,
    // which shows that returning an object also deactivates it.
    PoolingManager::ReturnObject(b);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(PoolingManager::GetObject(coin), b);
    EXPECT_EQ(PoolingManager::GetObject(coin), a);
}

TEST_F(Pooling, ParentAndPoseFormsPlaceTheClone) {
    auto* parent = world().CreateObject("Parent");
    Coin* c = PoolingManager::GetObject(coin, parent->transform(), Engine::Vector3(1, 2, 3), Engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    EXPECT_EQ(c->transform()->position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(PoolingManager::GetPoolSize(coin), 0);
}

TEST_F(Pooling, ReturningToAMissingPoolCreatesItAndRemovingDestroysClones) {
    Coin* c = PoolingManager::GetObject(coin, world().CreateObject("Elsewhere")->transform());
    PoolingManager::RemovePool(coin);  // no pool yet (the parent form makes none): nothing
    // The pool is built from the template that c remembers, with c as its only entry.
    PoolingManager::ReturnObject(c);
    EXPECT_EQ(PoolingManager::GetPoolSize(coin), 1);
    // A Ref turns false once its object is destroyed, so it can still be tested afterwards, when a
    // raw pointer would dangle.
    Engine::Ref<Coin> ref = c;
    // Five are asked for and one is there, so one is destroyed and the size ends at 0. The frame
    // after it lets the destruction take effect before the check.
    PoolingManager::DestroyPool(coin, 5);  // at most what the stack holds
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PoolingManager::GetPoolSize(coin), 0);
    PoolingManager::RemovePool(coin);
    Frames(1);
    EXPECT_EQ(world().Find("Pools/Coin"), nullptr);
}
