#pragma once

#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/QuelObject.h"

#include <memory>
#include <string>

namespace Engine {
class AssetSource;
class Object;
class TypeRegistry;
template <class T>
class TypeBuilder;
} // namespace Engine

// Logic components of the demo graph. They stand in for the component library, which comes
// later, and only say what happens.
namespace Demo::Components {

/// Fires `Started` at the graph's start and `Tick` (with the tick's number) every `Interval`
/// seconds of scaled time from then on.
class Metronome : public Quelmar::LogicComponent {
public:
    float Interval = 1.0f;
    Quelmar::OUTPUT_POINT<> Started;
    Quelmar::OUTPUT_POINT<int> Tick;

    void OnStart();
    void OnFrame();
    static void Describe(Engine::TypeBuilder<Metronome>& t);

private:
    double _next = 0.0;
    int _ticks = 0;
};

/// Logs `Text` when `Say` is called, or `Text` formatted with the number given to `SayNumber`.
class Narrator : public Quelmar::LogicComponent {
public:
    std::string Text;
    Quelmar::INPUT_POINT<> Say;
    Quelmar::INPUT_POINT<int> SayNumber;

    void Constructor() override;
    static void Describe(Engine::TypeBuilder<Narrator>& t);
};

/// A shared whole number of the graph.
class IntVariable : public Quelmar::Variable<int> {
public:
    static void Describe(Engine::TypeBuilder<IntVariable>& t);
};

/// Adds one to its linked variable `Count` whenever `Add` is called.
class Counter : public Quelmar::LogicComponent {
public:
    Quelmar::VARIABLE_LINK<int> Count;
    Quelmar::INPUT_POINT<> Add;

    void Constructor() override;
    static void Describe(Engine::TypeBuilder<Counter>& t);
};

/// Reports every change of its linked variable `Count`, and fires `Reached` once it equals
/// `Target`.
class CountWatcher : public Quelmar::LogicComponent {
public:
    Quelmar::VARIABLE_LINK<int> Count;
    int Target = 3;
    Quelmar::OUTPUT_POINT<> Reached;

    void Constructor() override;
    static void Describe(Engine::TypeBuilder<CountWatcher>& t);

private:
    void OnChanged();
};

/// Sets the language `LanguageId` of the localization data asset `Localization` on the
/// localization controller when `Switch` is called (declaring the asset's tags first when the
/// controller has none), logs the language's name and executes `Switched`. The component library
/// has no component that picks a language (the application's language component does that), so
/// the demo calls the controller itself.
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

/// Reads a "Localization" asset: a JSON file with the fields of `Quelmar::LocalizationData`.
/// Throws, naming each field that does not apply, for the database or bundle to log.
std::unique_ptr<Engine::Object> ReadLocalizationAsset(const Engine::AssetSource& source);

void RegisterDemoComponentTypes(Engine::TypeRegistry& registry);

} // namespace Demo::Components
