/*
 * Connects logic components to the sound engine, plus one component that reads and writes float
 * parameters of an audio mixer. In the play, stop and pause family, input points call handlers in
 * a shared base, which call the subclass's PlaySound, StopSound or PauseSound and see to Complete.
 * The clip, pitch and volume components override SetValue and GetValue of a generic base and look
 * the engine up on each call, keeping no pointer to it. Without an engine, requests to it are
 * skipped. Registration comes last and lists bases ahead of the types that name them.
 */
#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/BaseComponents/Abstraction/AbstractionTypes.h"
#include "components/BaseComponents/Abstraction/SetGetAbstract.h"
#include "components/BaseComponents/Abstraction/SetGetSoundAbstract.h"
#include "components/SoundPack/SoundChannelSetGetParameter.h"
#include "components/SoundPack/SoundComponentsTypes.h"
#include "components/SoundPack/SoundControlAbstract.h"
#include "components/SoundPack/SoundPlayStopPauseGroup.h"
#include "components/SoundPack/SoundPlayStopPauseSingle.h"
#include "components/SoundPack/SoundSetGetAudioClip.h"
#include "components/SoundPack/SoundSetGetPitch.h"
#include "components/SoundPack/SoundSetGetVolume.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

namespace {
// Shared by the six concrete components below; SoundControlAbstract describes its fields but makes
// no Catalogue call.
constexpr CatalogueFolder SOUND_FOLDER{"Quelmar Components/Sound Pack", ""};

// The audio source of `sound`, or null (the engine logs a miss; no engine, no source).
Engine::AudioSource* FindSource(const SoundDefinition& sound) {
    SoundEngine* engine = SoundEngine::Instance();
    return engine != nullptr ? engine->GetSound(sound.Name, sound.Channel) : nullptr;
}
} // namespace

// SoundControlAbstract

void SoundControlAbstract::Constructor() {
    // Binds each input point to this object; the handlers are private, so the points are the way
    // in from outside. A subclass that overrides Constructor has to call this one, or its three
    // points stay unbound.
    Play.Handler = {this, &SoundControlAbstract::PlayHandler};
    Stop.Handler = {this, &SoundControlAbstract::StopHandler};
    Pause.Handler = {this, &SoundControlAbstract::PauseHandler};
}

// Reads the remembered _soundEngine instead of calling soundEngine(), so teardown neither looks up
// the current engine nor depends on there being one. CompleteFeedback() builds the same object and
// method pair that the play passed, which is how the pending callback is named here.
void SoundControlAbstract::Dispose() {
    if (SoundEngine* engine = _soundEngine.Get()) {
        engine->Unsubscribe(CompleteFeedback());
    }
    _soundEngine = nullptr;
}

SoundEngine* SoundControlAbstract::soundEngine() {
    SoundEngine* engine = SoundEngine::Instance();
    // A failed lookup leaves the remembered engine in place, so Dispose can still unsubscribe from
    // the engine that took an earlier play.
    if (engine != nullptr) {
        _soundEngine = engine;
    }
    return engine;
}

// Unlike the other two handlers, this one doesn't execute Complete: that waits for SoundEnded. If
// there is no engine, the play is skipped and nothing follows.
void SoundControlAbstract::PlayHandler() {
    PlaySound();
}

// Complete runs after StopSound whatever came of it, so a graph waiting on it continues even when
// there was no engine to ask.
void SoundControlAbstract::StopHandler() {
    StopSound();
    Complete.Execute();
}

void SoundControlAbstract::PauseHandler() {
    PauseSound();
    Complete.Execute();
}

// Reached through the feedback that CompleteFeedback() wraps, not through an input point; it gives
// a sound that ran to its end the same output as a stop or pause.
void SoundControlAbstract::SoundEnded() {
    Complete.Execute();
}

// Describes the members that the single and group components share; their own Describe calls pull
// these in through Base and add just what differs. _soundEngine is left out because it is run-time
// state, filled in by soundEngine().
void SoundControlAbstract::Describe(Engine::TypeBuilder<SoundControlAbstract>& t) {
    t.Base<LogicComponent>();
    t.Field("Play", &SoundControlAbstract::Play);
    t.Field("Stop", &SoundControlAbstract::Stop);
    t.Field("Pause", &SoundControlAbstract::Pause);
    t.Field("Complete", &SoundControlAbstract::Complete);
    t.Field("StartVolume", &SoundControlAbstract::StartVolume);
    t.Field("Delay", &SoundControlAbstract::Delay);
}

// SoundPlayStopPauseSingle

void SoundPlayStopPauseSingle::PlaySound() {
    if (SoundEngine* engine = soundEngine()) {
        // Delay goes to the engine, which does the waiting, so this call returns without blocking.
        // The 0.0f after it is the fade time.
        engine->PlaySoundSingleFade(Sound.Name, Sound.Channel, ChannelMode, Delay, 0.0f,
                                    CompleteFeedback());
        engine->SetSoundVolume(StartVolume, Sound.Name, Sound.Channel);
    }
}

