#pragma once

#include "app/Core/Settings/SettingSet.h"
#include "app/Core/Utils/SoundDefinition.h"
#include "app/CoreComponents/Platform/PlatformMessages.h"
#include "components/BaseComponents/CommonDefinition/SceneDefinition.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "components/SoundPack/Engine/SnapshotByChannel.h"
#include "components/SoundPack/Engine/SnapshotMixerType.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/QuelObject.h"

#include <vector>

namespace GameApp {

namespace Messages {
class Initialized;
class Launch;
class Restart;
namespace Network {
class Lost;
}
namespace GamePlay::Puzzle {
class Cancel;
}
} // namespace Messages

/// The application flow controller ("GameApp.CommonAppController"): owns the menu music and the
/// mixer snapshots and answers the flow messages. Its construction hook registers the five
/// snapshots and the channel bindings with the sound engine; its start hook (execute order 2)
/// applies the snapshot the saved audio switches choose and plays the music.
///
/// Bus handlers: `Initialized` opens the loading screen; `Launch` asks for the catalogue update,
/// or reports refused permissions; the update's completion opens the main screen (first load:
/// restart when no catalogue is loaded; after a drive: the vehicle is recorded as played);
/// `Restart` takes the launch back and reloads `_mainScene`; `Network.Lost` shows the alert;
/// `Puzzle.Cancel` replays the music. Main thread only.
class CommonAppController : public Quelmar::LogicComponentWithEventSubscribers {
public:
    /// Linked by the scenes, not read here.
    Quelmar::VARIABLE_LINK<SettingSet> Settings;

    /// Subscribes the handlers (the base), then registers the snapshots and channel bindings.
    void Constructor() override;
    /// The start hook (execute order 2).
    virtual void Start();

    static constexpr Engine::StoredName<CommonAppController> STORED_NAME{
        "GameApp.CommonAppController"};
    static void Describe(Engine::TypeBuilder<CommonAppController>& t);

private:
    void OnInitialized(const Messages::Initialized& message);
    void OnLaunch(const Messages::Launch& message);
    void OnUpdateComplete(const PlatformBase::Platform::Messages::UpdateComplete& message);
    void OnRestart(const Messages::Restart& message);
    void OnNetworkLost(const Messages::Network::Lost& message);
    void OnPuzzleCancel(const Messages::GamePlay::Puzzle::Cancel& message);

    void RegisterSnapshot(Quelmar::SnapshotMixerType type, const Quelmar::QuelObject& reference,
                          const char* kind) const;

    Quelmar::Components::SceneDefinition _mainScene;
    Quelmar::LocalizationTagDefinition _internetLost;
    Quelmar::LocalizationTagDefinition _noInternetButDataExist;
    Quelmar::SoundDefinition _music;
    Quelmar::QuelObject _audioUnmuteSnapshot;
    Quelmar::QuelObject _audioMuteSnapshot;
    Quelmar::QuelObject _soundMuteMusicUnmuteSnapshot;
    Quelmar::QuelObject _soundUnmuteMusicMuteSnapshot;
    Quelmar::QuelObject _musicLowSnapshot;
    std::vector<Quelmar::SnapshotByChannel> _channelSnapshot;
};

} // namespace GameApp
