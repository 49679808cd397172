#pragma once

#include "runtime/Events/GlobalEvent.h"

#include <cstdint>

namespace Engine {
class TypeInfo;
}

namespace Quelmar {

/// Whether a message class expects handlers.
enum class GlobalEvent::HandlerRequirementType : std::int32_t {
    Required = 0,
    NonRequired = 1,
};

/// The optional marker of a message class, given in its `Describe` with the requirement as its
/// argument:
///
///     t.Attribute(GlobalEvent::ParameterEvent::NAME,
///                 Engine::Value::From(GlobalEvent::HandlerRequirementType::Required));
///
/// A raise of a `Required` class that has no list logs "[Quelmar]: handlers for [{0}] not found".
/// The marker is inherited by derived classes; without an argument it means `NonRequired`.
class GlobalEvent::ParameterEvent {
public:
    static constexpr const char* NAME = "ParameterEvent";

    /// The requirement the marker states when it has no argument.
    HandlerRequirementType Requirement = HandlerRequirementType::NonRequired;

    /// Whether `messageClass`, or the nearest of its bases that carries the marker, says
    /// `Required`.
    static bool IsRequired(const Engine::TypeInfo& messageClass);
};

} // namespace Quelmar
