/*
 * Checks that sampling a BoneTrack's rotation keys gives exactly the bits glm::slerp gives, for
 * linear, smooth and step interpolation. A track keeps spans between reads, so each time is
 * sampled twice, once fresh and once from the kept span. The second test edits, copies and extends
 * the keys after a read, to show that what was kept follows the keys.
 */
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Stricter than ==: 0 and -0 count as different, so a result that is off only in the sign of a
// zero fails.
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Show(const Quaternion& q) {
    return std::to_string(q.w) + " " + std::to_string(q.x) + " " + std::to_string(q.y) + " " + std::to_string(q.z);
}

// Robots' bones drive physics bodies, so a sampled rotation must be glm::slerp's, bit for bit.
TEST(BoneTrackTest, RotationSamplesAreGlmSlerpBitForBit) {
    struct Pair {
        const char* what;
        Quaternion a, b;
    };
    const std::vector<Pair> pairs = {
        {"quarter turn", Quaternion(1, 0, 0, 0), glm::angleAxis(1.5707963f, Vector3(0, 1, 0))},
        {"the long way round is flipped", glm::angleAxis(0.3f, Vector3(1, 0, 0)), -glm::angleAxis(1.9f, Vector3(0, 0, 1))},
        {"almost opposite", Quaternion(1, 0, 0, 0), glm::angleAxis(3.1f, Vector3(0.6f, 0.8f, 0))},
        {"equal keys", glm::angleAxis(0.7f, Vector3(0, 1, 0)), glm::angleAxis(0.7f, Vector3(0, 1, 0))},
        {"within epsilon: a straight mix", Quaternion(1, 0, 0, 0), glm::angleAxis(1e-4f, Vector3(0, 0, 1))},
        {"not normalised", Quaternion(2, 0, 0.5f, 0), Quaternion(0.3f, 0.1f, 0, 0.9f)},
    };
    for (const KeyInterpolation interp : {KeyInterpolation::Linear, KeyInterpolation::Smooth, KeyInterpolation::Step}) {
        for (const auto& p : pairs) {
            BoneTrack track;
            track.interpolation = interp;
            // The extra key at 0 puts the tested pair in the second span, from 1 to 3.
            track.rotation = {{0, Quaternion(1, 0, 0, 0)}, {1, p.a}, {3, p.b}};
            for (const float t : {1.f, 1.1f, 1.5f, 2.f, 2.999f}) {
                float u = (t - 1.f) / 2.f;
                // At t = 1.5, u is 0.25, which the smooth curve turns into 0.25 * 0.25 * 2.5 =
                // 0.15625.
                if (interp == KeyInterpolation::Smooth) u = u * u * (3.f - 2.f * u);
                if (interp == KeyInterpolation::Step) u = 0;
                // On the key itself the stored value is expected untouched, since slerp may round
                // even at 0. Past the key, Step still expects slerp at 0.
                const Quaternion want = t <= 1.f ? p.a : glm::slerp(p.a, p.b, u);
                for (int again = 0; again < 2; ++again) {  // the second read comes from the kept span
                    const Quaternion got = track.SampleRotation(t);
                    EXPECT_TRUE(SameBits(got, want)) << p.what << " at " << t << ": " << Show(got) << " vs " << Show(want);
                }
            }
        }
    }
}

TEST(BoneTrackTest, EditedOrCopiedKeysNeverReadAStaleSpan) {
    BoneTrack track;
    const Quaternion start(1, 0, 0, 0);
    track.rotation = {{0, start}, {1, glm::angleAxis(1.f, Vector3(0, 1, 0))}};
    (void)track.SampleRotation(0.5f);

    const Quaternion turned = glm::angleAxis(2.f, Vector3(1, 0, 0));
    track.rotation[1].value = turned;  // same key count, new value
    EXPECT_TRUE(SameBits(track.SampleRotation(0.5f), glm::slerp(start, turned, 0.5f)));

    BoneTrack copy = track;  // carries the spans along
    copy.rotation[0].value = turned;
    EXPECT_TRUE(SameBits(copy.SampleRotation(0.5f), glm::slerp(turned, turned, 0.5f)));
    copy.rotation.push_back({2, start});
    // 1.5 is halfway between the keys at 1 and 2, a span that did not exist when the copy was
    // made.
    EXPECT_TRUE(SameBits(copy.SampleRotation(1.5f), glm::slerp(turned, start, 0.5f)));
    EXPECT_TRUE(SameBits(track.SampleRotation(0.5f), glm::slerp(start, turned, 0.5f))) << "the original is untouched";
}

}  // namespace
