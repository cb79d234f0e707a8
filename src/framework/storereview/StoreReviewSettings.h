#pragma once
#include "platform/assets/Fields.h"

#include <string>

namespace Vantor::Scripts::Systems::StoreReview {

// Settings asset "Store Review System/Settings".
struct StoreReviewSettings {
    float minIntervalInHoursBetweenRequests = 24;
    std::string appStoreLink;  // the game's page in the store
    static const Engine::FieldTable<StoreReviewSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::StoreReview
