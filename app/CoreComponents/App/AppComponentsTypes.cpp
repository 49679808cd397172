/*
 * Describes the three start-up and flow components for reflection, so that graphs can find their
 * fields, hooks and message handlers by name. Each Describe names the base first, then gives the
 * catalogue entry and then the members. StartHook is the shared way to mark a Start method with
 * its hook kind and execute order. RegisterAppComponentsTypes enters the three types in the
 * registry.
 */
#include "app/CoreComponents/App/AppComponentsTypes.h"

#include "app/Core/Messages/GamePlay/PuzzleMessages.h"
#include "app/Core/Messages/NetworkMessages.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/CoreComponents/App/CommonAppController.h"
#include "app/CoreComponents/App/GameAppComponent.h"
#include "app/CoreComponents/App/GameAppLaunchMessage.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/Utility/LibraryNames.h"

namespace GameApp {

namespace {

constexpr Quelmar::CatalogueFolder APP_FOLDER{"_Zentavo/Common", ""};

// Takes the member pointer as void (C::*)(), so a Start with parameters or a result does not
// compile here. It returns what the last Attribute call gives, so a caller could chain more onto
// it.
template <class C>
auto StartHook(Engine::TypeBuilder<C>& t, void (C::*start)(), int order) {
    return t.Method("Start", start)
        .Attribute(Quelmar::HOOK_KIND_STR, Engine::Value::From(Quelmar::HookKind::StartHook))
        .Attribute(Quelmar::ExecuteOrderAttribute::ATTRIBUTE_STR, order);
}

} // namespace

void GameAppComponent::Describe(Engine::TypeBuilder<GameAppComponent>& t) {
    t.Base<Quelmar::LogicComponent>();
    Quelmar::Catalogue(t, APP_FOLDER, "Game App", "initialize game app");
    t.Field("PreInitialize", &GameAppComponent::PreInitialize);
    t.Field("CanInitialize", &GameAppComponent::CanInitialize);
    t.Field("SkipInitialize", &GameAppComponent::SkipInitialize);
    t.Field("Settings", &GameAppComponent::Settings);
    // Order 1 here against 2 in CommonAppController. This Start builds the feature switches that
    // the rest of the flow reads, so keep the two numbers in step when changing either.
    StartHook(t, &GameAppComponent::Start, 1);
}

void GameAppLaunchMessage::Describe(Engine::TypeBuilder<GameAppLaunchMessage>& t) {
    t.Base<Quelmar::LogicComponentWithEventSubscribers>();
    Quelmar::Catalogue(t, APP_FOLDER, "Game App Launch Message", "send app launch message");
    // There is no start hook on this node: its work begins when Send is triggered, and Complete is
    // its output.
    t.Field("Send", &GameAppLaunchMessage::Send);
    t.Field("Complete", &GameAppLaunchMessage::Complete);
    t.Field("Settings", &GameAppLaunchMessage::Settings);
}

void CommonAppController::Describe(Engine::TypeBuilder<CommonAppController>& t) {
    using Engine::MemberAccess;
    using C = CommonAppController;
    t.Base<Quelmar::LogicComponentWithEventSubscribers>();
    Quelmar::Catalogue(t, APP_FOLDER, "Common App Controller", "common app controller");
    t.Field("Settings", &C::Settings);
    // The private members are described with MemberAccess::Private and an explicit Serialize(),
    // which the public Settings above does without. The quoted names are plain strings, so
    // renaming a member in the class does not change them.
    t.Field("_mainScene", &C::_mainScene, MemberAccess::Private).Serialize();
    t.Field("_internetLost", &C::_internetLost, MemberAccess::Private).Serialize();
    t.Field("_noInternetButDataExist", &C::_noInternetButDataExist, MemberAccess::Private)
        .Serialize();
    t.Field("_music", &C::_music, MemberAccess::Private).Serialize();
    t.Field("_audioUnmuteSnapshot", &C::_audioUnmuteSnapshot, MemberAccess::Private).Serialize();
    t.Field("_audioMuteSnapshot", &C::_audioMuteSnapshot, MemberAccess::Private).Serialize();
    t.Field("_soundMuteMusicUnmuteSnapshot", &C::_soundMuteMusicUnmuteSnapshot,
            MemberAccess::Private)
        .Serialize();
    t.Field("_soundUnmuteMusicMuteSnapshot", &C::_soundUnmuteMusicMuteSnapshot,
            MemberAccess::Private)
        .Serialize();
    t.Field("_musicLowSnapshot", &C::_musicLowSnapshot, MemberAccess::Private).Serialize();
    t.Field("_channelSnapshot", &C::_channelSnapshot, MemberAccess::Private).Serialize();
    StartHook(t, &C::Start, 2);
    // The same attribute name marks all six handlers below. They are told apart by their
    // parameter, since each takes a different message type.
    const char* handler = Quelmar::GlobalEvent::HandlerEvent::NAME;
    t.Method("OnInitialized", &C::OnInitialized, MemberAccess::Private).Attribute(handler);
    t.Method("OnLaunch", &C::OnLaunch, MemberAccess::Private).Attribute(handler);
    t.Method("OnRestart", &C::OnRestart, MemberAccess::Private).Attribute(handler);
    t.Method("OnUpdateComplete", &C::OnUpdateComplete, MemberAccess::Private).Attribute(handler);
    t.Method("OnNetworkLost", &C::OnNetworkLost, MemberAccess::Private).Attribute(handler);
    t.Method("OnPuzzleCancel", &C::OnPuzzleCancel, MemberAccess::Private).Attribute(handler);
}

void RegisterAppComponentsTypes(Engine::TypeRegistry& registry) {
    registry.Register<GameAppComponent>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<GameAppLaunchMessage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<CommonAppController>(Quelmar::GAME_LIBRARY_STR);
}

} // namespace GameApp
