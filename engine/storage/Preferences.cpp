#include "engine/storage/Preferences.h"

#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"
#include "engine/text/Utf.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// The file maps each key to a one-member object that names the value's type, so that an int and
// a float of the same value, and a float and a text, stay apart:
//   {"Launches": {"int": 3}, "UserId": {"string": "..."}, "Volume": {"float": 0.5}}
// JSON has no NaN or infinities; those floats are written as the texts below.
constexpr const char* STRING_TYPE = "string";
constexpr const char* INT_TYPE = "int";
constexpr const char* FLOAT_TYPE = "float";
constexpr const char* NAN_TEXT = "NaN";
constexpr const char* INFINITY_TEXT = "Infinity";
constexpr const char* NEGATIVE_INFINITY_TEXT = "-Infinity";

// Preferences are small (a few kilobytes of records); a file beyond this is not ours and is not
// read into memory.
constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024 * 1024;

constexpr const char* CORRUPT_SUFFIX = ".corrupt";

// At most a line's worth of outside text in a log line, cut at a character boundary.
std::string Excerpt(std::string_view text) {
    constexpr std::size_t LIMIT = 120;
    if (text.size() <= LIMIT) {
        return std::string(text);
    }
    std::size_t end = LIMIT;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "...";
}

bool IsWellFormedUtf8(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        if (DecodeUtf8(text, position) == REPLACEMENT_CHARACTER &&
            text.substr(start, position - start) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

void RequireUtf8(std::string_view what, std::string_view text) {
    if (!IsWellFormedUtf8(text)) {
        throw std::invalid_argument("Preferences: the " + std::string(what) +
                                    " is not well-formed UTF-8");
    }
}

nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) {
        return NAN_TEXT;
    }
    if (std::isinf(value)) {
        return value > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;
    }
    // A float widens to a double exactly, and the double prints so that it reads back the same.
    return static_cast<double>(value);
}

// One entry of the file, a one-member object naming its type; nothing when it is of another
// shape. The problems its view records are not logged: the caller's skip line says it all.
std::optional<std::variant<std::string, int, float>> ReadEntry(const JsonView& entry) {
    if (!entry.IsObject() || entry.Size() != 1) {
        return std::nullopt;
    }
    if (std::optional<std::string> text = entry.Text(STRING_TYPE)) {
        return std::variant<std::string, int, float>(std::in_place_type<std::string>,
                                                     std::move(*text));
    }
    if (const std::optional<std::int64_t> number = entry.Integer(INT_TYPE, INT_MIN, INT_MAX)) {
        return std::variant<std::string, int, float>(std::in_place_type<int>,
                                                     static_cast<int>(*number));
    }
    const std::optional<JsonView> real = entry.Member(FLOAT_TYPE);
    if (!real.has_value()) {
        return std::nullopt;
    }
    if (real->Value().is_string()) {
        const std::optional<std::string> text = real->AsText();
        if (text == NAN_TEXT) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == INFINITY_TEXT) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == NEGATIVE_INFINITY_TEXT) {
            return -std::numeric_limits<float>::infinity();
        }
        return std::nullopt;
    }
    const std::optional<double> number = entry.Number(FLOAT_TYPE);
    // Beyond the float range the conversion would be undefined; such a number is not ours.
    if (!number.has_value() || !std::isfinite(*number) ||
        std::fabs(*number) > static_cast<double>(FLT_MAX)) {
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

// "preferences.json.corrupt-20250102-030405" (UTC), with "-2", "-3"... when that name is taken,
// so that a later damaged file never replaces an earlier copy.
std::filesystem::path FreeCorruptName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + CORRUPT_SUFFIX + "-" + stamp;
    std::filesystem::path aside = base;
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
         ++copy) {
        aside = base + "-" + std::to_string(copy);
    }
    return aside;
}

} // namespace

Preferences& Preferences::Shared() {
    static Preferences shared;
    return shared;
}

void Preferences::ResetShared() {
    Preferences& shared = Shared();
    shared._values.clear();
    shared._loaded = false;
    shared._readError.clear();
}

Preferences::Preferences(std::string fileName)
    : _fileName(std::move(fileName)) {}

