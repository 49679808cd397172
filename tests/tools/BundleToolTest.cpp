/*
 * Runs the built bundletool as a separate process and judges it from outside, by its exit code,
 * its error text and the files it leaves. Each test works in its own temporary folder, which holds
 * the inputs, the outputs and the captured error text. Pack builds the command line and Run
 * executes it. The refusal tests also check that inputs are unchanged or that no half-written file
 * remains.
 */
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/Hash128.h"
#include "engine/crypto/Md5.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The tools are built into the same folder as this test program.
fs::path BinFolder() {
    // On Linux this link leads to the running program, so the result does not depend on the
    // working directory.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// `exitCode` is -1 when the process did not exit normally, for example when a signal ended it;
// `err` is everything it wrote to standard error.
struct ToolRun {
    int exitCode;
    std::string err;
};

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are, which the size and hash comparisons need. A file
    // that cannot be opened reads as empty text.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every file under `folder` whose name ends in ".partial".
std::vector<std::string> Partials(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // extension() gives only the last suffix, so "demo.bundle.partial" matches and
        // "demo.partial.bundle" does not.
        if (entry.path().extension() == ".partial") {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

class BundleTool : public testing::Test {
protected:
    ToolRun Run(const std::string& tool, const std::string& arguments) {
        // Standard output is dropped and standard error goes to the file "err" in the temporary
        // folder, which each run overwrites.
        std::string command = (BinFolder() / tool).string() + " " + arguments + " >/dev/null 2>" +
                              Path("err").string();
        int status = std::system(command.c_str());
        // The status from std::system is encoded, so the exit code must be unpacked: on Linux an
        // exit code of 1 arrives as 256.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(Path("err"))};
    }

    ToolRun Pack(const fs::path& folder, const fs::path& out) {
        // The quotes keep a path with spaces together as one argument when the shell splits the
        // command.
        return Run("bundletool", "pack '" + folder.string() + "' -o '" + out.string() + "'");
    }

    // An empty name gives the temporary folder itself, which is how the tests search all of it for
    // partial files.
    fs::path Path(const std::string& name) const { return _temp.Path() / name; }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::create_directories(Path(name).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    // A small content folder: a text and a file whose name ends in ".manifest".
    fs::path SmallContent() {
        Write("in/assets.json", R"({"assets": [
            {"name": "Notes", "type": "Text", "file": "notes.txt"},
            {"name": "Log", "type": "Text", "file": "log.manifest"}]})");
        Write("in/notes.txt", "notes");
        // Packing to "in/log" would put the bundle's manifest at "in/log.manifest", so this listed
        // file lets a test provoke that clash.
        Write("in/log.manifest", "log");
        return Path("in");
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt program is
        // reported as such and not as a strange exit code.
        ASSERT_TRUE(fs::exists(BinFolder() / "bundletool"));
        ASSERT_TRUE(fs::exists(BinFolder() / "logicgraph"));
    }

private:
    TestSupport::TempFolder _temp;
};

TEST_F(BundleTool, PackRefusesToWriteOverAFileItReadsAndLeavesItByteIdentical) {
    fs::path in = SmallContent();
    fs::create_symlink(in / "notes.txt", Path("notes-link"));
    // The folder must exist for "in/sub/../notes.txt" to resolve to the listed file.
    fs::create_directory(in / "sub");
    // `out` is the path given to the tool and `input` is the file that writing there would
    // destroy; the two differ in spelling, through a link or by the ".manifest" suffix.
    struct Case {
        const char* name;
        fs::path out;
        fs::path input;
    };
    const Case cases[] = {
        {"its manifest", in / "assets.json", in / "assets.json"},
        {"a listed file by another spelling", in / "sub/../notes.txt", in / "notes.txt"},
        {"a link to a listed file", Path("notes-link"), in / "notes.txt"},
        {"a listed file as the bundle's manifest", in / "log", in / "log.manifest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = ReadText(c.input);
        ToolRun pack = Pack(in, c.out);
        EXPECT_EQ(pack.exitCode, 1);
        EXPECT_THAT(pack.err, testing::HasSubstr("an input of the pack; give another output"));
        // One newline means that the refusal is a single line.
        EXPECT_EQ(std::count(pack.err.begin(), pack.err.end(), '\n'), 1);
        EXPECT_EQ(ReadText(c.input), before);
        EXPECT_THAT(Partials(Path("")), testing::IsEmpty());
    }
    // The link must still be a link, not a regular file put in its place.
    EXPECT_TRUE(fs::is_symlink(Path("notes-link")));
}

TEST_F(BundleTool, AFailingPackLeavesNoPartialFileBehind) {
    fs::path in = SmallContent();
    // A folder with something in it stands where the bundle should go, so no file can take that
    // place. In the second case the bundle's own path is free and only its manifest's path is
    // blocked, which tests a failure at the other output.
    fs::create_directories(Path("out/taken.bundle/inside"));
    fs::create_directories(Path("out/second.bundle.manifest/inside"));
    const fs::path outputs[] = {Path("out/taken.bundle"), Path("out/second.bundle")};
    for (const fs::path& out : outputs) {
        SCOPED_TRACE(out);
        ToolRun pack = Pack(in, out);
        EXPECT_EQ(pack.exitCode, 1);
        EXPECT_THAT(pack.err, testing::StartsWith("bundletool: "));
        EXPECT_THAT(Partials(Path("")), testing::IsEmpty());
    }
}

TEST_F(BundleTool, AManifestOfWrongTypesIsRefusedNamingFilePathAndExpectedType) {
    // A thousand nested lists lie far beyond the limit of 64 levels named in the message.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    struct Case {
        const char* manifest;
        const char* message;
    };
    // Positions in the messages count from zero, so a repeated name is reported at the second
    // entry, assets[1]. A null manifest stands for the deep one, which is built at run time.
    const Case cases[] = {
        {"[]", "assets.json: (root): expected an object, not a list"},
        {"{}", "assets.json: assets: missing (expected a list)"},
        {R"({"assets": [{"name": 1, "type": "Text", "file": "notes.txt"}]})",
         "assets.json: assets[0].name: expected a text, not an integer"},
        {R"({"assets": [{"name": "A", "type": "", "file": "notes.txt"}]})",
         "assets.json: assets[0].type: an empty text names no asset type"},
        {R"({"assets": [{"name": "A", "type": "Text", "file": "../notes.txt"}]})",
         "assets.json: assets[0].file: '../notes.txt' is not inside"},
        {R"({"assets": [{"name": "A", "type": "Text", "file": "notes.txt"},
                        {"name": "A", "type": "Text", "file": "notes.txt"}]})",
         "assets.json: assets[1].name: 'A' is listed twice"},
        {R"({"assets": [{"name": "A", "type": "Text", "file": "gone.txt"}]})",
         "assets.json: assets[0].file: 'gone.txt' is missing"},
        {"{\"assets\": ", "assets.json: malformed JSON"},
        {nullptr, "assets.json: JSON nests deeper than 64 levels"},
    };
    // The listed file exists, so a case that names it can fail only for the fault it is about.
    Write("in/notes.txt", "notes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Write("in/assets.json", c.manifest != nullptr ? c.manifest : "{\"assets\": " + deep + "}");
        ToolRun pack = Pack(Path("in"), Path("bad.bundle"));
        EXPECT_EQ(pack.exitCode, 1);
        EXPECT_THAT(pack.err, testing::StartsWith("bundletool: " + Path("in").string() + "/"));
        EXPECT_THAT(pack.err, testing::HasSubstr(c.message));
        EXPECT_EQ(std::count(pack.err.begin(), pack.err.end(), '\n'), 1);
        EXPECT_FALSE(fs::exists(Path("bad.bundle")));
    }
}