void SoundPlayStopPauseSingle::StopSound() {
    if (SoundEngine* engine = soundEngine()) {
        // A fade of 0.0f asks for the stop without a fade-out.
        engine->StopSoundFade(Sound.Name, Sound.Channel, 0.0f);
    }
}

void SoundPlayStopPauseSingle::PauseSound() {
    if (SoundEngine* engine = soundEngine()) {
        engine->PauseSound(Sound.Name, Sound.Channel);
    }
}

void SoundPlayStopPauseSingle::Describe(Engine::TypeBuilder<SoundPlayStopPauseSingle>& t) {
    t.Base<SoundControlAbstract>();
    Catalogue(t, SOUND_FOLDER, "SoundSingle");
    t.Field("ChannelMode", &SoundPlayStopPauseSingle::ChannelMode);
    t.Field("Sound", &SoundPlayStopPauseSingle::Sound);
}

// SoundPlayStopPauseGroup

void SoundPlayStopPauseGroup::PlaySound() {
    if (SoundEngine* engine = soundEngine()) {
        engine->PlaySoundGroupFade(Sound.Group, PlayMode, Delay, 0.0f, CompleteFeedback());
        // This overload takes a group name and acts on the group's current source, so it has to
        // follow the play that picks that source. Called first, it would address whichever source
        // was current before.
        engine->SetSoundVolume(StartVolume, Sound.Group);
    }
}

void SoundPlayStopPauseGroup::StopSound() {
    if (SoundEngine* engine = soundEngine()) {
        engine->StopSoundFade(Sound.Group, 0.0f);
    }
}

void SoundPlayStopPauseGroup::PauseSound() {
    if (SoundEngine* engine = soundEngine()) {
        engine->PauseSound(Sound.Group);
    }
}

void SoundPlayStopPauseGroup::Describe(Engine::TypeBuilder<SoundPlayStopPauseGroup>& t) {
    t.Base<SoundControlAbstract>();
    Catalogue(t, SOUND_FOLDER, "SoundGroup");
    t.Field("PlayMode", &SoundPlayStopPauseGroup::PlayMode);
    t.Field("Sound", &SoundPlayStopPauseGroup::Sound);
}

// SoundSetGetAudioClip

void SoundSetGetAudioClip::SetValue(PointArg<QuelObject> value) {
    if (Engine::AudioSource* source = FindSource(Sound)) {
        // SetClip is called even when the reference holds no clip, which is how a null reference
        // clears the source.
        source->SetClip(value.Get<Engine::AudioClip>());
    }
}

QuelObject SoundSetGetAudioClip::GetValue() {
    Engine::AudioSource* source = FindSource(Sound);
    return source != nullptr ? QuelObject(source->GetClip()) : QuelObject();
}

void SoundSetGetAudioClip::Describe(Engine::TypeBuilder<SoundSetGetAudioClip>& t) {
    t.Base<SetGetSoundAbstract<QuelObject>>();
    Catalogue(t, SOUND_FOLDER, "SoundSetGetAudioClip");
}

// SoundSetGetPitch

void SoundSetGetPitch::SetValue(float value) {
    SoundEngine* engine = SoundEngine::Instance();
    if (engine == nullptr) {
        return;
    }
    // An empty name switches to the group overload, with Sound.Channel read as a group name. For
    // example, name "" and channel "Steps" sets the pitch for group "Steps", while name "Left" and
    // channel "Steps" sets it for that one sound.
    if (Sound.Name.empty()) {
        engine->SetSoundPitch(value, Sound.Channel);
    } else {
        engine->SetSoundPitch(value, Sound.Name, Sound.Channel);
    }
}

// Chooses the overload by the same empty-name test as SetValue, so a get reads what a set with the
// same Sound wrote. A result of -1 can mean either no engine or an unknown sound.
float SoundSetGetPitch::GetValue() {
    SoundEngine* engine = SoundEngine::Instance();
    if (engine == nullptr) {
        return -1.0f; // what the engine answers for a sound it does not know
    }
    return Sound.Name.empty() ? engine->GetSoundPitch(Sound.Channel)
                              : engine->GetSoundPitch(Sound.Name, Sound.Channel);
}

void SoundSetGetPitch::Describe(Engine::TypeBuilder<SoundSetGetPitch>& t) {
    t.Base<SetGetSoundAbstract<float>>();
    Catalogue(t, SOUND_FOLDER, "SoundSetGetPitch");
}

// SoundSetGetVolume

void SoundSetGetVolume::SetValue(float value) {
    SoundEngine* engine = SoundEngine::Instance();
    if (engine == nullptr) {
        return;
    }
    if (Sound.Name.empty()) {
        // The play components write this same volume from their StartVolume, so a value set here
        // lasts only until one of them next plays the sound.
        engine->SetSoundVolume(value, Sound.Channel);
    } else {
        engine->SetSoundVolume(value, Sound.Name, Sound.Channel);
    }
}

