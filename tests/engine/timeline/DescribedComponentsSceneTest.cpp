// The engine components that scene files name (animation, audio, physics, timeline), each
// written in a scene file, loaded, and read back: through its getters and through JsonWrite.
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/player/Player.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Creates the parent folders first, since an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the file is complete on return.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

template <class T>
T& As(Component& component) {
    // ASSERT macros work only in functions that return void, so a wrong type is reported with an
    // exception, which GoogleTest by default turns into a failure of the running test.
    auto* typed = dynamic_cast<T*>(&component);
    if (typed == nullptr) {
        throw std::logic_error("the component is not of the type the case checks");
    }
    return *typed;
}

void ExpectVector(const Vector3& actual, float x, float y, float z) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    // Leaves this helper when the sizes differ, so the loop cannot index past the shorter list.
    // The calling check goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
    }
}

// Content with one asset of each kind the components refer to.
class DescribedComponentsSceneTest : public ::testing::Test {
protected:
    // The order matters: types and asset kinds are registered first, then the asset list and the
    // files it names are written, and the folder is opened last.
    DescribedComponentsSceneTest() {
        RegisterEngineTypes(registry);
        RegisterEngineAssetKinds(loaders);
        // Maps the names that scene fields refer to, as in {"asset": "Beep"}, to a type and a
        // file.
        Write(folder.Path() / "assets.json", R"({"assets": [
            {"name": "Beep", "type": "Audio", "file": "beep.wav"},
            {"name": "Station", "type": "AnimatorController", "file": "station.json"},
            {"name": "Cinematic", "type": "Timeline", "file": "cinematic.json"}]})");
        // QUEL_FIXTURES_DIR must be a string literal, because it is joined to the path by literal
        // concatenation.
        std::filesystem::copy_file(QUEL_FIXTURES_DIR "/media/corpus/s16.wav",
                                   folder.Path() / "beep.wav");
        // The default state is Arrive although Idle is listed first, so the Animator case can tell
        // that `defaultState` was read and that the first state was not simply taken.
        Write(folder.Path() / "station.json", R"({
            "clips": [{"name": "Idle", "length": 2, "loop": true}],
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Arrive", "tag": "Arrive"}],
            "defaultState": "Arrive"})");
        // The duration of 3 and the single audio track are what the TimelinePlayer case reads
        // back. The activation track names Door, the child that LoadComponent gives to the host.
        Write(folder.Path() / "cinematic.json", R"({"duration": 3,
            "audioTracks": [{"name": "Music", "clip": "Beep", "start": 1}],
            "activationTracks": [{"name": "Fx", "path": "Door", "start": 0.5, "end": 1.5}]})");
        assets.Open(folder.Path());
        // The function keeps a pointer to this fixture and calls its `loader`, so neither may go
        // away while the player can still load scenes.
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    // Loads a scene whose object "Host" (with a child "Door") carries one component of `type`
    // with `fields`; the component, or null.
    Component* LoadComponent(const std::string& type, const std::string& fields) {
        // Each call overwrites the same scene file. `type` and `fields` are pasted in unescaped,
        // so `fields` must be a complete JSON object.
        Write(folder.Path() / "scenes" / "Test.scene.json",
              R"({"objects": [{"name": "Host", "components": [{"library": "Engine", "type": ")" +
                  type + R"(", "fields": )" + fields + R"(}], "children": [{"name": "Door"}]}]})");
        if (!player.GetWorld().Scenes().LoadSceneNow("Test")) {
            return nullptr;
        }
        SceneObject* host = player.GetWorld().Scenes().GetActiveScene().FindByPath("Host");
        // Looks the type up under the same library and type names that the scene file uses.
        const TypeInfo* info = registry.Find(ENGINE_LIBRARY, type);
        if (host == nullptr || info == nullptr) {
            return nullptr;
        }
        // The host may hold components besides the one under test, so the type's FromObject picks
        // it out: it gives null for an object that is not of that type.
        for (const auto& component : host->Components()) {
            if (info->FromObject(component.get()) != nullptr) {
                return component.get();
            }
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse. The loaders take the registry, the
    // database takes the loaders, and the scene loader takes the registry, the database and the
    // folder's path, so each must follow what it uses. The player comes last and is destroyed
    // first, before the assets and types its scene was loaded from.
    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Player player;
};

