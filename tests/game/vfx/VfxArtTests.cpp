// A picture painted when drawn is the same picture, made only when its pixels are asked
// for (runs without a renderer never ask).
#include "game/vfx/VfxArt.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

namespace {

namespace Art = Quillo::Scripts::Game::Vfx::Art;

TEST(VfxArt, APictureForTheRendererIsPaintedOnlyWhenItsPixelsAreAskedFor) {
    int painted = 0;
    const auto paint = [&painted](Art::Rgba& c, glm::vec2 p) {
        ++painted;
        Art::Over(c, p.x / 8, p.y / 8, 0.5f, 0.75f);
    };
    const Engine::Image later = Art::PaintWhenDrawn("later", 8, 4, paint);
    EXPECT_EQ(later.width, 8);
    EXPECT_EQ(later.height, 4);
    EXPECT_TRUE(later.deferred());
    EXPECT_EQ(painted, 0) << "painted before anyone asked";
    const auto& px = later.Pixels();
    EXPECT_EQ(painted, 32);
    EXPECT_EQ(px, Art::Paint("now", 8, 4, paint).rgba);
    later.Pixels();
    EXPECT_EQ(painted, 64) << "painted twice";  // 32 for the comparison's own picture
}

}  // namespace
