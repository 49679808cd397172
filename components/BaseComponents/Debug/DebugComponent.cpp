/*
 * Turns the two input pins of a debug component into log writes. The configured kind is split into
 * two answers by helpers: which log level to use, and whether the stored text is a template. Both
 * handlers ask them at each call, so a changed kind applies from the next one.
 */
#include "components/BaseComponents/Debug/DebugComponent.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/StringExt.h"

namespace Quelmar::Components {

namespace {

Engine::LogType LevelOf(DebugInfoType type) {
    switch (type) {
    case DebugInfoType::Warning:
    case DebugInfoType::WarningFormat:
        return Engine::LogType::Warning;
    case DebugInfoType::Error:
    case DebugInfoType::ErrorFormat:
        return Engine::LogType::Error;
    case DebugInfoType::Log:
    case DebugInfoType::LogFormat:
        break;
    }
    return Engine::LogType::Log;
}

// Pairs with LevelOf: WarningFormat gives level Warning there and true here, while Warning gives
// the same level and false.
bool IsFormat(DebugInfoType type) {
    return type == DebugInfoType::LogFormat || type == DebugInfoType::WarningFormat ||
           type == DebugInfoType::ErrorFormat;
}

} // namespace

void DebugComponent::Constructor() {
    LogExternalData.Handler = {this, &DebugComponent::LogExternalDataHandler};
    LogDebugStr.Handler = {this, &DebugComponent::LogDebugStrHandler};
}

void DebugComponent::LogExternalDataHandler(const Engine::Value& data) {
    // Plain kinds use {0} as the template, so the value alone is logged and DebugStr is ignored.
    // With WarningFormat, DebugStr "hp {0}" and the value 7, the warning reads "hp 7".
    std::string text = StringExt::Fmt(IsFormat(DebugType) ? std::string_view(DebugStr) : "{0}",
                                      std::span<const Engine::Value>(&data, 1));
    Engine::Debug::Write(LevelOf(DebugType), text);
}

void DebugComponent::LogDebugStrHandler() {
    // A format kind has no value to fill its template on this pin.
    if (!IsFormat(DebugType)) {
        Engine::Debug::Write(LevelOf(DebugType), DebugStr);
    }
}

void DebugComponent::Describe(Engine::TypeBuilder<DebugComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, {"Quelmar Components/Base/Debug", "#FF9900FF"}, "Debug");
    t.Field("LogExternalData", &DebugComponent::LogExternalData);
    t.Field("LogDebugStr", &DebugComponent::LogDebugStr);
    t.Field("DebugType", &DebugComponent::DebugType);
    t.Field("DebugStr", &DebugComponent::DebugStr);
}

} // namespace Quelmar::Components
