/*
 * Describes the external resource nodes to the type system and registers them with the types they
 * work with. Each `Describe` states the base class, the catalogue entry and the named points of
 * one node; the registration function at the end adds the types to the registry it is given. The
 * order of those calls matters where one type refers to another.
 */
#include "app/CoreComponents/ExternalResources/ExternalResourcesTypes.h"

#include "app/Core/ExternalResourceManager/ExternalResourcesStorage.h"
#include "app/Core/ExternalResourceManager/ResourceEnumType.h"
#include "app/Core/Messages/ExternalResourcesMessages.h"
#include "app/CoreComponents/ExternalResources/ExternalResourcesComponent.h"
#include "app/CoreComponents/ExternalResources/LoadingExternalResourceMessage.h"
#include "app/CoreComponents/ExternalResources/SendLoadingExternalResourceMessage.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/Utility/LibraryNames.h"

namespace {

// One folder value is shared by the three nodes below, so they stay together in the catalogue when
// its path is changed.
constexpr Quelmar::CatalogueFolder EXTERNAL_RESOURCES_FOLDER{"Common/External Resources", ""};

} // namespace

void ExternalResourcesComponent::Describe(Engine::TypeBuilder<ExternalResourcesComponent>& t) {
    t.Base<Quelmar::LogicComponent>();
    Quelmar::Catalogue(t, EXTERNAL_RESOURCES_FOLDER, "External Resources",
                       "external resources manager");
    // The described name is a string of its own: renaming the C++ member does not change it, and
    // the two have to be kept in step by hand.
    t.Field("Prepare", &ExternalResourcesComponent::Prepare);
    t.Field("Complete", &ExternalResourcesComponent::Complete);
}

void SendLoadingExternalResourceMessage::Describe(
    Engine::TypeBuilder<SendLoadingExternalResourceMessage>& t) {
    t.Base<Quelmar::LogicComponent>();
    Quelmar::Catalogue(t, EXTERNAL_RESOURCES_FOLDER, "Send Loading External Resource Message",
                       "send loading external resource message");
    t.Field("Start", &SendLoadingExternalResourceMessage::Start);
    t.Field("Progress", &SendLoadingExternalResourceMessage::Progress);
    t.Field("Stop", &SendLoadingExternalResourceMessage::Stop);
}

void LoadingExternalResourceMessage::Describe(
    Engine::TypeBuilder<LoadingExternalResourceMessage>& t) {
    using Engine::MemberAccess;
    t.Base<Quelmar::LogicComponentWithEventSubscribers>();
    Quelmar::Catalogue(t, EXTERNAL_RESOURCES_FOLDER, "Loading External Resource Message",
                       "receive loading external resource message");
    t.Field("Start", &LoadingExternalResourceMessage::Start);
    t.Field("Progress", &LoadingExternalResourceMessage::Progress);
    t.Field("Stop", &LoadingExternalResourceMessage::Stop);
    // `OnLoading` is private and is not called directly by its class; the attribute marks it as an
    // event handler, and its parameter type is the message it takes. It has to be described here
    // to be found by name.
    t.Method("OnLoading", &LoadingExternalResourceMessage::OnLoading, MemberAccess::Private)
        .Attribute(Quelmar::GlobalEvent::HandlerEvent::NAME);
}

void RegisterExternalResourcesTypes(Engine::TypeRegistry& registry) {
    // An enum cannot carry a `STORED_NAME` or a `Describe` of its own as the classes below do, so
    // its stored name and its members are given in place. A new enumerator needs a line here as
    // well.
    registry.Register<ResourceEnumType>(
        Quelmar::GAME_LIBRARY_STR, "ExternalResourceManager+ResourceEnumType",
        [](Engine::TypeBuilder<ResourceEnumType>& t) {
            t.Member("Text", ResourceEnumType::Text);
            t.Member("Texture", ResourceEnumType::Texture);
            t.Member("ContentBundle", ResourceEnumType::ContentBundle);
            t.Member("Video", ResourceEnumType::Video);
        });
    // The entry class before the record that lists it.
    registry.Register<ExternalResourcesStorage::BundleHashState>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<ExternalResourcesStorage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<ExternalResourcesComponent>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<SendLoadingExternalResourceMessage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<LoadingExternalResourceMessage>(Quelmar::GAME_LIBRARY_STR);
}
