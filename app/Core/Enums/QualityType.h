#pragma once

namespace GameApp {

/// Graphics quality level.
enum class QualityType {
    Low = 0,
    Medium = 1,
    High = 2,
};

} // namespace GameApp
