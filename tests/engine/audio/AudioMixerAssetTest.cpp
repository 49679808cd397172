/*
 * Reads audio mixers from JSON text and checks which groups, snapshots and exposed parameters come
 * out, and which error lines are logged for bad input. The first tests use one well-formed
 * description, directly and then through an asset folder on disk. Two table tests separate the
 * degrees of failure: a bad item is dropped while the rest loads, whereas text that is no mixer at
 * all yields none. The last test goes the whole way, from a scene file through the asset database
 * to the group on an audio source.
 */
#include "engine/audio/AudioMixerAsset.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/EngineContextTest.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Volumes are in decibels. "Master" sets the volume of the group a mixer has from the start,
// "Voice" gives no volume and so starts at 0, and the snapshot leaves out "Master" and "Voice" on
// purpose, to show what happens to omitted groups.
constexpr const char* kMain = R"({
    "groups": [{"name": "Master", "volume": -3}, {"name": "Music", "volume": -6},
               {"name": "Voice", "parent": "Music"}, {"name": "Sounds"}],
    "snapshots": [{"name": "Quiet", "volumes": {"Music": -20, "Sounds": -10}}],
    "exposedParameters": [{"name": "MusicVolume", "group": "Music"}]
})";

// A group, a snapshot or an exposed parameter of that name.
bool Has(const AudioMixer& mixer, const std::string& name) {
    float value = 0.0f;
    return mixer.FindPart(name) != nullptr || mixer.GetFloat(name, value);
}

// Puts one log text on a line, for the message of a failed check.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

class AudioMixerAssetTest : public TestSupport::EngineContextTest {};

TEST_F(AudioMixerAssetTest, AMixerReadsGroupsUnderTheirParentsSnapshotsAndExposedParameters) {
    LogCapture log;
    auto mixer = ReadAudioMixerAsset("Main", kMain, "main.json");
    ASSERT_NE(mixer, nullptr);
    // A well-formed file must load without an error line; if there are some, they are printed with
    // the failure.
    EXPECT_TRUE(log.Texts(LogType::Error).empty()) << Join(log.Texts(LogType::Error));
    AudioMixerGroup* music = mixer->FindGroup("Music");
    AudioMixerGroup* voice = mixer->FindGroup("Voice");
    AudioMixerGroup* sounds = mixer->FindGroup("Sounds");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(voice->GetParent(), music);
    // The file names no parent for "Music", and such a group hangs below the master.
    EXPECT_EQ(music->GetParent(), &mixer->GetMaster());
    EXPECT_EQ(mixer->GetMaster().GetVolume(), -3.0f);
    EXPECT_EQ(music->GetVolume(), -6.0f);
    EXPECT_EQ(voice->GetVolume(), 0.0f);

    AudioMixerSnapshot* quiet = mixer->FindSnapshot("Quiet");
    ASSERT_NE(quiet, nullptr);
    // A transition of zero seconds applies inside the call, so the audio system need not be
    // advanced before the checks.
    quiet->TransitionTo(0.0f);
    EXPECT_EQ(music->GetVolume(), -20.0f);
    EXPECT_EQ(sounds->GetVolume(), -10.0f);
    EXPECT_EQ(voice->GetVolume(), 0.0f); // a snapshot keeps what the file gave groups it omits
    float exposed = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", exposed));
    // The parameter reads the group's present volume, which is the snapshot's -20 by now and no
    // longer the -6 from the file.
    EXPECT_EQ(exposed, -20.0f);
}

