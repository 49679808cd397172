/*
 * Writes small content folders to disk, opens them through an AssetDatabase and checks what can be
 * found, what is refused and which error lines say so. A manifest lists each asset by name, type
 * and file, and a loader registered for the type turns the file into an object. The first fixture
 * covers links, malformed manifests and refusing loaders with the plain text type. The second
 * registers two kinds of its own, one with named parts and one that depends on another asset, to
 * check lookups by part and the unloading of what nobody holds.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetParts.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Missing folders are made first, because opening a file for writing does not create them. The
// stream is a temporary that closes at the end of its statement, so the text is on disk when this
// returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// An asset whose parts are the lines of its file, each a text it owns.
class Shelf : public Object, public AssetParts {
public:
    // Each line becomes a part with that line as both its name and its text, so "Cup\nPlate" gives
    // the parts "Cup" and "Plate".
    Shelf(std::string name, std::string_view text)
        : Object(std::move(name)) {
        std::istringstream lines{std::string(text)};
        for (std::string line; std::getline(lines, line);) {
            _parts.push_back(std::make_unique<TextAsset>(line, line));
        }
    }

    // The pointer is only lent, since the shelf keeps owning the part. With two equal lines the
    // first one wins.
    Object* FindPart(std::string_view name) override {
        for (const auto& part : _parts) {
            if (part->GetName() == name) {
                return part.get();
            }
        }
        return nullptr;
    }
    // It compares addresses and not names, so a separate asset that shares a part's name is not
    // taken for the part.
    bool HoldsPart(const Object& object) const override {
        for (const auto& part : _parts) {
            if (part.get() == &object) {
                return true;
            }
        }
        return false;
    }

private:
    // Each part sits behind its own pointer, so its address stays the same when the vector grows
    // or moves.
    std::vector<std::unique_ptr<TextAsset>> _parts;
};

// Adds "Shelf", and "Link": a text that holds the asset its file names.
void RegisterTestKinds(AssetLoaders& loaders) {
    loaders.Register("Shelf", [](const AssetSource& source) {
        return std::make_unique<Shelf>(source.Name(), source.Bytes());
    });
    // The content of the file is used as the name of another asset. If that name does not resolve,
    // the loader returns null and so refuses the file.
    loaders.Register("Link", [](const AssetSource& source) {
        return source.Resolve(source.Bytes()) != nullptr
                   ? std::make_unique<TextAsset>(source.Name(), std::string(source.Bytes()))
                   : nullptr;
    });
}

class AssetDatabaseTest : public ::testing::Test {
protected:
    AssetDatabaseTest() { Write(root / "hello.txt", "hello"); }

    // Each call replaces the manifest on disk before opening, so a test can try several in a row
    // on the same database.
    bool Open(const std::string& manifest) {
        Write(root / "assets.json", manifest);
        return assets.Open(root);
    }

    // The temporary folder has to be declared before the root, whose initial value is built from
    // its path.
    TestSupport::TempFolder folder;
    fs::path root = folder.Path() / "content";
    AssetDatabase assets;
};

TEST_F(AssetDatabaseTest, LinksAreFollowedOnlyInsideTheContentAndLoopsAreRefused) {
    Write(folder.Path() / "secret.txt", "secret");
    // A relative link target counts from the folder that holds the link. "hello.txt" therefore
    // stays within the content, "../secret.txt" leads to the file one level above it, and
    // "loop.txt" points at itself.
    fs::create_symlink("hello.txt", root / "alias.txt");
    fs::create_symlink("../secret.txt", root / "escape.txt");
    fs::create_symlink("loop.txt", root / "loop.txt");
    LogCapture log;
    // Opening still succeeds with bad entries in the list; they are left out one by one and the
    // good ones stay.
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
    // Entries are counted from 0 in the order of the manifest, so "Escape" is number 1 and "Loop"
    // number 2.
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
    // Each message starts with the full path of the manifest, followed by the place and the
    // problem, so the two are joined for the search.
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
        // The same database takes every case, and after a failed opening it must list no names.
        EXPECT_TRUE(assets.Names().empty());
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.manifest;
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
    // A folder cannot be created where a file of that name exists, so the manifest of the last
    // case is removed first.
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
    // The refusal is remembered: opening and two lookups together lead to a single call of the
    // loader.
    EXPECT_EQ(calls, 1);
}

class AssetPartsTest : public AssetDatabaseTest {
protected:
    AssetPartsTest() {
        // The two kinds are registered before the manifest that uses them is opened.
        RegisterTestKinds(loaders);
        Write(root / "shelf.txt", "Cup\nPlate");
        Write(root / "link.txt", "Target");
        Write(root / "assets.json", R"({"assets": [
            {"name": "Shelf", "type": "Shelf", "file": "shelf.txt"},
            {"name": "Shelf/Plate", "type": "Text", "file": "hello.txt"},
            {"name": "Note", "type": "Text", "file": "hello.txt"},
            {"name": "Kept", "type": "Text", "file": "hello.txt"},
            {"name": "Link", "type": "Link", "file": "link.txt"},
            {"name": "Target", "type": "Text", "file": "hello.txt"}
        ]})");
        EXPECT_TRUE(shelved.Open(root));
    }

    // The database is built from these loaders, so they must be declared before it.
    AssetLoaders loaders{TypeRegistry::Global()};
    AssetDatabase shelved{loaders};
};

TEST_F(AssetPartsTest, HolderSlashPartNamesAPartUnlessAnAssetHasThatExactName) {
    auto* shelf = shelved.Find<Shelf>("Shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(shelf->FindPart("Cup"), nullptr);
    // It must be the very object the shelf owns, not a second text with the same content.
    EXPECT_EQ(shelved.Find("Shelf/Cup"), shelf->FindPart("Cup"));
    // The listed asset called "Shelf/Plate" wins over the shelf's part "Plate".
    ASSERT_NE(shelved.Find<TextAsset>("Shelf/Plate"), nullptr);
    EXPECT_EQ(shelved.Find<TextAsset>("Shelf/Plate")->GetText(), "hello");

    LogCapture log; // whoever asked names what was not found
    // The misses are a part that does not exist, an empty part name, a further level below a part,
    // a holder without parts, an unknown holder, an empty holder name and a part asked for without
    // its holder.
    for (const char* none :
         {"Shelf/Fork", "Shelf/", "Shelf/Cup/Handle", "Note/Cup", "Nobody/Cup", "/Cup", "Cup"}) {
        EXPECT_EQ(shelved.Find(none), nullptr) << none;
    }
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
}

TEST_F(AssetPartsTest, UnloadUnusedFreesWhatNobodyHoldsAndItLoadsAgainOnItsNextFind) {
    std::shared_ptr<Object> kept = shelved.Hold("Kept");
    // Only the cup is held here, not the shelf, to see whether a held part is enough to keep the
    // asset that owns it.
    std::shared_ptr<Object> cup = shelved.Hold("Shelf/Cup");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(cup, nullptr);
    Ref<Object> shelf = shelved.Find("Shelf");
    // Handles do not hold: these go, the target with the link that held it.
    Ref<Object> note = shelved.Find("Note");
    ASSERT_TRUE(note.IsAlive());
    // The id is copied now because the object behind the handle will be gone when it is compared.
    const int noteId = note->GetInstanceID();
    Ref<Object> link = shelved.Find("Link");
    Ref<Object> target = shelved.Find("Target");
    ASSERT_TRUE(link.IsAlive());
    ASSERT_TRUE(target.IsAlive());

    // The three are Note, Link and Target. "Shelf/Plate" is listed too but was never asked for, so
    // it is not loaded and does not count.
    EXPECT_EQ(shelved.UnloadUnused(), 3);
    EXPECT_EQ(shelved.Find("Kept"), kept.get());
    EXPECT_TRUE(shelf.IsAlive()); // the piece held keeps its holder
    EXPECT_EQ(shelved.Find("Shelf/Cup"), cup.get());
    EXPECT_FALSE(note.IsAlive());
    EXPECT_FALSE(link.IsAlive());
    EXPECT_FALSE(target.IsAlive());

    auto* again = shelved.Find<TextAsset>("Note");
    ASSERT_NE(again, nullptr);
    // A new id shows that the file was loaded into a new object.
    EXPECT_NE(again->GetInstanceID(), noteId);
    EXPECT_EQ(again->GetText(), "hello");

    kept.reset();
    cup.reset();
    EXPECT_EQ(shelved.UnloadUnused(), 3); // Kept, Shelf and the reloaded Note
    EXPECT_FALSE(shelf.IsAlive());
    // Everything loaded has gone by now, so another call finds nothing to free.
    EXPECT_EQ(shelved.UnloadUnused(), 0);
}

} // namespace
} // namespace Engine
