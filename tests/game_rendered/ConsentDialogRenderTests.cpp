// The advertising consent dialog as its template draws it on Mesa: a card over a dimmed
// screen with the green Accept button where the template puts it. Kept as
// build/.../artefacts/consent_dialog.png.
#include "framework/composition/FrameworkComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/render/RenderedWorld.h"
#include "support/Skip.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

TEST(ConsentDialogRendered, TheCardAndItsAcceptButtonDraw) {
    QuilloTest::RenderedWorld r;
    std::string error;
    if (!r.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
    Resources::SetRoot(QuilloTest::SourcePath("assets"));
    Vantor::Scripts::Systems::Core::RegisterFrameworkComponents();
    auto dialog = Resources::Load<Template>("Advertising System/User Consent Dialog");
    ASSERT_TRUE(dialog.ok()) << dialog.error;
    ASSERT_NE(Instantiate(*dialog.value, nullptr), nullptr);
    r.Frames(5);
    const std::string dir = std::string(QUILLO_BINARY_DIR) + "/artefacts";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(r.gl.renderer->SaveScreenshot(dir + "/consent_dialog.png", &error)) << error;
    Image img;
    ASSERT_TRUE(r.gl.renderer->ReadPixels(img, error)) << error;
    auto at = [&](int x, int y) { return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]; };
    // Accept: 130 px tall, its centre 105 px above the card's bottom edge (card 800 tall, centred 20 px up).
    const std::uint8_t* accept = at(200, 640 + 20 - 400 + 105);
    EXPECT_TRUE(accept[1] > 150 && accept[0] < 90) << "no green Accept button";
    const std::uint8_t* card = at(80, 640 + 20);
    EXPECT_TRUE(card[0] > 240 && card[1] > 240 && card[2] > 240) << "no white card";
    const std::uint8_t* dim = at(20, 60);
    EXPECT_TRUE(dim[0] < 80 && dim[2] < 110) << "the screen around the card is not dimmed";
}
