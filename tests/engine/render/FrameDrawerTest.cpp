/*
 * Builds small scenes of cameras, sprites, meshes and particles, has a FrameDrawer render them,
 * and compares single pixels or whole golden images with the expected result. The fixture holds
 * the player, one drawer and the sprites with their textures; its helpers add objects to the
 * scene, and DrawFrame renders it into a new target. Changes to a scene show only in the next
 * DrawFrame or CaptureScreen call, and particles also need a player.Step before they appear.
 * FrameCaptureTest reuses the fixture with a 6 x 4 screen to check screen captures and saving them
 * as PNG.
 */
#include "engine/render/FrameDrawer.h"

#include "engine/assets/Material.h"
#include "engine/assets/PngSave.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/names/ContentNames.h"
#include "engine/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Sets only the screen size; the other options keep their defaults.
PlayerOptions Screen(int width, int height) {
    PlayerOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

const Color32 RED{255, 0, 0, 255};
const Color32 GREEN{0, 255, 0, 255};
const Color32 BLUE{0, 0, 255, 255};
const Color32 MAGENTA{255, 0, 255, 255};
const Color32 BLACK{0, 0, 0, 255};

// Scenes on a 64 x 64 screen. An orthographic camera of size 0.32 at z = -10 shows one sprite
// pixel (1/100 unit) as one screen pixel, the world origin at the centre of the screen.
class FrameDrawerTest : public ::testing::Test {
protected:
    // The default argument gives plain tests the 64 x 64 screen, while a derived fixture can pass
    // another size.
    explicit FrameDrawerTest(PlayerOptions options = Screen(64, 64))
        : player(options) {}

    // Returns the camera so that a test can change its depth, rectangle, mask or target before
    // drawing.
    Camera& MakeCamera(const char* name, Color background = Color(0, 0, 0, 1)) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = true;
        // This is half the height of the view: 0.64 units over 64 pixels make 100 pixels to a
        // unit.
        camera.orthographicSize = 0.32f;
        camera.backgroundColor = background;
        return camera;
    }

    // A texture of one colour and a sprite of all of it, pivot at its centre; both kept by the
    // fixture.
    Sprite& MakeSprite(Color32 color, int width = 20, int height = 20) {
        auto texture = std::make_unique<Texture2D>("Solid", width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                texture->SetPixel(x, y, color);
            }
        }
        return AddSprite(std::move(texture),
                         Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

    // The sprite gets a plain pointer to the texture, so the pointer is read before ownership
    // moves into the vector. Both vectors hold unique_ptrs, so earlier references stay valid when
    // a vector grows.
    Sprite& AddSprite(std::unique_ptr<Texture2D> texture, Rect rect) {
        sprites.push_back(std::make_unique<Sprite>("Sprite", texture.get(), rect));
        textures.push_back(std::move(texture));
        return *sprites.back();
    }

    // The sprite may be null, which the test of missing sprites relies on.
    SpriteRenderer& MakeRenderer(const char* name, Sprite* sprite, Vector3 position = {}) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    // Each call starts with a new target sized from the player, but the drawer is the same one
    // throughout a test, so whatever it remembers carries over from frame to frame.
    std::unique_ptr<Texture2D> DrawFrame() {
        DrawTarget target(player.ScreenWidth(), player.ScreenHeight());
        drawer.Draw(target);
        return target.Capture("Frame");
    }

    // Members are destroyed in reverse order: the sprites go before the textures they point to,
    // and the player goes last.
    Player player;
    FrameDrawer drawer;
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(FrameDrawerTest, SortingLayerComesBeforeOrderAndOrderBeforeDistance) {
    TestSupport::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens the folder. Layers are listed from the bottom up: Foreground draws over Default, and
    // Default over Background.
    std::ofstream(folder.Path() / "layers.json")
        << R"({"sortingLayers": ["Background", "Default", "Foreground"]})";
    ASSERT_TRUE(ContentNames::Current().Read(folder.Path()));

    struct Entry {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* name;
        Entry top; // made first, so hierarchy order would put it below
        Entry below;
    };
    // The camera stands at z = -10, so a smaller z is nearer. The losing entry is given the
    // advantage in the weaker criteria: in the first case Default has both the higher order (10
    // against -10) and the nearer z, and still ends up below.
    const Case cases[] = {
        {"a later sorting layer wins over a higher order",
         {"Foreground", -10, 5},
         {"Default", 10, -5}},
        {"an earlier sorting layer loses to a lower order",
         {"Default", 0, 5},
         {"Background", 10, -5}},
        {"a higher order wins over nearness", {"Default", 1, 5}, {"Default", 0, -5}},
        {"the nearer wins on the same layer and order", {"Default", 0, -5}, {"Default", 0, 5}},
        {"an unknown sorting layer draws as Default", {"Missing", 1, 0}, {"Default", 0, 0}},
    };
    MakeCamera("Camera");
    Sprite& red = MakeSprite(RED);
    Sprite& green = MakeSprite(GREEN);
    for (const Case& c : cases) {
        SpriteRenderer& top = MakeRenderer("Top", &red, {0, 0, c.top.z});
        top.sortingLayerName = c.top.layer;
        top.sortingOrder = c.top.order;
        SpriteRenderer& below = MakeRenderer("Below", &green, {0, 0, c.below.z});
        below.sortingLayerName = c.below.layer;
        below.sortingOrder = c.below.order;

        EXPECT_EQ(DrawFrame()->GetPixel(32, 32), RED) << c.name;
        // Both objects are removed at once, because no player step runs between cases and a
        // leftover square would cover the next pair.
        Object::DestroyImmediate(&top.GetSceneObject());
        Object::DestroyImmediate(&below.GetSceneObject());
    }

    // Three overlapping squares: blue (Foreground) over red (order 2) over green (nearest).
    Sprite& blue = MakeSprite(BLUE);
    // The centres lie 8 pixels apart, at 40, 32 and 24, so the squares overlap in a diagonal row.
    // Blue is the farthest and green the nearest, so sorting by distance alone would reverse the
    // picture.
    MakeRenderer("Blue", &blue, {0.08f, 0.08f, 3}).sortingLayerName = "Foreground";
    MakeRenderer("Red", &red, {0, 0, 2}).sortingOrder = 2;
    MakeRenderer("Green", &green, {-0.08f, -0.08f, -3});
    EXPECT_TRUE(TestSupport::MatchesGolden("frame_sorting", *DrawFrame()));
}

TEST_F(FrameDrawerTest, SpritesAreProjectedThroughOrthographicAndPerspectiveCameras) {
    // Orthographic: a 20-pixel sprite, pivot at its centre, covers pixels 22 to 41.
    Camera& camera = MakeCamera("Camera");
    MakeRenderer("Square", &MakeSprite(RED));
    std::unique_ptr<Texture2D> frame = DrawFrame();
    EXPECT_EQ(frame->GetPixel(22, 22), RED);
    EXPECT_EQ(frame->GetPixel(41, 41), RED);
    EXPECT_EQ(frame->GetPixel(21, 32), BLACK);
    EXPECT_EQ(frame->GetPixel(42, 32), BLACK);

    // Perspective with a 60-degree view: one unit at 2 * 0.866 units fills half the height.
    camera.orthographic = false;
    camera.fieldOfView = 60.0f;
    // At this distance half the view is 1.732 * tan(30°) = 1 unit high, so 64 pixels show 2 units,
    // or 32 pixels to a unit.
    camera.GetSceneObject().GetTransform().SetPosition({0, 0, -1.7320508f});
    // Both sprites lie at z = 0, so the lower order is what keeps the large green one behind the
    // red.
    MakeRenderer("Unit", &MakeSprite(GREEN, 100, 100), {0, 0, 0}).sortingOrder = -1;
    frame = DrawFrame();
    // The 100-pixel sprite is one unit wide and covers pixels 16 to 47. The checks keep a pixel or
    // more away from its edges, where rounding could decide.
    EXPECT_EQ(frame->GetPixel(17, 17), GREEN);
    EXPECT_EQ(frame->GetPixel(46, 46), GREEN);
    EXPECT_EQ(frame->GetPixel(14, 32), BLACK);
    EXPECT_EQ(frame->GetPixel(49, 32), BLACK);
    // The red square, a fifth of a unit, covers a fifth of that.
    EXPECT_EQ(frame->GetPixel(32, 32), RED);
    // A fifth of 32 pixels is 6.4, so red reaches from about 28.8 to 35.2 and pixel 26 shows the
    // green behind it.
    EXPECT_EQ(frame->GetPixel(26, 32), GREEN);

    // A turned sprite foreshortens, its near edge larger than its far one.
    camera.GetSceneObject().GetTransform().SetPosition({0, 0, -2.5f});
    SpriteRenderer& turned = MakeRenderer("Turned", &MakeSprite(BLUE, 60, 60), {0, 0, -0.5f});
    turned.GetSceneObject().GetTransform().SetEulerAngles({0, 50, 0});
    // Drawn over the red square, which has order 0.
    turned.sortingOrder = 1;
    EXPECT_TRUE(TestSupport::MatchesGolden("frame_depth_camera", *DrawFrame()));
}

TEST_F(FrameDrawerTest, SpritesBehindTheCameraOrBeyondItsFarPlaneAreSkipped) {
    Camera& camera = MakeCamera("Camera");
    camera.farClipPlane = 20.0f;
    Sprite& red = MakeSprite(RED);
    // With the camera at z = -10 and the far plane 20 units on, at z = 10, these depths are 0 (in
    // the camera's own plane), -2 (behind it) and 20.5 (just too far).
    for (float z : {-10.0f, -12.0f, 10.5f}) {
        MakeRenderer("Out", &red, {0, 0, z});
    }
    EXPECT_EQ(DrawFrame()->GetPixel(32, 32), BLACK);
}

TEST_F(FrameDrawerTest, CamerasDrawByDepthIntoTheirRectanglesThroughTheirCullingMasks) {
    // Made first, drawn last: the left half over the whole screen's camera.
    Camera& left = MakeCamera("Left", Color(0.5f, 0, 0, 1));
    left.depth = 1;
    // The rectangle is in fractions of the screen: half of 64 pixels gives columns 0 to 31.
    left.rect = Rect{0, 0, 0.5f, 1};
    // Layer 0 only, which leaves out the square on layer 8.
    left.cullingMask = 1 << 0;
    Camera& whole = MakeCamera("Whole", Color(0, 0, 0.5f, 1));
    whole.depth = -1;

    // On layer 8, which only the whole screen's camera sees; it straddles both halves.
    SpriteRenderer& square = MakeRenderer("Square", &MakeSprite(GREEN));
    square.GetSceneObject().SetLayer(8);

    std::unique_ptr<Texture2D> frame = DrawFrame();
    // The square covers columns 22 to 41. At column 30 the left camera, drawn later because of its
    // greater depth, has painted its background over the square; at column 34 the square remains.
    // A channel of 0.5 becomes 128.
    EXPECT_EQ(frame->GetPixel(10, 10), Color32(128, 0, 0, 255));
    EXPECT_EQ(frame->GetPixel(50, 10), Color32(0, 0, 128, 255));
    EXPECT_EQ(frame->GetPixel(30, 32), Color32(128, 0, 0, 255));
    EXPECT_EQ(frame->GetPixel(34, 32), GREEN);
    EXPECT_TRUE(TestSupport::MatchesGolden("frame_two_cameras", *frame));
}

TEST_F(FrameDrawerTest, ACameraWithATargetTextureDrawsIntoItAndNotOnTheScreen) {
    Texture2D screenTexture("Monitor", 32, 16);
    Camera& monitor = MakeCamera("Monitor", Color(0, 1, 0, 1));
    monitor.targetTexture = &screenTexture;
    monitor.depth = 5;                // above the screen's camera, but drawn into its texture first
    monitor.orthographicSize = 0.08f; // one texture pixel per sprite pixel
    // A 4 x 4 red dot in the texture's middle.
    MakeRenderer("Dot", &MakeSprite(RED, 4, 4)).GetSceneObject().SetLayer(8);
    // The monitor sees only the dot's layer, so it does not draw the sprite that shows its own
    // texture. The main camera sees only layer 0, so the dot reaches the screen just through that
    // picture.
    monitor.cullingMask = 1 << 8;

    Camera& main = MakeCamera("Main");
    main.cullingMask = 1 << 0;
    // The monitor's picture, 32 x 16 pixels, on the screen's left half.
    Sprite& shown = *sprites.emplace_back(
        std::make_unique<Sprite>("Shown", &screenTexture, Rect{0, 0, 32, 16}, Vector2{0, 0}));
    MakeRenderer("Screen", &shown, {-0.32f, 0, 0});

    std::unique_ptr<Texture2D> frame = DrawFrame();
    // The dot covers columns 14 to 17 and rows 6 to 9 of the texture, so (16, 8) is inside and
    // (13, 8) just outside.
    EXPECT_EQ(screenTexture.GetPixel(0, 0), GREEN);
    EXPECT_EQ(screenTexture.GetPixel(16, 8), RED);
    EXPECT_EQ(screenTexture.GetPixel(13, 8), GREEN);
    EXPECT_EQ(frame->GetPixel(0, 0), BLACK);
    // The picture's pivot is its bottom left corner, placed at pixel (0, 32). It therefore fills
    // columns 0 to 31 and rows 32 to 47, and texture pixel (16, 8) appears at (16, 40).
    EXPECT_EQ(frame->GetPixel(0, 32), GREEN);
    EXPECT_EQ(frame->GetPixel(16, 40), RED);
    EXPECT_EQ(frame->GetPixel(32, 40), BLACK); // the red dot itself is on no screen camera's layer
    EXPECT_TRUE(TestSupport::MatchesGolden("frame_target_texture", *frame));
}

TEST_F(FrameDrawerTest, AMissingSpriteOrTextureDrawsMagentaAtTheBoundsWithOneWarningEach) {
    // Must exist before the first frame is drawn, since that frame is the one that gives the
    // warnings.
    LogCapture log;
    MakeCamera("Camera");
    SpriteRenderer& none = MakeRenderer("None", nullptr, {-0.16f, 0, 0});
    // The second argument is the full size: 0.1 units are 10 pixels, so the box around column 16
    // covers 11 to 20. Column 12 is then magenta and column 10 black.
    none.localBounds = Bounds({}, {0.1f, 0.1f, 0});
    auto doomed = std::make_unique<Texture2D>("Doomed", 4, 4);
    Sprite& fine = AddSprite(std::make_unique<Texture2D>("Fine", 4, 4), Rect{0, 0, 4, 4});
    // The sprite outlives its texture on purpose: it is made while the texture exists and drawn
    // after the reset below. AddSprite would not do here, as it keeps the texture alive.
    Sprite lost("Lost", doomed.get(), Rect{0, 0, 4, 4});
    doomed.reset();
    SpriteRenderer& gone = MakeRenderer("Gone", &lost, {0.16f, 0, 0});
    gone.localBounds = Bounds({}, {0.1f, 0.1f, 0});
    MakeRenderer("Fine", &fine); // draws and warns of nothing

    // Two frames are drawn, so a warning repeated on each frame would make the exact list below
    // fail.
    DrawFrame();
    std::unique_ptr<Texture2D> frame = DrawFrame();
    EXPECT_EQ(frame->GetPixel(16 - 4, 32), MAGENTA);
    EXPECT_EQ(frame->GetPixel(16 + 4, 32 + 4), MAGENTA);
    EXPECT_EQ(frame->GetPixel(16 - 6, 32), BLACK);
    EXPECT_EQ(frame->GetPixel(48, 32), MAGENTA);
    EXPECT_EQ(log.Texts(LogType::Warning),
              (std::vector<std::string>{
                  "The sprite renderer of None has no sprite; it draws as a magenta box",
                  "The sprite renderer of Gone has a sprite without its texture; it draws as a "
                  "magenta box"}));
}

TEST_F(FrameDrawerTest, ASpriteRectangleIsClippedToItsTextureAndAnEmptyOneDrawsNothing) {
    MakeCamera("Camera");
    // A 20 x 20 texture: left half red, right half blue.
    auto halves = std::make_unique<Texture2D>("Halves", 20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            halves->SetPixel(x, y, x < 10 ? RED : BLUE);
        }
    }
    // Taken before the move. The texture keeps its address when its ownership passes to the
    // fixture, so the loop further down can still use it.
    Texture2D& texture = *halves;
    // Reaches 10 pixels right of the texture: the quad loses that share, pivot kept.
    Sprite& wide = AddSprite(std::move(halves), Rect{10, 0, 20, 20});
    SpriteRenderer& clipped = MakeRenderer("Wide", &wide);
    std::unique_ptr<Texture2D> frame = DrawFrame();
    // The full quad would span pixels 22 to 41 with the pivot at 32. Only texture columns 10 to 19
    // exist, so blue fills 22 to 31 and the right half stays black. Centring the clipped part
    // again would colour pixel 33.
    EXPECT_EQ(frame->GetPixel(23, 32), BLUE);
    EXPECT_EQ(frame->GetPixel(31, 32), BLUE);
    EXPECT_EQ(frame->GetPixel(33, 32), BLACK);
    EXPECT_EQ(frame->GetPixel(21, 32), BLACK);
    Object::DestroyImmediate(&clipped.GetSceneObject());

    // Zero width, negative height, and a start 10 pixels beyond the texture's right edge.
    for (const Rect& empty : {Rect{0, 0, 0, 20}, Rect{0, 0, 20, -5}, Rect{30, 0, 10, 10}}) {
        Sprite degenerate("Degenerate", &texture, empty);
        SpriteRenderer& renderer = MakeRenderer("Degenerate", &degenerate);
        frame = DrawFrame();
        for (int x = 0; x < 64; x += 4) {
            EXPECT_EQ(frame->GetPixel(x, 32), BLACK) << empty.X << "," << empty.Width;
        }
        // The renderer points at a sprite local to this pass, so it has to go before that sprite
        // does.
        Object::DestroyImmediate(&renderer.GetSceneObject());
    }
}

TEST_F(FrameDrawerTest, ASpriteIsTintedByItsColourAndItsMaterialsColour) {
    MakeCamera("Camera");
    Sprite& white = MakeSprite(Color32(255, 255, 255, 255));
    SpriteRenderer& renderer = MakeRenderer("Tinted", &white);
    renderer.SetColor(Color(1, 1, 0, 1));
    Material material("Tint");
    material.SetColor(Color(0, 1, 1, 1));
    // The colours multiply channel by channel: (1, 1, 0) by (0, 1, 1) leaves (0, 1, 0), green.
    renderer.SetSharedMaterials({&material});
    EXPECT_EQ(DrawFrame()->GetPixel(32, 32), GREEN);

    // Its own copy, once made, is what it draws with.
    renderer.GetMaterial()->SetColor(Color(1, 0, 1, 1));
    EXPECT_EQ(DrawFrame()->GetPixel(32, 32), RED);
}

TEST_F(FrameDrawerTest, AMeshRendererOutlinesItsBoundsOnlyWhenAsked) {
    MakeCamera("Camera");
    SceneObject& box = SceneObject::Create("Box");
    box.AddComponent<MeshRenderer>().localBounds = Bounds({}, {0.2f, 0.2f, 0.2f});
    // Drawn before the flag is touched, which shows that outlines are off by default.
    std::unique_ptr<Texture2D> plain = DrawFrame();
    EXPECT_EQ(plain->GetPixel(22, 32), BLACK);

    drawer.drawMeshBounds = true;
    std::unique_ptr<Texture2D> outlined = DrawFrame();
    // The box is 20 pixels wide around column 32, so its left edge falls on column 22. The centre
    // stays black because only the edges are drawn.
    EXPECT_EQ(outlined->GetPixel(22, 32), Color32(Color::Yellow));
    EXPECT_EQ(outlined->GetPixel(32, 32), BLACK);
}

// A system at `position` that has emitted one particle, which stays there.
ParticleSystem& OneParticle(const char* name, Vector3 position, Color color) {
    SceneObject& object = SceneObject::Create(name);
    object.GetTransform().SetPosition(position);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // Stopped while the settings change, so that Play starts with all of them in place.
    system.Stop();
    system.emissionRate = 4.0f;
    system.startLifetime = 10.0f;
    system.startSpeed = 0.0f;
    system.startColor = color;
    // At 4 particles a second, a step of 0.25 seconds emits one. The limit of one stops later
    // steps from adding more, and zero speed with a lifetime of 10 seconds keeps it where it is.
    system.maxParticles = 1;
    system.Play();
    return system;
}

TEST_F(FrameDrawerTest, AParticleDrawsAsAnUprightSquareOfItsSpriteOrColourInTheCullingMask) {
    Camera& camera = MakeCamera("Camera");
    ParticleSystem& system = OneParticle("Sparkle", {}, Color::White);
    player.Step(0.25f);
    ASSERT_EQ(system.Particles().size(), 1u);

    // Without a sprite, a plain square of the particle's colour: 0.2 units are 20 pixels.
    std::unique_ptr<Texture2D> frame = DrawFrame();
    EXPECT_EQ(frame->GetPixel(22, 22), Color32(255, 255, 255, 255));
    EXPECT_EQ(frame->GetPixel(41, 41), Color32(255, 255, 255, 255));
    EXPECT_EQ(frame->GetPixel(21, 32), BLACK);
    EXPECT_EQ(frame->GetPixel(32, 42), BLACK);

    system.sprite = &MakeSprite(GREEN, 4, 4);
    EXPECT_EQ(DrawFrame()->GetPixel(32, 32), GREEN);

    // Tinted by the particle's colour, over the renderers whatever their order.
    ParticleSystem& red = OneParticle("Red", {0.2f, 0, 0}, Color(1, 0, 0, 1));
    red.sprite = &MakeSprite(Color32(255, 255, 255, 255), 4, 4);
    MakeRenderer("Below", &MakeSprite(BLUE), {0.2f, 0, 5}).sortingOrder = 10;
    // Red has not emitted yet and needs this step; the first system is already at its limit.
    player.Step(0.25f);
    // 0.2 units right of the centre is column 52. The blue renderer covers the same pixels with
    // order 10, yet the particle shows.
    EXPECT_EQ(DrawFrame()->GetPixel(52, 32), RED);

    system.GetSceneObject().SetLayer(8);
    camera.cullingMask = 1 << 0;
    EXPECT_EQ(DrawFrame()->GetPixel(32, 32), BLACK);
    // Back on a layer the camera sees, so that the next check can pass only because the system is
    // disabled.
    system.GetSceneObject().SetLayer(0);
    system.SetEnabled(false);
    EXPECT_EQ(DrawFrame()->GetPixel(32, 32), BLACK) << "a disabled system draws nothing";
}

TEST_F(FrameDrawerTest, AFewParticlesDrawFadingThroughAnOrthographicCamera) {
    MakeCamera("Camera", Color(0.1f, 0.1f, 0.15f, 1));
    // A five-pixel cross with clear corners.
    auto cross = std::make_unique<Texture2D>("Cross", 5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            cross->SetPixel(x, y,
                            x == 2 || y == 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 0));
        }
    }
    Sprite& sparkle = AddSprite(std::move(cross), Rect{0, 0, 5, 5});

    SceneObject& fountain = SceneObject::Create("Fountain");
    fountain.GetTransform().SetPosition({0.05f, -0.28f, 0});
    ParticleSystem& stars = fountain.AddComponent<ParticleSystem>();
    stars.Stop();
    stars.emissionRate = 8.0f;
    stars.startLifetime = 1.25f;
    stars.startSpeed = 0.4f;
    stars.startSize = 0.1f;
    stars.startColor = Color(1, 0.85f, 0.2f, 1);
    stars.sprite = &sparkle;
    // A fixed seed makes the particles repeat from run to run, which the golden image depends on.
    stars.randomSeed = 3;
    stars.Play();

    SceneObject& jet = SceneObject::Create("Jet");
    jet.GetTransform().SetPosition({-0.25f, -0.1f, 0});
    jet.GetTransform().SetEulerAngles({0, 0, -60}); // up tilts to the right
    ParticleSystem& dots = jet.AddComponent<ParticleSystem>();
    dots.Stop();
    dots.emissionRate = 8.0f;
    dots.startSpeed = 0.3f;
    dots.startSize = 0.04f;
    dots.startColor = Color(0.3f, 0.6f, 1, 1);
    dots.randomSeed = 5;
    dots.Play();

    // Eight steps of 0.125 seconds at 8 particles a second emit one each. Only one second passes,
    // less than the stars' lifetime of 1.25, so all eight are still alive.
    for (int i = 0; i < 8; ++i) {
        player.Step(0.125f);
    }
    // The counts are checked before the picture, which tells a failure to emit from a failure to
    // draw.
    EXPECT_EQ(stars.Particles().size(), 8u);
    EXPECT_EQ(dots.Particles().size(), 8u);
    EXPECT_TRUE(TestSupport::MatchesGolden("frame_particles", *DrawFrame()));
}

