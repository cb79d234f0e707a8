#pragma once
// A launched game process (managers up, on a temporary data folder) with the screens'
// components registered, and helpers to put interface templates into its world.
#include "game/GameProcessFixture.h"
#include "game/GameComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ScreenComponents.h"

namespace QuilloTest {

// The text of the label on an object, or a marker when there is none.
inline std::string TextOf(Engine::GameObject* go) {
    auto* t = go ? go->GetComponent<Engine::UI::Text>() : nullptr;
    return t ? t->text() : std::string("<no text>");
}

class UiFixture : public GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        Quillo::Scripts::Game::RegisterGameComponents();
        Quillo::Scripts::UI::RegisterScreenComponents();
        canvas = world().CreateObject("Interface");
        canvas->AddComponent<Engine::UI::Canvas>();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        ProcessFixture::TearDown();
    }
    // An instance of the interface template at path, under the canvas.
    Engine::GameObject* Add(const std::string& path) {
        auto t = Engine::Resources::Load<Engine::Template>(path);
        EXPECT_TRUE(t.ok()) << t.error;
        if (!t.ok()) return nullptr;
        return Engine::Instantiate(*t.value, canvas->transform());
    }
    // An instance of a template written in the test.
    Engine::GameObject* AddJson(const std::string& json) {
        auto t = Engine::Template::Parse(json, "test template");
        EXPECT_TRUE(t.ok()) << t.error;
        if (!t.ok()) return nullptr;
        keep.push_back(std::move(t.value));
        return Engine::Instantiate(*keep.back(), canvas->transform());
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    Engine::GameObject* canvas = nullptr;
    std::vector<std::unique_ptr<Engine::Template>> keep;
};

}  // namespace QuilloTest
