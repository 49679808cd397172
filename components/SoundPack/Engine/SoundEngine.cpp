/*
 * Plays, stops, pauses and fades audio sources, found by channel and name or picked from a channel
 * treated as a group. Both play paths end in `StartPlay`, which cuts the record's earlier wait and
 * fade, then starts the source and up to two routines: one waits for the end, one moves the
 * volume. The routines hold the record's address, so `RemoveListed` and `PruneDead` call `Release`
 * before freeing one. Single sounds are listed per channel, oldest first, and leave at their end;
 * a group keeps its record, which carries the play order. `_currentSnapshot` is the state that
 * channel snapshots return to.
 */
#include "components/SoundPack/Engine/SoundEngine.h"

#include "engine/assets/AudioClip.h"
#include "engine/async/RoutineWaits.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "runtime/Utility/Randomizer.h"

#include <algorithm>
#include <cmath>

namespace Quelmar {

namespace {

// Left of a play that counts as its end: frame times and clip positions are summed separately,
// so the two may disagree by rounding when the wait is over.
constexpr double END_TOLERANCE_SECONDS = 1e-4;

// A destroyed source has 0 s left, so the wait in `EndOfSound` finishes instead of running on
// without it.
double TimeToEnd(const Engine::Ref<Engine::AudioSource>& source) {
    const Engine::AudioSource* live = source.Get();
    return live != nullptr ? live->GetTimeToEnd() : 0.0;
}

// Both play paths drop a request that fails this test without calling its feedback, so a caller
// cannot rely on the feedback to learn of a refused play.
bool CanPlay(const Engine::AudioSource& source) {
    return source.GetClip() != nullptr && source.IsActiveAndEnabled();
}

} // namespace

// ---- single sounds ------------------------------------------------------------------------------

void SoundEngine::PlaySoundSingle(const std::string& name, const std::string& channel,
                                  SoundChannelMode channelMode, float delay, Feedback feedback) {
    PlaySoundSingleFade(name, channel, channelMode, delay, 0.0f, std::move(feedback));
}

void SoundEngine::PlaySoundSingleFade(const std::string& name, const std::string& channel,
                                      SoundChannelMode channelMode, float delay, float fade,
                                      Feedback feedback) {
    Engine::AudioSource* source = GetSound(name, channel);
    if (source == nullptr || !CanPlay(*source)) {
        return;
    }
    SoundList& list = PlayingList(channel);
    // Records of destroyed sources go first: left in the list, they would make
    // `ForbiddenAnyMultiply` refuse plays and could be taken for the oldest sound by the
    // interrupt.
    PruneDead(list);
    switch (channelMode) {
    case SoundChannelMode::Default:
        break;
    case SoundChannelMode::ForbiddenMultiplyBySound:
        if (FindListed(list, source) != nullptr) {
            return;
        }
        break;
    case SoundChannelMode::ForbiddenAnyMultiply:
        if (!list.empty()) {
            return;
        }
        break;
    case SoundChannelMode::InterruptAnySound:
        // Plays are appended, so the front is the oldest. With sounds [A, B] listed, playing C
        // stops only A: without a fade the list becomes [B, C], with one A stays listed until it
        // is silent, giving [A, B, C] for that time.
        if (!list.empty()) {
            // Copies: the stop may free the record.
            const std::string oldestName = list.front()->Name;
            const std::string oldestChannel = list.front()->Channel;
            StopSoundFade(oldestName, oldestChannel, fade);
        }
        break;
    }

    // Looked up only now: the interrupt above may have removed this very source's record.
    SoundList& playing = PlayingList(channel);
    auto listed = std::find_if(playing.begin(), playing.end(),
                               [&](const auto& info) { return info->Source.Address() == source; });
    std::unique_ptr<SoundInfo> info;
    if (listed != playing.end()) {
        // A replay takes the earlier play's place (and becomes the newest entry).
        info = std::move(*listed);
        playing.erase(listed);
    } else {
        // On the heap, so the address kept by the routines stays the same while the pointer moves
        // within the list.
        info = std::make_unique<SoundInfo>();
        info->Name = name;
        info->Channel = channel;
        info->Source = source;
    }
    info->ChannelMode = channelMode;
    // On a replay this drops the earlier play's feedback uncalled.
    info->Callback = std::move(feedback);
    SoundInfo& record = *playing.emplace_back(std::move(info));
    // The source itself holds back a delayed start here, so no extra wait is added for the delay.
    StartPlay(record, *source, delay, fade, true, 0.0);
}

void SoundEngine::StopSound(const std::string& name, const std::string& channel) {
    StopSoundFade(name, channel, 0.0f);
}

void SoundEngine::StopSoundFade(const std::string& name, const std::string& channel, float fade) {
    Engine::AudioSource* source = GetSound(name, channel);
    if (source == nullptr) {
        return;
    }
    SoundInfo* info = FindListed(PlayingList(channel), source);
    if (info == nullptr) {
        source->Stop(); // played past the engine: nothing listed, no snapshot of ours to undo
        return;
    }
    // Stopped before anything else, so that a sound cut short does not report its end through the
    // feedback.
    StopEndWait(*info);
    SnapshotForChannelOut(channel);
    if (fade > 0.0f) {
        // The record stays listed until the fade is done, so the forbidding modes still count the
        // sound and a replay can find this fade and cut it.
        StartFadeOut(*info, *source, fade, [this, channel, info] { RemoveListed(channel, info); });
        return;
    }
    // Removal also cuts a running fade and restores its volume. It frees `info`, so only `source`
    // may be used afterwards.
    RemoveListed(channel, info);
    source->Stop();
}

void SoundEngine::PauseSound(const std::string& name, const std::string& channel) {
    Engine::AudioSource* source = GetSound(name, channel);
    if (source == nullptr) {
        return;
    }
    source->Pause();
    // The record stays listed, so a paused sound still counts for the forbidding modes; with its
    // wait gone, no end is reported.
    if (SoundInfo* info = FindListed(PlayingList(channel), source)) {
        StopEndWait(*info);
    }
}

// ---- groups -------------------------------------------------------------------------------------

void SoundEngine::PlaySoundGroup(const std::string& group, SoundGroupPlayMode playMode, float delay,
                                 Feedback feedback) {
    PlaySoundGroupFade(group, playMode, delay, 0.0f, std::move(feedback));
}

void SoundEngine::PlaySoundGroupFade(const std::string& group, SoundGroupPlayMode playMode,
                                     float delay, float fade, Feedback feedback) {
    const SoundMap::Channel* channel = _soundsByChannel.FindChannel(group);
    if (channel == nullptr || channel->Sources.empty()) {
        return;
    }
    // The record outlives the play, so the next call can continue the shuffle or sequence and the
    // group getters can reach the source picked last.
    auto [found, made] = _playingGroupSounds.try_emplace(group);
    SoundInfo& info = found->second;
    if (made) {
        info.Channel = group;
    }
    // The index is used up even if the picked source then cannot play, so the next sequential play
    // moves on to the following source.
    const int index = PickGroupIndex(info, playMode, static_cast<int>(channel->Sources.size()));
    Engine::AudioSource* source = channel->Sources[static_cast<std::size_t>(index)].Get();

    // The earlier play gives way: its end is not reported and its fade is undone.
    Release(info);
    // Replaced only after `Release`, because `StopFade` restores the old volume through
    // `info.Source`.
    info.Source = source;
    if (source == nullptr || !CanPlay(*source)) {
        return;
    }
    info.Callback = std::move(feedback);
    // The source starts at once; the delay postpones just the fade-in and the end report. With 3 s
    // left to play and a delay of 2, the first end wait is 5 s. A negative delay adds nothing to
    // it.
    StartPlay(info, *source, delay, fade, false, std::max(delay, 0.0f));
}

void SoundEngine::StopSound(const std::string& group) {
    StopSoundFade(group, 0.0f);
}

void SoundEngine::StopSoundFade(const std::string& group, float fade) {
    auto found = _playingGroupSounds.find(group);
    if (found == _playingGroupSounds.end()) {
        return;
    }
    SoundInfo& info = found->second;
    StopEndWait(info);
    // As for a single sound: a stop before the end must undo the channel's snapshot too.
    SnapshotForChannelOut(info.Channel);
    Engine::AudioSource* source = info.Source.Get();
    if (source == nullptr) {
        return;
    }
    if (fade > 0.0f) {
        // Nothing is left to do after the fade, since a group's record is kept.
        StartFadeOut(info, *source, fade, [] {});
        return;
    }
    // A fade still running would go on setting the volume after the stop, so it is cut first.
    StopFade(info);
    source->Stop();
}

void SoundEngine::PauseSound(const std::string& group) {
    auto found = _playingGroupSounds.find(group);
    if (found == _playingGroupSounds.end()) {
        return;
    }
    if (Engine::AudioSource* source = found->second.Source.Get()) {
        source->Pause();
    }
    StopEndWait(found->second);
}

// `count` must be at least 1, as the remainder at the end divides by it; `PlaySoundGroupFade`
// ensures this by returning on an empty channel.
int SoundEngine::PickGroupIndex(SoundInfo& info, SoundGroupPlayMode playMode, int count) {
    // `Parameter` holds another type for each mode, so a change of mode must replace it before the
    // `std::get` calls below, which throw on the wrong type. Random leaves it empty, so this
    // branch runs again on each random play, without effect.
    if (info.GroupMode != playMode || info.Parameter.index() == 0) {
        // The first play, or another mode than before: that mode starts afresh.
        info.GroupMode = playMode;
        switch (playMode) {
        case SoundGroupPlayMode::Random:
            info.Parameter = std::monostate{};
            break;
        case SoundGroupPlayMode::Shuffle:
            info.Parameter = std::deque<int>{};
            break;
        case SoundGroupPlayMode::Sequentially:
            info.Parameter = 0;
            break;
        }
    }
    switch (playMode) {
    case SoundGroupPlayMode::Random:
        break;
    case SoundGroupPlayMode::Shuffle: {
        auto& queue = std::get<std::deque<int>>(info.Parameter);
        // A rescan may have shrunk the group: an order made for more sources is dropped.
        if (queue.empty() || queue.front() >= count) {
            auto indices = Randomizer::RandomIndices(count);
            queue.assign(indices.begin(), indices.end());
        }
        // Just the front is checked, draw by draw: with {1, 4} left and 3 sources, this draw gives
        // 1, and the next finds 4 out of range and makes a new order.
        const int index = queue.front();
        queue.pop_front();
        if (queue.empty()) {
            auto indices = Randomizer::RandomIndices(count);
            queue.assign(indices.begin(), indices.end());
        }
        return index;
    }
    case SoundGroupPlayMode::Sequentially: {
        int& next = std::get<int>(info.Parameter);
        // With 3 sources the plays give 0, 1, 2, 0. If `next` is 2 and a rescan leaves 2 sources,
        // this play gives 0 and the following one 1.
        const int index = next < count ? next : 0;
        next = index + 1 < count ? index + 1 : 0;
        return index;
    }
    }
    // Reached by the Random mode. The remainder brings the number into range: 7345 with 4 sources
    // gives 1.
    return Engine::Random::Shared().Next(0, 10000) % count;
}

const SoundEngine::SoundInfo* SoundEngine::FindGroup(const std::string& group) const {
    auto found = _playingGroupSounds.find(group);
    return found != _playingGroupSounds.end() ? &found->second : nullptr;
}

// Gives the source picked by the latest play, even after it has ended or been stopped; null before
// the group's first play or once the source is destroyed.
Engine::AudioSource* SoundEngine::GroupSource(const std::string& group) const {
    const SoundInfo* info = FindGroup(group);
    return info != nullptr ? info->Source.Get() : nullptr;
}

// ---- properties ---------------------------------------------------------------------------------

namespace {

// -1 stands for no source and 0 for a source without a clip, so a caller can tell the two apart.
float LengthOf(const Engine::AudioSource* source) {
    if (source == nullptr) {
        return -1.0f;
    }
    const Engine::AudioClip* clip = source->GetClip();
    return clip != nullptr ? clip->GetLength() : 0.0f;
}

float VolumeOf(const Engine::AudioSource* source) {
    return source != nullptr ? source->GetVolume() : -1.0f;
}

float PitchOf(const Engine::AudioSource* source) {
    return source != nullptr ? source->GetPitch() : -1.0f;
}

} // namespace

float SoundEngine::GetSoundLength(const std::string& name, const std::string& channel) {
    return LengthOf(GetSound(name, channel));
}

float SoundEngine::GetSoundVolume(const std::string& name, const std::string& channel) {
    return VolumeOf(GetSound(name, channel));
}

float SoundEngine::GetSoundPitch(const std::string& name, const std::string& channel) {
    return PitchOf(GetSound(name, channel));
}

float SoundEngine::GetSoundLength(const std::string& group) const {
    return LengthOf(GroupSource(group));
}

float SoundEngine::GetSoundVolume(const std::string& group) const {
    return VolumeOf(GroupSource(group));
}

float SoundEngine::GetSoundPitch(const std::string& group) const {
    return PitchOf(GroupSource(group));
}

// Lasts only when no fade is running on the source: a fade sets the volume at each step and
// finishes on a value it took at its start.
void SoundEngine::SetSoundVolume(float value, const std::string& name, const std::string& channel) {
    if (Engine::AudioSource* source = GetSound(name, channel)) {
        source->SetVolume(value);
    }
}

void SoundEngine::SetSoundPitch(float value, const std::string& name, const std::string& channel) {
    if (Engine::AudioSource* source = GetSound(name, channel)) {
        source->SetPitch(value);
    }
}

// Reaches just the source picked last, not the other sources of the channel.
void SoundEngine::SetSoundVolume(float value, const std::string& group) {
    if (Engine::AudioSource* source = GroupSource(group)) {
        source->SetVolume(value);
    }
}

void SoundEngine::SetSoundPitch(float value, const std::string& group) {
    if (Engine::AudioSource* source = GroupSource(group)) {
        source->SetPitch(value);
    }
}

bool SoundEngine::SoundIsPlaying(const std::string& name, const std::string& channel) {
    Engine::AudioSource* source = GetSound(name, channel);
    return source != nullptr && source->IsPlaying();
}

bool SoundEngine::SoundIsPlaying(const std::string& group) const {
    Engine::AudioSource* source = GroupSource(group);
    return source != nullptr && source->IsPlaying();
}

float SoundEngine::GetSoundTime(const std::string& name, const std::string& channel) {
    Engine::AudioSource* source = GetSound(name, channel);
    // 0 covers a missing source and one that is not playing, as well as a play at its very start.
    return source != nullptr && source->IsPlaying() ? source->GetTime() : 0.0f;
}

// ---- the source map -----------------------------------------------------------------------------

Engine::AudioSource* SoundEngine::GetSound(const std::string& name, const std::string& channel) {
    const SoundMap::Channel* found = _soundsByChannel.FindChannel(channel);
    if (found == nullptr) {
        Engine::Debug::LogError("[SoundEngine]: channel [" + channel + "] not found");
        return nullptr;
    }
    // `ByName` gives an index into `Sources`. A known name whose source was destroyed ends in the
    // same error as an unknown one.
    auto sound = found->ByName.find(name);
    Engine::AudioSource* source =
        sound != found->ByName.end() ? found->Sources[sound->second].Get() : nullptr;
    if (source == nullptr) {
        Engine::Debug::LogError("[SoundEngine]: sound [" + name + "] not found in channel [" +
                                channel + "]");
    }
    return source;
}

std::vector<Engine::AudioSource*> SoundEngine::GetSounds(const std::string& channel) const {
    std::vector<Engine::AudioSource*> sounds;
    if (const SoundMap::Channel* found = _soundsByChannel.FindChannel(channel)) {
        for (const auto& source : found->Sources) {
            // Destroyed sources are left out, so a position in the result need not match the index
            // in `Sources`.
            if (Engine::AudioSource* live = source.Get()) {
                sounds.push_back(live);
            }
        }
    }
    return sounds;
}

std::vector<std::string> SoundEngine::GetChannels() const {
    std::vector<std::string> names;
    for (const SoundMap::Channel& channel : _soundsByChannel.Channels()) {
        names.push_back(channel.Name);
    }
    return names;
}

void SoundEngine::LoadDataBase() {
    // Replaces just the map of sources; the records of running plays stay, with their waits and
    // fades.
    _soundsByChannel = SoundHelper::FindAudioSources();
    // A channel new in this scan gets its playing list, or none of its sounds could play.
    for (const SoundMap::Channel& channel : _soundsByChannel.Channels()) {
        _playingSounds.try_emplace(channel.Name);
    }
}

void SoundEngine::Unsubscribe(const Feedback& feedback) {
    if (!feedback) {
        return;
    }
    for (auto& [channel, list] : _playingSounds) {
        for (auto& info : list) {
            // Clears the callback and nothing else: the end wait goes on, so the sound still
            // leaves its list and the channel's snapshot is still undone.
            if (info->Callback == feedback) {
                info->Callback = nullptr;
            }
        }
    }
    for (auto& [group, info] : _playingGroupSounds) {
        if (info.Callback == feedback) {
            info.Callback = nullptr;
        }
    }
}

// ---- snapshots ----------------------------------------------------------------------------------

void SoundEngine::AddMixerSnapshot(SnapshotMixerType type, Engine::AudioMixerSnapshot& snapshot) {
    // The first snapshot registered for a type stays; a later one for the same type is ignored.
    _audioMixerSnapshots.try_emplace(type, &snapshot);
}

void SoundEngine::ConnectSnapshotWithChannel(const std::string& channel, SnapshotMixerType type) {
    // Here too the first entry wins: connecting a channel again does not change its type.
    _snapshotByChannel.try_emplace(channel, type);
}

namespace {

bool LowersMusic(SnapshotMixerType type) {
    return type == SnapshotMixerType::MusicLow || type == SnapshotMixerType::MusicLowInInteractive;
}

} // namespace

void SoundEngine::SetShapshot(SnapshotMixerType type, float time, bool _setToCurrent) {
    if (LowersMusic(type) && (_currentSnapshot == SnapshotMixerType::AudioMute ||
                              _currentSnapshot == SnapshotMixerType::SoundUnmuteMusicMute)) {
        return; // the music is off already
    }
    // Decides whether the change is lasting. From `AudioUnmute`, a `MusicLow` set without the flag
    // moves the mixer but leaves `AudioUnmute` current, so `ResetSnapshot` goes back to it.
    if (_setToCurrent) {
        _currentSnapshot = type;
    }
    TransitionTo(type, time);
}

void SoundEngine::ResetSnapshot(float time) {
    TransitionTo(_currentSnapshot, time);
}

void SoundEngine::TransitionTo(SnapshotMixerType type, float time) {
    // A type without a registered snapshot, or whose snapshot is destroyed, leaves the mixer as it
    // is.
    auto found = _audioMixerSnapshots.find(type);
    if (found == _audioMixerSnapshots.end()) {
        return;
    }
    if (Engine::AudioMixerSnapshot* snapshot = found->second.Get()) {
        snapshot->TransitionTo(time);
    }
}

void SoundEngine::SnapshotForChannelIn(const std::string& channel) {
    if (_currentSnapshot == SnapshotMixerType::AudioMute) {
        return;
    }
    auto connected = _snapshotByChannel.find(channel);
    if (connected == _snapshotByChannel.end()) {
        return;
    }
    if (LowersMusic(connected->second) &&
        _currentSnapshot == SnapshotMixerType::SoundUnmuteMusicMute) {
        return;
    }
    // `_currentSnapshot` is left alone, so that `SnapshotForChannelOut` has a state to return to.
    TransitionTo(connected->second, _SNAPSHOT_TRANSITION_TIME);
}

void SoundEngine::SnapshotForChannelOut(const std::string& channel) {
    if (_currentSnapshot == SnapshotMixerType::AudioMute || !_snapshotByChannel.contains(channel)) {
        return;
    }
    TransitionTo(_currentSnapshot, _SNAPSHOT_TRANSITION_TIME);
}

// ---- plays, ends and fades ----------------------------------------------------------------------

void SoundEngine::StartPlay(SoundInfo& info, Engine::AudioSource& source, float delay, float fade,
                            bool deferStart, double extraWait) {
    // An old wait left running would report the earlier play's end through the new play's
    // feedback.
    StopEndWait(info);
    StopFade(info); // a fade of the earlier play is cut: back to its volume
    SnapshotForChannelIn(info.Channel);
    if (fade > 0.0f) {
        // Read after `StopFade`, so it is not a value from the middle of a fade: if a fade towards
        // 0.8 was cut at 0.2, the new one still aims at 0.8.
        const float volume = source.GetVolume();
        source.SetVolume(0.0f);
        info._fadeVolume = volume;
        SoundInfo* record = &info;
        info._fadeRoutine = StartRoutine(WaitForVolume(&source, volume, delay, fade, [record] {
            // With the handle and the volume cleared, a later `StopFade` finds nothing to stop and
            // does not overwrite a volume set since.
            record->_fadeRoutine = {};
            record->_fadeVolume.reset();
        }));
    }
    if (deferStart && delay > 0.0f) {
        source.PlayDelayed(delay);
    } else {
        source.Play();
    }
    // A looping source gets no end wait, so its feedback stays uncalled, even if looping is
    // switched off during the play.
    if (!source.GetLoop()) {
        info.CompleteRoutine = StartRoutine(EndOfSound(info, extraWait, !deferStart));
    }
}

void SoundEngine::StartFadeOut(SoundInfo& info, Engine::AudioSource& source, float fade,
                               std::function<void()> done) {
    // Fading out while fading in goes down from where the fade got to, and afterwards back to
    // the volume the fade-in was heading for.
    const float restore = StopFade(info).value_or(source.GetVolume());
    info._fadeVolume = restore;
    SoundInfo* record = &info;
    // Held as a `Ref` because the source may be destroyed before the fade is over.
    Engine::Ref<Engine::AudioSource> faded = &source;
    info._fadeRoutine =
        StartRoutine(WaitForVolume(faded, 0.0f, 0.0f, fade, [record, faded, restore, done] {
            // Cleared before `done`, since `RemoveListed` releases the record and must not stop
            // the routine that is running this step.
            record->_fadeRoutine = {};
            record->_fadeVolume.reset();
            if (Engine::AudioSource* live = faded.Get()) {
                live->Stop();
                // Restored after the stop, so the full volume is not heard and the next play
                // starts from it.
                live->SetVolume(restore);
            }
            done(); // may remove the record: the last thing this step does
        }));
}

void SoundEngine::StopEndWait(SoundInfo& info) {
    if (info.CompleteRoutine.IsValid()) {
        StopRoutine(info.CompleteRoutine);
        info.CompleteRoutine = {};
    }
}

// Puts the remembered volume back on the source and returns it; an empty result means that no fade
// was pending.
std::optional<float> SoundEngine::StopFade(SoundInfo& info) {
    if (info._fadeRoutine.IsValid()) {
        StopRoutine(info._fadeRoutine);
        info._fadeRoutine = {};
    }
    std::optional<float> volume = info._fadeVolume;
    info._fadeVolume.reset();
    if (volume) {
        if (Engine::AudioSource* source = info.Source.Get()) {
            source->SetVolume(*volume);
        }
    }
    return volume;
}

void SoundEngine::RemoveListed(const std::string& channel, const SoundInfo* info) {
    auto list = _playingSounds.find(channel);
    if (list == _playingSounds.end()) {
        return;
    }
    // Searched by address without reading `info`, so a pointer that is not in the list changes
    // nothing.
    auto found = std::find_if(list->second.begin(), list->second.end(),
                              [&](const auto& listed) { return listed.get() == info; });
    if (found == list->second.end()) {
        return;
    }
    // Taken out first: the routines stopped here may be the one running this call.
    std::unique_ptr<SoundInfo> record = std::move(*found);
    list->second.erase(found);
    Release(*record);
}

void SoundEngine::Release(SoundInfo& info) {
    StopEndWait(info);
    StopFade(info);
}

void SoundEngine::PruneDead(SoundList& list) {
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->Source.IsAlive()) {
            ++it;
            continue;
        }
        std::unique_ptr<SoundInfo> record = std::move(*it);
        it = list.erase(it);
        // The routines must stop before the record is freed, as they hold its address. No feedback
        // is called for a destroyed source removed here.
        Release(*record);
    }
}

