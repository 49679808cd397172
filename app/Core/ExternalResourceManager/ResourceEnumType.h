#pragma once

/// The kind of one item of a pack download (`ExternalResourceManager::GetPack`).
enum class ResourceEnumType {
    Text = 0,
    /// A picture.
    Texture = 1,
    ContentBundle = 2,
    Video = 3,
};
