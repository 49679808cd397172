#include "tools/vehicle-game/DemoComponents.h"

#include "app/Core/GameApp.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/LocalizationMessages.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"

#include <algorithm>
#include <memory>

namespace Demo::Components {

using Engine::Debug;
using Quelmar::GlobalEvent;
using Quelmar::HOOK_KIND_STR;
using Quelmar::HookKind;

void LanguageSwitch::Constructor() {
    Switch.Handler = {this, &LanguageSwitch::SwitchHandler};
}

void LanguageSwitch::SwitchHandler() {
    auto* data = Localization.Get<Quelmar::LocalizationData>();
    Quelmar::LocalizationController* controller = Quelmar::LocalizationController::Instance();
    // The null test has to come before the list is read, and the sign test before the cast to an
    // unsigned size. With three languages the ids 0 to 2 pass; any other id ends here with a
    // warning, and Switched is not executed.
    if (data == nullptr || controller == nullptr || LanguageId < 0 ||
        static_cast<std::size_t>(LanguageId) >= data->Languages.size()) {
        Debug::LogWarning("[Demo]: LanguageSwitch has no language " + std::to_string(LanguageId));
        return;
    }
    if (!controller->TagsWasSet()) {
        controller->AddTags(data->Tags);
    }
    const Quelmar::LanguageData& language = data->Languages[static_cast<std::size_t>(LanguageId)];
    Debug::Log(GetName() + ": the language becomes " + language.Name());
    controller->SetLanguage(language);
    // Executed last, so whatever the graph does next already runs with the new language set.
    Switched.Execute();
}

void LanguageSwitch::Describe(Engine::TypeBuilder<LanguageSwitch>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("Localization", &LanguageSwitch::Localization);
    t.Field("LanguageId", &LanguageSwitch::LanguageId);
    t.Field("Switch", &LanguageSwitch::Switch);
    t.Field("Switched", &LanguageSwitch::Switched);
}

void SceneLoad::Constructor() {
    Load.Handler = {this, &SceneLoad::LoadHandler};
}

void SceneLoad::LoadHandler() {
    Engine::World* world = Engine::World::Current();
    // The operation is kept after the scene is built, so one component starts one load and further
    // calls do nothing. If the scene manager gave no operation, _load is still null and a later
    // call may try again.
    if (world == nullptr || _load != nullptr) {
        return;
    }
    _load = world->Scenes().LoadSceneAsync(SceneName);
    if (_load != nullptr) {
        // Held until the build is reported whole, so the last progress step is seen.
        _load->SetAllowActivation(false);
        // The starting value goes out at once and is remembered, so OnFrame does not repeat it.
        _reported = _load->Progress();
        Progress.Execute(_reported);
    }
}

void SceneLoad::OnFrame() {
    // The activation flag doubles as the mark of a finished job: once OnFrame has set it, later
    // frames stop here.
    if (_load == nullptr || _load->AllowActivation()) {
        return;
    }
    const float progress = _load->Progress();
    if (progress != _reported) {
        _reported = progress;
        Progress.Execute(progress);
    }
    // While activation is held the progress goes no further than 0.9. If frames read 0.4, 0.4 and
    // 0.9, Progress is executed with 0.4 and 0.9, and Built follows in that last frame. Built
    // comes before the activation is allowed, so its graph still runs in the old scene.
    if (progress >= 0.9f) {
        Built.Execute();
        _load->SetAllowActivation(true);
    }
}

void SceneLoad::Describe(Engine::TypeBuilder<SceneLoad>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("SceneName", &SceneLoad::SceneName);
    t.Field("Load", &SceneLoad::Load);
    t.Field("Progress", &SceneLoad::Progress);
    t.Field("Built", &SceneLoad::Built);
    // OnFrame overrides nothing; this attribute is what makes it a frame hook.
    t.Method("OnFrame", &SceneLoad::OnFrame)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::FrameHook));
}

// LanguageWindowStandIn

void LanguageWindowStandIn::OnShowLanguagesWindow(
    const GameApp::Messages::GUI::ShowLanguagesWindow& message) {
    Debug::Log("[Demo]: the language window closes at once");
    // Either action may be empty, hence the tests. Opened runs first, so the sender sees the order
    // of a window that opened and then closed.
    if (message.Opened) {
        message.Opened();
    }
    if (message.Closed) {
        message.Closed();
    }
}

void LanguageWindowStandIn::Describe(Engine::TypeBuilder<LanguageWindowStandIn>& t) {
    t.Base<Quelmar::LogicComponentWithEventSubscribers>();
    t.Method("OnShowLanguagesWindow", &LanguageWindowStandIn::OnShowLanguagesWindow,
             Engine::MemberAccess::Private)
        .Attribute(GlobalEvent::HandlerEvent::NAME);
}

