/*
 * Holds two float bounds under a stored name; nothing here orders them, so `Min` 5 and `Max` 2 are
 * kept and give a `Delta` of -3.
 */
#pragma once

#include "engine/reflect/StoredName.h"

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

    static constexpr Engine::StoredName<MinMax> STORED_NAME{"Quelmar.MinMax"};
    static void Describe(Engine::TypeBuilder<MinMax>& t);
};

} // namespace Quelmar
