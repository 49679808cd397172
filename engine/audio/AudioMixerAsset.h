#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetDatabase;
class AssetLoaders;
class AudioMixer;
class Object;

/// Reads the JSON form of an "AudioMixer" asset (see README.md): groups with their parents and
/// volumes, snapshots with the volumes they give groups, and exposed parameters. `file` names the
/// source in log lines. Malformed text is one error line and null. An item with an unknown or
/// wrong-typed field, or naming a group that does not exist, is refused with one error line per
/// problem (file, path and field) and the rest is read. Needs a current audio system (the mixer
/// joins it).
std::unique_ptr<AudioMixer> ReadAudioMixerAsset(const std::string& name, std::string_view text,
                                                const std::string& file);

/// What the stored reference "<mixer>/<name>" names: the group, else the snapshot, called
/// <name> of the "AudioMixer" asset <mixer> (split at the last '/'); null when there is none.
Object* FindAudioMixerPart(AssetDatabase& database, std::string_view reference);

/// Adds the loader of "AudioMixer" assets to `loaders`.
void RegisterAudioLoaders(AssetLoaders& loaders);

} // namespace Engine
