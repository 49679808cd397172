/*
 * Waits for the external resource manager inside a task that holds the node by reference, so the
 * wait may outlast the node that began it.
 */
#include "app/CoreComponents/ExternalResources/ExternalResourcesComponent.h"

#include "app/Core/ExternalResourceManager/ExternalResourceManager.h"
#include "engine/log/Debug.h"

void ExternalResourcesComponent::Constructor() {
    Prepare.Handler = {this, &ExternalResourcesComponent::PrepareHandler};
}

void ExternalResourcesComponent::Dispose() {
    ExternalResourceManager::Instance().ClearAllRequest();
}

void ExternalResourcesComponent::PrepareHandler() {
    _initialization = Initialize(Engine::Ref<ExternalResourcesComponent>(this));
}

Engine::Task<>
ExternalResourcesComponent::Initialize(Engine::Ref<ExternalResourcesComponent> self) {
    co_await ExternalResourceManager::Instance().Initialization();
    // The reference is resolved only after the wait; `Complete` may not be touched before the null
    // check, because the node can be gone by then.
    ExternalResourcesComponent* component = self.Get();
    if (component == nullptr) {
        co_return;
    }
    Engine::Debug::Log("[ExternalResources]: initialization complete");
    component->Complete.Execute();
}
