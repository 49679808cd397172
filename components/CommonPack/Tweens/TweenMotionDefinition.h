#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"
#include "runtime/Utility/TweenMotionType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// The path shape of a vector tween and the defaults of its swing
/// ("Quelmar.Components.TweenMotionDefinition"). JSON: {"Motion", "Amplitude", "Peaks",
/// "AxisFluctuation"}.
class TweenMotionDefinition : public IWrapperData {
public:
    TweenMotionType Motion = TweenMotionType::Linear;
    /// Height of the swing.
    float Amplitude = 0.0f;
    /// Number of full swings along the path.
    float Peaks = 0.0f;
    /// Direction and scale of the swing; 3D tweens only.
    Engine::Vector3 AxisFluctuation;

    std::pair<std::string, std::string> GetInfo() const override;

    static constexpr Engine::StoredName<TweenMotionDefinition> STORED_NAME{
        "Quelmar.Components.TweenMotionDefinition"};
    static void Describe(Engine::TypeBuilder<TweenMotionDefinition>& t);
};

} // namespace Quelmar::Components
