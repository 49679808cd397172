/*
 * Checks that a content file is read only if it lies inside the content root once links are
 * followed, and that a refusal comes back as an empty result with an error text. The fixture
 * builds a small tree in which some links stay inside the root, some lead out and two point at
 * each other. The tests then read through them by relative name.
 */
#include "engine/storage/ContentFile.h"

#include "tests/support/TempFolder.h"

#include <fstream>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders too, so the fixture's first call also creates the content root.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A content root with a file, a folder and links of every kind, beside a file outside it.
class ContentFileTest : public ::testing::Test {
protected:
    ContentFileTest() {
        Write(root / "data" / "hello.txt", "hello");
        Write(folder.Path() / "secret.txt", "secret");
        fs::create_directories(root / "folder");
        // A relative target counts from the folder that holds the link: this one means
        // `root/data/hello.txt`, and `../secret.txt` below means the file beside `root`.
        fs::create_symlink("data/hello.txt", root / "alias.txt");
        fs::create_symlink("data", root / "linked");
        fs::create_symlink("../secret.txt", root / "escape.txt");
        fs::create_symlink(folder.Path(), root / "up");
        fs::create_symlink("loop-b", root / "loop-a");
        fs::create_symlink("loop-a", root / "loop-b");
    }

    TestSupport::TempFolder folder;
    // Has to stay below `folder`, because members are initialised in the order of their
    // declaration.
    fs::path root = folder.Path() / "content";
};

TEST_F(ContentFileTest, FilesInsideTheRootReadThroughLinksThatStayInside) {
    for (const char* name : {"data/hello.txt", "alias.txt", "linked/hello.txt"}) {
        std::string error;
        std::optional<std::string> bytes = ReadContentFile(root, name, 100, error);
        ASSERT_TRUE(bytes.has_value()) << name << ": " << error;
        EXPECT_EQ(*bytes, "hello") << name;
        // The expected side is made canonical as well, since the temporary folder may itself lie
        // behind a link.
        EXPECT_EQ(ResolveContentFile(root, name, error),
                  fs::canonical(root / "data" / "hello.txt"));
    }
}

TEST_F(ContentFileTest, RefusalsNameThePathAndTheReasonWithoutThrowing) {
    struct Case {
        const char* name;
        std::uintmax_t maxBytes;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.txt", 100, "No such file or directory"},
        {"folder", 100, "is a folder"},
        {"loop-a", 100, "Too many levels of symbolic links"},
        {"escape.txt", 100, "leads outside the content folder"},
        {"up/secret.txt", 100, "leads outside the content folder"},
        {"../secret.txt", 100, "is not a path inside the content folder"},
        {"data/hello.txt", 4, "has 5 bytes, more than the limit of 4"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadContentFile(root, c.name, c.maxBytes, error).has_value()) << c.name;
        // The message names the path as it was asked for, before links are followed:
        // `up/secret.txt` keeps its `up`.
        EXPECT_NE(error.find((root / c.name).string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // Joining an absolute path to the root with `/` drops the root, so this name would reach the
    // outside file directly.
    EXPECT_FALSE(ReadContentFile(root, folder.Path() / "secret.txt", 100, error).has_value());
    EXPECT_NE(error.find("is not a path inside the content folder"), std::string::npos) << error;
}

TEST_F(ContentFileTest, AMissingRootIsARefusalNamingIt) {
    std::string error;
    EXPECT_FALSE(ReadContentFile(folder.Path() / "none", "a.txt", 100, error).has_value());
    EXPECT_NE(error.find("the content folder " + (folder.Path() / "none").string()),
              std::string::npos)
        << error;
}

} // namespace
} // namespace Engine
