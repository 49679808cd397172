/*
 * Packs a small bundle into a temporary folder, opens it through a ContentBundleWrapper and checks
 * what the wrapper gives before and after Unload. The fixture builds everything in its
 * constructor, so each test starts with a loaded wrapper of its own. Asynchronous loads finish
 * only when the test steps the player, which lets the tests look at a task both before and after a
 * frame.
 */
#include "app/Core/ExternalResourceManager/ContentBundleWrapper.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A bundle of two texts and a scene, as a pack's bundle carries them.
class ContentBundleWrapperTest : public ::testing::Test {
protected:
    ContentBundleWrapperTest() {
        // The source files must all be written before PackBundle runs, since assets.json refers to
        // them by paths relative to this folder.
        const std::filesystem::path source = folder.Path() / "pack";
        Write(source / "assets.json", R"({"assets": [
            {"name": "Hello", "type": "Text", "file": "hello.txt"},
            {"name": "Bye", "type": "Text", "file": "bye.txt"},
            {"name": "Farm", "type": "Scene", "file": "scenes/Farm.scene.json"}]})");
        Write(source / "hello.txt", "hello");
        Write(source / "bye.txt", "bye");
        Write(source / "scenes" / "Farm.scene.json", R"({"objects": []})");
        Engine::PackBundle(source, folder.Path() / "pack.bundle");
        wrapper = std::make_unique<ContentBundleWrapper>(
            Engine::ContentBundle::OpenFile("pack", folder.Path() / "pack.bundle", {}, loaders));
    }

    // Members are destroyed in reverse order, so the wrapper goes before the loaders and the
    // folder its bundle was opened with.
    TestSupport::TempFolder folder;
    Engine::Player player;
    Engine::AssetLoaders loaders{Engine::TypeRegistry::Global()};
    std::unique_ptr<ContentBundleWrapper> wrapper;
};

TEST_F(ContentBundleWrapperTest, LoadsByNameAndByClassAtOnceOrInALaterFrame) {
    ASSERT_FALSE(wrapper->IsEmpty());
    ASSERT_NE(wrapper->LoadAsset<Engine::TextAsset>("Hello"), nullptr);
    EXPECT_EQ(wrapper->LoadAsset<Engine::TextAsset>("Hello")->GetText(), "hello");
    // An empty name and an unknown name both give null rather than an exception.
    EXPECT_EQ(wrapper->LoadAsset<Engine::TextAsset>(""), nullptr);
    EXPECT_EQ(wrapper->LoadAsset<Engine::TextAsset>("Nope"), nullptr);
    // Two, not three: the scene is listed in the same assets.json but is not a TextAsset.
    EXPECT_EQ(wrapper->LoadAssets<Engine::TextAsset>().size(), 2u);
    EXPECT_EQ(wrapper->GetAllScenePaths(), std::vector<std::string>{"scenes/Farm.scene.json"});

    auto later = wrapper->LoadAssetAsync<Engine::TextAsset>("Bye");
    EXPECT_FALSE(later.IsCompleted()) << "the frame that asked is not held up";
    player.Step();
    ASSERT_TRUE(later.IsCompleted());
    ASSERT_NE(later.Result(), nullptr);
    EXPECT_EQ(later.Result()->GetText(), "bye");
}

TEST_F(ContentBundleWrapperTest, AfterUnloadEveryCallGivesNothing) {
    // The shared pointer taken here outlives Unload(false) and Unload(true), which the check on
    // its text at the end relies on.
    std::shared_ptr<Engine::TextAsset> held = wrapper->LoadAsset<Engine::TextAsset>("Hello");
    wrapper->Unload(false);
    EXPECT_TRUE(wrapper->IsEmpty());
    EXPECT_EQ(wrapper->LoadAsset<Engine::TextAsset>("Hello"), nullptr);
    EXPECT_TRUE(wrapper->LoadAssets<Engine::TextAsset>().empty());
    EXPECT_TRUE(wrapper->GetAllScenePaths().empty());
    // Even on an unloaded wrapper the task completes after a frame, with an empty list, so a
    // caller waiting on it is not left hanging.
    auto later = wrapper->LoadAssetsAsync<Engine::TextAsset>();
    player.Step();
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_TRUE(later.Result().empty());
    wrapper->Unload(true); // a second unload does nothing
    EXPECT_EQ(held->GetText(), "hello") << "what was held before stays alive";
    // A wrapper built without a bundle counts as empty, just like an unloaded one.
    EXPECT_TRUE(ContentBundleWrapper().IsEmpty());
}

} // namespace
