#pragma once
#include "framework/storereview/StoreReviewSettings.h"

namespace Vantor::Scripts::Systems::StoreReview {

// The store review requests: the store page through the system browser, or the platform's
// in-app review prompt, which this game does not have.
class StoreReviewManager {
public:
    static void Initialize();
    static void ResetStatics();

    // Opens settings.appStoreLink; an empty link is logged and nothing opens.
    static void RequestStoreReviewFromLink();
    static void RequestStoreReviewFromPopup();

    static const StoreReviewSettings& Settings() { return settings; }

private:
    static inline StoreReviewSettings settings{};
};

}  // namespace Vantor::Scripts::Systems::StoreReview
