#pragma once

namespace Vantor::Scripts::Systems::Advertising {

// The "ads" automation command (the test advert's next outcome), the "ads" state field,
// the "ads" events (everything the network did) and the advertising components.
void RegisterAdvertisingAutomation();
void RegisterAdvertisingComponents();

}  // namespace Vantor::Scripts::Systems::Advertising
