/*
 * Runs the logicgraph program as a child process and judges it by what it leaves behind: exit
 * code, the two output streams and the files it writes. A test puts a JSON source in the fixture's
 * temporary folder with Write, passes a command line to Tool, and compares the ToolRun it gets
 * back. The `build` command turns a source into a stored binary stream and `dump` turns that
 * stream back into JSON, so several tests chain the two. Refusals are expected as exit code 1 with
 * one line on the error stream, while warnings leave the exit code at 0.
 */
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The tool is built into the same folder as this test program.
std::filesystem::path ToolPath() {
    // On Linux /proc/self/exe links to the running executable, so the result does not depend on
    // the working directory the tests are started from.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "logicgraph";
}

struct ToolRun {
    // The tool's own exit code, or -1 when the shell that ran it did not exit normally; no test
    // expects -1, so that case fails every check of the code.
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, which the comparison of two built streams needs. A
    // file that cannot be opened reads as an empty text, not as an error.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own temporary
// folder and fixed names such as "out" cannot clash between tests.
class LogicGraphTool : public testing::Test {
protected:
    // The arguments reach the shell as written, so a caller must quote a path that holds a space.
    // Each run overwrites the files "out" and "err"; their text is copied into the result, which
    // therefore stays valid after the next run.
    ToolRun Tool(const std::string& arguments) {
        std::string command = ToolPath().string() + " " + arguments + " >" + Path("out").string() +
                              " 2>" + Path("err").string();
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back
        // as 256, and WEXITSTATUS turns that into 1 again.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(Path("out")),
                ReadText(Path("err"))};
    }

    std::filesystem::path Path(const std::string& name) const { return _temp.Path() / name; }

    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before its path is handed to the tool.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name).string();
    }

    // A fatal failure in SetUp keeps the test body from running, so a tool that was not built
    // shows up as a missing path instead of a row of odd exit codes.
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(ToolPath())) << ToolPath(); }

private:
    TestSupport::TempFolder _temp;
};

// A source that leaves nothing to defaults and lists its keys in the order the dump writes them.
// The values sit at the edges: non-ASCII text, a null colour beside set ones, parameters as an
// object and as a string whose spaces must survive, the largest 32-bit CallOrder, and NaN and
// -Infinity as strings, since JSON has no number for them.
const char* const CanonicalSource = R"({
  "Id": "graph-id",
  "Name": "Main screen",
  "SceneName": "Main",
  "Components": [
    {
      "Id": "11111111-2222-4333-8444-555555555555",
      "InstanceName": "Задержка",
      "Comment": "waits",
      "Group": "g",
      "Type": "Quelmar.Components.DelayComponent",
      "Assembly": "Quelmar",
      "JsonData": {"Time": 1.5, "Label": "a"},
      "Position": {"x": 0.1, "y": -1e+30},
      "Color": null,
      "CollapseParameter": true,
      "CollapseIOPoints": false,
      "InversionPoint": true,
      "InternalInversionState": true,
      "IsActive": false
    },
    {
      "Id": "b",
      "InstanceName": "",
      "Comment": "",
      "Group": "",
      "Type": "",
      "Assembly": "",
      "JsonData": "{ \"spaced\": true }",
      "Position": {"x": "NaN", "y": "-Infinity"},
      "Color": "#FF8000FF",
      "CollapseParameter": false,
      "CollapseIOPoints": true,
      "InversionPoint": false,
      "InternalInversionState": false,
      "IsActive": true
    }
  ],
  "Links": [
    {
      "Id": "link",
      "IsVariable": true,
      "IsActive": false,
      "SourceComponent": "11111111-2222-4333-8444-555555555555",
      "TargetComponent": "b",
      "OutputPoint": "",
      "InputPoint": "",
      "variableName": "Target",
      "CallOrder": 2147483647,
      "Color": "#00FF00FF"
    }
  ],
  "Groups": [
    {"Id": "g", "Name": "Flow", "State": false, "Color": ""}
  ]
})";

