#pragma once

#include <string_view>

namespace Quelmar {

/// What kind of resource a localization tag names; a tag's resources are read by this kind.
enum class LocalizationResourceType { Text = 0, Image = 1, Texture = 2, Audio = 3, Asset = 4 };

/// The constant's name ("Text", "Image", ...); "" for a value without one.
constexpr std::string_view LocalizationResourceTypeName(LocalizationResourceType type) {
    switch (type) {
    case LocalizationResourceType::Text:
        return "Text";
    case LocalizationResourceType::Image:
        return "Image";
    case LocalizationResourceType::Texture:
        return "Texture";
    case LocalizationResourceType::Audio:
        return "Audio";
    case LocalizationResourceType::Asset:
        return "Asset";
    }
    return "";
}

} // namespace Quelmar
