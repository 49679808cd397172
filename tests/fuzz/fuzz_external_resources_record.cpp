// Reads the input as the stored text of the record "ExternalResources", through the record layer
// and a store that hands out the input. Nothing may escape the load (an unreadable text loads as
// null); every entry's hash reads as some hash (the zero one for a text that is no hash); a record
// that loads must save to a text that loads and saves again to the same text, also after each
// entry's hash was set to what it read as.
#include "app/AppTypes.h"
#include "app/Core/ExternalResourceManager/ExternalResourcesStorage.h"
#include "app/Core/GameApp.h"
#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PersistentData.h"
#include "runtime/RuntimeTypes.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

std::string storedText;

class InputStore : public GameApp::IStorageProvider {
public:
    void OpenConnection() override {}
    void WriteData(const std::string&, const std::string& data) override { storedText = data; }
    Engine::Task<std::optional<std::string>> ReadData(const std::string&) override {
        co_return storedText;
    }
};

// The hub over the input store, cipher off, with the device id of the hub tests.
struct Hub {
    TestSupport::TempFolder folder;

    Hub() {
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(folder.Path());
        Engine::DeviceId::SetForTests("test-device-0001");
        Quelmar::RegisterRuntimeTypes(Engine::TypeRegistry::Global());
        Game::RegisterAppTypes(Engine::TypeRegistry::Global());
        GameApp::GameApp& hub = GameApp::GameApp::Instance();
        hub.IIC().Register<GameApp::IStorageProvider, InputStore>();
        GameApp::StatusesStorage statuses;
        statuses.UseEncryption = false;
        hub.Statuses = statuses;
    }
};

std::shared_ptr<ExternalResourcesStorage> Load() {
    Engine::Task<std::shared_ptr<ExternalResourcesStorage>> task =
        GameApp::GameDataStorage::Instance().Load<ExternalResourcesStorage>();
    if (!task.IsCompleted()) {
        std::abort(); // the input store answers at once
    }
    return task.Result();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Hub hub;
    storedText.assign(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<ExternalResourcesStorage> record = Load();
    if (record == nullptr) {
        return 0;
    }
    record->Save();
    const std::string saved = storedText;
    std::shared_ptr<ExternalResourcesStorage> again = Load();
    if (again == nullptr) {
        std::abort();
    }
    again->Save();
    if (storedText != saved) {
        std::abort();
    }
    // Setting each address to the hash it reads as keeps the entry count and reads back the same.
    const std::size_t count = again->CachedBundlesHash.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string url = again->CachedBundlesHash[i].Url;
        const Engine::Hash128 hash = again->GetCachedHash(url);
        again->SetCachedHash(url, hash);
        if (again->CachedBundlesHash.size() != count || again->GetCachedHash(url) != hash) {
            std::abort();
        }
    }
    return 0;
}
