#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

#include <optional>
#include <vector>

namespace Quelmar {

/// Sets its scene object's local scale to the scale authored for the aspect ratio nearest to the
/// screen's, on creation and on `ApplyAspectData`; the same choice as
/// `PositionSetupByResolution`.
class ScaleSetupByResolution : public Engine::Behaviour {
public:
    class AspectData {
    public:
        AspectData() = default;
        AspectData(Engine::Vector2 aspect, Engine::Vector3 scale, bool isDefault = false)
            : Scale(scale)
            , IsDefault(isDefault)
            , _aspect(aspect) {}

        Engine::Vector3 Scale;
        bool IsDefault = false;

        /// Width ÷ height, computed on first use and kept.
        float Ratio() const;

        static constexpr Engine::StoredName<AspectData> STORED_NAME{
            "Quelmar.ScaleSetupByResolution+AspectData"};
        static void Describe(Engine::TypeBuilder<AspectData>& t);

    private:
        Engine::Vector2 _aspect;
        mutable std::optional<float> _ratio;
    };

    Engine::Vector2 DefaultAspect{4.0f, 3.0f};
    std::vector<AspectData> Aspects{{{16.0f, 9.0f}, {}}, {{2436.0f, 1125.0f}, {}}};

    /// Applies the entry nearest to the screen's aspect ratio.
    void ApplyAspectData();

    /// The creation hook: applies the nearest entry.
    void Awake() override;

    static constexpr Engine::StoredName<ScaleSetupByResolution> STORED_NAME{
        "Quelmar.ScaleSetupByResolution"};
    static void Describe(Engine::TypeBuilder<ScaleSetupByResolution>& t);
};

} // namespace Quelmar