TEST_F(LogicGraphTool, BuildThenDumpGivesTheSourceBack) {
    std::string source = Write("main.graph.json", CanonicalSource);
    // The folder "out dir" does not exist yet, so the build has to create it; its space is why the
    // path stands in single quotes here and in the dump.
    ToolRun build = Tool("build " + source + " -o '" + Path("out dir/main.bytes").string() + "'");
    ASSERT_EQ(build.exitCode, 0) << build.err;
    ToolRun dump = Tool("dump '" + Path("out dir/main.bytes").string() + "'");
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Numbers must come back in their short form too: 0.1 held as a float is about 0.10000000149,
    // and printing that would no longer parse to the 0.1 of the source.
    EXPECT_EQ(Json::parse(dump.out), Json::parse(CanonicalSource)); // key order included
    // The dump is itself a source that builds the same stream.
    std::string again = Write("again.graph.json", dump.out);
    ASSERT_EQ(Tool("build " + again + " -o " + Path("again.bytes").string()).exitCode, 0);
    // Comparing bytes catches a difference in the stream that the dump's text would not show.
    EXPECT_EQ(ReadText(Path("again.bytes")), ReadText(Path("out dir/main.bytes")));
}

TEST_F(LogicGraphTool, LeftOutFieldsTakeTheirDefaults) {
    // The component carries an "Id" because a source without one is refused; a link and a group
    // may be entirely empty.
    std::string source = Write("small.graph.json",
                               R"({"Components": [{"Id": "c"}], "Links": [{}], "Groups": [{}]})");
    ASSERT_EQ(Tool("build " + source + " -o " + Path("small.bytes").string()).exitCode, 0);
    ToolRun dump = Tool("dump " + Path("small.bytes").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    Json graph = Json::parse(dump.out);
    EXPECT_EQ(graph["Name"], "");
    const Json& component = graph["Components"][0];
    // A component's missing colour is null, which is not the same as the empty string that missing
    // texts get.
    EXPECT_EQ(component["Color"], nullptr);
    // IsActive defaults to true here and on links, as State does on groups, so a zero-filled
    // record would be wrong.
    EXPECT_EQ(component["IsActive"], true);
    EXPECT_EQ(component["JsonData"], "");
    EXPECT_EQ(component["Position"], Json::parse(R"({"x": 0.0, "y": 0.0})"));
    const Json& link = graph["Links"][0];
    EXPECT_EQ(link["CallOrder"], -1);
    EXPECT_EQ(link["IsActive"], true);
    // The link's id is generated, so only its form can be checked: a version 4 UUID, with 4
    // opening the third group and 8, 9, a or b opening the fourth.
    EXPECT_THAT(link["Id"].get<std::string>(),
                testing::MatchesRegex(
                    "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(graph["Groups"][0]["State"], true);
}

TEST_F(LogicGraphTool, DumpRefusesFilesThatAreNotStoredGraphs) {
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    // The cases fail at different depths: bytes that are no stream, a readable stream whose root
    // is another class, and a file that is not there.
    const Case cases[] = {
        {"text", Write("text.bytes", "hello"), "not a stored graph: MS-NRBF: not a stream"},
        {"another root", std::string(QUEL_FIXTURES_DIR) + "/nrbf/components_storage_root.bytes",
         "its root is Quelmar.Core.LogicStorage+ComponentsStorage"},
        {"missing file", Path("missing.bytes").string(), "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun dump = Tool("dump " + c.path);
        EXPECT_EQ(dump.exitCode, 1);
        // Nothing may reach standard output on a refusal, or a redirected dump would leave part of
        // a graph behind.
        EXPECT_EQ(dump.out, "");
        EXPECT_THAT(dump.err, testing::StartsWith("logicgraph: "));
        EXPECT_THAT(dump.err, testing::HasSubstr(c.message));
        // One newline in the whole stream means the reason fits on one line with nothing after it.
        EXPECT_EQ(std::count(dump.err.begin(), dump.err.end(), '\n'), 1);
    }
}

TEST_F(LogicGraphTool, BuildRefusesABadSourceAndWritesNothing) {
    struct Case {
        const char* source;
        const char* message;
    };
    // Messages name the place by list index and field, as in Components[0].Position.x. Unknown
    // keys are refused, so a misspelt "Nmae" cannot quietly leave Name at its default. 1e39 fits a
    // double but exceeds the largest float, about 3.4e38, and 4294967296 is 2^32, which would
    // become 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"{\"Name\": ", "not valid JSON"},
        {"[]", "the source: expected an object"},
        {R"({"Nmae": "x"})", "Nmae: not a field of this record"},
        {R"({"Components": [{"Type": "A"}]})", "Components[0]: needs an \"Id\""},
        {R"({"Components": [{"Id": "a", "IsActive": 1}]})",
         "Components[0].IsActive: expected true or false"},
        {R"({"Components": [{"Id": "a", "Position": {"x": "far"}}]})",
         "Components[0].Position.x: expected a number"},
        {R"({"Components": [{"Id": "a", "Position": {"x": 1e39}}]})",
         "out of the range of a float"},
        {R"({"Components": [{"Id": "a", "JsonData": [1]}]})", "Components[0].JsonData"},
        {R"({"Links": [{"CallOrder": 4294967296}]})",
         "Links[0].CallOrder: expected a 32-bit integer"},
        {R"({"Links": {}})", "Links: expected a list"},
        {R"({"Groups": [{"State": "open"}]})", "Groups[0].State"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string source = Write("bad.graph.json", c.source);
        ToolRun build = Tool("build " + source + " -o " + Path("bad.bytes").string());
        EXPECT_EQ(build.exitCode, 1);
        EXPECT_THAT(build.err, testing::HasSubstr(c.message));
        EXPECT_EQ(std::count(build.err.begin(), build.err.end(), '\n'), 1);
        // The cases share one output path, so a file left by one of them also fails those that
        // follow.
        EXPECT_FALSE(std::filesystem::exists(Path("bad.bytes")));
    }
}

TEST_F(LogicGraphTool, BuildRefusesToWriteOverItsSourceAndLeavesItByteIdentical) {
    std::string source = Write("main.graph.json", CanonicalSource);
    // Linux resolves "sub/.." only when "sub" exists; without the folder the second spelling below
    // would not lead to the source.
    std::filesystem::create_directory(Path("sub"));
    std::filesystem::create_symlink(source, Path("link.bytes"));
    const std::string outputs[] = {
        source,                         // the same path
        Path("sub/../main.graph.json"), // another spelling of it
        Path("link.bytes").string(),    // a link to it
    };
    for (const std::string& out : outputs) {
        SCOPED_TRACE(out);
        ToolRun build = Tool("build " + source + " -o " + out);
        EXPECT_EQ(build.exitCode, 1);
        EXPECT_THAT(build.err, testing::HasSubstr("is the source itself"));
        EXPECT_EQ(std::count(build.err.begin(), build.err.end(), '\n'), 1);
        // Checked after each run, because merely opening the output for writing would already have
        // emptied the source.
        EXPECT_EQ(ReadText(source), CanonicalSource);
    }
    // Replacing the link with a new file would leave the source's bytes intact, so the check in
    // the loop would not notice it.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.bytes")));
}

TEST_F(LogicGraphTool, BuildWarnsAboutClassesAndLinksTheRuntimeWouldSkipAndStillWrites) {
    // Component "b" also has an unknown class, but it is inactive; the second link touches it, and
    // the third is itself inactive though its source does not exist.
    std::string source = Write("warn.graph.json", R"({
      "Components": [
        {"Id": "a", "InstanceName": "Ghost", "Type": "Nowhere.Ghost", "Assembly": "Nowhere"},
        {"Id": "b", "InstanceName": "Off", "Type": "Nowhere.Off", "IsActive": false}
      ],
      "Links": [
        {"SourceComponent": "a", "TargetComponent": "gone", "OutputPoint": "Out"},
        {"SourceComponent": "b", "TargetComponent": "a"},
        {"SourceComponent": "gone", "TargetComponent": "b", "IsActive": false}
      ]
    })");
    ToolRun build = Tool("build " + source + " -o " + Path("warn.bytes").string());
    EXPECT_EQ(build.exitCode, 0) << build.err;
    EXPECT_TRUE(std::filesystem::exists(Path("warn.bytes")));
    // The unknown class with the runtime's own text; the link to an id the graph lacks; nothing
    // for the inactive component, the link to it, or the inactive link.
    const std::string prefix = "logicgraph: " + source + ": warning: ";
    // Comparing the whole stream proves the order and the silence as well: two components and
    // three links give exactly two lines, the component's before the link's.
    EXPECT_EQ(build.err, prefix +
                             "Components[0]: [Quelmar]: error create component, component is not "
                             "LogicComponent [type = Nowhere.Ghost]\n" +
                             prefix +
                             "Links[0]: TargetComponent 'gone' names no component of the graph; "
                             "the link is skipped\n");
}

TEST_F(LogicGraphTool, BuildWarnsAboutPointsAndVariablesTheClassLacks) {
    const char* delay = R"("Type": "Quelmar.Components.DelayComponent", "Assembly": "Quelmar")";
    std::string known =
        Write("known.graph.json", std::string(R"({"Components": [{"Id": "a", )") + delay + "}]}");
    // A probe with one plain component of the class. Any text on the error stream means this build
    // of the tool cannot vouch for the class, and the pin checks below would have nothing to
    // compare with.
    if (Tool("build " + known + " -o " + Path("known.bytes").string()).err != "") {
        GTEST_SKIP() << "the tool is not linked with the component library, so it knows no "
                        "component class to check pins against";
    }
    // Each link has one wrong name: the first its output point, the second its input point, the
    // third its variable. The other end of the first two is a real point.
    std::string source =
        Write("pins.graph.json",
              std::string(R"({"Components": [{"Id": "a", "InstanceName": "First", )") + delay +
                  R"(}, {"Id": "b", "InstanceName": "Second", )" + delay + R"(}],
        "Links": [
          {"SourceComponent": "a", "TargetComponent": "b", "OutputPoint": "Nope", "InputPoint": "Start"},
          {"SourceComponent": "a", "TargetComponent": "b", "OutputPoint": "Complete", "InputPoint": "Nah"},
          {"SourceComponent": "a", "TargetComponent": "b", "IsVariable": true, "variableName": "Nix"}
        ]})");
    ToolRun build = Tool("build " + source + " -o " + Path("pins.bytes").string());
    EXPECT_EQ(build.exitCode, 0) << build.err;
    EXPECT_THAT(build.err,
                testing::HasSubstr("Links[0]: [Quelmar]: error create link, output point "
                                   "is null. Component [Second], Point [Nope]\n"));
    EXPECT_THAT(build.err, testing::HasSubstr("Links[1]: [Quelmar]: error create link, input point "
                                              "is null. Component [First], Point [Nah]\n"));
    EXPECT_THAT(build.err, testing::HasSubstr("Links[2]: [Quelmar]: warning for variable link set, "
                                              "variable not found. [First, Second]\n"));
    // Three lines for three links: the valid points "Start" and "Complete" draw no warning of
    // their own.
    EXPECT_EQ(std::count(build.err.begin(), build.err.end(), '\n'), 3);
}

TEST_F(LogicGraphTool, DeeplyNestedSourcesAreRefusedWithOneLine) {
    // The brackets are balanced, so the text is well-formed JSON and depth is the only reason to
    // refuse it. A reader that calls itself once per level could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string source;
    };
    const Case cases[] = {
        {"nested parameters", R"({"Components": [{"Id": "a", "JsonData": {"x": )" + deep + "}}]}"},
        {"nested list of links", R"({"Links": )" + deep + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = Write("deep.graph.json", c.source);
        ToolRun build = Tool("build " + source + " -o " + Path("deep.bytes").string());
        EXPECT_EQ(build.exitCode, 1);
        // Both cases give the same text, so the limit acts while the JSON is read, before any
        // field is looked at.
        EXPECT_EQ(build.err,
                  "logicgraph: " + source + ": not valid JSON: JSON nests deeper than 64 levels\n");
        EXPECT_FALSE(std::filesystem::exists(Path("deep.bytes")));
    }
}

TEST_F(LogicGraphTool, DumpShowsDeeplyNestedStoredParametersAsText) {
    // As a string the parameters build (the runtime refuses them when it applies them); the dump
    // must not walk them as a tree.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // nlohmann turns a braced list of pairs that begin with a string into an object and other
    // lists into arrays, so the extra braces make Components a list of one object. The brackets
    // sit inside a string, which leaves the source itself only three levels deep.
    Json source = {{"Components", {{{"Id", "a"}, {"JsonData", "{\"x\":" + deep + "}"}}}}};
    std::string path = Write("deep.graph.json", source.dump());
    ASSERT_EQ(Tool("build " + path + " -o " + Path("deep.bytes").string()).exitCode, 0);
    ToolRun dump = Tool("dump " + Path("deep.bytes").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The parameters come back as one string, unlike the small object in the round-trip test,
    // which comes back as an object.
    EXPECT_EQ(Json::parse(dump.out)["Components"][0]["JsonData"], "{\"x\":" + deep + "}");
}

} // namespace