void SoundEngine::SoundEnded(SoundInfo& info, bool group) {
    // This runs inside the end routine; with the handle cleared, the `Release` in `RemoveListed`
    // does not stop the routine it is called from.
    info.CompleteRoutine = {};
    Feedback feedback = std::move(info.Callback);
    info.Callback = nullptr;
    // Copied, like the feedback above, because a single sound's record is freed before either is
    // used.
    const std::string channel = info.Channel;
    if (!group) {
        RemoveListed(channel, &info); // `info` is gone from here on
    }
    SnapshotForChannelOut(channel);
    // Called last, with the record and the snapshot settled, so the feedback may start the same
    // sound again.
    if (feedback) {
        feedback();
    }
}

Engine::Routine SoundEngine::EndOfSound(SoundInfo& info, double extraWait, bool group) {
    // The source says when it ends (its pitch counts); a wait that turns out early, because the
    // pitch dropped or the listener paused meanwhile, waits again for what is left.
    // It always waits once, so the end never comes inside the play that started it.
    double wait = extraWait + TimeToEnd(info.Source);
    do {
        if (std::isfinite(wait)) {
            co_await Engine::WaitForSecondsRealtime(static_cast<float>(wait));
        } else {
            co_await Engine::NextFrame(); // looping or held at pitch 0 since the play
        }
        // Asked anew after each wait. If a 4 s play drops to half pitch after 2 s, 1 s of the clip
        // is left when the wait ends, which takes another 2 s.
        wait = TimeToEnd(info.Source);
    } while (wait > END_TOLERANCE_SECONDS);
    SoundEnded(info, group);
}

