// The record layer over one stored text, for the fuzz targets that read their input as a record:
// a store that hands out the input and keeps what the layer writes, and the hub over it.
#pragma once

#include "app/Core/GameApp.h"
#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace FuzzRecords {

// The one stored text, whatever the record: the input, then what the record layer wrote.
inline std::string storedText;

class InputStore : public GameApp::IStorageProvider {
public:
    void OpenConnection() override {}
    void WriteData(const std::string&, const std::string& data) override { storedText = data; }
    Engine::Task<std::optional<std::string>> ReadData(const std::string&) override {
        co_return storedText;
    }
};

// The hub, over the input store, with the cipher off (an enciphered text is still tried second)
// and the device id of the hub tests, so their enciphered texts are seeds here too. `registerTypes`
// registers the records read.
struct Hub {
    TestSupport::TempFolder folder;

    explicit Hub(const std::function<void(Engine::TypeRegistry&)>& registerTypes) {
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(folder.Path());
        Engine::DeviceId::SetForTests("test-device-0001");
        registerTypes(Engine::TypeRegistry::Global());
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

// Reads `input` as a `T`. Nothing may escape the load (an unreadable text loads as null); a
// record that loads must save to a text that loads and saves again to the same text. The record
// read the second time, or null when the input did not load.
template <class T>
std::shared_ptr<T> ReadAsRecord(const std::string& input) {
    storedText = input;
    std::shared_ptr<T> record = Load<T>();
    if (record == nullptr) {
        return nullptr;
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
    return again;
}

} // namespace FuzzRecords
