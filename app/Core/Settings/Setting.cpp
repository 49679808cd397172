/*
 * Turns the authored text defaults of a setting into typed run-time values and serves them by
 * name. Initialization parses each text with ParseSettingDefault, lets the virtual GetValue
 * replace the result, and keeps it in settingParameters. Get and GetRaw read that map through
 * Find, and StoreValue changes it later. The kind of the stored value decides which type Get
 * accepts.
 */
#include "app/Core/Settings/Setting.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/text/NumberParse.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace GameApp {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative char, which bytes above 127 can
    // be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep the index into b within range in the loop.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

Engine::Value ParseSettingDefault(Setting::ParameterTypeEnum type,
                                  const std::optional<std::string>& text) {
    // Null and empty text look alike in this view, which is enough for numbers and bools; the
    // String case goes back to `text` to tell them apart.
    const std::string_view value = text.has_value() ? std::string_view(*text) : std::string_view();
    switch (type) {
    case Setting::ParameterTypeEnum::Float: {
        float result = 0;
        return Engine::Value::From(Engine::TryParseFloat(value, result) ? result : 0.0f);
    }
    case Setting::ParameterTypeEnum::Int: {
        std::int32_t result = 0;
        // "42" gives 42, while "abc" and "3000000000", beyond the 32-bit maximum of 2147483647,
        // give 0.
        return Engine::Value::From(Engine::TryParseInt32(value, result) ? int{result} : 0);
    }
    // " true " is trimmed to "true" and matches; "1" does not.
    case Setting::ParameterTypeEnum::Bool:
        // Only "True" counts; "False" and any other text read as false.
        return Engine::Value::From(EqualsIgnoringCase(TrimBlanks(value), "True"));
    case Setting::ParameterTypeEnum::String:
        return text.has_value() ? Engine::Value::From(*text) : Engine::Value();
    }
    // Reached by a type number outside the enum, which the asset loader lets through; the
    // parameter is then stored as null.
    return Engine::Value();
}

Setting::Setting(std::string name, std::vector<ParameterData> parameters)
    : Engine::Object(std::move(name))
    , Parameters(std::move(parameters)) {}

void Setting::Initialization() {
    if (initialized) {
        return;
    }
    for (const ParameterData& parameter : Parameters) {
        // The virtual call is why this cannot move into the constructor: there it would reach
        // Setting's own GetValue and miss the override of RemoteSetting.
        Engine::Value value =
            GetValue(parameter.Name(),
                     ParseSettingDefault(parameter.ParameterType(), parameter.DefaultValue()));
        // The first value of a name stays. Names A, B, A, C leave A and B readable and C missing.
        if (!settingParameters.emplace(parameter.Name(), std::move(value)).second) {
            Engine::Debug::LogError(Engine::Format(
                "[Setting]: duplicate parameter name [{0}] in [{1}]", parameter.Name(), GetName()));
            return;
        }
    }
    initialized = true;
}

Engine::Value Setting::GetValue(const std::string&, const Engine::Value& defaultValue) {
    return defaultValue;
}

void Setting::StoreValue(const std::string& name, Engine::Value value) {
    // Adds the name if it is new and does not check the kind, so the caller must: a value of
    // another kind would make later Get calls throw.
    settingParameters[name] = std::move(value);
}

const Engine::Value* Setting::Find(std::string_view name) const {
    auto found = settingParameters.find(std::string(name));
    if (found == settingParameters.end()) {
        Engine::Debug::Log(Engine::Format("[Setting]: name not found [{0}]", name));
        return nullptr;
    }
    // Points into the map, so a later StoreValue for this name changes what the caller sees.
    return &found->second;
}

void Setting::ThrowWrongType(std::string_view name, const std::type_info& asked) const {
    throw std::logic_error("[Setting]: parameter " + std::string(name) + " of " + GetName() +
                           " is not read as " + Engine::CppTypeName(asked));
}

Engine::Value Setting::GetRaw(std::string_view name) const {
    const Engine::Value* value = Find(name);
    // Null can mean a missing name or a stored null; only the missing name is logged.
    return value != nullptr ? *value : Engine::Value();
}

void Setting::Describe(Engine::TypeBuilder<Setting>&) {}

} // namespace GameApp
