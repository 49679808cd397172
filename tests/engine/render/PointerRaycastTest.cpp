/*
 * Casts pointer rays from screen points and checks which object is hit, in what order, and who
 * gets the event. The fixture's helpers put cameras with 3D or 2D raycasters, box colliders and
 * sprites into the scene, beside the widgets of the UI fixture. The order under test is widgets
 * before the world, then cameras of higher depth, then distance for 3D hits and sorting order for
 * 2D ones. The last tests turn to widget rectangles, on an overlay canvas and on one shown by a
 * camera.
 */
#include "engine/render/PointerRaycast.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// A 1000 x 500 screen with a canvas and an event system; a perspective camera at the origin
// looking along +z, whose centre is the screen point (500, 250).
class PointerRaycastTest : public UiFixture {
protected:
    // The raycaster goes on the same object as the camera whose view it casts through. The
    // reference returned is to the raycaster, so tests can change its mask or switch it off.
    template <class Raycaster>
    Raycaster& MakeCamera(const char* name, float depth = 0.0f, bool orthographic = false) {
        SceneObject& object = SceneObject::Create(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        camera.orthographic = orthographic;
        return object.AddComponent<Raycaster>();
    }

    // The collider keeps its default size of one unit, so a box at z 5 has its near face at 4.5.
    SceneObject& Box(const char* name, Vector3 at, bool trigger = false, int layer = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetTrigger(trigger);
        return object;
    }

    SceneObject& Square(const char* name, Vector3 at, int sortingOrder) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<SpriteRenderer>().sortingOrder = sortingOrder;
        object.AddComponent<BoxCollider2D>();
        return object;
    }

    // Stands in the word "nothing" for a null hit, so a miss can be compared as text like any
    // other result.
    static const char* NameAt(Vector2 screen) {
        SceneObject* hit = RaycastPointer(screen);
        return hit != nullptr ? hit->GetName().c_str() : "nothing";
    }

    const Vector2 centre{500.0f, 250.0f};
};

TEST_F(PointerRaycastTest, AWidgetCoversTheWorldAndTheWorldIsHitBesideIt) {
    MakeCamera<PhysicsRaycaster>("camera");
    Box("crate", {0, 0, 5});
    // Spans x 480 to 520 and y 230 to 270, centred on the same screen point as the crate.
    Widget("panel", {480, 230, 40, 40});

    EXPECT_STREQ(NameAt(centre), "panel");
    std::vector<PointerHit> all = RaycastPointerAll(centre);
    // The full list goes on past the widget to what lies behind it, while NameAt gives just the
    // first hit.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].object->GetName(), "crate");
    EXPECT_NEAR(all[1].worldPosition.z, 4.5f, 1e-4f); // the crate's near face

    // Just beside the widget the ray still meets the crate (40 pixels are 0.42 units at 4.5).
    EXPECT_STREQ(NameAt({540.0f, 250.0f}), "crate");
    // 400 pixels off centre are about 4.2 units at that depth, far past the crate's half unit.
    EXPECT_STREQ(NameAt({900.0f, 250.0f}), "nothing");
}

TEST_F(PointerRaycastTest, TheNearest3DHitComesFirstTriggersIncluded) {
    MakeCamera<PhysicsRaycaster>("camera");
    Box("far", {0, 0, 20});
    Box("near trigger", {0, 0, 10}, true);
    Box("on another layer", {0, 0, 5}, false, 8);
    // The mask has the bit of layer 8 cleared, so this second raycaster does not see the nearest
    // box, while the first one still does.
    MakeCamera<PhysicsRaycaster>("camera").eventMask = ~(1 << 8);
    // Two raycasters on two cameras of one depth see the same boxes: the nearest still leads.
    std::vector<PointerHit> all = RaycastPointerAll(centre);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].object->GetName(), "on another layer");

    // Takes layer 8 from both raycasters, which leaves the trigger at 10 as the nearest box for
    // either.
    for (WorldRaycaster* raycaster : WorldRaycaster::All()) {
        raycaster->eventMask = ~(1 << 8);
    }
    EXPECT_STREQ(NameAt(centre), "near trigger");
    all = RaycastPointerAll(centre);
    // Two boxes seen by two raycasters: an object is listed once for each raycaster that hits it.
    ASSERT_EQ(all.size(), 4u);
    // Hits of both cameras are merged by distance: the near trigger fills the first two places,
    // and the far box follows at index 2.
    EXPECT_LT(all[0].distance, all[2].distance);
}

TEST_F(PointerRaycastTest, The2DHitOfHighestSortingOrderComesFirstWhateverItsDistance) {
    MakeCamera<Physics2DRaycaster>("camera", 0.0f, true);
    Square("front low", {0, 0, 2}, 1);
    // Shifted by 0.2 the square still spans x -0.3 to 0.7, so the ray through the centre meets it.
    Square("back high", {0.2f, 0, 8}, 5);
    // Has the highest order and is the nearest, but spans x 2.5 to 3.5 and so must not show up at
    // the centre.
    Square("elsewhere", {3, 0, 1}, 9);
    std::vector<PointerHit> all = RaycastPointerAll(centre);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object->GetName(), "back high");
    EXPECT_EQ(all[1].object->GetName(), "front low");

    // The orthographic view is 10 units tall over 500 pixels: x 3 is 150 pixels right.
    EXPECT_STREQ(NameAt({650.0f, 250.0f}), "elsewhere");
    EXPECT_STREQ(NameAt({500.0f, 290.0f}), "nothing"); // 0.8 units up, above every square
}

