#pragma once

#include "engine/assets/AssetParts.h"
#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetLoaders;

/// A mixer read from an "AudioMixer" asset. Its groups and snapshots are its parts, so the asset
/// database finds "<mixer>/<name>" (a group, else a snapshot, "Master" included) as scene files
/// and other assets refer to them.
class AudioMixerAsset : public AudioMixer, public AssetParts {
public:
    using AudioMixer::AudioMixer;

    Object* FindPart(std::string_view name) override { return AudioMixer::FindPart(name); }
    bool HoldsPart(const Object& object) const override {
        return AudioMixer::FindPart(object.GetName()) == &object;
    }
};

/// Reads the JSON form of an "AudioMixer" asset (see README.md): groups with their parents and
/// volumes, snapshots with the volumes they give groups, and exposed parameters. `file` names the
/// source in log lines. Malformed text is one error line and null. An item with an unknown or
/// wrong-typed field, or naming a group that does not exist, is refused with one error line per
/// problem (file, path and field) and the rest is read. Needs a current audio system (the mixer
/// joins it).
std::unique_ptr<AudioMixerAsset> ReadAudioMixerAsset(const std::string& name, std::string_view text,
                                                     const std::string& file);

/// Adds the loader of "AudioMixer" assets to `loaders`.
void RegisterAudioLoaders(AssetLoaders& loaders);

} // namespace Engine
