#pragma once

#include <string>
#include <string_view>

namespace Quelmar {

/// A stored colour ("Quelmar.QueleColor"): four floats, each nominally 0 to 1, and the named
/// colour texts the editor definitions of components use.
struct QueleColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr std::string_view None = "";
    static constexpr std::string_view Red = "#FF0000FF";
    static constexpr std::string_view Blue = "#0000FFFF";
    static constexpr std::string_view Black = "#000000FF";
    static constexpr std::string_view Cyan = "#00FFFFFF";
    static constexpr std::string_view Green = "#00FF00FF";
    static constexpr std::string_view Grey = "#808080FF";
    static constexpr std::string_view Magenta = "#FF00FFFF";
    static constexpr std::string_view Yellow = "#FFEB04FF";
    static constexpr std::string_view LightGreen = "#97DD7FFF";
    static constexpr std::string_view MiddleBlue = "#64A3FBFF";
    static constexpr std::string_view LightBlue = "#AEBCFFFF";
    static constexpr std::string_view DarkOrange = "#FF9900FF";
    static constexpr std::string_view DarkCyan = "#00B5FFFF";
    static constexpr std::string_view MiddleGreen = "#00FF86FF";
    static constexpr std::string_view LimeGreen = "#A7DB2FFF";
    static constexpr std::string_view LightMagenta = "#C27EFFFF";

    /// The colour as stored in records: "#" and RRGGBBAA, each channel times 255, rounded half
    /// away from zero, clamped to 0..255 (NaN as 0), two upper-case hexadecimal digits.
    std::string ToHexText() const;

    bool operator==(const QueleColor&) const = default;
};

} // namespace Quelmar
