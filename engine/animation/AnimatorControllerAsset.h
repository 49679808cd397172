#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AnimatorController;
class AssetLoaders;

/// Reads the JSON form of an "AnimatorController" asset (see README.md): parameters, clips with
/// their events (owned by the controller), states with tags, the default state and transitions.
/// `file` names the source in log lines. Malformed text is one error line and null. An item with
/// an unknown or wrong-typed field, or naming what does not exist, is refused with one error line
/// per problem (file, path and field) and the rest is read.
std::unique_ptr<AnimatorController> ReadAnimatorControllerAsset(const std::string& name,
                                                                std::string_view text,
                                                                const std::string& file);

/// Adds the loader of "AnimatorController" assets to `loaders`.
void RegisterAnimationLoaders(AssetLoaders& loaders);

} // namespace Engine