Engine::Routine SoundEngine::WaitForVolume(Engine::Ref<Engine::AudioSource> source, float target,
                                           float delay, float time,
                                           std::function<void()> callback) {
    if (delay > 0.0f) {
        co_await Engine::WaitForSeconds(delay);
    }
    // Fetched after the delay, during which the source may have been destroyed; the fade then ends
    // without calling `callback`.
    Engine::AudioSource* live = source.Get();
    if (live == nullptr) {
        co_return;
    }
    // A one-pass move in game time like the value tweens (first step inside the start), but a
    // step of zero (before the first frame, or with the game paused) holds the fade instead of
    // ending it at its start value, which would leave a fade-in silent.
    const float from = live->GetVolume();
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Clock::Current().DeltaTime();
        // A `time` of 0 or less reaches the target in one step. Going from 0 to 0.8 over 2 s, a
        // first frame of 0.5 s gives a progress of 0.25 and a volume of 0.2.
        const float progress = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
        live = source.Get();
        if (live == nullptr) {
            co_return;
        }
        live->SetVolume(from + (target - from) * progress);
        if (progress >= 1.0f) {
            break;
        }
        co_await Engine::NextFrame();
    }
    if (callback) {
        callback();
    }
}

// ---- lists and life cycle -----------------------------------------------------------------------

