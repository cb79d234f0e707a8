// Camera maths headless: the screen is the app's reported size, no GL anywhere.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraTest : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The screen size is static state shared by all tests; resetting it here and in TearDown
        // keeps a size such as 1280x720 from leaking into the next test.
        Screen::Reset();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Screen::Reset();
    }
    // The default tag makes the camera a candidate for Camera::main(); pass another tag to keep it
    // out.
    Camera* MakeCamera(const std::string& name, const std::string& tag = "MainCamera") {
        GameObject* go = world->CreateObject(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

// Takes away the part of d that runs along the ray and measures what is left. With d = (3, 0, 4)
// and direction (0, 0, 1) that leaves (3, 0, 0), so 3. The direction must have unit length, and a
// point behind the origin also measures as near, since the whole line counts.
float DistanceToRay(const Ray& r, const Vector3& p) {
    const Vector3 d = p - r.origin;
    return glm::length(d - r.direction * glm::dot(d, r.direction));
}

struct Pose {
    Vector3 position, euler;
    float fov;
    int screenW, screenH;
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTripsAndRaysHitThePoint) {
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, 720, 1280},
        {{0, 4, -12}, {15, 0, 0}, 60, 720, 1280},
        {{3, -2, 5}, {-20, 135, 10}, 40, 720, 1280},
        {{0, 10, 0}, {89, 0, 0}, 90, 1280, 720},  // landscape, looking almost straight down
    };
    const Vector3 points[] = {{0, 0, 10}, {1.5f, -0.5f, 7}, {-3, 2, 20}, {0.2f, 0.1f, 1}};
    for (const Pose& pose : poses) {
        Screen::SetSize(pose.screenW, pose.screenH);
        Camera* cam = MakeCamera("Cam");
        cam->fieldOfView = pose.fov;
        cam->transform()->SetPosition(pose.position);
        cam->transform()->SetEulerAngles(pose.euler);
        for (const Vector3& local : points) {
            // Place the point in front of this camera whatever its pose.
            const Vector3 p = cam->transform()->TransformPoint(local);
            const Vector3 s = cam->WorldToScreenPoint(p);
            // The camera has unit scale, so TransformPoint keeps local z as the distance along its
            // forward axis, which is the depth the screen point must report.
            EXPECT_NEAR(s.z, local.z, 1e-3f);
            // Screen x and y alone name a whole ray; passing the depth back in picks the one point
            // on it.
            const Vector3 back = cam->ScreenToWorldPoint(Vector2(s.x, s.y), s.z);
            EXPECT_NEAR(glm::length(back - p), 0.f, 2e-3f) << "pose fov " << pose.fov << " point z " << local.z;
            const Ray ray = cam->ScreenPointToRay(Vector2(s.x, s.y));
            EXPECT_NEAR(DistanceToRay(ray, p), 0.f, 2e-3f);
            // DistanceToRay cannot tell a ray from its reverse, so the sign of this dot product
            // checks the direction.
            EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.f) << "ray points away from the point";
            EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
            // The ray starts on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - pose.position, cam->transform()->forward()), cam->nearClipPlane, 1e-4f);
        }
        world->DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenCornersAndCentreMapWherePixelsAre) {
    Camera* cam = MakeCamera("Cam");
    cam->transform()->SetPosition({0, 0, -10});
    // The origin straight ahead lands in the screen's centre.
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    // The screen is 720x1280 after the reset, so its centre is (360, 640); the depth is 0 - (-10)
    // = 10.
    EXPECT_NEAR(centre.x, 360, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // Right and up in the world are right and up on the screen (origin bottom-left).
    const Vector3 rightUp = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(rightUp.x, 360);
    EXPECT_GT(rightUp.y, 640);
    // The top edge of the screen sits at half the vertical field of view.
    const Ray top = cam->ScreenPointToRay({360, 1280});
    // The unrotated camera looks along +z, so atan2 of y over z is the ray's elevation.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.f, 1e-2f);
    // Points behind the camera report a negative depth.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}).z, 0);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    Camera* cam = MakeCamera("Cam");
    cam->rect = {0.5f, 0, 0.5f, 0.5f};  // the lower-right quarter
    cam->transform()->SetPosition({0, 0, -5});
    // 720 * 0.5 = 360 gives both the left edge and the width, and 1280 * 0.5 = 640 the height.
    EXPECT_EQ(cam->pixelRect(), (ScreenRect{360, 0, 360, 640}));
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    // Screen points count from the corner of the whole screen, not of the camera's rect: 360 + 360
    // / 2 = 540 across and 640 / 2 = 320 up.
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 320, 1e-3f);
    // This round trip starts on the screen, away from the centre, so a rect offset applied in just
    // one direction would show up as a shift.
    const Vector3 back = cam->ScreenToWorldPoint(Vector3(centre.x + 50, centre.y - 30, 5));
    EXPECT_NEAR(glm::length(cam->WorldToScreenPoint(back) - Vector3(centre.x + 50, centre.y - 30, 5)), 0, 1e-2f);
}

TEST_F(CameraTest, ScaledCameraObjectDoesNotDistortTheView) {
    Camera* cam = MakeCamera("Cam");
    cam->transform()->SetPosition({0, 0, -10});
    const Vector3 before = cam->WorldToScreenPoint({1, 2, 3});
    cam->transform()->SetLocalScale({3, 0.5f, 2});
    // The view must follow position and rotation only. The point lies 13 in front of the camera;
    // if the z scale of 2 leaked into the view, that depth would change and the point would move
    // on screen.
    EXPECT_NEAR(glm::length(cam->WorldToScreenPoint({1, 2, 3}) - before), 0, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Other", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    // Disabling the component and deactivating its object both take a camera out of the search,
    // and main() has to notice without a frame being run.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    world->DestroyImmediate(first->gameObject());
    // The second camera still exists, but its object is inactive, so nothing qualifies.
    EXPECT_EQ(Camera::main(), nullptr);
    // allCameras ignores the tag but still leaves out the inactive second camera.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

TEST_F(CameraTest, ScreenSizeFollowsTheAppAndRefusesNonsense) {
    Camera* cam = MakeCamera("Cam");
    EXPECT_EQ(cam->pixelWidth(), 720);
    EXPECT_EQ(cam->pixelHeight(), 1280);
    Screen::SetResolution(360, 640, false);
    // The camera reads the new size at once, with no frame in between.
    EXPECT_EQ(cam->pixelWidth(), 360);
    QuilloTest::LogCapture logs;
    // One bad dimension refuses the whole call, so the width stays at 360 rather than becoming 0.
    Screen::SetResolution(0, 640, false);
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_TRUE(logs.Contains("Screen.SetResolution: refused size 0x640"));
}

}  // namespace
