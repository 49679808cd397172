/*
 * Connects the definition records to the reflection registry. The `Describe` functions bind each
 * record's members to the names used as JSON keys, and `RegisterCommonDefinitionTypes` then enters
 * the records, one enum and the wrapper interface in the registry. The interface goes in first
 * because most of the records declare that they implement it. `ComponentNameDefinition` and
 * `InputEventsDefinition` are registered here too, but their `Describe` functions live beside
 * their other code.
 */
#include "components/BaseComponents/CommonDefinition/CommonDefinitionTypes.h"

#include "components/BaseComponents/CommonDefinition/AnimationEventDefinition.h"
#include "components/BaseComponents/CommonDefinition/ComponentNameDefinition.h"
#include "components/BaseComponents/CommonDefinition/InputEventsDefinition.h"
#include "components/BaseComponents/CommonDefinition/LogicEventDefinition.h"
#include "components/BaseComponents/CommonDefinition/LogicMessageDefinition.h"
#include "components/BaseComponents/CommonDefinition/SceneDefinition.h"
#include "components/BaseComponents/CommonDefinition/SoundAnimationDefinition.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

using Engine::MemberAccess;

// The quoted strings are the JSON keys, separate from the C++ member names: a member can be
// renamed freely, but a changed string no longer matches data already stored.
void LogicEventDefinition::Describe(Engine::TypeBuilder<LogicEventDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("ToId", &LogicEventDefinition::ToId);
    t.Field("FromId", &LogicEventDefinition::FromId);
    // Private members are described with `MemberAccess::Private` and an explicit `Serialize()`;
    // the public ones in this file carry neither.
    t.Field("_name", &LogicEventDefinition::_name, MemberAccess::Private).Serialize();
}

void LogicMessageDefinition::Describe(Engine::TypeBuilder<LogicMessageDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("Id", &LogicMessageDefinition::Id);
    t.Field("_name", &LogicMessageDefinition::_name, MemberAccess::Private).Serialize();
}

// A plain struct without `IWrapperData`, so there is no `Implements` call; it is stored only as an
// element of `FrameEvents`.
void EventDescription::Describe(Engine::TypeBuilder<EventDescription>& t) {
    t.Field("Name", &EventDescription::Name);
    t.Field("Frame", &EventDescription::Frame);
}

void AnimationEventDefinition::Describe(Engine::TypeBuilder<AnimationEventDefinition>& t) {
    t.Field("ClipIndex", &AnimationEventDefinition::ClipIndex);
    t.Field("FrameEvents", &AnimationEventDefinition::FrameEvents);
}

void SoundAnimationDefinition::Describe(Engine::TypeBuilder<SoundAnimationDefinition>& t) {
    t.Field("_clipIndex", &SoundAnimationDefinition::_clipIndex, MemberAccess::Private).Serialize();
    t.Field("_frame", &SoundAnimationDefinition::_frame, MemberAccess::Private).Serialize();
    t.Field("_sound", &SoundAnimationDefinition::_sound, MemberAccess::Private).Serialize();
    t.Field("_channelMode", &SoundAnimationDefinition::_channelMode, MemberAccess::Private)
        .Serialize();
    t.Field("_delay", &SoundAnimationDefinition::_delay, MemberAccess::Private).Serialize();
}

void SceneDefinition::Describe(Engine::TypeBuilder<SceneDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("_sceneName", &SceneDefinition::_sceneName, MemberAccess::Private).Serialize();
    t.Field("_sceneIndex", &SceneDefinition::_sceneIndex, MemberAccess::Private).Serialize();
}

void ContentBundleDefinition::Describe(Engine::TypeBuilder<ContentBundleDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("_contentBundleName", &ContentBundleDefinition::_contentBundleName,
            MemberAccess::Private)
        .Serialize();
}

void InputAxisDefinition::Describe(Engine::TypeBuilder<InputAxisDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("Name", &InputAxisDefinition::Name);
}

void AnimatorParameterDefinition::Describe(Engine::TypeBuilder<AnimatorParameterDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("Name", &AnimatorParameterDefinition::Name);
    t.Field("DataType", &AnimatorParameterDefinition::DataType);
    // Makes the constructor that takes the data type known to the registry, next to the fields. An
    // instance built that way has its `DataType` set and an empty `Name`.
    t.Constructor<std::int32_t>();
}

void RegisterWrapperDataType(Engine::TypeRegistry& registry) {
    // Makes repeated calls harmless: the first caller registers the interface and later ones
    // return here, so `RegisterCommonDefinitionTypes` can call this whatever ran before it.
    if (registry.Find<IWrapperData>() != nullptr) {
        return;
    }
    // The name and the description are passed in here, and the description only marks the type as
    // an interface, with no fields.
    registry.Register<IWrapperData>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.IWrapperData",
        [](Engine::TypeBuilder<IWrapperData>& t) { t.SetKind(Engine::TypeKind::Interface); });
}

void RegisterCommonDefinitionTypes(Engine::TypeRegistry& registry) {
    RegisterWrapperDataType(registry);
    // An enum cannot hold a `STORED_NAME` or a `Describe` member as the records do, so its name
    // and its members are spelled out in this call.
    registry.Register<InputEventType>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.InputEventType",
                                      [](Engine::TypeBuilder<InputEventType>& t) {
                                          // The values behind these names are also the bit
                                          // positions in the mask of `InputEventsDefinition`, so
                                          // renumbering the enum would change the meaning of
                                          // stored masks.
                                          t.Member("Down", InputEventType::Down);
                                          t.Member("Up", InputEventType::Up);
                                          t.Member("Hold", InputEventType::Hold);
                                      });
    // The records need only the library here, since each class brings its own `STORED_NAME` and
    // `Describe`.
    registry.Register<LogicEventDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<LogicMessageDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<InputEventsDefinition>(COMPONENTS_LIBRARY_STR);
    // Registered ahead of `AnimationEventDefinition`, whose `FrameEvents` holds a vector of it.
    registry.Register<EventDescription>(COMPONENTS_LIBRARY_STR);
    registry.Register<AnimationEventDefinition>(COMPONENTS_LIBRARY_STR);
    // Its `_sound` and `_channelMode` are the sound engine's types: register those first.
    registry.Register<SoundAnimationDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<SceneDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<ContentBundleDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<ComponentNameDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<InputAxisDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<AnimatorParameterDefinition>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