SoundEngine::SoundList& SoundEngine::PlayingList(const std::string& channel) {
    // An unknown channel gets an empty list here, so callers need no test for a missing one.
    return _playingSounds[channel];
}

SoundEngine::SoundInfo* SoundEngine::FindListed(const SoundList& list,
                                                const Engine::AudioSource* source) {
    for (const auto& info : list) {
        // The list keeps ownership: the returned pointer is good until `RemoveListed` or
        // `PruneDead` frees the record.
        if (info->Source.Address() == source) {
            return info.get();
        }
    }
    return nullptr;
}

void SoundEngine::HandleCreated() {
    HostedSingleton::HandleCreated();
    // Without this first scan, `GetSound` would find no channel and log an error.
    LoadDataBase();
}

void SoundEngine::HandleDestroyed() {
    // The fades die with this object: leave no source at a faded volume.
    for (auto& [channel, list] : _playingSounds) {
        for (auto& info : list) {
            StopFade(*info);
        }
    }
    for (auto& [group, info] : _playingGroupSounds) {
        StopFade(info);
    }
    HostedSingleton::HandleDestroyed();
}

// No fields are described, so none of the engine's state goes through its type description.
void SoundEngine::Describe(Engine::TypeBuilder<SoundEngine>&) {}

} // namespace Quelmar
