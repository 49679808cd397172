#include "tools/vehicle-game/DemoComponents.h"

#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "runtime/LogicComponent/HookKind.h"
#include "tools/vehicle-game/DemoBehaviours.h"

#include <stdexcept>

namespace Demo::Components {

using Engine::Clock;
using Engine::Debug;
using Engine::Format;
using Quelmar::HOOK_KIND_STR;
using Quelmar::HookKind;

namespace {
std::string Stamp() {
    return Format("[{0,5:0.00}s] ", Clock::Current().Time());
}
} // namespace

void Metronome::OnStart() {
    _next = Clock::Current().Time() + Interval;
    Started.Execute();
}

void Metronome::OnFrame() {
    if (Interval > 0.0f && Clock::Current().Time() + 1e-6 >= _next) {
        _next += Interval;
        Tick.Execute(++_ticks);
    }
}

void Metronome::Describe(Engine::TypeBuilder<Metronome>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("Interval", &Metronome::Interval);
    t.Field("Started", &Metronome::Started);
    t.Field("Tick", &Metronome::Tick);
    t.Method("OnStart", &Metronome::OnStart)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
    t.Method("OnFrame", &Metronome::OnFrame)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::FrameHook));
}

void Narrator::Constructor() {
    Say.Handler =
        Engine::Delegate<void()>([this] { Debug::Log(Stamp() + GetName() + ": " + Text); });
    SayNumber.Handler = Engine::Delegate<void(int)>(
        [this](int number) { Debug::Log(Stamp() + GetName() + ": " + Format(Text, number)); });
}

void Narrator::Describe(Engine::TypeBuilder<Narrator>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("Text", &Narrator::Text);
    t.Field("Say", &Narrator::Say);
    t.Field("SayNumber", &Narrator::SayNumber);
}

void IntVariable::Describe(Engine::TypeBuilder<IntVariable>& t) {
    t.Base<Quelmar::Variable<int>>();
}

void Counter::Constructor() {
    Add.Handler = Engine::Delegate<void()>([this] { Count.SetValue(Count.Value() + 1); });
}

void Counter::Describe(Engine::TypeBuilder<Counter>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("Count", &Counter::Count);
    t.Field("Add", &Counter::Add);
}

void CountWatcher::Constructor() {
    Count.AddChangedEventHandler({this, &CountWatcher::OnChanged});
}

void CountWatcher::OnChanged() {
    Debug::Log(Stamp() + GetName() + Format(": the count is now {0}", Count.Value()));
    if (Count.Value() == Target) {
        Reached.Execute();
    }
}

void CountWatcher::Describe(Engine::TypeBuilder<CountWatcher>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("Count", &CountWatcher::Count);
    t.Field("Target", &CountWatcher::Target);
    t.Field("Reached", &CountWatcher::Reached);
}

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
    Debug::Log(Stamp() + GetName() + ": the language becomes " + language.Name());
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

std::unique_ptr<Engine::Object> ReadLocalizationAsset(const Engine::AssetSource& source) {
    auto data = std::make_unique<Quelmar::LocalizationData>(source.Name());
    const std::vector<Engine::JsonProblem> problems =
        Engine::JsonApply(Engine::JsonParse(source.Bytes()), *data, source.Types());
    if (!problems.empty()) {
        throw std::invalid_argument(Engine::JsonProblemsText(problems));
    }
    return data;
}

void RegisterDemoComponentTypes(Engine::TypeRegistry& registry) {
    // The component library registers the generic variables; until then the demo does.
    if (registry.Find<Quelmar::Variable<int>>() == nullptr) {
        registry.Register<Quelmar::Variable<int>>(DEMO_LIBRARY, "Demo.Variable`1[System.Int32]");
    }
    registry.Register<Metronome>(DEMO_LIBRARY, "Demo.Components.Metronome");
    registry.Register<Narrator>(DEMO_LIBRARY, "Demo.Components.Narrator");
    registry.Register<IntVariable>(DEMO_LIBRARY, "Demo.Components.IntVariable");
    registry.Register<Counter>(DEMO_LIBRARY, "Demo.Components.Counter");
    registry.Register<CountWatcher>(DEMO_LIBRARY, "Demo.Components.CountWatcher");
    registry.Register<LanguageSwitch>(DEMO_LIBRARY, "Demo.Components.LanguageSwitch");
}

} // namespace Demo::Components
