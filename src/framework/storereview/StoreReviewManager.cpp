/*
 * Keeps the review settings loaded at start-up and opens the store page from them. Initialize has
 * to run before a link request, because until then the link is empty and the request ends in the
 * error log.
 */
#include "framework/storereview/StoreReviewManager.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace Vantor::Scripts::Systems::StoreReview {

void StoreReviewManager::Initialize() {
    settings = Core::LoadSettings<StoreReviewSettings>(Core::VantorResourcesPaths::StoreReviewSettings);
}

// Back to the struct's defaults: a 24 hour interval and no link.
void StoreReviewManager::ResetStatics() { settings = {}; }

void StoreReviewManager::RequestStoreReviewFromLink() {
    if (settings.appStoreLink.empty()) {
        Engine::Log::Error(std::string("Settings ") + Core::VantorResourcesPaths::StoreReviewSettings +
                           ": appStoreLink is empty, no store page to open");
        return;
    }
    Engine::Application::OpenURL(settings.appStoreLink);
}

// The platform's in-app review prompt is not used on this game's store.
void StoreReviewManager::RequestStoreReviewFromPopup() {}

}  // namespace Vantor::Scripts::Systems::StoreReview
