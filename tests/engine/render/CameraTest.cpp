/*
 * Checks the camera's mapping between world, viewport and screen coordinates, and the choice of
 * the main camera. The fixture fixes the screen at 800 x 400 so that pixel results can be worked
 * out by hand, and its helper adds cameras on scene objects of their own. Points are taken through
 * a projection and back again, and through a ray, and must return to where they started. The
 * screen size is static state, so the fixture sets it back afterwards.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Canvas::SetScreenSize({800.0f, 400.0f}); }
    ~CameraTest() override { Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    // The tag is set before the component is added, so the camera already carries it when it is
    // created.
    Camera& MakeCamera(const char* name, const char* tag = "Untagged") {
        SceneObject& object = SceneObject::Create(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }

    Player player;
};

// Compares each component on its own, so a failure shows which axis is off, with the case name
// beside it.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The cases mix projection, rotation and viewport. In the half-screen case the camera is turned 90
// degrees about y and looks along +x, so the point at x = 8 lies 8 units ahead.
TEST_F(CameraTest, AWorldPointTakenToTheScreenAndBackAlongItsRayIsTheSamePoint) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
        Rect viewport;
        Vector3 point;
    };
    const Case cases[] = {
        {"perspective at the origin", false, {}, {}, {0, 0, 1, 1}, {1.5f, -0.5f, 10.0f}},
        {"perspective turned and moved",
         false,
         {3, 2, -4},
         {20, -35, 10},
         {0, 0, 1, 1},
         {-2.0f, 4.0f, 6.0f}},
        {"perspective in half the screen",
         false,
         {0, 1, 0},
         {0, 90, 0},
         {0.5f, 0, 0.5f, 1},
         {8.0f, 2.0f, 1.0f}},
        {"orthographic looking down",
         true,
         {0, 10, 0},
         {90, 0, 0},
         {0, 0, 1, 1},
         {2.0f, 0.0f, -3.0f}},
        {"orthographic turned",
         true,
         {1, 1, -10},
         {0, 0, 30},
         {0.25f, 0.25f, 0.5f, 0.5f},
         {3.0f, -1.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.name);
        camera.orthographic = c.orthographic;
        camera.rect = c.viewport;
        camera.GetSceneObject().GetTransform().SetPosition(c.position);
        camera.GetSceneObject().GetTransform().SetEulerAngles(c.euler);

        // The z of a screen point is its depth in front of the camera. It must be positive, as the
        // ray check below expects a point ahead, hence the assertion that stops the test.
        const Vector3 screen = camera.WorldToScreenPoint(c.point);
        ASSERT_GT(screen.z, 0.0f) << c.name;
        ExpectNear(camera.ScreenToWorldPoint(screen), c.point, 1e-3f, c.name);
        const Vector3 viewport = camera.WorldToViewportPoint(c.point);
        ExpectNear(camera.ViewportToScreenPoint(viewport), screen, 1e-2f, c.name);

        // The ray gets only x and y, so the depth is lost. Projecting the point onto the unit
        // direction recovers how far along the ray it lies.
        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f) << c.name;
        const float along = Vector3::Dot(c.point - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f) << c.name;
        ExpectNear(ray.GetPoint(along), c.point, 1e-3f, c.name);
        // The ray starts on the near plane.
        EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-4f)
            << c.name;
    }
}

TEST_F(CameraTest, ViewportCornersAndTheCentreMapToTheCameraRectangle) {
    Camera& camera = MakeCamera("cam");
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f}; // the lower right quarter: 400 x 200 pixels
    // The rectangle is scaled by the screen: 0.5 * 800 = 400 and 0.5 * 400 = 200. The centre is
    // then 400 + 200 = 600 across and 100 up, with the depth passed through.
    EXPECT_EQ(camera.PixelRect(), (Rect{400.0f, 0.0f, 400.0f, 200.0f}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    ExpectNear(camera.ViewportToScreenPoint({0.5f, 0.5f, 3.0f}), {600.0f, 100.0f, 3.0f}, 1e-4f,
               "centre");
    // Straight ahead lies in the middle of the camera's rectangle, at its distance.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 7}), {600.0f, 100.0f, 7.0f}, 1e-3f, "ahead");
    // At the top edge of a 60 degree view: tan(30) * distance up.
    const float up = std::tan(30.0f * Mathf::Deg2Rad) * 7.0f;
    EXPECT_NEAR(camera.WorldToViewportPoint({0, up, 7}).y, 1.0f, 1e-5f);
    // The aspect is 2, so the right edge is twice as far out as the top edge: about 8.08 against
    // 4.04 at distance 7.
    EXPECT_NEAR(camera.WorldToViewportPoint({2.0f * up, 0, 7}).x, 1.0f, 1e-5f);

    Texture2D target("Target", 64, 32);
    // With a target texture the same fractions apply to its 64 x 32 pixels and the screen size no
    // longer counts.
    camera.targetTexture = &target;
    EXPECT_EQ(camera.PixelRect(), (Rect{32.0f, 0.0f, 32.0f, 16.0f}));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("plain");
    Camera& first = MakeCamera("first", Camera::MAIN_CAMERA_TAG);
    Camera& second = MakeCamera("second", Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), &first);

    // A disabled camera and one on an inactive object both drop out. Coming back puts a camera at
    // the end of the order, so it is the order of enabling and not of creation that decides.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    second.GetSceneObject().SetActive(true);
    first.SetEnabled(true); // enabled again: now after the second one
    EXPECT_EQ(Camera::Main(), &second);
    // By now all three are enabled again, the untagged one included.
    EXPECT_EQ(Camera::AllCameras().size(), 3u);
}

} // namespace
} // namespace Engine
