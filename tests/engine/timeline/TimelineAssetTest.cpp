/*
 * Reads timelines from JSON and checks both the tracks that result and the error lines that are
 * logged. The fixture gives ReadTimelineAsset a lookup over two assets in memory, so parsing needs
 * no files; the last test goes through a registered loader and an AssetDatabase on a temporary
 * folder. A faulty track or field costs one error line and the rest still loads, while text that
 * is no timeline at all gives null. A LogCapture has to exist before the read whose errors it
 * should hold.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/timeline/Timeline.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Used in failure messages, so that a wrong number of errors also shows their text.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The assets a timeline may name: one clip and one asset that is not a clip.
class TimelineAssetTest : public ::testing::Test {
protected:
    // The lookup returns a plain Object, so a name can lead to an asset of the wrong type: "Note"
    // does, and must be refused like a missing clip. `file` matters only as the name that error
    // lines carry; the text is passed in directly.
    std::unique_ptr<Timeline> Read(const std::string& text, const std::string& file) {
        return ReadTimelineAsset("Cinematic", text, file, [this](std::string_view name) {
            return name == "Beep"   ? static_cast<Object*>(&beep)
                   : name == "Note" ? static_cast<Object*>(&note)
                                    : nullptr;
        });
    }

    // Tracks refer to this object by address, as the check on `clip.Get()` shows, so a timeline
    // read here should not outlive the fixture.
    AudioClip beep{"Beep", 1, 1000, std::vector<float>(500)};
    TextAsset note{"Note", "not a sound"};
};

TEST_F(TimelineAssetTest, ATimelineReadsItsDurationAndTracksInOrder) {
    LogCapture log;
    auto timeline = Read(R"({"duration": 3,
        "audioTracks": [{"name": "Sound", "clip": "Beep"}, {"name": "Music", "clip": "Beep",
                                                             "start": 1.5}],
        "activationTracks": [{"name": "Fx", "path": "Sparks/Core", "start": 0.5, "end": 1},
                             {"path": "Door", "start": 2}]})",
                         "cinematic.json");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(log.Texts(LogType::Error).empty()) << Join(log.Texts(LogType::Error));
    EXPECT_EQ(timeline->GetName(), "Cinematic");
    // Exact comparison works because the times in this test are exact in binary.
    EXPECT_EQ(timeline->GetDuration(), 3.0);
    const auto& audio = timeline->AudioTracks();
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_EQ(audio[0].name, "Sound");
    EXPECT_EQ(audio[0].clip.Get(), &beep);
    // The JSON gives this track no start, so it begins at 0.
    EXPECT_EQ(audio[0].start, 0.0);
    EXPECT_EQ(audio[1].name, "Music");
    EXPECT_EQ(audio[1].start, 1.5);
    const auto& activation = timeline->ActivationTracks();
    ASSERT_EQ(activation.size(), 2u);
    EXPECT_EQ(activation[0].path, "Sparks/Core");
    EXPECT_EQ(activation[0].start, 0.5);
    EXPECT_EQ(activation[0].end, 1.0);
    // A missing name is allowed and stays empty; the log was checked above to hold no errors.
    EXPECT_EQ(activation[1].name, "");
    EXPECT_EQ(activation[1].end, 3.0); // without an end, to the end of the timeline
}

TEST_F(TimelineAssetTest, BadTracksAreRefusedWithALineNamingFilePathAndFieldAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* error; // what the one error line holds after the file name
        // Where a track is at fault, two are given and a count of 1 shows that the good one was
        // kept. In the last two rows the fault is in a top-level field, and the single track
        // stays.
        std::size_t audio;
        std::size_t activation;
    };
    // A misspelt field such as "strat" refuses its whole track instead of loading it with a start
    // of 0. Several rows give no duration and still expect just one error, so a missing duration
    // is not reported.
    const Case cases[] = {
        {R"({"audioTracks": [{"clip": "Beep", "strat": 1}, {"clip": "Beep"}]})",
         "audioTracks[0].strat: unknown field", 1, 0},
        {R"({"audioTracks": [{"clip": "Missing"}, {"clip": "Beep"}]})",
         "audioTracks[0].clip: no audio clip called 'Missing'", 1, 0},
        {R"({"audioTracks": [{"clip": "Note"}, {"clip": "Beep"}]})",
         "audioTracks[0].clip: no audio clip called 'Note'", 1, 0},
        {R"({"audioTracks": [{"name": "Music"}, {"clip": "Beep"}]})",
         "audioTracks[0].clip: missing (expected a text)", 1, 0},
        {R"({"audioTracks": [{"clip": 7}, {"clip": "Beep"}]})",
         "audioTracks[0].clip: expected a text, not an integer", 1, 0},
        {R"({"audioTracks": [{"clip": "Beep", "start": -1}, {"clip": "Beep"}]})",
         "audioTracks[0].start: must be 0 or more", 1, 0},
        {R"({"duration": 2, "activationTracks": [{"path": "Door", "start": "soon"},
                                                 {"path": "Door"}]})",
         "activationTracks[0].start: expected a number, not a text", 0, 1},
        {R"({"duration": 2, "activationTracks": [{"path": "Door", "start": 1.5, "end": 1},
                                                 {"path": "Door"}]})",
         "activationTracks[0].end: before the start", 0, 1},
        {R"({"duration": 2, "activationTracks": [{"path": ""}, {"path": "Door"}]})",
         "activationTracks[0].path: empty", 0, 1},
        {R"({"duration": 2, "activationTracks": [3, {"path": "Door"}]})",
         "activationTracks[0]: expected an object, not an integer", 0, 1},
        {R"({"duration": "long", "audioTracks": [{"clip": "Beep"}]})",
         "duration: expected a number, not a text", 1, 0},
        {R"({"tracks": [], "audioTracks": [{"clip": "Beep"}]})", "tracks: unknown field", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto timeline = Read(c.text, "bad.json");
        ASSERT_NE(timeline, nullptr);
        const std::vector<std::string> errors = log.Texts(LogType::Error);
        // Exactly one line: a refused track must not cause further errors.
        ASSERT_EQ(errors.size(), 1u) << Join(errors);
        // File name, colon and message must stand together, but other text may come before or
        // after them.
        EXPECT_NE(errors[0].find(std::string("bad.json: ") + c.error), std::string::npos)
            << errors[0];
        EXPECT_EQ(timeline->AudioTracks().size(), c.audio);
        EXPECT_EQ(timeline->ActivationTracks().size(), c.activation);
    }
}

TEST_F(TimelineAssetTest, TextThatIsNotATimelineIsOneErrorLineAndNoTimeline) {
    // The brackets balance, so this is well-formed JSON. An element that is not an object would
    // cost only that element, as the table above shows; here the depth of 200 refuses the whole
    // text.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // "[]" is valid JSON too, but the top level must be an object. The elements are all made
    // std::string because a loop over a braced list needs one common type.
    for (const std::string& text :
         {std::string("{"), std::string("[]"), std::string(R"({"audioTracks": [}")"),
          R"({"audioTracks": )" + deep + "}"}) {
        // The nested text is over 400 characters long, and its beginning is enough to tell the
        // cases apart.
        SCOPED_TRACE(text.substr(0, 40));
        LogCapture log;
        EXPECT_EQ(Read(text, "broken.json"), nullptr);
        const std::vector<std::string> errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << Join(errors);
        EXPECT_NE(errors[0].find("broken.json"), std::string::npos) << errors[0];
    }
}

TEST_F(TimelineAssetTest, TheLoaderFindsClipsInItsDatabaseAndATimelineNamingItselfIsNoClip) {
    TestSupport::TempFolder folder;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before Open reads the folder.
    std::ofstream(folder.Path() / "assets.json") << R"({"assets": [
        {"name": "Beep", "type": "Audio", "file": "beep.wav"},
        {"name": "Cinematic", "type": "Timeline", "file": "cinematic.json"},
        {"name": "Loop", "type": "Timeline", "file": "loop.json"}]})";
    std::filesystem::copy_file(QUEL_FIXTURES_DIR "/media/corpus/s16.wav",
                               folder.Path() / "beep.wav");
    std::ofstream(folder.Path() / "cinematic.json")
        << R"({"duration": 1, "audioTracks": [{"clip": "Beep"}]})";
    std::ofstream(folder.Path() / "loop.json")
        << R"({"duration": 1, "audioTracks": [{"clip": "Loop"}, {"clip": "Beep"}]})";
    AssetLoaders loaders{TypeRegistry::Global()};
    RegisterTimelineLoaders(loaders);
    AssetDatabase assets{loaders};
    ASSERT_TRUE(assets.Open(folder.Path()));

    auto* cinematic = assets.Find<Timeline>("Cinematic");
    ASSERT_NE(cinematic, nullptr);
    ASSERT_EQ(cinematic->AudioTracks().size(), 1u);
    // The same pointer, so the track shares the database's clip and has no second copy.
    EXPECT_EQ(cinematic->AudioTracks()[0].clip.Get(), assets.Find<AudioClip>("Beep"));

    // The capture starts only now and must still catch Loop's error, so the asset has to be loaded
    // by this Find and not already by Open.
    LogCapture log;
    auto* loop = assets.Find<Timeline>("Loop");
    ASSERT_NE(loop, nullptr);
    // Loop names itself while it is being loaded. The lookup has to end without a clip instead of
    // loading Loop again without end, which costs that track one error line and keeps the Beep
    // track.
    EXPECT_EQ(loop->AudioTracks().size(), 1u);
    const std::vector<std::string> errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_NE(errors[0].find("audioTracks[0].clip: no audio clip called 'Loop'"), std::string::npos)
        << errors[0];
}

} // namespace
} // namespace Engine
