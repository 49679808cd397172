#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// How `DebugComponent` logs ("Quelmar.Components.DebugInfoType"): the level, and whether
/// `DebugStr` is a format text for the value.
enum class DebugInfoType : std::int32_t {
    Log = 0,
    Warning = 1,
    Error = 2,
    LogFormat = 3,
    WarningFormat = 4,
    ErrorFormat = 5,
};

/// Writes a text or a value to the log ("Quelmar.Components.DebugComponent").
/// `LogExternalData` logs the value's text (null as an empty text), or for the format kinds
/// `DebugStr` formatted with the value as {0}; `LogDebugStr` logs `DebugStr` for the plain kinds
/// and nothing for the format kinds. A format text that one argument cannot fill throws
/// `Engine::FormatError` to the caller of the pin.
class DebugComponent : public LogicComponent {
public:
    INPUT_POINT<Engine::Value> LogExternalData;
    INPUT_POINT<> LogDebugStr;
    DebugInfoType DebugType = DebugInfoType::Log;
    std::string DebugStr;

    void Constructor() override;

    static constexpr Engine::StoredName<DebugComponent> STORED_NAME{
        "Quelmar.Components.DebugComponent"};
    static void Describe(Engine::TypeBuilder<DebugComponent>& t);

private:
    void LogExternalDataHandler(const Engine::Value& data);
    void LogDebugStrHandler();
};

} // namespace Quelmar::Components
