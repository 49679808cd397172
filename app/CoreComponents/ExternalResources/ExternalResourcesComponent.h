#pragma once

#include "engine/async/Task.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// The node that prepares the external resource manager ("ExternalResourcesComponent").
/// `Prepare` starts `ExternalResourceManager::Initialization`; when it has finished, one
/// information line and `Complete`. A component destroyed meanwhile fires nothing. Disposal
/// cancels the manager's running requests (`ClearAllRequest`). Main thread only.
class ExternalResourcesComponent : public Quelmar::LogicComponent, public Quelmar::IDisposable {
public:
    Quelmar::INPUT_POINT<> Prepare;
    Quelmar::OUTPUT_POINT<> Complete;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<ExternalResourcesComponent> STORED_NAME{
        "ExternalResourcesComponent"};
    static void Describe(Engine::TypeBuilder<ExternalResourcesComponent>& t);

private:
    void PrepareHandler();
    static Engine::Task<> Initialize(Engine::Ref<ExternalResourcesComponent> self);

    Engine::Task<> _initialization;
};
