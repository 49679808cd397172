#pragma once

#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

#include <memory>
#include <set>
#include <string>

namespace GameApp::Messages::GUI {
class ShowLanguagesWindow;
}
namespace GameApp::Messages::Localization {
class SetLanguage;
class SetLocalization;
} // namespace GameApp::Messages::Localization

namespace Quelmar {
class LanguageData;
class LocalizationData;
} // namespace Quelmar

namespace Engine {
class SceneLoadOperation;
class TypeRegistry;
template <class T>
class TypeBuilder;
} // namespace Engine

// The logic components the demo graphs need that no component library has yet. Each stand-in
// does the least its job asks until the game's own component lands, which removes it.
namespace Demo::Components {

/// Sets the language `LanguageId` of the localization set `Localization` on the localization
/// controller when `Switch` is called (declaring the set's tags first when the controller has
/// none), logs the language's name and executes `Switched`.
class LanguageSwitch : public Quelmar::LogicComponent {
public:
    Quelmar::QuelObject Localization;
    int LanguageId = 0;
    Quelmar::INPUT_POINT<> Switch;
    Quelmar::OUTPUT_POINT<> Switched;

    void Constructor() override;
    static void Describe(Engine::TypeBuilder<LanguageSwitch>& t);

private:
    void SwitchHandler();
};

/// Loads the scene `SceneName` of the build list asynchronously when `Load` is called, to replace
/// the open scenes. Each frame of the build it executes `Progress` with the load's progress when
/// that changed; once the scene is built (the load holds at 0.9) it executes `Built` and lets the
/// scene replace the open ones at the next frame's start. A scene that cannot load is the scene
/// manager's error line and nothing more.
class SceneLoad : public Quelmar::LogicComponent {
public:
    std::string SceneName;
    Quelmar::INPUT_POINT<> Load;
    Quelmar::OUTPUT_POINT<float> Progress;
    Quelmar::OUTPUT_POINT<> Built;

    void Constructor() override;
    void OnFrame();
    static void Describe(Engine::TypeBuilder<SceneLoad>& t);

private:
    void LoadHandler();

    std::shared_ptr<Engine::SceneLoadOperation> _load;
    float _reported = -1.0f;
};

/// Stand-in for the language window: answers `GUI.ShowLanguagesWindow` by running its opened
/// and closed actions at once, as if the player closed it without choosing. Removed by "Common
/// windows, start-up service components, application language, language, consent and age
/// windows, setup components".
class LanguageWindowStandIn : public Quelmar::LogicComponentWithEventSubscribers {
public:
    static void Describe(Engine::TypeBuilder<LanguageWindowStandIn>& t);

private:
    void OnShowLanguagesWindow(const GameApp::Messages::GUI::ShowLanguagesWindow& message);
};

/// Stand-in for the application language component: applies the saved language of the
/// localization set `Localization` at its start hook (execute order 0, before start-up), and
/// answers `Localization.SetLanguage` (the language is saved in "GameCommonSetting" and applied)
/// and `Localization.SetLocalization` (the set's tags are declared and its block of the saved
/// language is added to the language in force) the simple way. Removed by "Common windows, start-up
/// service components, application language, language, consent and age windows, setup components".
class LanguageStandIn : public Quelmar::LogicComponentWithEventSubscribers {
public:
    Quelmar::QuelObject Localization;

    void Start();
    static void Describe(Engine::TypeBuilder<LanguageStandIn>& t);

private:
    void OnSetLanguage(const GameApp::Messages::Localization::SetLanguage& message);
    void OnSetLocalization(const GameApp::Messages::Localization::SetLocalization& message);
    // Declares the tags of `data` not declared yet; its language `languageId`, or null (with a
    // warning) when the set or the language is missing.
    const Quelmar::LanguageData* Declare(const Quelmar::LocalizationData* data, int languageId);
    // Declares `Localization`'s tags and makes its language `languageId` the one in force.
    void Apply(int languageId);

    std::set<std::string> _declared;
};

/// Library name of the demo's own classes in the registry.
inline constexpr const char* DEMO_LIBRARY = "Demo";

void RegisterDemoComponentTypes(Engine::TypeRegistry& registry);

} // namespace Demo::Components
