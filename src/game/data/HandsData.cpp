/*
 * Lists a hand skin's authored fields for the asset reader and keeps the player's two flags for it
 * in the save store. Initialize loads the flags, which hold only their defaults before that; Open
 * and Unlock then change one flag each and save it at once. Keys are a fixed prefix plus the
 * skin's name, so renaming an asset loses its saved state.
 */
#include "game/data/HandsData.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"

#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataReports.h"

namespace Quillo::Scripts::Game::Data {

using Quillo::Scripts::Game::Data::SaveKeys;
using Systems::Save::SaveManager;

const Engine::FieldTable<HandsDataAsset>& HandsDataAsset::Fields() {
    static const Engine::FieldTable<HandsDataAsset> table{
        {"handsRarityType", &HandsDataAsset::handsRarityType},
        {"handModel", &HandsDataAsset::handModel},
        {"skinIcon", &HandsDataAsset::skinIcon},
        {"handsMesh", &HandsDataAsset::handsMesh},
        {"materials", &HandsDataAsset::materials},
        {"ropeColor", &HandsDataAsset::ropeColor},
        {"_unlockFromStart", &HandsDataAsset::_unlockFromStart},
    };
    return table;
}

void HandsData::Initialize() {
    // A skin with no saved record counts as opened, while its ownership falls back to the authored
    // _unlockFromStart.
    opened_ = SaveManager::Load<bool>(std::string(SaveKeys::Opened) + name_, true);
    unlocked_ = SaveManager::Load<bool>(std::string(SaveKeys::Unlocked) + name_, asset_->_unlockFromStart);
}

void HandsData::Open() {
    opened_ = true;
    SaveManager::Save<bool>(std::string(SaveKeys::Opened) + name_, opened_);
}

void HandsData::Unlock() {
    unlocked_ = true;
    SaveManager::Save<bool>(std::string(SaveKeys::Unlocked) + name_, unlocked_);
    // Reported on each call, even for a skin already owned, so callers decide when an unlock
    // counts.
    Managers::GameDataReports::ReportTask(Tasks::DailyTaskType::UnlockSkin, 1);
}

}  // namespace Quillo::Scripts::Game::Data