// A screen wider than high, so rows and columns cannot be mistaken for each other.
class FrameCaptureTest : public FrameDrawerTest {
protected:
    FrameCaptureTest()
        : FrameDrawerTest(Screen(6, 4)) {}
};

TEST_F(FrameCaptureTest, ACaptureHasTheScreensSizeAlphaFirstWithItsBottomRowFirst) {
    Camera& bottom = MakeCamera("Bottom", Color(1, 0, 0, 1));
    // A quarter of 4 rows is row 0 alone. The right camera takes columns 3 to 5 of rows 1 to 3,
    // which leaves columns 0 to 2 above the bottom row to no camera.
    bottom.rect = Rect{0, 0, 1, 0.25f};
    Camera& right = MakeCamera("Right", Color(0, 0, 1, 0.6f));
    right.rect = Rect{0.5f, 0.25f, 0.5f, 0.75f};

    std::unique_ptr<Texture2D> picture = CaptureScreen(drawer, "Puzzle");
    ASSERT_EQ(picture->GetWidth(), 6);
    ASSERT_EQ(picture->GetHeight(), 4);
    EXPECT_EQ(picture->GetName(), "Puzzle");
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The area without a camera comes out as opaque black. The right camera's background
            // keeps its alpha: 0.6 * 255 = 153.
            const Color32 pixel = y == 0 ? RED : x >= 3 ? Color32(0, 0, 255, 153) : BLACK;
            expected.insert(expected.end(), {pixel.a, pixel.r, pixel.g, pixel.b});
        }
    }
    EXPECT_EQ(picture->GetFormat(), TextureFormat::ARGB32);
    EXPECT_EQ(picture->GetRawTextureData(), expected);
}

