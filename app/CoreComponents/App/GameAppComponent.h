#pragma once

#include "app/Core/Settings/SettingSet.h"
#include "engine/async/Task.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/VariableLink.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameApp {

/// The first node of the main scene's graph ("GameApp.GameAppComponent"). Its start hook
/// (execute order 1) builds the hub's feature switches from "GameLocalSetting" once per process,
/// and then either skips start-up (the process already launched: `PreInitialize`, then
/// `SkipInitialize`) or runs it as one task: the saved records, the backend services and their
/// anonymous sign-in, the frame and screen policy, `PreInitialize`, the language window when no
/// language is chosen, and `GameApp.Messages.Initialized`, whose callback fires `CanInitialize`.
///
/// Failures of the records, the services or the sign-in are one error line each and start-up
/// goes on. A component destroyed while the task waits ends it quietly. Main thread only.
class GameAppComponent : public Quelmar::LogicComponent {
public:
    /// Fired once the frame and screen policy is set, or first of two on a skipped start-up.
    Quelmar::OUTPUT_POINT<> PreInitialize;
    /// Fired when the loading screen has opened (the callback of `Initialized`).
    Quelmar::OUTPUT_POINT<> CanInitialize;
    /// Fired after `PreInitialize` when the process already launched.
    Quelmar::OUTPUT_POINT<> SkipInitialize;
    /// The shared setting set; its "GameLocalSetting" gives the feature switches.
    Quelmar::VARIABLE_LINK<SettingSet> Settings;

    /// The start hook (execute order 1).
    virtual void Start();

    static constexpr Engine::StoredName<GameAppComponent> STORED_NAME{"GameApp.GameAppComponent"};
    static void Describe(Engine::TypeBuilder<GameAppComponent>& t);

private:
    static Engine::Task<> StartUp(Engine::Ref<GameAppComponent> self);
    // Steps 7 to 10, after the services: policy, `PreInitialize`, language, `Initialized`.
    void Prepared();
    void LanguageWindowClosed();
    void RaiseInitialized();
    void InitializedCallback();
    void BuildStatuses() const;

    Engine::Task<> _startUp;
};

} // namespace GameApp
