/*
 * Saves graphs to real files in a temporary folder and loads them again. Saving must create
 * missing folders, replace an existing file completely, and leave neither a partial nor an extra
 * file when it fails. Loading gives an empty result for a missing file, but raises NrbfError for a
 * file that is not a stream.
 */
#include "runtime/Logic/Storage/Serialization.h"

#include "engine/nrbf/NrbfError.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "tests/engine/nrbf/FixtureBytes.h"
#include "tests/support/TempFolder.h"

#include <fstream>

#include <gtest/gtest.h>

namespace Quelmar::Core {
namespace {

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    // Binary mode prevents newline translation, which would alter stream bytes on some platforms.
    // A file that cannot be opened yields an empty vector rather than an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Serialization, SerializeOverALongerFileLeavesOnlyTheNewStream) {
    TestSupport::TempFolder temp;
    std::filesystem::path folder = temp.Path() / "made" / "here";
    LogicStorage big;
    // Makes the first file clearly longer than the second, so leftover bytes at the end would be
    // noticed.
    for (int i = 0; i < 50; ++i) {
        big.Components.AddComponent("Quelmar", "Quelmar.A" + std::to_string(i), {}, "{}");
    }
    Serialization::Serialize(big, folder, "graph.bytes");
    // Taken now, because the second save replaces this file.
    auto bigSize = std::filesystem::file_size(folder / "graph.bytes");

    LogicStorage small;
    small.Name = "small";
    Serialization::Serialize(small, folder, "graph.bytes");
    std::vector<std::uint8_t> written = FileBytes(folder / "graph.bytes");
    EXPECT_LT(written.size(), bigSize);
    EXPECT_EQ(written, Serialization::SerializeToBytes(small));
    auto read = LogicStorage::Load(folder, "graph.bytes");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, small);
    // Nothing but the graph is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Serialization, SerializeThatCannotReplaceTheFileRaisesAndLeavesNothingBehind) {
    TestSupport::TempFolder temp;
    // A folder where the file should go cannot be replaced by it.
    std::filesystem::create_directories(temp.Path() / "graph.bytes" / "inside");
    // Saving raises an error, and the single entry counted below shows that no temporary file
    // stays beside the folder.
    EXPECT_THROW(Serialization::Serialize(LogicStorage(), temp.Path(), "graph.bytes"),
                 std::filesystem::filesystem_error);
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "graph.bytes" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Serialization, LoadAndDeserializeGiveNullForAMissingFolderOrFile) {
    TestSupport::TempFolder temp;
    // A missing folder and a missing file are treated alike, and neither raises. The generic
    // Deserialize reports the same situation with an empty optional.
    EXPECT_EQ(LogicStorage::Load(temp.Path() / "missing", "graph.bytes"), nullptr);
    EXPECT_EQ(LogicStorage::Load(temp.Path(), "graph.bytes"), nullptr);
    EXPECT_FALSE(Serialization::Deserialize(temp.Path(), "graph.bytes").has_value());
}

TEST(Serialization, LoadFromAFileReadsItOrRaisesTheReaderError) {
    TestSupport::TempFolder temp;
    std::vector<std::uint8_t> stream = TestSupport::NrbfFixture("components_storage_root.bytes");
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // load. The cast is needed because file streams write char.
    std::ofstream(temp.Path() / "other.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.data()),
               static_cast<std::streamsize>(stream.size()));
    // From a file, null can therefore mean either that nothing was found or that the root is
    // another class; Deserialize tells the two apart.
    EXPECT_EQ(LogicStorage::Load(temp.Path(), "other.bytes"), nullptr);
    EXPECT_TRUE(Serialization::Deserialize(temp.Path(), "other.bytes").has_value());

    std::ofstream(temp.Path() / "text.bytes") << "not a stream";
    EXPECT_THROW(LogicStorage::Load(temp.Path(), "text.bytes"), Engine::NrbfError);
}

} // namespace
} // namespace Quelmar::Core
