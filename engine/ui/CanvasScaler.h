#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

/// Sets the scale factor of the canvas on its object from the screen size, each frame and on
/// `Apply`.
class CanvasScaler : public Behaviour {
public:
    static constexpr StoredName<CanvasScaler> STORED_NAME{"Engine.CanvasScaler"};
    static void Describe(TypeBuilder<CanvasScaler>& t);

    enum class ScaleMode {
        /// A fixed `scaleFactor`.
        ConstantPixelSize,
        /// Scales the `referenceResolution` onto the screen, matching its width (0), its height (1)
        /// or a logarithmic blend between them (`matchWidthOrHeight`).
        ScaleWithScreenSize,
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    /// The factor for `screen` pixels under the current settings.
    float ComputeScaleFactor(Vector2 screen) const;
    /// Sets the canvas's factor now.
    void Apply();

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

} // namespace Engine
