// The hint hand's picture: nothing is painted until someone asks for its pixels (runs
// without a renderer never do), and then it is the hand, opaque at the fingertip and
// clear in the corners.
#include "game/tutorial/TutorialArt.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

namespace {

using Quillo::Scripts::Game::Tutorial::HandImage;

TEST(TutorialArt, TheHandIsPaintedOnFirstUseOnly) {
    const Engine::Image& hand = HandImage();
    EXPECT_EQ(hand.width, 256);
    EXPECT_EQ(hand.height, 256);
    // Other tests in this process may have asked already; when not, nothing is painted yet.
    if (hand.deferred()) { EXPECT_TRUE(hand.rgba.empty()); }
    const auto& px = hand.Pixels();
    ASSERT_EQ(px.size(), 256u * 256u * 4u);
    EXPECT_FALSE(hand.deferred());
    auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * 256 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(118, 40), 255) << "the fingertip is not solid";
    EXPECT_EQ(alpha(2, 253), 0) << "a corner is not clear";
    EXPECT_EQ(&HandImage().Pixels(), &px) << "painted again";
}

}  // namespace
