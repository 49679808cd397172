#include "engine/storage/Preferences.h"

#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"
#include "engine/text/Utf.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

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

bool FloatFromJson(const nlohmann::json& json, float& value) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == NAN_TEXT) {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (text == INFINITY_TEXT) {
            value = std::numeric_limits<float>::infinity();
        } else if (text == NEGATIVE_INFINITY_TEXT) {
            value = -std::numeric_limits<float>::infinity();
        } else {
            return false;
        }
        return true;
    }
    if (!json.is_number()) {
        return false;
    }
    const double number = json.get<double>();
    // Beyond the float range the conversion would be undefined; such a number is not ours.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX)) {
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

bool IntFromJson(const nlohmann::json& json, int& value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    return false;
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
    Load();
}

void Preferences::Load() const {
    const std::filesystem::path path = PersistentData::Resolve(_fileName);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return; // nothing saved yet
    }
    if (!std::filesystem::is_regular_file(status)) {
        MoveAside("is not a file");
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        MoveAside("cannot be read: " + error.message());
        return;
    }
    if (size > MAX_FILE_BYTES) {
        MoveAside("is too large (" + std::to_string(size) + " bytes)");
        return;
    }

    std::string text;
    try {
        text = PersistentData::ReadAllText(_fileName);
    } catch (const std::exception& failure) {
        MoveAside(std::string("cannot be read: ") + failure.what());
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        MoveAside("is not valid JSON");
        return;
    }
    if (!document.is_object()) {
        MoveAside("is not a JSON object");
        return;
    }

    for (const auto& [key, entry] : document.items()) {
        bool loaded = false;
        if (entry.is_object() && entry.size() == 1) {
            const auto member = entry.begin();
            const std::string& type = member.key();
            const nlohmann::json& json = member.value();
            if (type == STRING_TYPE && json.is_string()) {
                _values.emplace(key, Value(std::in_place_type<std::string>,
                                           json.get_ref<const std::string&>()));
                loaded = true;
            } else if (int number = 0; type == INT_TYPE && IntFromJson(json, number)) {
                _values.emplace(key, Value(std::in_place_type<int>, number));
                loaded = true;
            } else if (float real = 0; type == FLOAT_TYPE && FloatFromJson(json, real)) {
                _values.emplace(key, Value(std::in_place_type<float>, real));
                loaded = true;
            }
        }
        if (!loaded) {
            Debug::LogError("[Preferences]: skipped the entry \"" + Excerpt(key) + "\" of " +
                            _fileName +
                            ": not a text, int or float value: " + Excerpt(entry.dump()));
        }
    }
}

void Preferences::MoveAside(const std::string& reason) const {
    const std::filesystem::path path = PersistentData::Resolve(_fileName);
    std::filesystem::path aside = path;
    aside += CORRUPT_SUFFIX;
    std::error_code error;
    std::filesystem::remove_all(aside, error); // an older corrupt copy gives way to this one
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
