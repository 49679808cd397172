/*
 * Advances a playback time through a timeline and applies its activation and audio tracks to the
 * scene. Update passes the frame delta to Advance, which moves the time, switches objects, starts
 * sounds and then checks for the end. The per-track records _audioStarted and _activeApplied keep
 * a track from firing again on each frame. SetTime rebuilds the audio flags and requests a full
 * activation pass, so jumps, stops and enabling go through it.
 */
#include "engine/timeline/TimelinePlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/time/Clock.h"
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Only the timeline, the autoplay flag and the bindings are stored; the time, the play state and
// the per-track records are runtime state.
void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
    t.Field("timeline", &TimelinePlayer::_timeline, MemberAccess::Private).Serialize();
    t.Field("playOnAwake", &TimelinePlayer::_playOnAwake, MemberAccess::Private).Serialize();
    t.Field("audioBindings", &TimelinePlayer::_audioBindings, MemberAccess::Private).Serialize();
}

void TimelinePlayer::SetTimeline(Timeline* timeline) {
    // Stop comes before the swap because it finds the sounds to stop by comparing sources with the
    // old timeline's clips.
    Stop();
    _timeline = timeline;
    ResetTracks();
}

double TimelinePlayer::GetDuration() const {
    const Timeline* timeline = _timeline.Get();
    return timeline != nullptr ? timeline->GetDuration() : 0.0;
}

void TimelinePlayer::ResetTracks() {
    const Timeline* timeline = _timeline.Get();
    // Both records are sized to the present timeline; without one they become empty. The -1
    // matches neither wanted state, so it counts as not yet applied.
    _audioStarted.assign(timeline != nullptr ? timeline->AudioTracks().size() : 0, false);
    _activeApplied.assign(timeline != nullptr ? timeline->ActivationTracks().size() : 0, -1);
    _applyAll = true;
}

void TimelinePlayer::SetTime(double seconds) {
    // NaN becomes 0 before the clamp, since a clamp would let it through. Without a timeline the
    // duration is 0, so the time is too.
    _time = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, GetDuration());
    if (const Timeline* timeline = _timeline.Get()) {
        const auto& tracks = timeline->AudioTracks();
        _audioStarted.resize(tracks.size());
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            // Strictly before: after a jump to 3.0, a track starting at 2.9 counts as started and
            // stays silent, while one starting at exactly 3.0 plays in the next advance.
            _audioStarted[i] = tracks[i].start < _time;
        }
    }
    _applyAll = true;
}

void TimelinePlayer::Play() {
    if (_playing) {
        // A player that is already running is left as it is, because Resume acts only on a paused
        // one.
        Resume();
        return;
    }
    if (_timeline.Get() == nullptr) {
        return;
    }
    if (_time >= GetDuration()) {
        SetTime(0.0);
    }
    _playing = true;
    _paused = false;
    _applyAll = true;
}

void TimelinePlayer::Pause() {
    if (_playing && !_paused) {
        _paused = true;
        ForEachStartedSource(&AudioSource::Pause);
    }
}

void TimelinePlayer::Resume() {
    if (_playing && _paused) {
        _paused = false;
        ForEachStartedSource(&AudioSource::UnPause);
    }
}

void TimelinePlayer::Stop() {
    if (_playing) {
        // The sounds are stopped before SetTime(0.0), which clears the started flags that select
        // them.
        ForEachStartedSource(&AudioSource::Stop);
    }
    _playing = false;
    _paused = false;
    SetTime(0.0);
}

void TimelinePlayer::ForEachStartedSource(void (AudioSource::*action)()) {
    const Timeline* timeline = _timeline.Get();
    if (timeline == nullptr) {
        return;
    }
    const auto& tracks = timeline->AudioTracks();
    for (std::size_t i = 0; i < tracks.size() && i < _audioStarted.size(); ++i) {
        AudioSource* source = GetAudioBinding(static_cast<int>(i));
        // The clip comparison leaves a source alone once it has been given a clip other than this
        // track's.
        if (_audioStarted[i] && source != nullptr && source->GetClip() == tracks[i].clip.Get()) {
            (source->*action)();
        }
    }
}

void TimelinePlayer::SetAudioBinding(int track, AudioSource* source) {
    if (track < 0) {
        return;
    }
    if (static_cast<std::size_t>(track) >= _audioBindings.size()) {
        // The list grows to reach the index, leaving unbound entries between: binding track 3 in
        // an empty list makes four entries, the first three null.
        _audioBindings.resize(static_cast<std::size_t>(track) + 1);
    }
    _audioBindings[static_cast<std::size_t>(track)] = source;
}

AudioSource* TimelinePlayer::GetAudioBinding(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < _audioBindings.size()
               ? _audioBindings[static_cast<std::size_t>(track)].Get()
               : nullptr;
}

int TimelinePlayer::AudioTrackCount() const {
    const Timeline* timeline = _timeline.Get();
    return timeline != nullptr ? static_cast<int>(timeline->AudioTracks().size()) : 0;
}

void TimelinePlayer::Advance(double seconds) {
    if (!IsPlaying() || _timeline.Get() == nullptr) {
        return;
    }
    const bool first = _applyAll;
    // A NaN delta fails the comparison and adds 0, so the time never runs backwards here or past
    // the duration.
    _time = std::min(_time + (seconds > 0.0 ? seconds : 0.0), GetDuration());
    ApplyActivation(first);
    _applyAll = false;
    StartAudio();
    // Checked after the tracks are applied, so the final advance still switches objects and starts
    // sounds that are due at the end.
    if (_time >= GetDuration()) {
        _playing = false; // holds at the end
    }
}

void TimelinePlayer::ApplyActivation(bool all) {
    const auto& tracks = _timeline->ActivationTracks();
    _activeApplied.resize(tracks.size(), -1);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineActivationTrack& track = tracks[i];
        // The end is exclusive: with start 2 and end 5, the object is on at 2.0 and off at 5.0.
        const signed char wanted = track.start <= _time && _time < track.end ? 1 : 0;
        if (!all && _activeApplied[i] == wanted) {
            continue;
        }
        // Recorded even when the path finds no object, so the lookup is not repeated until the
        // wanted state changes or a full pass is requested.
        _activeApplied[i] = wanted;
        if (Transform* target = GetTransform().Find(track.path)) {
            target->GetSceneObject().SetActive(wanted == 1);
        }
    }
}

void TimelinePlayer::StartAudio() {
    const auto& tracks = _timeline->AudioTracks();
    _audioStarted.resize(tracks.size(), false);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (_audioStarted[i] || tracks[i].start > _time) {
            continue;
        }
        // Marked as started even without a bound source, so a source bound later does not begin
        // this clip late.
        _audioStarted[i] = true;
        if (AudioSource* source = GetAudioBinding(static_cast<int>(i))) {
            source->SetClip(tracks[i].clip.Get());
            source->Play();
        }
    }
}

void TimelinePlayer::OnEnable() {
    ResetTracks();
    // ResetTracks has just cleared the flags; setting the same time again marks the tracks already
    // behind it and clamps the time to the present duration.
    SetTime(_time);
    // This runs on every enable, not just the first.
    if (_playOnAwake && !_playing) {
        Play();
    }
}

void TimelinePlayer::OnDisable() {
    Stop();
}

void TimelinePlayer::Update() {
    Advance(Clock::Current().DeltaTime());
}

} // namespace Engine
