#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

#include <optional>
#include <vector>

namespace Quelmar {

/// Moves its scene object to the position authored for the aspect ratio nearest to the screen's
/// (the player's screen settings), on creation and on `ApplyAspectData`. A screen of exactly
/// `DefaultAspect`, or one nearer to it than to every entry, leaves the object where it is.
class PositionSetupByResolution : public Engine::Behaviour {
public:
    class AspectData {
    public:
        AspectData() = default;
        AspectData(Engine::Vector2 aspect, Engine::Vector3 position, bool isLocal = true,
                   bool isDefault = false)
            : Position(position)
            , IsLocal(isLocal)
            , IsDefault(isDefault)
            , _aspect(aspect) {}

        Engine::Vector3 Position;
        bool IsLocal = true;
        bool IsDefault = false;

        /// Width ÷ height, computed on first use and kept.
        float Ratio() const;

        static constexpr Engine::StoredName<AspectData> STORED_NAME{
            "Quelmar.PositionSetupByResolution+AspectData"};
        static void Describe(Engine::TypeBuilder<AspectData>& t);

    private:
        Engine::Vector2 _aspect;
        mutable std::optional<float> _ratio;
    };

    Engine::Vector2 DefaultAspect{4.0f, 3.0f};
    std::vector<AspectData> Aspects{{{16.0f, 9.0f}, {}}, {{2436.0f, 1125.0f}, {}}};

    /// Applies the entry nearest to the screen's aspect ratio (see the class comment).
    void ApplyAspectData();

    /// The creation hook: applies the nearest entry.
    void Awake() override;

    static constexpr Engine::StoredName<PositionSetupByResolution> STORED_NAME{
        "Quelmar.PositionSetupByResolution"};
    static void Describe(Engine::TypeBuilder<PositionSetupByResolution>& t);
};

/// A position layout that applies only when other code calls `ApplyAspectData` (the track window
/// does each time it updates its view).
class PositionSetupByResolutionCustom final : public PositionSetupByResolution {
public:
    void Awake() override {}

    static constexpr Engine::StoredName<PositionSetupByResolutionCustom> STORED_NAME{
        "Quelmar.PositionSetupByResolutionCustom"};
    static void Describe(Engine::TypeBuilder<PositionSetupByResolutionCustom>& t);
};

} // namespace Quelmar
