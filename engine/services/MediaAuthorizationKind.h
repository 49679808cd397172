#pragma once

namespace Engine {

/// The media a mobile platform asks the user to authorise, as its runtime permission service
/// numbers them.
enum class MediaAuthorizationKind : int {
    Camera = 1,
    Microphone = 2,
};

} // namespace Engine
