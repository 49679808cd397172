#pragma once

#include "engine/reflect/TypeBuilder.h"

namespace Quelmar {

/// A stored pair of bounds.
struct MinMax {
    float Min = 0.0f;
    float Max = 0.0f;

    MinMax() = default;
    MinMax(float min, float max)
        : Min(min)
        , Max(max) {}

    /// `Max` − `Min`.
    float Delta() const { return Max - Min; }

    friend bool operator==(const MinMax&, const MinMax&) = default;

    static void Describe(Engine::TypeBuilder<MinMax>& t) {
        t.SetKind(Engine::TypeKind::Struct);
        t.Field("Min", &MinMax::Min);
        t.Field("Max", &MinMax::Max);
    }
};

} // namespace Quelmar
