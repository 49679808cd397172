#pragma once

#include "engine/async/Task.h"
#include "runtime/Utility/Singleton.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Engine {
class TypeInfo;
}

namespace GameApp {

/// The persisted-record layer: turns a record into compact JSON (its serialized fields, as its
/// registered description lists them), enciphers it when the hub's `Statuses.UseEncryption` is
/// on and hands it to the hub's storage provider under the record's identifier; loading goes the
/// other way.
///
/// A record class derives from `GameDataStorage::Storage<Itself>`, is registered in the global
/// type registry, and names its key with a static member:
///
///     static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"GameStatistic"};
///
/// Loading never fails start-up over one bad record: a text that neither deciphers nor parses
/// is logged and loads as null, like a record never stored. A record written plain while the
/// cipher was off (or enciphered while it was on) is still read after the switch changed, so
/// turning it never loses progress. Main thread only.
class GameDataStorage : public Quelmar::Singleton<GameDataStorage> {
public:
    /// The key a record class is stored under, and whether it stays in memory only.
    struct StorageIdentifier {
        std::string_view Id;
        bool OnlyRuntime = false;
    };

    /// Base of every record class `T`; gives it `Save`. Records are held in `std::shared_ptr`
    /// (the hub, `Load`), which a runtime-only save keeps rather than copying.
    template <class T>
    class Storage : public std::enable_shared_from_this<T> {
    public:
        /// Saves this record under its class's identifier (see `GameDataStorage::Save`).
        void Save() const;
    };

    /// Writes `data` under `id`. A record that cannot be turned into JSON throws (a programming
    /// error: an unregistered class, a text that is not UTF-8). A store that cannot be opened or
    /// written is logged as "[GameDataStorage.Save]: error open data base [...]" and the record
    /// stays unsaved. With `isRuntimeData`, keeps `data` in memory under `id` instead (the same
    /// object when it is held in a `shared_ptr`, else a copy) and writes nothing.
    template <class T>
    void Save(std::string_view id, const T& data, bool isRuntimeData = false);

    /// Saves `data` under `T`'s `STORAGE_IDENTIFIER`; without one, logs "[GameDataStorage.Save]:
    /// StorageIdentifier not finded [...]" and does nothing else.
    template <class T>
    void Save(const T& data);

    /// The record stored under `T`'s `STORAGE_IDENTIFIER`, or null: nothing stored, an unreadable
    /// text (logged), a store that cannot be opened (logged), or a class without an identifier
    /// ("[GameDataStorage.Load]: StorageIdentifier not finded [...]"). A runtime-only record is the
    /// object kept by its save when that was a `T`. A store that fails while reading faults the
    /// task: a failed read is not a missing record.
    template <class T>
    Engine::Task<std::shared_ptr<T>> Load();

    /// The record stored under `id`, as `Load()` reads a persisted one.
    template <class T>
    Engine::Task<std::shared_ptr<T>> Load(std::string id);

    /// Refuses every later save of the record under `id` for the rest of the process (one error
    /// line per refused save): start-up holds back a record it could not read, so the defaults
    /// it runs on never replace the stored text.
    void HoldBack(std::string_view id) { _heldBack.emplace(id); }

    /// The registered name of `T` for log lines, or its C++ name when it is not registered.
    template <class T>
    static std::string RecordTypeName() {
        return RecordTypeName(typeid(T));
    }

private:
    friend class Quelmar::Singleton<GameDataStorage>;
    GameDataStorage() = default;

    struct RuntimeEntry {
        std::type_index Type;
        std::shared_ptr<void> Data;
    };

    // The record classes' own work is done here, once for all of them, by their registered
    // descriptions: the header stays free of the JSON library.
    static std::string RecordTypeName(const std::type_info& cpp);
    /// The registered description of the record class; throws `ReflectError` when it has none.
    static const Engine::TypeInfo& RecordType(const std::type_info& cpp);
    /// Writes the record `data` of class `cpp` as JSON (enciphered when the switch says so).
    void WriteRecord(const std::string& id, const void* data, const std::type_info& cpp);
    void WritePlainText(const std::string& id, const std::string& plain);
    /// Reads the text stored under `id` into `self`, a new record of class `cpp`: false when
    /// nothing is stored or the text is unreadable (logged).
    Engine::Task<bool> ReadInto(std::string id, void* self, const std::type_info& cpp);
    static void LogMissingIdentifier(std::string_view operation, const std::string& typeName);

    std::map<std::string, RuntimeEntry, std::less<>> _runtimeData;
    std::set<std::string, std::less<>> _heldBack;
};

template <class T>
void GameDataStorage::Save(std::string_view id, const T& data, bool isRuntimeData) {
    if (isRuntimeData) {
        std::shared_ptr<T> shared;
        if constexpr (requires { data.weak_from_this(); }) {
            shared = std::const_pointer_cast<T>(
                std::static_pointer_cast<const T>(data.weak_from_this().lock()));
        }
        if (shared == nullptr) {
            shared = std::make_shared<T>(data);
        }
        _runtimeData.insert_or_assign(std::string(id), RuntimeEntry{typeid(T), std::move(shared)});
        return;
    }
    WriteRecord(std::string(id), static_cast<const void*>(&data), typeid(T));
}

template <class T>
void GameDataStorage::Save(const T& data) {
    if constexpr (requires { T::STORAGE_IDENTIFIER; }) {
        constexpr StorageIdentifier identifier = T::STORAGE_IDENTIFIER;
        Save(identifier.Id, data, identifier.OnlyRuntime);
    } else {
        LogMissingIdentifier("Save", RecordTypeName<T>());
    }
}

template <class T>
Engine::Task<std::shared_ptr<T>> GameDataStorage::Load() {
    if constexpr (requires { T::STORAGE_IDENTIFIER; }) {
        constexpr StorageIdentifier identifier = T::STORAGE_IDENTIFIER;
        if (identifier.OnlyRuntime) {
            const auto found = _runtimeData.find(identifier.Id);
            if (found == _runtimeData.end() || found->second.Type != typeid(T)) {
                co_return nullptr;
            }
            co_return std::static_pointer_cast<T>(found->second.Data);
        }
        co_return co_await Load<T>(std::string(identifier.Id));
    } else {
        LogMissingIdentifier("Load", RecordTypeName<T>());
        co_return nullptr;
    }
}

template <class T>
Engine::Task<std::shared_ptr<T>> GameDataStorage::Load(std::string id) {
    auto record = std::make_shared<T>();
    if (!co_await ReadInto(std::move(id), static_cast<void*>(record.get()), typeid(T))) {
        co_return nullptr;
    }
    co_return record;
}

template <class T>
void GameDataStorage::Storage<T>::Save() const {
    GameDataStorage::Instance().Save(static_cast<const T&>(*this));
}

} // namespace GameApp