TEST_F(FrameCaptureTest, APictureSavesAsAPngThatReadsBackTheSameAndABadPathIsOneError) {
    MakeCamera("Camera", Color(0.2f, 0.4f, 0.6f, 1));
    std::unique_ptr<Texture2D> picture = CaptureScreen(drawer, "Puzzle");
    // Four different channel values in the top right corner: a swapped channel, a flipped row or a
    // lost alpha would change what is read back.
    picture->SetPixel(5, 3, Color32(1, 2, 3, 4));

    TestSupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "puzzle.png";
    ASSERT_TRUE(SavePng(*picture, file));
    // Binary mode keeps the bytes as they are, without any newline translation.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::unique_ptr<Texture2D> read = Texture2D::FromPng("Read", bytes);
    EXPECT_EQ(read->GetWidth(), 6);
    // A PNG holds red, green, blue, alpha: the picture's colours, reordered.
    EXPECT_EQ(read->GetRawTextureData(), picture->GetRgbaPixels());
    EXPECT_EQ(read->GetPixel(5, 3), Color32(1, 2, 3, 4));

    // Begins after the successful save, so the list holds only what the failing one logs.
    LogCapture log;
    const std::filesystem::path missing = folder.Path() / "no such folder" / "puzzle.png";
    EXPECT_FALSE(SavePng(*picture, missing));
    const std::vector<std::string> errors = log.Texts(LogType::Error);
    // Stops the test here if the count is wrong, because errors[0] must exist for the next check.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Could not save the picture " + missing.string() + ": No such file or directory");
}

} // namespace
} // namespace Engine
