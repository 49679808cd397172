#include "engine/assets/DataAsset.h"
#include "engine/random/Guid.h"
#include "tests/components/ComponentFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;

// The graph tool is built into the same folder as this test program.
std::filesystem::path BinFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::vector<std::uint8_t> Compile(const std::filesystem::path& source,
                                  const TestSupport::TempFolder& temp) {
    std::filesystem::path out = temp.Path() / "graph.bytes";
    std::string command = (BinFolder() / "logicgraph").string() + " build \"" + source.string() +
                          "\" -o \"" + out.string() + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(out, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class StoredGraphTest : public ComponentTest {};

// A timer (with its base), a start relay and messages, a variable, a switch and debug lines, in
// one graph compiled from its source by the graph tool and loaded as a scene graph.
TEST_F(StoredGraphTest, ACompiledGraphOfLibraryComponentsRunsItsSequence) {
    TestSupport::TempFolder temp;
    std::vector<std::uint8_t> bytes =
        Compile(std::filesystem::path(QUEL_FIXTURES_DIR) / "graphs" / "Library.graph.json", temp);
    ASSERT_FALSE(bytes.empty());
    Engine::DataAsset asset("LibraryGraph", std::move(bytes));
    Engine::SceneObject& object = Engine::SceneObject::Create("Scene");
    object.SetActive(false);
    LogicController& scene = object.AddComponent<LogicController>();
    scene.SceneLogicList.emplace_back(Engine::Guid::NewGuid(), &asset);
    object.SetActive(true);
    log.Clear();

    for (int i = 0; i < 4 * 4; ++i) {
        player.Step();
    }
    Pulse::Find("lever").Int.Execute(2);
    Pulse::Find("lever").Int.Execute(1); // pin "1" is linked to nothing
    Pulse::Find("lever").Any.Execute(Engine::Value::From(std::string("neutral")));
    EXPECT_THAT(log.Texts(), ElementsAre("[Library]: message heard", "[Library]: message heard",
                                         "[Library]: message heard", "[Library]: ticks done",
                                         "[Library]: second gear", "[Library]: gear neutral"));
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              std::vector<std::string>{"[Library]: ticks done"});
}

} // namespace
} // namespace Quelmar::Components::Testing