float SoundSetGetVolume::GetValue() {
    SoundEngine* engine = SoundEngine::Instance();
    if (engine == nullptr) {
        return -1.0f; // what the engine answers for a sound it does not know
    }
    // The test must match the one in SetValue; otherwise a get would ask about a sound where the
    // set had addressed a group.
    return Sound.Name.empty() ? engine->GetSoundVolume(Sound.Channel)
                              : engine->GetSoundVolume(Sound.Name, Sound.Channel);
}

void SoundSetGetVolume::Describe(Engine::TypeBuilder<SoundSetGetVolume>& t) {
    t.Base<SetGetSoundAbstract<float>>();
    Catalogue(t, SOUND_FOLDER, "SoundSetGetVolume");
}

// SoundChannelSetGetParameter

void SoundChannelSetGetParameter::Constructor() {
    SetExternal.Handler = {this, &SoundChannelSetGetParameter::SetExternalHandler};
    SetInternal.Handler = {this, &SoundChannelSetGetParameter::SetInternalHandler};
    Get.Handler = {this, &SoundChannelSetGetParameter::GetHandler};
}

// HideFlag is passed on at each request, and GetOutputPoints passes the same flag, so the two maps
// follow one setting.
InputPointMap SoundChannelSetGetParameter::GetInputPoints() {
    return SetGetInputPoints(HideFlag);
}

OutputPointMap SoundChannelSetGetParameter::GetOutputPoints() {
    return SetGetOutputPoints(HideFlag);
}

void SoundChannelSetGetParameter::SetExternalHandler(float value) {
    SetValue(value);
}

// Uses the stored Value field, where SetExternal uses the number that arrives with the call; both
// then share SetValue.
void SoundChannelSetGetParameter::SetInternalHandler() {
    SetValue(Value);
}

void SoundChannelSetGetParameter::SetValue(float value) {
    // The action dereferences engineObject() without a null check, so it relies on running only
    // after validation. The number is captured by copy and does not depend on the caller's
    // variable.
    DoActionAfterValidation([this, value] {
        // CompleteSet follows only when the mixer accepts the parameter, so a refused name leaves
        // the output silent.
        if (engineObject()->SetFloat(Parameter, value)) {
            CompleteSet.Execute();
        }
    });
}

void SoundChannelSetGetParameter::GetHandler() {
    DoActionAfterValidation([this] {
        // The 0.0f is just a starting value for GetFloat to fill. It is never sent on as a result
        // by itself, because ReturnValue runs only when the read succeeds.
        float value = 0.0f;
        if (engineObject()->GetFloat(Parameter, value)) {
            ReturnValue.Execute(value);
        }
    });
}

void SoundChannelSetGetParameter::Describe(Engine::TypeBuilder<SoundChannelSetGetParameter>& t) {
    t.Base<QuelObjectAbstract<Engine::AudioMixer>>();
    Catalogue(t, SOUND_FOLDER, "SoundChannelSetGetParameter");
    t.Field("SetExternal", &SoundChannelSetGetParameter::SetExternal);
    t.Field("SetInternal", &SoundChannelSetGetParameter::SetInternal);
    t.Field("Get", &SoundChannelSetGetParameter::Get);
    t.Field("CompleteSet", &SoundChannelSetGetParameter::CompleteSet);
    t.Field("ReturnValue", &SoundChannelSetGetParameter::ReturnValue);
    t.Field("HideFlag", &SoundChannelSetGetParameter::HideFlag);
    t.Field("Parameter", &SoundChannelSetGetParameter::Parameter);
    t.Field("Value", &SoundChannelSetGetParameter::Value);
}

// The order runs from base to derived: SetGetAbstract<float>, then SetGetSoundAbstract<float>,
// then SoundSetGetPitch, for example. A new component needs its base listed above it, and a new
// generic instantiation needs its own line here with its full stored name.
void RegisterSoundComponentsTypes(Engine::TypeRegistry& registry) {
    RegisterGenericBaseOnce<SetGetAbstract<float>>(
        registry, "Quelmar.Components.SetGetAbstract`1[System.Single]");
    RegisterGenericBaseOnce<SetGetAbstract<QuelObject>>(
        registry, "Quelmar.Components.SetGetAbstract`1[Quelmar.QuelObject]");
    RegisterGenericBaseOnce<SetGetSoundAbstract<float>>(
        registry, "Quelmar.Components.SetGetSoundAbstract`1[System.Single]");
    RegisterGenericBaseOnce<SetGetSoundAbstract<QuelObject>>(
        registry, "Quelmar.Components.SetGetSoundAbstract`1[Quelmar.QuelObject]");
    RegisterGenericBaseOnce<QuelObjectAbstract<Engine::AudioMixer>>(
        registry, "Quelmar.Components.QuelObjectAbstract`1[Engine.AudioMixer]");
    // Has to precede the single and group components, whose Describe functions name it as their
    // base.
    registry.Register<SoundControlAbstract>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundPlayStopPauseSingle>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundPlayStopPauseGroup>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundSetGetAudioClip>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundSetGetPitch>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundSetGetVolume>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundChannelSetGetParameter>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