TEST_F(BundleTool, TheProjectsContentPacksWithEveryAssetItLists) {
    // The content as the build lays it out beside the programs: graphs compiled, bundles packed.
    const fs::path content = BinFolder().parent_path() / "content";
    ToolRun pack = Pack(content, Path("out/demo.bundle"));
    ASSERT_EQ(pack.exitCode, 0) << pack.err;

    std::vector<std::string> listed;
    const auto assets = nlohmann::ordered_json::parse(ReadText(content / "assets.json"));
    for (const auto& asset : assets["assets"]) {
        listed.push_back(asset["name"]);
    }
    Engine::BundleManifest manifest =
        Engine::BundleManifest::Parse(ReadText(Path("out/demo.bundle.manifest")));
    const std::string bundle = ReadText(Path("out/demo.bundle"));
    EXPECT_EQ(manifest.bundle, "demo");
    // Compares order as well as content: the manifest must name the assets in the order in which
    // assets.json lists them.
    EXPECT_EQ(manifest.names, listed);
    // Size and hash cover the whole bundle file, byte for byte.
    EXPECT_EQ(manifest.size, bundle.size());
    EXPECT_EQ(manifest.hash, Engine::Hash128::FromBytes(Engine::Md5(bundle)));
    EXPECT_THAT(Partials(Path("")), testing::IsEmpty());
}

} // namespace
