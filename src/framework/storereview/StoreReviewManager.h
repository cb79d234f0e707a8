#pragma once

namespace Vantor::Scripts::Systems::StoreReview {

// Store review prompt; its launch does nothing.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class StoreReviewManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::StoreReview
