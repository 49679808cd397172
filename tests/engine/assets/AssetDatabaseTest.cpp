#include "engine/assets/AssetDatabase.h"

#include "engine/assets/TextAsset.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#include <fstream>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class AssetDatabaseTest : public ::testing::Test {
protected:
    AssetDatabaseTest() { Write(root / "hello.txt", "hello"); }

    bool Open(const std::string& manifest) {
        Write(root / "assets.json", manifest);
        return assets.Open(root);
    }

    TestSupport::TempFolder folder;
    fs::path root = folder.Path() / "content";
    AssetDatabase assets;
};

TEST_F(AssetDatabaseTest, LinksAreFollowedOnlyInsideTheContentAndLoopsAreRefused) {
    Write(folder.Path() / "secret.txt", "secret");
    fs::create_symlink("hello.txt", root / "alias.txt");
    fs::create_symlink("../secret.txt", root / "escape.txt");
    fs::create_symlink("loop.txt", root / "loop.txt");
    LogCapture log;
    ASSERT_TRUE(Open(R"({"assets": [
        {"name": "Alias", "type": "Text", "file": "alias.txt"},
        {"name": "Escape", "type": "Text", "file": "escape.txt"},
        {"name": "Loop", "type": "Text", "file": "loop.txt"},
        {"name": "Hello", "type": "Text", "file": "hello.txt"}
    ]})"));
    EXPECT_EQ(assets.Names(), (std::vector<std::string>{"Alias", "Hello"}));
    ASSERT_NE(assets.Find<TextAsset>("Alias"), nullptr);
    EXPECT_EQ(assets.Find<TextAsset>("Alias")->GetText(), "hello");
    EXPECT_EQ(assets.Find("Escape"), nullptr);

    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("assets[1]: " + (root / "escape.txt").string() +
                             ": leads outside the content folder"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("assets[2]: " + (root / "loop.txt").string() +
                             ": Too many levels of symbolic links"),
              std::string::npos)
        << errors[1];
}

TEST_F(AssetDatabaseTest, WrongTypedEntriesAreRefusedNamingManifestPathAndType) {
    LogCapture log;
    ASSERT_TRUE(Open(R"({"assets": [
        {"name": 5, "type": "Text", "file": "hello.txt"},
        {"name": "List", "type": ["Text"], "file": "hello.txt"},
        "hello.txt",
        {"name": "Hello", "type": "Text", "file": "hello.txt"}
    ]})"));
    EXPECT_EQ(assets.Names(), std::vector<std::string>{"Hello"});
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    const std::string manifest = (root / "assets.json").string() + ": ";
    const char* problems[] = {
        "assets[0].name: expected a text, not an integer",
        "assets[1].type: expected a text, not a list",
        "assets[2]: expected an object, not a text",
    };
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(manifest + problems[i]), std::string::npos) << errors[i];
    }
}

TEST_F(AssetDatabaseTest, AManifestThatCannotBeReadIsAnErrorAndAnEmptyDatabase) {
    struct Case {
        const char* manifest;
        const char* problem;
    };
    for (Case c : {Case{"{", "malformed JSON"}, Case{"[]", "(root): expected an object"},
                   Case{R"({"assets": {}})", "assets: expected a list, not an object"}}) {
        LogCapture log;
        EXPECT_FALSE(Open(c.manifest)) << c.manifest;
        EXPECT_TRUE(assets.Names().empty());
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.manifest;
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
    fs::remove(root / "assets.json");
    fs::create_directory(root / "assets.json");
    LogCapture log;
    EXPECT_FALSE(assets.Open(root));
    EXPECT_TRUE(log.Contains("[Assets]: no manifest: " + (root / "assets.json").string() +
                             ": is a folder, not a file"));
}

TEST_F(AssetDatabaseTest, ALoaderThatRefusesItsFileIsAskedOnce) {
    int calls = 0;
    AssetLoaders loaders(TypeRegistry::Global());
    loaders.Register("Picky", [&calls](const AssetSource&) {
        ++calls;
        return std::unique_ptr<Object>();
    });
    AssetDatabase picky(loaders);
    Write(root / "assets.json",
          R"({"assets": [{"name": "Refused", "type": "Picky", "file": "hello.txt"}]})");
    ASSERT_TRUE(picky.Open(root));
    EXPECT_EQ(picky.Find("Refused"), nullptr);
    EXPECT_EQ(picky.Find("Refused"), nullptr);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Engine
