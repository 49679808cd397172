/*
 * Turns frames of animation clips into logic outputs or sounds. Both components work alike: the
 * start hook finds or attaches the helper on the animator's object, adds clip events whose string
 * is the component's GUID, a semicolon and a key, and registers a handler. When such an event
 * fires, the helper passes the string to its handlers; each drops strings with a foreign GUID and
 * uses the key, an entry name or an element index, to find what to run. Disposal goes through the
 * helper reference that the start hook stored.
 */
#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/CommonPack/EngineSubsystem/Animator/AnimationEventComponent.h"
#include "components/CommonPack/EngineSubsystem/Animator/AnimatorTypes.h"
#include "components/CommonPack/EngineSubsystem/Animator/SoundAnimationsComponent.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/random/Guid.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/text/NumberParse.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/Utility/LibraryNames.h"

#include <string_view>
#include <vector>

namespace Quelmar::Components {

namespace {

// The helper on the animator's object, attached first when there is none.
AnimationEventHelper* HelperOf(Engine::Animator& animator) {
    Engine::SceneObject& object = animator.GetSceneObject();
    if (auto* helper = object.GetComponent<AnimationEventHelper>()) {
        return helper;
    }
    return &object.AddComponent<AnimationEventHelper>();
}

// Clip `index` of the animator's controller, or null (no controller, index outside, clip gone).
Engine::AnimationClip* ClipOf(const Engine::Animator& animator, std::int32_t index) {
    Engine::AnimatorController* controller = animator.GetController();
    if (controller == nullptr || index < 0) {
        return nullptr;
    }
    // An index at or past the count gives null: with 2 clips, 0 and 1 are valid and 2 is not.
    std::vector<Engine::AnimationClip*> clips = controller->AnimationClips();
    return static_cast<std::size_t>(index) < clips.size() ? clips[static_cast<std::size_t>(index)]
                                                          : nullptr;
}

// Converts the frame number to seconds: frame 15 of a clip at 30 frames per second becomes 0.5.
void AddClipEvent(Engine::AnimationClip& clip, std::string parameter, std::int32_t frame) {
    clip.AddEvent({AnimationEventHelper::FUNCTION_NAME_STR, std::move(parameter),
                   static_cast<float>(frame) / clip.GetFrameRate()});
}

// The text's parts between ";" separators.
std::vector<std::string_view> Split(std::string_view text) {
    // The views point into the caller's text, which must outlive them. Empty parts are kept, so
    // "a;" gives "a" and "", and an empty text gives one empty part; the result is never empty.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(';', start);
        // For the last part end is npos, and the oversized length npos - start is cut by substr to
        // what remains of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace

// AnimationEventComponent

AnimationEventComponent::AnimationEventComponent()
    : _eventHandlerGuid(Engine::Guid::NewGuid()) {}

void AnimationEventComponent::Constructor() {
    // Stopping removes only the handler. The events stay in the clip, so Resume needs no more than
    // a new registration, and the helper ignores a second Resume in a row.
    Stop.Handler = [this] {
        if (AnimationEventHelper* helper = _animationEventHelper.Get()) {
            helper->UnregisterEventHandler(OwnHandler());
        }
    };
    Resume.Handler = [this] {
        if (AnimationEventHelper* helper = _animationEventHelper.Get()) {
            helper->RegisterEventHandler(OwnHandler());
        }
    };
}

OutputPointMap AnimationEventComponent::GetOutputPoints() {
    // This is the one place that fills _outputPoints, which AnimationEventHandler searches. Before
    // the first call an event finds no output to execute, and entries added to Event.FrameEvents
    // after it get none.
    if (!_outputPointsMade) {
        _outputPointsMade = true;
        for (const EventDescription& entry : Event.FrameEvents) {
            _outputPoints.try_emplace(entry.Name);
        }
    }
    OutputPointMap map;
    for (auto& [name, point] : _outputPoints) {
        map.emplace(name, point);
    }
    return map;
}

void AnimationEventComponent::OnStartHook() {
    // The body dereferences engineObject() without a check of its own, so it must stay behind the
    // validation.
    DoActionAfterValidation(ValidatedAction([this] {
        Engine::Animator& animator = *engineObject();
        AnimationEventHelper* helper = HelperOf(animator);
        _animationEventHelper = helper;
        // A missing clip skips only the events; the helper is still stored and the handler still
        // registered below.
        if (Engine::AnimationClip* clip = ClipOf(animator, Event.ClipIndex)) {
            for (const EventDescription& entry : Event.FrameEvents) {
                // The GUID says whose event it is, since other components may share the clip and
                // the helper. With GUID g, an entry "Step" is sent as "g;Step".
                AddClipEvent(*clip, _eventHandlerGuid + ";" + entry.Name, entry.Frame);
            }
        }
        // When this is false the events are already in the clip, but the component stays silent
        // until Resume registers it.
        if (SubscribeAtStart) {
            helper->RegisterEventHandler(OwnHandler());
        }
    }));
}

void AnimationEventComponent::AnimationEventHandler(const std::string& stringParameter) {
    std::vector<std::string_view> parts = Split(stringParameter);
    // The helper hands each event to every registered handler, so a string without a key or with
    // another component's GUID is normal here and is dropped without a log.
    if (parts.size() < 2 || parts[0] != _eventHandlerGuid) {
        return;
    }
    // The map's std::less<> comparator lets the string_view be looked up without building a
    // std::string.
    auto found = _outputPoints.find(parts[1]);
    if (found != _outputPoints.end()) {
        found->second.Execute();
    }
}

void AnimationEventComponent::Dispose() {
    // The helper lives and dies with the scene object, which may be gone before this component, so
    // the reference is checked first. The clip events that the start hook added are not removed.
    if (AnimationEventHelper* helper = _animationEventHelper.Get()) {
        helper->UnregisterEventHandler(OwnHandler());
    }
}

void AnimationEventComponent::Describe(Engine::TypeBuilder<AnimationEventComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::Animator>>();
    Catalogue(t, {"Quelmar Components/Common Pack/Engine Subsystem/Animator", "#00FF86FF"},
              "AnimationEvent",
              "An component for subscribing to the event the occurrence of the specified "
              "frame in the animation");
    t.Field("Stop", &AnimationEventComponent::Stop);
    t.Field("Resume", &AnimationEventComponent::Resume);
    t.Field("SubscribeAtStart", &AnimationEventComponent::SubscribeAtStart);
    t.Field("Event", &AnimationEventComponent::Event);
    t.Method("OnStartHook", &AnimationEventComponent::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
}

// SoundAnimationsComponent

SoundAnimationsComponent::SoundAnimationsComponent()
    : _eventHandlerGuid(Engine::Guid::NewGuid()) {}

void SoundAnimationsComponent::OnStartHook() {
    DoActionAfterValidation(ValidatedAction([this] {
        Engine::Animator& animator = *engineObject();
        AnimationEventHelper* helper = HelperOf(animator);
        _animationEventHelper = helper;
        // The key is the element's index, so the list must keep its order once the events are
        // added. With GUID g, the third element is sent as "g;2".
        for (std::size_t i = 0; i < _soundAnimations.size(); ++i) {
            const SoundAnimationDefinition& element = _soundAnimations[i];
            // An element without a clip is passed over; the ones after it keep their own indexes.
            if (Engine::AnimationClip* clip = ClipOf(animator, element.ClipIndex())) {
                AddClipEvent(*clip, Engine::Format(_EVENT_STR, _eventHandlerGuid, i),
                             element.Frame());
            }
        }
        // There is no Stop or Resume here: the component listens from the start hook until
        // Dispose.
        helper->RegisterEventHandler({this, &SoundAnimationsComponent::AnimationEventHandler});
    }));
}

void SoundAnimationsComponent::AnimationEventHandler(const std::string& stringParameter) {
    std::vector<std::string_view> parts = Split(stringParameter);
    // Split returns at least one part, so parts[0] exists even for an empty string. The GUID is
    // compared before the index is parsed, because another component's key may be a name such as
    // "Step" and would otherwise be logged as a parse error.
    if (parts[0] != _eventHandlerGuid) {
        return;
    }
    std::int32_t index = 0;
    if (parts.size() < 2 || !Engine::TryParseInt32(parts[1], index)) {
        Engine::Debug::LogError("[Quelmar]: [SoundAnimationsComponent] wrong parse clip index");
        return;
    }
    // A number outside the list ends quietly, unlike the unreadable index above and the unnamed
    // sound below, which are logged.
    if (index < 0 || static_cast<std::size_t>(index) >= _soundAnimations.size()) {
        return;
    }
    const SoundAnimationDefinition& element = _soundAnimations[static_cast<std::size_t>(index)];
    if (element.Sound().Name.empty()) {
        Engine::Debug::LogError(
            Engine::Format("[Quelmar]: [SoundAnimationsComponent] wrong sound on clip {0}", index));
        return;
    }
    // Without a sound engine instance the event passes with no sound and no log.
    if (SoundEngine* engine = SoundEngine::Instance()) {
        engine->PlaySoundSingle(element.Sound().Name, element.Sound().Channel,
                                element.SoundChannelMode(), element.SoundDelay(), nullptr);
    }
}

void SoundAnimationsComponent::Dispose() {
    if (AnimationEventHelper* helper = _animationEventHelper.Get()) {
        // Delegates compare by receiver and method, so this newly built one matches the one
        // registered at start.
        helper->UnregisterEventHandler({this, &SoundAnimationsComponent::AnimationEventHandler});
    }
}

void SoundAnimationsComponent::Describe(Engine::TypeBuilder<SoundAnimationsComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::Animator>>();
    Catalogue(t, {"_Zentavo/Common/Gameplay", ""}, "Sound Animations",
              "sound animations component");
    t.Field("_soundAnimations", &SoundAnimationsComponent::_soundAnimations,
            Engine::MemberAccess::Private)
        .Serialize();
    t.Method("OnStartHook", &SoundAnimationsComponent::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
}

void RegisterAnimatorTypes(Engine::TypeRegistry& registry) {
    // Another pack may have registered this base already, so it is looked up first. The components
    // that derive from it follow.
    if (registry.Find<QuelObjectAbstract<Engine::Animator>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::Animator>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Components.QuelObjectAbstract`1[Engine.Animator]");
    }
    registry.Register<AnimationEventComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundAnimationsComponent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
