#pragma once
// A fresh world with the content builders registered and the real assets as the root.
#include "game/GameComponents.h"
#include "game/builders/ContentBuilders.h"

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace QuilloTest {

class ContentFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The prefabs carry the game's components beside the builders' parts.
        Quillo::Scripts::Game::RegisterGameComponents();
        Engine::Resources::SetRoot(SourcePath("assets"));
    }

    Engine::GameObject* Spawn(const std::string& prefab, const Engine::Vector3& at = Engine::Vector3(0)) {
        auto r = Engine::InstantiateResource(prefab);
        EXPECT_TRUE(r.ok()) << r.error;
        if (r.value) r.value->transform()->SetPosition(at);
        return r.value;
    }

    // Every transform under root (root excluded), depth first, children in order.
    static std::vector<Engine::Transform*> Walk(Engine::Transform* root) {
        std::vector<Engine::Transform*> out;
        std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
            for (Engine::Transform* c : t->children()) {
                out.push_back(c);
                visit(c);
            }
        };
        visit(root);
        return out;
    }
};

}  // namespace QuilloTest
