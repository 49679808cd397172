#include "tools/vehicle-game/DemoComponents.h"

#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/HookKind.h"

namespace Demo::Components {

using Engine::Debug;
using Quelmar::HOOK_KIND_STR;
using Quelmar::HookKind;

void LanguageSwitch::Constructor() {
    Switch.Handler = {this, &LanguageSwitch::SwitchHandler};
}

void LanguageSwitch::SwitchHandler() {
    auto* data = Localization.Get<Quelmar::LocalizationData>();
    Quelmar::LocalizationController* controller = Quelmar::LocalizationController::Instance();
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
    if (world == nullptr || _load != nullptr) {
        return;
    }
    _load = world->Scenes().LoadSceneAsync(SceneName);
    if (_load != nullptr) {
        // Held until the build is reported whole, so the last progress step is seen.
        _load->SetAllowActivation(false);
        _reported = _load->Progress();
        Progress.Execute(_reported);
    }
}

void SceneLoad::OnFrame() {
    if (_load == nullptr || _load->AllowActivation()) {
        return;
    }
    const float progress = _load->Progress();
    if (progress != _reported) {
        _reported = progress;
        Progress.Execute(progress);
    }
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
    t.Method("OnFrame", &SceneLoad::OnFrame)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::FrameHook));
}

void RegisterDemoComponentTypes(Engine::TypeRegistry& registry) {
    registry.Register<LanguageSwitch>(DEMO_LIBRARY, "Demo.Components.LanguageSwitch");
    registry.Register<SceneLoad>(DEMO_LIBRARY, "Demo.Components.SceneLoad");
}

} // namespace Demo::Components
