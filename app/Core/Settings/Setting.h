#pragma once

#include "engine/object/Object.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GameApp {

/// A named setting asset ("GameApp.Setting"): authored parameters, each with a name, a type and
/// a default written as text, read by name and type once the asset is enabled. Main thread only.
class Setting : public Engine::Object {
public:
    enum class ParameterTypeEnum : int {
        Float = 0,
        Int = 1,
        String = 2,
        Bool = 3,
    };

    /// One authored parameter. A `String` default may be absent (null text).
    class ParameterData {
    public:
        ParameterData() = default;
        ParameterData(std::string name, ParameterTypeEnum type,
                      std::optional<std::string> defaultValue)
            : _name(std::move(name))
            , _parameterType(type)
            , _defaultValue(std::move(defaultValue)) {}

        const std::string& Name() const { return _name; }
        ParameterTypeEnum ParameterType() const { return _parameterType; }
        const std::optional<std::string>& DefaultValue() const { return _defaultValue; }

    private:
        std::string _name;
        ParameterTypeEnum _parameterType = ParameterTypeEnum::Float;
        std::optional<std::string> _defaultValue;
    };

    explicit Setting(std::string name, std::vector<ParameterData> parameters = {});

    /// The authored parameters, in authored order.
    std::vector<ParameterData> Parameters;

    /// The enable hook of the asset: parses the defaults into the run-time values
    /// (`Initialization`). Numbers are always read in the invariant culture here, so there is no
    /// process culture to switch.
    void Enable() { Initialization(); }

    /// The value of `name` as `T`, the parameter's own type: float, int, bool, or
    /// `std::optional<std::string>` for a text, which may be null (a null default stays null and
    /// is distinct from ""). A name the asset lacks logs "[Setting]: name not found [{0}]" and
    /// gives zero, false or null; asking with another type than the parameter's throws
    /// `std::logic_error`.
    template <class T>
    T Get(std::string_view name) const {
        constexpr bool isText = std::is_same_v<T, std::optional<std::string>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || isText ||
                          std::is_same_v<T, bool>,
                      "a setting holds float, int, text (std::optional<std::string>) or bool");
        const Engine::Value* value = Find(name);
        if (value == nullptr) {
            return T{};
        }
        if constexpr (isText) {
            if (value->IsNull()) {
                return std::nullopt;
            }
            if (!value->Is<std::string>()) {
                ThrowWrongType(name, typeid(std::string));
            }
            return value->As<std::string>();
        } else {
            if (!value->Is<T>()) {
                ThrowWrongType(name, typeid(T));
            }
            return value->As<T>();
        }
    }

    /// The run-time value of `name` as stored (null when the asset lacks it, with the log line).
    Engine::Value GetRaw(std::string_view name) const;

    /// Whether `Initialization` completed.
    bool Initialized() const { return initialized; }

    /// Fills the run-time values from the parameters, once: each parameter's default parsed by
    /// its type and passed through `GetValue`. A repeated name stops it there (the parameters
    /// after it are not added and the asset stays uninitialized).
    virtual void Initialization();

    static constexpr Engine::StoredName<Setting> STORED_NAME{"GameApp.Setting"};
    static void Describe(Engine::TypeBuilder<Setting>& t);

protected:
    /// The value to store for parameter `name` whose parsed default is `defaultValue`.
    virtual Engine::Value GetValue(const std::string& name, const Engine::Value& defaultValue);

    /// Replaces the run-time value of `name` (remote updates).
    void StoreValue(const std::string& name, Engine::Value value);

    std::unordered_map<std::string, Engine::Value> settingParameters;
    bool initialized = false;

private:
    const Engine::Value* Find(std::string_view name) const;
    [[noreturn]] void ThrowWrongType(std::string_view name, const std::type_info& asked) const;
};

/// The parsed default of a parameter text: `Float` and `Int` in the invariant culture (0 when the
/// text does not parse or overflows), `Bool` true only for "True" in any letter case between
/// blanks, `String` unchanged (null stays null).
Engine::Value ParseSettingDefault(Setting::ParameterTypeEnum type,
                                  const std::optional<std::string>& text);

} // namespace GameApp
