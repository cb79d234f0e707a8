/*
 * Checks what the two store review requests do by recording the addresses the application is told
 * to open. The fixture subscribes but leaves the launch to the tests, so that one of them can
 * replace the settings first.
 */
#include "framework/ProcessFixture.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/storereview/StoreReviewManager.h"
#include "platform/app/Application.h"

#include <string>
#include <vector>

using namespace Vantor::Scripts::Systems;
using StoreReview::StoreReviewManager;

namespace {
class StoreReviewRequests : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Engine::Application::urlOpened.Add(Engine::HandlerKey::Token(this, 0), [this](const std::string& u) { urls.push_back(u); });
    }
    void TearDown() override {
        // Uses the same key as Add, which is how the lambda is found again. It writes into this
        // fixture's list, so it must not stay subscribed after the fixture is gone.
        Engine::Application::urlOpened.Remove(Engine::HandlerKey::Token(this, 0));
        ProcessFixture::TearDown();
    }
    std::vector<std::string> urls;
};
}  // namespace

TEST_F(StoreReviewRequests, TheLinkRequestOpensTheStorePageOfTheSettingsAndThePopupRequestNothing) {
    Launch();
    const std::string link = StoreReviewManager::Settings().appStoreLink;
    EXPECT_NE(link.find("play.google.com/store/apps/details?id="), std::string::npos) << link;
    EXPECT_FLOAT_EQ(StoreReviewManager::Settings().minIntervalInHoursBetweenRequests, 24.f);
    // The popup request goes first, while the list is still empty; after the link request an empty
    // list could no longer prove anything.
    StoreReviewManager::RequestStoreReviewFromPopup();
    EXPECT_TRUE(urls.empty());
    StoreReviewManager::RequestStoreReviewFromLink();
    EXPECT_EQ(urls, std::vector<std::string>{link});
}

TEST_F(StoreReviewRequests, AnEmptyLinkIsReportedWithTheSettingsPathAndOpensNothing) {
    // Default-built settings carry no link. They are put in place before the launch so that the
    // manager runs with them.
    Core::SettingsRegistry::Override(Core::VantorResourcesPaths::StoreReviewSettings, Vantor::Scripts::Systems::StoreReview::StoreReviewSettings{});
    QuilloTest::LogCapture logs;
    Launch();
    StoreReviewManager::RequestStoreReviewFromLink();
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(logs.Contains("Store Review System/Settings: appStoreLink is empty"));
}
