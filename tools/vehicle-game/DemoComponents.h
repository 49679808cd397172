#pragma once

#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

#include <memory>
#include <string>

namespace Engine {
class SceneLoadOperation;
class TypeRegistry;
template <class T>
class TypeBuilder;
} // namespace Engine

// The two logic components the demo graphs need that no component library has: the game's
// language component and its loading screen do these jobs for the game itself.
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

/// Library name of the demo's own classes in the registry.
inline constexpr const char* DEMO_LIBRARY = "Demo";

void RegisterDemoComponentTypes(Engine::TypeRegistry& registry);

} // namespace Demo::Components
