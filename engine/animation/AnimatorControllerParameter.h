#pragma once

#include <string>

namespace Engine {

/// Kinds of animator parameter, with the values stored data uses.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// A parameter of a controller and the value an animator starts with. A trigger is a bool that a
/// transition resets when it uses it.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

} // namespace Engine
