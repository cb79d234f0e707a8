/*
 * Maps the names used in the settings asset to the struct's members, through one table built on
 * the first call and shared by every caller.
 */
#include "framework/storereview/StoreReviewSettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::StoreReview {

const Engine::FieldTable<StoreReviewSettings>& StoreReviewSettings::Fields() {
    static const Engine::FieldTable<StoreReviewSettings> t{
        {"minIntervalInHoursBetweenRequests", &StoreReviewSettings::minIntervalInHoursBetweenRequests},
        {"appStoreLink", &StoreReviewSettings::appStoreLink}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::StoreReview
