// Reads the input as the stored text of each persisted record, through the record layer and a
// store that hands out the input. Nothing may escape the load (an unreadable text loads as null);
// a record that loads must save to a text that loads and saves again to the same text.
#include "app/Core/GameApp.h"
#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplaySave.h"
#include "app/Core/Records/RecordsTypes.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// The one stored text, whatever the record: the input, then what the record layer wrote.
std::string storedText;

class InputStore : public GameApp::IStorageProvider {
public:
    void OpenConnection() override {}
    void WriteData(const std::string&, const std::string& data) override { storedText = data; }
    Engine::Task<std::optional<std::string>> ReadData(const std::string&) override {
        co_return storedText;
    }
};

// The hub, over the input store, with the cipher off (an enciphered text is still tried second)
// and the device id of the hub tests, so their enciphered texts are seeds here too.
struct Hub {
    TestSupport::TempFolder folder;

    Hub() {
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(folder.Path());
        Engine::DeviceId::SetForTests("test-device-0001");
        GameApp::RegisterRecordsTypes(Engine::TypeRegistry::Global());
        GameApp::GameApp& hub = GameApp::GameApp::Instance();
        hub.IIC().Register<GameApp::IStorageProvider, InputStore>();
        GameApp::StatusesStorage statuses;
        statuses.UseEncryption = false;
        hub.Statuses = statuses;
    }
};

template <class T>
std::shared_ptr<T> Load() {
    Engine::Task<std::shared_ptr<T>> task = GameApp::GameDataStorage::Instance().Load<T>();
    if (!task.IsCompleted()) {
        std::abort(); // the input store answers at once
    }
    return task.Result();
}

template <class T>
void ReadAsRecord(const std::string& input) {
    storedText = input;
    std::shared_ptr<T> record = Load<T>();
    if (record == nullptr) {
        return;
    }
    record->Save();
    const std::string saved = storedText;
    std::shared_ptr<T> again = Load<T>();
    if (again == nullptr) {
        std::abort();
    }
    again->Save();
    if (storedText != saved) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Hub hub;
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadAsRecord<GameApp::GameSaveStorage>(input);
    ReadAsRecord<GameApp::GameplaySave::RewardStorage>(input);
    ReadAsRecord<GameApp::GameStatisticStorage>(input);
    ReadAsRecord<GameApp::UserPermissionStorage>(input);
    ReadAsRecord<GameApp::GameCommonSettingStorage>(input);
    ReadAsRecord<GameApp::GameAudioSettingStorage>(input);
    return 0;
}
