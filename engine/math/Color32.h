#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace Engine {

/// An RGBA colour of bytes (texture pixels). Fields keep the stored names r, g, b, a.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r)
        , g(g)
        , b(b)
        , a(a) {}
    /// Each channel clamped to [0, 1], times 255, rounded to the nearest byte (halves to even,
    /// as `Mathf::Round`); NaN gives 0.
    explicit Color32(const Color& c)
        : r(ToByte(c.r))
        , g(ToByte(c.g))
        , b(ToByte(c.b))
        , a(ToByte(c.a)) {}
    /// Each channel divided by 255.
    explicit constexpr operator Color() const {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr bool operator==(const Color32&) const = default;

private:
    static std::uint8_t ToByte(float channel) {
        // Written so that NaN fails the first test: converting it to an integer is undefined.
        if (!(channel > 0.0f)) {
            return 0;
        }
        if (channel >= 1.0f) {
            return 255;
        }
        return static_cast<std::uint8_t>(Mathf::Round(channel * 255.0f));
    }
};

} // namespace Engine
