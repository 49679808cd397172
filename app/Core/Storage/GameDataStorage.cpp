/*
 * Moves records between memory and the storage provider as JSON text, enciphered or plain. On a
 * save, WriteRecord serializes the record through its registered type and WritePlainText picks the
 * form and writes it. On a load, ReadInto opens the provider, reads the text, tries both forms and
 * applies the JSON to a record its caller made. Both directions call OpenConnection before each
 * operation, because a provider may close itself after one, as SQLProvider does.
 */
#include "app/Core/Storage/GameDataStorage.h"

#include "app/Core/GameApp.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Utils/Security.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

namespace GameApp {

namespace {

using Quelmar::Utils::Security;

// Before start-up builds the switches, records are treated as the switches' initial values say.
bool UseEncryption() {
    // The fallback is read from a default-built StatusesStorage, so it follows the initial value
    // declared there, which is true.
    const std::optional<StatusesStorage>& statuses = GameApp::Instance().Statuses;
    return statuses.has_value() ? statuses->UseEncryption : StatusesStorage().UseEncryption;
}

// Turns a missing provider into an exception, so the try blocks in WritePlainText and ReadInto log
// it just like a failed open.
IStorageProvider& Provider() {
    IStorageProvider* provider = GameApp::Instance().StorageProvider();
    if (provider == nullptr) {
        throw std::runtime_error("no storage provider is registered");
    }
    return *provider;
}

// The text as a JSON object, or the reason it is not one.
std::optional<nlohmann::ordered_json> ParseObject(const std::string& text, std::string& error) {
    try {
        nlohmann::ordered_json json = Engine::JsonParse(text);
        // Valid JSON that is no object, such as 12 or [1], is refused as well, which lets ReadInto
        // go on to the other form.
        if (json.is_object()) {
            return json;
        }
        error = "not a JSON object";
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> DecipherObject(const std::string& text, std::string& error) {
    std::string plain;
    // Deciphering has its own try so that the reason tells a cipher failure apart from deciphered
    // text that does not parse.
    try {
        plain = Security::DecryptString(text);
    } catch (const std::exception& failure) {
        error = std::string("cannot decipher: ") + failure.what();
        return std::nullopt;
    }
    return ParseObject(plain, error);
}

} // namespace

std::string GameDataStorage::RecordTypeName(const std::type_info& cpp) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Global().Find(cpp);
    return type != nullptr ? type->FullName() : Engine::CppTypeName(cpp);
}

const Engine::TypeInfo& GameDataStorage::RecordType(const std::type_info& cpp) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Global().Find(cpp);
    // RecordTypeName can fall back to the C++ name for a log line, but here a missing description
    // must throw: without it there are no known fields to write or read.
    if (type == nullptr) {
        throw Engine::ReflectError("GameDataStorage: the record class " + Engine::CppTypeName(cpp) +
                                   " is not registered");
    }
    return *type;
}

void GameDataStorage::WriteRecord(const std::string& id, const void* data,
                                  const std::type_info& cpp) {
    // Runtime-only saves return earlier, in the Save template, so holding back an identifier does
    // not affect them.
    if (_heldBack.contains(id)) {
        Engine::Debug::LogError(Engine::Format(
            "[GameDataStorage.Save]: record [{0}] was not read at start-up, it is not saved", id));
        return;
    }
    // Serializing happens outside the try in WritePlainText, so a record that cannot become JSON
    // throws to the caller, while a storage failure is only logged.
    WritePlainText(id, Engine::JsonWrite(data, RecordType(cpp)).dump());
}

void GameDataStorage::WritePlainText(const std::string& id, const std::string& plain) {
    try {
        IStorageProvider& provider = Provider();
        provider.OpenConnection();
        // Enciphering is inside the try too: if it throws, WriteData is not called and the failure
        // is logged as a storage error.
        provider.WriteData(id, UseEncryption() ? Security::EncryptString(plain) : plain);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(
            Engine::Format("[GameDataStorage.Save]: error open data base [{0}, {1}]", id,
                           std::string_view(failure.what())));
    }
}

// The identifier is taken by value and lives in the coroutine's frame, so the reference ReadData
// receives stays valid across the co_await. The object behind self must outlive the task.
Engine::Task<bool> GameDataStorage::ReadInto(std::string id, void* self,
                                             const std::type_info& cpp) {
    // Looked up before the try, so an unregistered class faults the task instead of passing for a
    // record that was never stored.
    const Engine::TypeInfo& type = RecordType(cpp);
    const std::string typeName = type.FullName();
    IStorageProvider* provider = nullptr;
    try {
        provider = &Provider();
        provider->OpenConnection();
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(Engine::Format(
            "[GameDataStorage.Load]: error open connection in storage provider[{0}, {1}]", typeName,
            std::string_view(failure.what())));
        co_return false;
    }
    // A read failure passes on: starting from defaults over records that exist but could not be
    // read would overwrite them at the next save.
    const std::optional<std::string> text = co_await provider->ReadData(id);
    // An empty text counts as nothing stored, because SQLProvider returns one for a missing row.
    if (!text.has_value() || text->empty()) {
        co_return false;
    }

    // The form the switch asks for first, then the other one: a record written before the switch
    // changed still loads.
    std::string firstError;
    std::string secondError;
    std::optional<nlohmann::ordered_json> json;
    // Example: with the switch on, a record stored plain as {"A":1} is refused by DecipherObject,
    // and ParseObject then accepts it. Each attempt keeps its own error, so when both fail the log
    // line shows both reasons.
    if (UseEncryption()) {
        json = DecipherObject(*text, firstError);
        if (!json.has_value()) {
            json = ParseObject(*text, secondError);
        }
    } else {
        json = ParseObject(*text, firstError);
        if (!json.has_value()) {
            json = DecipherObject(*text, secondError);
        }
    }
    if (!json.has_value()) {
        Engine::Debug::LogError(
            Engine::Format("[GameDataStorage.Load]: error from json [{0}, {1}, {2}]", typeName,
                           *text, firstError + "; " + secondError));
        co_return false;
    }
    // JsonApply writes straight into the caller's record, so it may be partly filled when problems
    // come back; returning false makes Load drop that record and give null.
    const std::vector<Engine::JsonProblem> problems = Engine::JsonApply(*json, self, type);
    if (!problems.empty()) {
        Engine::Debug::LogError(
            Engine::Format("[GameDataStorage.Load]: error from json [{0}, {1}, {2}]", typeName,
                           *text, Engine::JsonProblemsText(problems)));
        co_return false;
    }
    co_return true;
}

void GameDataStorage::LogMissingIdentifier(std::string_view operation,
                                           const std::string& typeName) {
    Engine::Debug::Log(Engine::Format("[GameDataStorage.{0}]: StorageIdentifier not finded [{1}]",
                                      operation, typeName));
}

} // namespace GameApp
