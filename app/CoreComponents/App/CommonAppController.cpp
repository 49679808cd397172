/*
 * Steers the application flow by answering bus messages, and sets up the menu music and mixer
 * snapshots. Constructor registers the snapshots with the sound engine, and Start then selects one
 * of them, so that order matters. The flow goes from Launch to an update request and from its
 * completion to the main screen, or to Restart, which reloads the main scene. The feature switches
 * in the hub carry state between the handlers: OnUpdateComplete records whether the start was
 * offline, and OnNetworkLost picks its text by it.
 */
#include "app/CoreComponents/App/CommonAppController.h"

#include "app/Core/GameApp.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/GamePlay/PuzzleMessages.h"
#include "app/Core/Messages/MetaMessages.h"
#include "app/Core/Messages/NetworkMessages.h"
#include "app/Core/Messages/PermissionMessages.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplayInternalStorage.h"
#include "app/Core/Utils/ListExt.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"

#include <memory>

namespace GameApp {

namespace {

using Quelmar::SnapshotMixerType;
using PlatformMessages = PlatformBase::Platform::Messages;

constexpr float PUZZLE_MUSIC_FADE = 0.5f;

// Covers the four combinations of the two saved switches. With music off and sound on it gives
// SoundUnmuteMusicMute; with both off, AudioMute. MusicLow is registered as well but is never
// chosen here.
SnapshotMixerType SnapshotFor(bool music, bool sound) {
    if (!music) {
        return sound ? SnapshotMixerType::SoundUnmuteMusicMute : SnapshotMixerType::AudioMute;
    }
    return sound ? SnapshotMixerType::AudioUnmute : SnapshotMixerType::SoundMuteMusicUnmute;
}

// Start-up builds the switches before any flow message; a scene without start-up still gets
// them with their initial values.
StatusesStorage& Statuses() {
    // The reference is to the hub's own optional, so writes through it are seen by
    // GameAppComponent and GameAppLaunchMessage too.
    std::optional<StatusesStorage>& statuses = GameApp::Instance().Statuses;
    if (!statuses.has_value()) {
        statuses.emplace();
    }
    return *statuses;
}

} // namespace

// The base runs first, then the five snapshots are registered, then the channel bindings. Without
// a sound engine the bindings are skipped without a message.
void CommonAppController::Constructor() {
    LogicComponentWithEventSubscribers::Constructor();
    RegisterSnapshot(SnapshotMixerType::AudioUnmute, _audioUnmuteSnapshot, "AudioUnmute");
    RegisterSnapshot(SnapshotMixerType::AudioMute, _audioMuteSnapshot, "AudioMute");
    RegisterSnapshot(SnapshotMixerType::SoundMuteMusicUnmute, _soundMuteMusicUnmuteSnapshot,
                     "SoundMuteMusicUnmute");
    RegisterSnapshot(SnapshotMixerType::SoundUnmuteMusicMute, _soundUnmuteMusicMuteSnapshot,
                     "SoundUnmuteMusicMute");
    RegisterSnapshot(SnapshotMixerType::MusicLow, _musicLowSnapshot, "MusicLow");
    if (Quelmar::SoundEngine* engine = Quelmar::SoundEngine::Instance()) {
        for (const Quelmar::SnapshotByChannel& binding : _channelSnapshot) {
            engine->ConnectSnapshotWithChannel(binding.Channel().Channel, binding.SnapshotIn());
        }
    }
}

void CommonAppController::RegisterSnapshot(SnapshotMixerType type,
                                           const Quelmar::QuelObject& reference,
                                           const char* kind) const {
    // A reference that holds no mixer snapshot costs one warning and the others are still
    // registered. The kind text serves only to tell in the log which one it was.
    Engine::AudioMixerSnapshot* snapshot = reference.Get<Engine::AudioMixerSnapshot>();
    if (snapshot == nullptr) {
        Engine::Debug::LogWarning(Engine::Format(
            "[CommonAppController]: snapshot [{0}] not found, it is not registered", kind));
        return;
    }
    if (Quelmar::SoundEngine* engine = Quelmar::SoundEngine::Instance()) {
        engine->AddMixerSnapshot(type, *snapshot);
    }
}

void CommonAppController::Start() {
    Quelmar::SoundEngine* engine = Quelmar::SoundEngine::Instance();
    if (engine == nullptr) {
        return;
    }
    const GameAudioSettingStorage& audio = GameApp::Instance().AudioSetting();
    // The snapshot is set before the music is played, so the music starts under the saved mute
    // state. The music is played even when the music switch is off; the snapshot alone does the
    // muting.
    engine->SetShapshot(SnapshotFor(audio.Music, audio.Sound), 0.0f, true);
    engine->PlaySoundSingle(_music.Name, _music.Channel, Quelmar::SoundChannelMode::Default, 0.0f,
                            nullptr);
}

void CommonAppController::OnInitialized(const Messages::Initialized& message) {
    // Hands the sender's callback on to the loading screen. For start-up this is
    // GameAppComponent::InitializedCallback, which fires CanInitialize, so dropping it here would
    // stop the graph at that point.
    Messages::GUI::ShowLoadingScreen::Call(
        std::make_shared<Messages::GUI::ShowLoadingScreen>(message.Callback));
}

void CommonAppController::OnLaunch(const Messages::Launch&) {
    // With the permission accepted the flow continues in OnUpdateComplete once the update reports
    // back. Otherwise no update is requested and the denial is all that is sent.
    if (GameApp::Instance().CommonInternal().RequiredPermissionAccept()) {
        PlatformMessages::Update::Call(std::make_shared<PlatformMessages::Update>());
    } else {
        Messages::Permission::RequiredDenied::Call(
            std::make_shared<Messages::Permission::RequiredDenied>());
    }
}

void CommonAppController::OnUpdateComplete(const PlatformMessages::UpdateComplete& message) {
    GameApp& hub = GameApp::Instance();
    // This branch is the return from gameplay: the car is added to the played list and saved
    // before the prize check is sent, and the main screen is told where it was called from.
    if (message.WasUpdatedEarly) {
        GameStatisticStorage& statistic = hub.GameStatistic();
        Quelmar::ListExt::AddContains(statistic.PlayedCars, hub.GamePlayInternal().CarId);
        statistic.Save();
        Messages::Meta::ValidatePrize::Call(std::make_shared<Messages::Meta::ValidatePrize>());
        Messages::GUI::ShowMainScreen::Call(std::make_shared<Messages::GUI::ShowMainScreen>(
            Messages::GUI::CallScreenSourceEnum::FromGamePlay));
        return;
    }
    // Without a current platform there is nothing to show a main screen for, so the flow starts
    // over through OnRestart.
    if (hub.CommonInternal().CurrentPlatform() == nullptr) {
        Messages::Restart::Call(std::make_shared<Messages::Restart>());
        return;
    }
    Messages::Meta::ValidatePrize::Call(std::make_shared<Messages::Meta::ValidatePrize>());
    // Set before the main screen is requested, so a network loss reported from then on already
    // gets the matching text.
    Statuses().StartWithoutInternet = !hub.InternetAvailable();
    Messages::GUI::ShowMainScreen::Call(std::make_shared<Messages::GUI::ShowMainScreen>());
}

void CommonAppController::OnRestart(const Messages::Restart&) {
    GameApp& hub = GameApp::Instance();
    StatusesStorage& statuses = Statuses();
    statuses.StartWithoutInternet = false;
    GameStatisticStorage& statistic = hub.GameStatistic();
    // Only a counted launch is taken back: a restart after refused permissions never counted
    // one, and taking it anyway would lose the first launch.
    if (statuses.AppLaunched) {
        // An example: a counted launch raised the count from 4 to 5. The restart puts it back to
        // 4, and the launch after the reload makes it 5 again, so a restart does not count as a
        // second session.
        --statistic.AppLaunchCount;
    }
    // Has to be cleared before the scene loads. GameAppComponent::Start would otherwise find the
    // process launched and take the SkipInitialize path instead of the full start-up.
    statuses.AppLaunched = false;
    statistic.Save();
    if (Engine::World* world = Engine::World::Current()) {
        world->Scenes().LoadScene(static_cast<int>(_mainScene.SceneIndex()));
    }
}

void CommonAppController::OnNetworkLost(const Messages::Network::Lost& message) {
    // A start made offline gets the text for existing data, any other the plain lost-connection
    // text. The alert's first callback is left empty and the sender's own is passed as the second.
    const Quelmar::LocalizationTagDefinition& text =
        Statuses().StartWithoutInternet ? _noInternetButDataExist : _internetLost;
    Messages::GUI::ShowAlert::Call(std::make_shared<Messages::GUI::ShowAlert>(
        text.Tag, Messages::Callback(), message.Callback));
}

void CommonAppController::OnPuzzleCancel(const Messages::GamePlay::Puzzle::Cancel&) {
    if (Quelmar::SoundEngine* engine = Quelmar::SoundEngine::Instance()) {
        // Plays the same sound and channel as Start does, but with the interrupting mode and a
        // fade in place of a plain start.
        engine->PlaySoundSingleFade(_music.Name, _music.Channel,
                                    Quelmar::SoundChannelMode::InterruptAnySound, 0.0f,
                                    PUZZLE_MUSIC_FADE, nullptr);
    }
}

} // namespace GameApp