// Parts of a mixer are found as "mixer/part", and the pointers must be the very objects the mixer
// owns, not copies.
TEST_F(AudioMixerAssetTest, AStoredReferenceNamesAGroupOrASnapshotOfAMixerAsset) {
    TestSupport::TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the database reads it.
    std::ofstream(folder.Path() / "assets.json")
        << R"({"assets": [{"name": "Main", "type": "AudioMixer", "file": "main.json"}]})";
    std::ofstream(folder.Path() / "main.json") << kMain;
    AssetLoaders loaders{TypeRegistry::Global()};
    RegisterAudioLoaders(loaders);
    AssetDatabase assets{loaders};
    ASSERT_TRUE(assets.Open(folder.Path()));
    auto* mixer = assets.Find<AudioMixer>("Main");
    ASSERT_NE(mixer, nullptr);
    // "Voice" sits below "Music" in the tree, yet its name has one step: the mixer and then the
    // part, without the parents.
    EXPECT_EQ(assets.Find("Main/Voice"), mixer->FindGroup("Voice"));
    EXPECT_EQ(assets.Find("Main/Quiet"), mixer->FindSnapshot("Quiet"));
    EXPECT_EQ(assets.Find("Main/Master"), &mixer->GetMaster());
    LogCapture log; // a name that is not an asset logs its own line
    // In turn: an empty part name, an exposed parameter (which is no object to refer to), a mixer
    // that does not exist, and a step below a group.
    for (const char* none : {"Main/", "Main/MusicVolume", "Other/Music", "Main/Voice/Deeper"}) {
        EXPECT_EQ(assets.Find(none), nullptr) << none;
    }
}

// Each text holds exactly one mistake. The item with the mistake is refused as a whole, so a
// snapshot with one bad volume does not load with the others, and its neighbours are still read.
TEST_F(AudioMixerAssetTest, BadItemsAreRefusedWithALineNamingFilePathAndFieldAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* error; // what the one error line holds after the file name
        // Names that must exist afterwards, and in `refused` those that must not. With two groups
        // called "Music" the first one stays, so that name is kept and `refused` is empty.
        std::vector<std::string> kept;
        std::vector<std::string> refused;
    };
    // Indexes in the expected paths count from 0. A parent has to be listed before its children:
    // "Voice" names "Music", which comes only after it, and is refused although "Music" itself
    // loads. A volume of 1e9 is an error here and is not clamped, unlike one set through a
    // parameter at run time.
    const Case cases[] = {
        {R"({"groups": [{"name": "Music", "volum": -6}, {"name": "Sounds"}]})",
         "groups[0].volum: unknown field",
         {"Sounds"},
         {"Music"}},
        {R"({"groups": [{"name": "Music", "volume": "loud"}, {"name": "Sounds"}]})",
         "groups[0].volume: expected a number, not a text",
         {"Sounds"},
         {"Music"}},
        {R"({"groups": [{"name": "Music", "volume": 1e9}, {"name": "Sounds"}]})",
         "groups[0].volume: out of range",
         {"Sounds"},
         {"Music"}},
        {R"({"groups": [{"name": "Voice", "parent": "Music"}, {"name": "Music"}]})",
         "groups[0].parent: no group called 'Music'",
         {"Music"},
         {"Voice"}},
        {R"({"groups": [{"name": "Music"}, {"name": "Music"}, {"name": "Sounds"}]})",
         "groups[1].name: empty, with a '/', or a group of that name exists already",
         {"Music", "Sounds"},
         {}},
        {R"({"groups": [{"name": "Music"}],
             "snapshots": [{"name": "Quiet", "volumes": {"Drums": -10}}, {"name": "Loud"}]})",
         "snapshots[0].volumes.Drums: no group of that name",
         {"Music", "Loud"},
         {"Quiet"}},
        {R"({"groups": [{"name": "Music"}],
             "snapshots": [{"name": "Quiet", "volumes": {"Music": null}}, {"name": "Loud"}]})",
         "snapshots[0].volumes.Music: expected a number, not null",
         {"Loud"},
         {"Quiet"}},
        {R"({"groups": [{"name": "Music"}],
             "exposedParameters": [{"name": "DrumVolume", "group": "Drums"},
                                   {"name": "MusicVolume", "group": "Music"}]})",
         "exposedParameters[0].group: no group called 'Drums'",
         {"MusicVolume"},
         {"DrumVolume"}},
        {R"({"groups": [{"name": "Music"}], "exposedParameters": [{"name": "MusicVolume"}]})",
         "exposedParameters[0].group: missing (expected a text)",
         {"Music"},
         {"MusicVolume"}},
        {R"({"groups": {"name": "Music"}, "snapshots": [{"name": "Loud"}]})",
         "groups: expected a list, not an object",
         {"Loud"},
         {"Music"}},
        {R"({"groups": [{"name": "Music"}], "snapshot": [{"name": "Loud"}]})",
         "snapshot: unknown field",
         {"Music"},
         {"Loud"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto mixer = ReadAudioMixerAsset("Main", c.text, "bad.json");
        // Even a list of the wrong type, such as "groups" given as an object, costs only that
        // list; a mixer is still returned.
        ASSERT_NE(mixer, nullptr);
        const std::vector<std::string> errors = log.Texts(LogType::Error);
        // One mistake gives one line. The check is fatal because `errors[0]` is read next.
        ASSERT_EQ(errors.size(), 1u) << Join(errors);
        EXPECT_NE(errors[0].find(std::string("bad.json: ") + c.error), std::string::npos)
            << errors[0];
        for (const std::string& name : c.kept) {
            EXPECT_TRUE(Has(*mixer, name)) << name;
        }
        for (const std::string& name : c.refused) {
            EXPECT_FALSE(Has(*mixer, name)) << name;
        }
    }
}

