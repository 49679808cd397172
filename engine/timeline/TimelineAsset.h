#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetLoaders;
class Object;
class Timeline;

/// Reads the JSON form of a "Timeline" asset (see README.md): its duration, audio tracks (clip
/// asset and start) and activation tracks (child path, start, end). `findAsset` gives the asset
/// of a name (the clips). `file` names the source in log lines. Malformed text is one error line
/// and null. A track with an unknown or wrong-typed field, a clip that is not an audio clip, or
/// times out of order is refused with one error line per problem (file, path and field) and the
/// rest is read.
std::unique_ptr<Timeline>
ReadTimelineAsset(const std::string& name, std::string_view text, const std::string& file,
                  const std::function<Object*(std::string_view)>& findAsset);

/// Adds the loader of "Timeline" assets to `loaders`; clips are found beside the timeline (the
/// same content folder or bundle).
void RegisterTimelineLoaders(AssetLoaders& loaders);

} // namespace Engine