TEST_F(DescribedComponentsSceneTest, EveryComponentReadsItsFieldsFromASceneFileAndWritesThemBack) {
    // Several types have two rows: one with fields that are kept as given, and one with values out
    // of range, which shows what the component holds in their place.
    struct Case {
        const char* type;
        const char* fields;
        // JsonWrite of the loaded component, member by member (references by their names);
        // null: the same as `fields`.
        const char* written;
        int errors; // lines a field out of range logs as it is corrected
        std::function<void(Component&)> check;
    };
    const Case cases[] = {
        {"Engine.Animator", R"({"controller": {"asset": "Station"}, "speed": 0.5})",
         R"({"controller": "Station", "speed": 0.5})", 0,
         [](Component& c) {
             auto& animator = As<Animator>(c);
             ASSERT_NE(animator.GetController(), nullptr);
             EXPECT_EQ(animator.GetController()->GetName(), "Station");
             EXPECT_FLOAT_EQ(animator.GetSpeed(), 0.5f);
             EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Arrive"); // the default
         }},
        {"Engine.AudioSource",
         R"({"clip": {"asset": "Beep"}, "volume": 0.25, "pitch": 1.5, "loop": true,
             "mute": true, "playOnAwake": false})",
         R"({"clip": "Beep", "outputAudioMixerGroup": null, "volume": 0.25, "pitch": 1.5,
             "loop": true, "mute": true, "playOnAwake": false})",
         0,
         [](Component& c) {
             // `outputAudioMixerGroup` is not among the fields given, and an empty reference is
             // written as null.
             auto& source = As<AudioSource>(c);
             ASSERT_NE(source.GetClip(), nullptr);
             EXPECT_EQ(source.GetClip()->GetName(), "Beep");
             EXPECT_FLOAT_EQ(source.GetVolume(), 0.25f);
             EXPECT_FLOAT_EQ(source.GetPitch(), 1.5f);
             EXPECT_TRUE(source.GetLoop());
             EXPECT_TRUE(source.GetMute());
             EXPECT_FALSE(source.GetPlayOnAwake());
             // Having a clip is not enough to start the source when `playOnAwake` is false; the
             // next row shows the opposite.
             EXPECT_FALSE(source.IsPlaying());
         }},
        {"Engine.AudioSource", R"({"clip": {"asset": "Beep"}, "volume": 3, "pitch": -1})",
         R"({"volume": 1, "pitch": 0, "playOnAwake": true})", 0,
         [](Component& c) {
             // Volume 3 comes back as 1 and pitch -1 as 0. Neither logs an error, so the row
             // expects 0 lines.
             auto& source = As<AudioSource>(c);
             EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
             EXPECT_FLOAT_EQ(source.GetPitch(), 0.0f);
             EXPECT_TRUE(source.IsPlaying()); // play on awake, with its clip
         }},
        {"Engine.BoxCollider",
         R"({"isTrigger": true, "center": {"x": 1, "y": 2, "z": 3},
             "size": {"x": 2, "y": 4, "z": 0.5}})",
         nullptr, 0,
         [](Component& c) {
             auto& box = As<BoxCollider>(c);
             EXPECT_TRUE(box.IsTrigger());
             ExpectVector(box.GetCenter(), 1, 2, 3);
             ExpectVector(box.GetSize(), 2, 4, 0.5f);
             // The scene file gives the host no position, so the bounds are centred on `center`.
             // Extents are half the size: 2, 4, 0.5 gives 1, 2, 0.25.
             ExpectVector(box.GetBounds().Center, 1, 2, 3);
             ExpectVector(box.GetBounds().Extents, 1, 2, 0.25f);
         }},
        {"Engine.BoxCollider", R"({"size": {"x": -2, "y": 1, "z": -1}})",
         R"({"isTrigger": false, "size": {"x": 2, "y": 1, "z": 1}})", 0,
         [](Component& c) { ExpectVector(As<BoxCollider>(c).GetSize(), 2, 1, 1); }},
        {"Engine.SphereCollider", R"({"center": {"x": 0, "y": 1, "z": 0}, "radius": 2})",
         R"({"isTrigger": false, "center": {"x": 0, "y": 1, "z": 0}, "radius": 2})", 0,
         [](Component& c) {
             auto& sphere = As<SphereCollider>(c);
             EXPECT_FLOAT_EQ(sphere.GetRadius(), 2.0f);
             // Extents are measured from the centre, so each axis has the radius and not the
             // diameter.
             ExpectVector(sphere.GetBounds().Extents, 2, 2, 2);
         }},
        {"Engine.SphereCollider", R"({"radius": -1})", R"({"radius": 0})", 0,
         [](Component& c) { EXPECT_EQ(As<SphereCollider>(c).GetRadius(), 0.0f); }},
        {"Engine.Rigidbody", "{}", nullptr, 0,
         [](Component& c) {
             // An empty field object is valid. With `written` null the expected JSON is {} too, so
             // there are no members to compare and these checks carry the whole row.
             auto& body = As<Rigidbody>(c);
             EXPECT_TRUE(body.IsActiveAndEnabled());
             ExpectVector(body.GetVelocity(), 0, 0, 0);
         }},
        {"Engine.BoxCollider2D",
         R"({"isTrigger": true, "offset": {"x": 0.5, "y": -1}, "size": {"x": 2, "y": 3}})", nullptr,
         0,
         [](Component& c) {
             auto& box = As<BoxCollider2D>(c);
             EXPECT_TRUE(box.IsTrigger());
             EXPECT_TRUE(box.IsInWorld());
             // Each corner is the offset plus or minus half the size: x is 0.5 ± 1, giving -0.5
             // and 1.5, and y is -1 ± 1.5, giving -2.5 and 0.5. The order counts too:
             // counterclockwise from the lowest x and y.
             ExpectPoints(box.Outline().points,
                          {{-0.5f, -2.5f}, {1.5f, -2.5f}, {1.5f, 0.5f}, {-0.5f, 0.5f}});
         }},
        {"Engine.BoxCollider2D", R"({"size": {"x": -2, "y": 1}})", R"({"size": {"x": 2, "y": 1}})",
         0, [](Component& c) { EXPECT_FLOAT_EQ(As<BoxCollider2D>(c).GetSize().x, 2.0f); }},
        {"Engine.CircleCollider2D", R"({"offset": {"x": 1, "y": 0}, "radius": 0.75})",
         R"({"isTrigger": false, "offset": {"x": 1, "y": 0}, "radius": 0.75})", 0,
         [](Component& c) {
             auto& circle = As<CircleCollider2D>(c);
             EXPECT_FLOAT_EQ(circle.GetRadius(), 0.75f);
             EXPECT_FLOAT_EQ(circle.Outline().center.x, 1.0f);
             EXPECT_TRUE(circle.IsInWorld());
         }},
        {"Engine.CircleCollider2D", R"({"radius": -3})", R"({"radius": 0})", 0,
         [](Component& c) {
             // Radius -3 becomes 0 without an error line, unlike the unusable point lists further
             // down, which log one each.
             auto& circle = As<CircleCollider2D>(c);
             EXPECT_EQ(circle.GetRadius(), 0.0f);
             EXPECT_FALSE(circle.IsInWorld()); // no shape of radius 0
         }},
        {"Engine.PolygonCollider2D",
         R"({"points": [{"x": 0, "y": 0}, {"x": 2, "y": 0}, {"x": 0, "y": 1}]})", nullptr, 0,
         [](Component& c) {
             // Three points are enough for a polygon. The next row gives only two: they are
             // refused with one error line, and the collider has the four corners of a unit square
             // instead.
             auto& polygon = As<PolygonCollider2D>(c);
             ExpectPoints(polygon.GetPoints(), {{0, 0}, {2, 0}, {0, 1}});
             EXPECT_TRUE(polygon.IsInWorld());
         }},
        {"Engine.PolygonCollider2D", R"({"points": [{"x": 0, "y": 0}, {"x": 2, "y": 0}]})",
         R"({"points": [{"x": -0.5, "y": -0.5}, {"x": 0.5, "y": -0.5}, {"x": 0.5, "y": 0.5},
                        {"x": -0.5, "y": 0.5}]})",
         1, [](Component& c) { EXPECT_EQ(As<PolygonCollider2D>(c).GetPoints().size(), 4u); }},
        {"Engine.EdgeCollider2D",
         R"({"points": [{"x": -1, "y": 0}, {"x": 0, "y": 1}, {"x": 1, "y": 0}]})", nullptr, 0,
         [](Component& c) {
             // An edge needs points that differ. The next row repeats one point, which logs one
             // error line and leaves the segment from (-0.5, 0) to (0.5, 0).
             auto& edge = As<EdgeCollider2D>(c);
             ExpectPoints(edge.GetPoints(), {{-1, 0}, {0, 1}, {1, 0}});
             EXPECT_TRUE(edge.IsInWorld());
         }},
        {"Engine.EdgeCollider2D", R"({"points": [{"x": 1, "y": 1}, {"x": 1, "y": 1}]})",
         R"({"points": [{"x": -0.5, "y": 0}, {"x": 0.5, "y": 0}]})", 1,
         [](Component& c) { EXPECT_EQ(As<EdgeCollider2D>(c).GetPoints().size(), 2u); }},
        {"Engine.Rigidbody2D",
         R"({"bodyType": 1, "mass": 2.5, "gravityScale": 0.5, "drag": 0.25,
             "angularDrag": 0.125})",
         nullptr, 0,
         [](Component& c) {
             auto& body = As<Rigidbody2D>(c);
             // The field holds the number of the enumerator: 1 reads as Kinematic, and 0, in the
             // next row, stands for Dynamic.
             EXPECT_EQ(body.GetBodyType(), RigidbodyType2D::Kinematic);
             EXPECT_FLOAT_EQ(body.GetMass(), 2.5f);
             EXPECT_FLOAT_EQ(body.GetGravityScale(), 0.5f);
             EXPECT_FLOAT_EQ(body.GetDrag(), 0.25f);
             EXPECT_FLOAT_EQ(body.GetAngularDrag(), 0.125f);
         }},
        {"Engine.Rigidbody2D", R"({"bodyType": 7, "mass": -1, "drag": -2})",
         R"({"bodyType": 0, "mass": 1, "drag": 0})", 2,
         [](Component& c) {
             // Body type 7 falls back to Dynamic, mass -1 comes back as 1 and drag -2 as 0. Three
             // fields are corrected but two error lines are expected, so one correction is silent.
             EXPECT_EQ(As<Rigidbody2D>(c).GetBodyType(), RigidbodyType2D::Dynamic);
         }},
        {"Engine.TimelinePlayer", R"({"timeline": {"asset": "Cinematic"}, "playOnAwake": true})",
         R"({"timeline": "Cinematic", "playOnAwake": true, "audioBindings": []})", 0,
         [](Component& c) {
             auto& director = As<TimelinePlayer>(c);
             ASSERT_NE(director.GetTimeline(), nullptr);
             EXPECT_EQ(director.GetTimeline()->GetName(), "Cinematic");
             EXPECT_DOUBLE_EQ(director.GetDuration(), 3.0);
             // Counts the tracks of the timeline, not the bindings: `audioBindings` is written as
             // an empty list in the same row.
             EXPECT_EQ(director.AudioTrackCount(), 1);
             // No frame has been stepped yet, so loading the scene is enough for `playOnAwake` to
             // take effect.
             EXPECT_TRUE(director.IsPlaying());
         }},
    };
    for (const Case& c : cases) {
        // Includes the fields because the type alone does not tell two rows of one type apart.
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        // Made anew for each row and before the load, so that the count below covers the errors of
        // this load.
        LogCapture log;
        Component* component = LoadComponent(c.type, c.fields);
        // Ends the whole test, so no later row runs once a load has failed.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(static_cast<int>(log.Texts(LogType::Error).size()), c.errors);
        // A failed ASSERT inside a check leaves only that function, so the JSON comparison below
        // still runs.
        c.check(*component);

        // The lookup cannot give null here: LoadComponent returns a component only after finding
        // this same type.
        const TypeInfo& info = *registry.Find(ENGINE_LIBRARY, c.type);
        const nlohmann::ordered_json written = JsonWrite(info.FromObject(component), info);
        const nlohmann::ordered_json expected =
            nlohmann::ordered_json::parse(c.written != nullptr ? c.written : c.fields);
        // Walks the expected members only, so a row may leave out members it does not test; extra
        // members in the written JSON pass.
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(written.contains(key)) << key;
            // Numbers compare by value, so an integer 2 in the table equals a written 2.0. The
            // fractions used, such as 0.25 and 1.5, are exact in binary and survive the trip
            // through float. A nested object must match as a whole, with its members in the same
            // order, because ordered_json keeps and compares that order.
            EXPECT_EQ(written.at(key), value) << key;
        }
    }
}

} // namespace
} // namespace Engine
