#pragma once

namespace Vantor::Scripts::Systems::Advertising {

// Rewarded adverts and consent.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class AdvertisingManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Advertising
