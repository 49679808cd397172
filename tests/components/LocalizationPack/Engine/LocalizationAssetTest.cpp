/*
 * Checks that a localization set is built from its JSON record and that other input is refused by
 * an exception. The fixture fills a registry of its own, and Read hands the text to
 * ReadLocalizationAsset with a fixed asset name and path. One test inspects the object that comes
 * back, the other feeds in texts that must throw.
 */
#include "components/LocalizationPack/Engine/LocalizationAsset.h"

#include "components/ComponentsTypes.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/EngineTypes.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/RuntimeTypes.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

class LocalizationAssetTest : public ::testing::Test {
protected:
    LocalizationAssetTest() {
        Engine::RegisterEngineTypes(registry);
        RegisterRuntimeTypes(registry);
        RegisterComponentsTypes(registry);
    }

    std::unique_ptr<Engine::Object> Read(const std::string& text) {
        // The lookup passed last answers null for whatever it is asked, so the texts used here
        // have to stand without other assets.
        Engine::AssetSource source(name, text, file, registry,
                                   [](std::string_view) { return nullptr; });
        return ReadLocalizationAsset(source);
    }

    Engine::TypeRegistry registry;
    std::string name = "Texts";
    std::string file = "localization/Texts.json";
};

TEST_F(LocalizationAssetTest, ASetIsReadFromTheRecordFormatUnderItsAssetName) {
    std::unique_ptr<Engine::Object> asset = Read(R"({
        "type": "Quelmar.LocalizationData", "library": "Game",
        "fields": {
            "Languages": [ { "_name": "English",
                             "Resources": [ { "_tag": "Sign", "_stringData": "Open" } ] },
                           { "_name": "Deutsch",
                             "Resources": [ { "_tag": "Sign", "_stringData": "Offen" } ] } ],
            "Tags": [ { "_name": "Sign", "_resourceType": 0 } ] } })");
    auto* data = dynamic_cast<LocalizationData*>(asset.get());
    ASSERT_NE(data, nullptr);
    // The record holds no name of its own: "Texts" comes from the source that Read builds.
    EXPECT_EQ(data->GetName(), "Texts");
    ASSERT_EQ(data->Languages.size(), 2u);
    EXPECT_EQ(data->Languages[1].Name(), "Deutsch");
    ASSERT_EQ(data->Tags.size(), 1u);
}

TEST_F(LocalizationAssetTest, WhatIsNotASetInTheRecordFormatIsRefused) {
    const char* refused[] = {
        // The bare fields: the second format that is no longer read.
        R"({"Languages": [], "Tags": []})",
        // A record of another class.
        R"({"type": "Engine.Material", "library": "Engine", "fields": {}})",
        R"({"type": "Quelmar.Components.SceneDefinition", "library": "Quelmar", "fields": {}})",
        // A misspelt field.
        R"({"type": "Quelmar.LocalizationData", "library": "Game",
            "fields": {"Langauges": []}})",
    };
    // The base exception type is enough, so the reader may choose which error it throws. The text
    // is streamed so that a failure shows which entry was accepted.
    for (const char* text : refused) {
        EXPECT_THROW(Read(text), std::exception) << text;
    }
}

} // namespace
} // namespace Quelmar
