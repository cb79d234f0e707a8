#pragma once
// One hand skin. The authored part (HandsDataAsset, "Hands/<name>.json") is a shared,
// read-only asset; the player's state of it (opened, owned) lives in HandsData next to it.
#include "game/data/HandsRarityType.h"
#include "platform/assets/Fields.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Data {

struct HandsDataAsset {
    HandsRarityType handsRarityType = HandsRarityType::Common;
    std::string handModel;               // template shown in the shop preview
    std::string skinIcon;                // picture on the shop button
    std::string handsMesh;               // mesh of the player's hands
    std::vector<std::string> materials;  // materials for that mesh
    Engine::Color ropeColor{1, 1, 1, 1};
    bool _unlockFromStart = false;

    static const Engine::FieldTable<HandsDataAsset>& Fields();
};

class HandsData {
public:
    // name is the asset's file name: the save keys are built from it.
    HandsData(std::string name, const HandsDataAsset* asset) : name_(std::move(name)), asset_(asset) {}

    // Reads Opened and Unlocked from the save store.
    void Initialize();
    void Open();
    // Owned from now on; counts for the daily "unlock a skin" task.
    void Unlock();

    bool Opened() const { return opened_; }
    bool Unlocked() const { return unlocked_; }
    const std::string& name() const { return name_; }
    const HandsDataAsset& asset() const { return *asset_; }
    HandsRarityType handsRarityType() const { return asset_->handsRarityType; }
    const Engine::Color& ropeColor() const { return asset_->ropeColor; }

private:
    std::string name_;
    const HandsDataAsset* asset_;
    bool opened_ = true;
    bool unlocked_ = false;
};

}  // namespace Quillo::Scripts::Game::Data
