/*
 * Builds the sound map by walking the active object trees of the current world. Each audio source
 * found is filed under its mixer group's name and its object's name, and the first one to claim a
 * pair keeps it. Since the walk order decides both the source indices and the winner among
 * duplicates, changing the traversal changes which sounds can be reached.
 */
#include "components/SoundPack/Engine/SoundHelper.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Quelmar {

namespace {

// Same text as `SoundEngine::DEFAULT_STR`, whose default arguments look up this channel; the two
// must stay equal. A mixer group called "Default" shares the channel.
constexpr const char* DEFAULT_CHANNEL_STR = "Default";

} // namespace

bool SoundMap::Add(const std::string& channel, const std::string& name,
                   Engine::AudioSource& source) {
    Channel* found = nullptr;
    for (Channel& candidate : _channels) {
        if (candidate.Name == channel) {
            found = &candidate;
            break;
        }
    }
    if (found == nullptr) {
        found = &_channels.emplace_back();
        found->Name = channel;
    }
    // The index is the size before the push below: with two sources present, the new one gets 2.
    // Both steps must stay paired. A channel just created has no names, so a refused add never
    // leaves an empty channel behind.
    if (!found->ByName.try_emplace(name, found->Sources.size()).second) {
        return false;
    }
    found->Sources.emplace_back(&source);
    return true;
}

const SoundMap::Channel* SoundMap::FindChannel(std::string_view name) const {
    for (const Channel& channel : _channels) {
        if (channel.Name == name) {
            // Points into the vector, so an `Add` that creates another channel can invalidate it.
            return &channel;
        }
    }
    return nullptr;
}

namespace {

void Collect(SoundMap& map, const Engine::SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) {
        return; // an inactive object's children are inactive too
    }
    // Two sources on one object share its name, so they collide only when they also output to the
    // same channel.
    for (Engine::AudioSource* source : object.GetComponents<Engine::AudioSource>()) {
        const Engine::AudioMixerGroup* group = source->GetOutputAudioMixerGroup();
        const std::string channel = group != nullptr ? group->GetName() : DEFAULT_CHANNEL_STR;
        if (!map.Add(channel, object.GetName(), *source)) {
            const Engine::AudioClip* clip = source->GetClip();
            Engine::Debug::LogError("duplicate sound name [" + object.GetName() + "], clip [" +
                                    (clip != nullptr ? clip->GetName() : std::string()) + "] }");
        }
    }
    for (const Engine::Transform* child : object.GetTransform().Children()) {
        Collect(map, child->GetSceneObject());
    }
}

void CollectScene(SoundMap& map, const Engine::Scene& scene) {
    for (const Engine::SceneObject* root : scene.GetRootGameObjects()) {
        Collect(map, *root);
    }
}

} // namespace

SoundMap SoundHelper::FindAudioSources() {
    SoundMap map;
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        return map;
    }
    Engine::SceneManager& scenes = world->Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        CollectScene(map, *scenes.GetScene(i));
    }
    // Comes last, so on a name clash a source in an open scene wins over a persistent one.
    CollectScene(map, scenes.PersistentScene());
    return map;
}

} // namespace Quelmar