TEST_F(AudioMixerAssetTest, TextThatIsNotAMixerIsOneErrorLineAndNoMixer) {
    // The brackets balance, so this is valid JSON whose only peculiarity is its nesting, 200 lists
    // deep. It is still refused as a whole, with no mixer returned.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    for (const std::string& text :
         {std::string("{"), std::string("[]"), std::string(R"({"groups": [}")"),
          R"({"groups": )" + deep + "}"}) {
        // Cut to 40 characters, since the nested text would flood the failure message.
        SCOPED_TRACE(text.substr(0, 40));
        LogCapture log;
        EXPECT_EQ(ReadAudioMixerAsset("Main", text, "broken.json"), nullptr);
        const std::vector<std::string> errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << Join(errors);
        EXPECT_NE(errors[0].find("broken.json"), std::string::npos) << errors[0];
    }
}

// Two sources name a group of the same mixer, one that exists and one that does not. The bad
// reference costs only itself: the scene loads, the object and its component are there, and the
// group stays null.
TEST(AudioMixerSceneTest, ASceneFileRoutesASourceToTheGroupItNamesAsMixerSlashGroup) {
    Player player;
    TestSupport::TempFolder folder;
    std::ofstream(folder.Path() / "assets.json")
        << R"({"assets": [{"name": "Main", "type": "AudioMixer", "file": "main.json"}]})";
    std::ofstream(folder.Path() / "main.json") << kMain;
    // Opening an output stream does not create folders, so the scene file below could not be
    // written without this.
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::ofstream(folder.Path() / "scenes" / "Test.scene.json") << R"({"objects": [
        {"name": "Speaker", "components": [{"library": "Engine", "type": "Engine.AudioSource",
            "fields": {"outputAudioMixerGroup": {"asset": "Main/Voice"}}}]},
        {"name": "Mute", "components": [{"library": "Engine", "type": "Engine.AudioSource",
            "fields": {"outputAudioMixerGroup": {"asset": "Main/Drums"}}}]}
    ]})";
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    AssetLoaders loaders{registry};
    RegisterEngineAssetKinds(loaders);
    AssetDatabase assets{loaders};
    ASSERT_TRUE(assets.Open(folder.Path()));
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    // The lambda holds the file loader by reference, so `loader` must still exist whenever the
    // world loads a scene.
    player.GetWorld().Scenes().SetLoader(
        [&loader](std::string_view name, Scene& scene) { return loader.Load(name, scene); });

    // Capturing starts after the set-up, so the single error counted at the end comes from loading
    // the scene.
    LogCapture log;
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Test"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    auto* mixer = assets.Find<AudioMixer>("Main");
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(scene.FindByPath("Speaker"), nullptr);
    ASSERT_NE(scene.FindByPath("Mute"), nullptr);
    auto* speaker = scene.FindByPath("Speaker")->GetComponent<AudioSource>();
    auto* mute = scene.FindByPath("Mute")->GetComponent<AudioSource>();
    ASSERT_NE(speaker, nullptr);
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(speaker->GetOutputAudioMixerGroup(), mixer->FindGroup("Voice"));
    // Rules out that the comparison above passed because both sides were null.
    EXPECT_NE(speaker->GetOutputAudioMixerGroup(), nullptr);
    EXPECT_EQ(mute->GetOutputAudioMixerGroup(), nullptr);
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_NE(errors[0].find("no asset called 'Main/Drums'"), std::string::npos) << errors[0];
}

} // namespace
} // namespace Engine
