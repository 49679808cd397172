/*
 * Guards a shared content bundle: the reads and the unload first test for a missing or unloaded
 * bundle and then give nothing instead of touching it.
 */
#include "app/Core/ExternalResourceManager/ContentBundleWrapper.h"

#include "engine/async/TaskWaits.h"

std::vector<std::string> ContentBundleWrapper::GetAllScenePaths() const {
    return IsEmpty() ? std::vector<std::string>{} : _bundle->GetAllScenePaths();
}

void ContentBundleWrapper::Unload(bool unloadAllLoadedObjects) {
    if (!IsEmpty()) {
        _bundle->Unload(unloadAllLoadedObjects);
    }
}

std::shared_ptr<Engine::Object> ContentBundleWrapper::LoadObject(Engine::ContentBundle* bundle,
                                                                 std::string_view name) {
    // The bundle logs a failed decode; a name it lacks is no fault here.
    if (name.empty() || IsEmpty(bundle) || !bundle->Contains(name)) {
        return nullptr;
    }
    return bundle->LoadAsset(name);
}

// Not a template, so the header's asynchronous loads can wait here without including the wait
// functions.
Engine::Task<> ContentBundleWrapper::NextPump() {
    co_await Engine::Yield();
}