void Preferences::SetString(std::string_view key, std::string_view value) {
    RequireUtf8("text value", value);
    Set(key, Value(std::in_place_type<std::string>, value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, Value(std::in_place_type<int>, value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, Value(std::in_place_type<float>, value));
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* number = value != nullptr ? std::get_if<float>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

bool Preferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    EnsureLoaded();
    if (const auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
}

void Preferences::DeleteAll() {
    EnsureLoaded();
    _values.clear();
}

void Preferences::Save() {
    // Loading first matters: saving before any read must not replace the stored keys with none.
    EnsureLoaded();
    if (_readError) {
        throw std::filesystem::filesystem_error(
            "not saved: the file could not be read, so it is not replaced",
            PersistentData::Resolve(_fileName), _readError);
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        nlohmann::json entry = nlohmann::json::object();
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry[STRING_TYPE] = *text;
        } else if (const int* number = std::get_if<int>(&value)) {
            entry[INT_TYPE] = *number;
        } else {
            entry[FLOAT_TYPE] = FloatToJson(std::get<float>(value));
        }
        document[key] = std::move(entry);
    }
    PersistentData::WriteAllText(_fileName, document.dump(2) + "\n");
}

void Preferences::Set(std::string_view key, Value value) {
    RequireUtf8("key", key);
    EnsureLoaded();
    if (const auto found = _values.find(key); found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
    EnsureLoaded();
    const auto found = _values.find(key);
    return found != _values.end() ? &found->second : nullptr;
}

void Preferences::EnsureLoaded() const {
    if (_loaded) {
        return;
    }
    // Marked first: whatever happens below, the file is looked at once per load.
    _loaded = true;
    _values.clear();
    _readError.clear();
    Load();
}

void Preferences::Load() const {
    const std::filesystem::path path = PersistentData::Resolve(_fileName);
    // Whatever a killed save left beside the file is not ours to read; it goes before anything.
    PersistentData::RemoveInterruptedWrites(_fileName);

    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return; // nothing saved yet
    }
    if (error) {
        KeepUnread("cannot be read: " + error.message(), error);
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        KeepUnread("is not a file", std::make_error_code(std::filesystem::is_directory(status)
                                                             ? std::errc::is_a_directory
                                                             : std::errc::invalid_argument));
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        KeepUnread("cannot be read: " + error.message(), error);
        return;
    }
    if (size > MAX_FILE_BYTES) {
        MoveAside("is too large (" + std::to_string(size) + " bytes)");
        return;
    }

    std::string text;
    try {
        text = PersistentData::ReadAllText(_fileName);
    } catch (const std::filesystem::filesystem_error& failure) {
        KeepUnread("cannot be read: " + failure.code().message(), failure.code());
        return;
    }
    nlohmann::ordered_json document;
    try {
        document = JsonParse(text);
    } catch (const JsonError& failure) {
        MoveAside("is not valid JSON (" + Excerpt(failure.what()) + ")");
        return;
    }
    if (!document.is_object()) {
        MoveAside("is not a JSON object");
        return;
    }

    std::vector<JsonProblem> problems;
    JsonView(document, problems).ForEachMember([&](const std::string& key, const JsonView& entry) {
        std::optional<Value> value = ReadEntry(entry);
        if (value.has_value()) {
            _values.emplace(key, std::move(*value));
            return;
        }
        Debug::LogError("[Preferences]: skipped the entry \"" + Excerpt(key) + "\" of " +
                        _fileName +
                        ": not a text, int or float value: " + Excerpt(entry.Value().dump()));
    });
}

void Preferences::KeepUnread(const std::string& reason, std::error_code error) const {
    // Not moved aside and never saved over: the file may hold every key, and only this run
    // failed to read it.
    _readError = error ? error : std::make_error_code(std::errc::io_error);
    Debug::LogError("[Preferences]: " + _fileName + " " + reason +
                    "; running on defaults, and the file is left as it is and not saved over");
}

void Preferences::MoveAside(const std::string& reason) const {
    const std::filesystem::path path = PersistentData::Resolve(_fileName);
    std::error_code error;
    const std::filesystem::path aside = FreeCorruptName(path);
    std::filesystem::rename(path, aside, error);
    if (error) {
        Debug::LogError("[Preferences]: " + _fileName + " " + reason +
                        "; starting empty, and it could not be moved aside: " + error.message());
        return;
    }
    Debug::LogError("[Preferences]: " + _fileName + " " + reason + "; moved it to " +
                    aside.filename().string() + " and started empty");
}

} // namespace Engine
