#pragma once
// The game scene with consent given and the shop one click away: opening and closing it as
// a player does, through the protocol.
#include "ui/GameSceneFixture.h"
#include "ui/shop/ShopManager.h"

#include <string>

namespace QuilloTest {

class ShopFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    static constexpr const char* Root = "Game/Interface/Shop";
    std::string At(const std::string& rest) const { return std::string(Root) + "/" + rest; }
    Quillo::Scripts::UI::ShopManager* Manager() { return Object(Root)->GetComponent<Quillo::Scripts::UI::ShopManager>(); }
    void Open() {
        Run(R"({"cmd":"click","handler":"OnShopButtonClick"})");
        Run(R"({"cmd":"advance","seconds":0.1})");
    }
    void Close() {
        Run(R"({"cmd":"click","button":"Game/Interface/Shop/Return"})");
        Run(R"({"cmd":"advance","seconds":0.1})");
    }
};

}  // namespace QuilloTest