// LanguageStandIn

const Quelmar::LanguageData* LanguageStandIn::Declare(const Quelmar::LocalizationData* data,
                                                      int languageId) {
    Quelmar::LocalizationController* controller = Quelmar::LocalizationController::Instance();
    // Checked before any tag is declared, so a missing set or language leaves both _declared and
    // the controller as they were.
    if (data == nullptr || controller == nullptr || languageId < 0 ||
        static_cast<std::size_t>(languageId) >= data->Languages.size()) {
        Debug::LogWarning("[Demo]: no language " + std::to_string(languageId) + " to apply");
        return nullptr;
    }
    // Each set declares its own tags once; the controller refuses a second declaration.
    std::vector<Quelmar::LocalizationTagParameter> fresh;
    for (const Quelmar::LocalizationTagParameter& tag : data->Tags) {
        // The insertion succeeds only for a name not seen before: a set with tags A and B followed
        // by one with B and C declares A and B, then C alone.
        if (_declared.insert(tag.Name()).second) {
            fresh.push_back(tag);
        }
    }
    controller->AddTags(fresh);
    // Points into the set's own list, so it is good only while the set lives; the callers use it
    // at once and do not keep it.
    return &data->Languages[static_cast<std::size_t>(languageId)];
}

void LanguageStandIn::Apply(int languageId) {
    if (const Quelmar::LanguageData* language =
            Declare(Localization.Get<Quelmar::LocalizationData>(), languageId)) {
        // The controller needs no null test here, because Declare gives a language only when there
        // is one.
        Quelmar::LocalizationController::Instance()->SetLanguage(*language);
    }
}

void LanguageStandIn::Start() {
    const int saved = GameApp::GameApp::Instance().CommonSetting().LanguageId;
    // A negative id means there is no saved language to apply, and skipping it also avoids the
    // warning from Declare.
    if (saved >= 0) {
        Apply(saved);
    }
}

void LanguageStandIn::OnSetLanguage(const GameApp::Messages::Localization::SetLanguage& message) {
    Apply(message.LanguageId);
    if (Quelmar::LocalizationController::Instance() != nullptr) {
        GameApp::GameCommonSettingStorage& setting = GameApp::GameApp::Instance().CommonSetting();
        setting.LanguageId = message.LanguageId;
        // Start reads this same setting, so the language chosen now is the one applied at a later
        // start.
        setting.Save();
    }
}

void LanguageStandIn::OnSetLocalization(
    const GameApp::Messages::Localization::SetLocalization& message) {
    // A saved id of 2 picks language 2 of the new set when the message asks for the common id; a
    // negative saved id falls back to 0. Without that request language 0 is taken, whatever was
    // saved.
    const int saved = GameApp::GameApp::Instance().CommonSetting().LanguageId;
    // A further set joins the language in force: its resources are added beside the others.
    if (const Quelmar::LanguageData* language = Declare(
            message.Localization.Get(), message.UseCommomLanguageId ? std::max(saved, 0) : 0)) {
        Quelmar::LocalizationController* controller = Quelmar::LocalizationController::Instance();
        controller->AddResources(language->Resources);
        // Has to follow the addition, so that the update takes in the new resources.
        controller->UpdateLocalizeResources();
    }
}

void LanguageStandIn::Describe(Engine::TypeBuilder<LanguageStandIn>& t) {
    t.Base<Quelmar::LogicComponentWithEventSubscribers>();
    t.Field("Localization", &LanguageStandIn::Localization);
    t.Method("Start", &LanguageStandIn::Start)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook))
        .Attribute(Quelmar::ExecuteOrderAttribute::ATTRIBUTE_STR, 0);
    t.Method("OnSetLanguage", &LanguageStandIn::OnSetLanguage, Engine::MemberAccess::Private)
        .Attribute(GlobalEvent::HandlerEvent::NAME);
    t.Method("OnSetLocalization", &LanguageStandIn::OnSetLocalization,
             Engine::MemberAccess::Private)
        .Attribute(GlobalEvent::HandlerEvent::NAME);
}

// The library name is the same "Demo" that RegisterDemoTypes uses, so the "Components" part of the
// full names keeps the two groups apart.
void RegisterDemoComponentTypes(Engine::TypeRegistry& registry) {
    registry.Register<LanguageSwitch>(DEMO_LIBRARY, "Demo.Components.LanguageSwitch");
    registry.Register<SceneLoad>(DEMO_LIBRARY, "Demo.Components.SceneLoad");
    registry.Register<LanguageWindowStandIn>(DEMO_LIBRARY, "Demo.Components.LanguageWindowStandIn");
    registry.Register<LanguageStandIn>(DEMO_LIBRARY, "Demo.Components.LanguageStandIn");
}

} // namespace Demo::Components
