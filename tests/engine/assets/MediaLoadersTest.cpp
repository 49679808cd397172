/*
 * Loads textures and sounds through an AssetDatabase from real files, to check that the decoders
 * are reached by name and that their errors come out as log lines. The fixture writes good, broken
 * and oversized files with their manifest before each test, and the test then calls Open and looks
 * the names up. The PNG and WAV bytes come from the test writers.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/log/Debug.h"
#include "tests/engine/assets/PngWriter.h"
#include "tests/engine/assets/WavWriter.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Streams write char, so the byte pointer is cast. Binary mode stops any newline translation from
// changing the picture or sound.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class MediaLoadersTest : public ::testing::Test {
protected:
    MediaLoadersTest() {
        Testing::PngPicture picture;
        picture.width = 1;
        picture.height = 1;
        picture.colorType = PNG_COLOR_TYPE_RGB;
        // One pixel with no alpha channel; the load test expects the alpha to be filled in as 255.
        picture.rows = {{10, 20, 30}};
        WriteFile(root.Path() / "dot.png", Testing::WritePng(picture));
        // Two values in two channels make a single frame, and 0x4000 / 32768 is the 0.5 expected
        // on the right.
        WriteFile(root.Path() / "click.wav",
                  Testing::Wav({1, 2, 8000, 16}, Testing::Le({0, 0x4000}, 2)));
        // Only the first four of the eight signature bytes, so the file fails at the signature
        // check. The WAV below likewise stops after its first identifier.
        WriteFile(root.Path() / "broken.png", {0x89, 'P', 'N', 'G'});
        WriteFile(root.Path() / "broken.wav", {'R', 'I', 'F', 'F'});
        std::ofstream(root.Path() / "assets.json") << R"({ "assets": [
            { "name": "Dot", "type": "Texture", "file": "dot.png" },
            { "name": "Click", "type": "Audio", "file": "click.wav" },
            { "name": "BrokenPicture", "type": "Texture", "file": "broken.png" },
            { "name": "BrokenSound", "type": "Audio", "file": "broken.wav" },
            { "name": "Huge", "type": "Texture", "file": "huge.png" } ] })";
        // Sparse: it takes no disk space, and must be refused before it is read.
        std::ofstream(root.Path() / "huge.png").close();
        // Resizing needs an existing file, which is why an empty one is created and closed first.
        // One byte over the limit tests the boundary itself.
        std::filesystem::resize_file(root.Path() / "huge.png", MAX_ASSET_FILE_BYTES + 1);
    }

    TestSupport::TempFolder root;
    // Built without loaders of its own, so the Texture and Audio types have to work by default.
    AssetDatabase database;
};

TEST_F(MediaLoadersTest, TextureAndAudioAssetsLoadFromTheirFiles) {
    ASSERT_TRUE(database.Open(root.Path()));
    auto* texture = database.Find<Texture2D>("Dot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetName(), "Dot");
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(10, 20, 30, 255));
    auto* clip = database.Find<AudioClip>("Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "Click");
    EXPECT_EQ(clip->GetChannels(), 2);
    EXPECT_EQ(clip->GetData(), (std::vector<float>{0.0f, 0.5f}));
}

TEST_F(MediaLoadersTest, FilesThatDoNotDecodeOrAreTooLargeFailTheirLoadWithALogLine) {
    LogCapture log;
    // Opening succeeds although three of the listed files are unusable; each fails on its own.
    ASSERT_TRUE(database.Open(root.Path()));
    EXPECT_EQ(database.Find("BrokenPicture"), nullptr);
    EXPECT_EQ(database.Find("BrokenSound"), nullptr);
    EXPECT_EQ(database.Find("Huge"), nullptr);
    // The errors are checked by position, so the lookups above keep the order in which the lines
    // are expected.
    std::vector<std::string> errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[Assets]: cannot load 'BrokenPicture' from " +
                             (root.Path() / "broken.png").string() +
                             ": PNG: not a PNG file (wrong signature)");
    EXPECT_EQ(errors[1], "[Assets]: cannot load 'BrokenSound' from " +
                             (root.Path() / "broken.wav").string() +
                             ": WAV: the file has 4 bytes, too few for a header");
    EXPECT_NE(errors[2].find("more than the limit"), std::string::npos) << errors[2];
}

} // namespace
} // namespace Engine