TEST_F(PointerRaycastTest, TheCameraOfHigherDepthIsAskedFirstAndADisabledRaycasterNotAtAll) {
    MakeCamera<PhysicsRaycaster>("low camera", 0.0f);
    Box("far", {0, 0, 20});
    auto& high = MakeCamera<Physics2DRaycaster>("high camera", 1.0f);
    // Ten units farther away than the box, so it can win through its camera's depth but not
    // through distance.
    Square("sprite", {0, 0, 30}, 0);
    EXPECT_STREQ(NameAt(centre), "sprite");

    high.SetEnabled(false);
    EXPECT_STREQ(NameAt(centre), "far");
    high.SetEnabled(true);
    high.GetComponent<Camera>()->SetEnabled(false); // a raycaster needs its camera on
    EXPECT_STREQ(NameAt(centre), "far");
}

TEST_F(PointerRaycastTest, AHitObjectsEventsReachTheHandlerOnItsParent) {
    MakeCamera<PhysicsRaycaster>("camera");
    SceneObject& handler = SceneObject::Create("handler");
    handler.AddComponent<Button>();
    SceneObject& part = Box("part", {0, 0, 5});
    part.GetTransform().SetParent(&handler.GetTransform());
    SceneObject* hit = RaycastPointer(centre);
    // The ray gives the object that owns the collider, not the parent with the button; finding the
    // handler is a separate step up the hierarchy.
    ASSERT_EQ(hit, &part);
    EXPECT_EQ(EventSystem::GetEventHandler<IPointerClickHandler>(hit), &handler);
}

TEST_F(PointerRaycastTest, TheEventSystemSendsAPointerNoWidgetTakesToTheWorldObjectUnderIt) {
    MakeCamera<PhysicsRaycaster>("camera");
    SceneObject& handler = SceneObject::Create("handler");
    int clicks = 0;
    handler.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    // The handler stands at the origin, so the box stays in front of the camera under its new
    // parent.
    Box("part", {0, 0, 5}).GetTransform().SetParent(&handler.GetTransform());
    Widget("panel", {0, 0, 100, 100});

    // The panel is out of the way in the corner, so this click goes through to the box and is
    // counted by the button on its parent.
    Click(centre);
    EXPECT_EQ(clicks, 1);
    Click({50.0f, 50.0f});   // on the widget, which covers the world
    Click({900.0f, 250.0f}); // on nothing
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRaycastTest, AScreenPointIsInAWidgetsRectangleFromItsLowerToItsUpperEdge) {
    auto& rect = *Widget("panel", {100, 50, 200, 100}).GetComponent<RectTransform>();
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The rectangle covers x 100 to 300 and y 50 to 150. Its lower edges belong to it and its
    // upper ones don't, so widgets side by side don't both claim the shared edge.
    for (Case c : {Case{{100, 50}, true}, Case{{299, 149}, true}, Case{{300, 100}, false},
                   Case{{150, 49}, false}, Case{{150, 150}, false}}) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, c.point), c.inside)
            << c.point.x << ", " << c.point.y;
    }
}

TEST_F(PointerRaycastTest, AWidgetOfACameraCanvasLiesInThatCamerasRectangle) {
    // The canvas fills the camera's right half of the screen: 500 x 500 pixels from x 500.
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.rect = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    SceneObject& panel = Widget("panel", {0, 0, 100, 100});
    auto& rect = *panel.GetComponent<RectTransform>();
    // Overflowing the canvas to the left, over the other half of the screen.
    auto& wide = *Widget("wide", {-200, 200, 300, 100}).GetComponent<RectTransform>();

    // The widget's canvas position (0, 0) becomes x 500 on the screen, where the camera's half
    // begins.
    EXPECT_EQ(RectTransformUtility::ScreenRectangle(rect), (Rect{500, 0, 100, 100}));
    // The pointer is placed at the middle of the widget: 500 plus half of 100, and 50 up.
    EXPECT_EQ(PlaceOnScreen(panel).point, (Vector2{550, 50}));
    struct Case {
        const RectTransform& rect;
        Vector2 point;
        bool inside;
    };
    // (50, 50) is where the panel would lie on an overlay. The wide widget spans x 300 to 600 on
    // the screen, so (450, 250) is within its own extent but outside the camera's half, and does
    // not count.
    for (Case c :
         {Case{rect, {500, 0}, true}, Case{rect, {599, 99}, true}, Case{rect, {50, 50}, false},
          Case{wide, {550, 250}, true}, Case{wide, {450, 250}, false}}) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(c.rect, c.point), c.inside)
            << c.rect.GetSceneObject().GetName() << " " << c.point.x << ", " << c.point.y;
        // Compares hit testing with the rectangle check at the same points, since the two have to
        // give the same answer.
        EXPECT_EQ(RaycastPointer(c.point) == &c.rect.GetSceneObject(), c.inside)
            << "the event system agrees";
    }
}

} // namespace
} // namespace Engine::Testing
