#pragma once

#include "app/Core/GameApp.h"
#include "app/Core/Records/RecordsTypes.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace HubTests {

/// The device id of every hub test, so enciphered texts are the same on every machine.
inline constexpr const char* TEST_DEVICE_ID = "test-device-0001";

/// A fresh hub and record layer over empty preferences in a temporary data folder, with the
/// records registered in the global registry and a fixed device id.
class HubTest : public ::testing::Test {
public:
    HubTest() {
        Engine::PersistentData::SetPath(_folder.Path());
        Engine::Preferences::ResetShared();
        Engine::DeviceId::SetForTests(TEST_DEVICE_ID);
        GameApp::RegisterRecordsTypes(Engine::TypeRegistry::Global());
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
    }

    ~HubTest() override {
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
        Engine::TypeRegistry::Global().Clear();
        Engine::DeviceId::ResetForTests();
        Engine::Preferences::ResetShared();
        Engine::PersistentData::SetPath({});
    }

    static GameApp::GameApp& Hub() { return GameApp::GameApp::Instance(); }
    static GameApp::GameDataStorage& Storage() { return GameApp::GameDataStorage::Instance(); }

    /// Sets the cipher switch as start-up would.
    static void SetEncryption(bool on) {
        GameApp::StatusesStorage statuses;
        statuses.UseEncryption = on;
        Hub().Statuses = statuses;
    }

    /// The text stored under `key`, as the preferences hold it now.
    static std::string Stored(const std::string& key) {
        return Engine::Preferences::Shared().GetString(key, "<absent>");
    }

    /// A new process: the hub, the record layer and the preferences forget what they held and
    /// read the files again.
    static void Restart() {
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
        Engine::Preferences::ResetShared();
    }

    /// Loads a record of `T` through the record layer, which completes at once over the
    /// preferences.
    template <class T>
    static std::shared_ptr<T> Load() {
        Engine::Task<std::shared_ptr<T>> task = Storage().Load<T>();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    TestSupport::TempFolder _folder;
    Engine::LogCapture _log;
};

} // namespace HubTests
