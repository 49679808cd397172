/*
 * Each hook asks the source for the service anew instead of keeping a pointer, so the source set
 * at quit time decides which object is disposed.
 */
#include "app/Core/Log/LogHostHelper.h"

#include "app/Core/Interfaces/ILogWrapper.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "runtime/Utility/IDisposable.h"

namespace GameApp {

ILogWrapper* LogHostHelper::Service() {
    return _serviceSource ? _serviceSource() : nullptr;
}

void LogHostHelper::Awake() {
    if (ILogWrapper* service = Service()) {
        service->Initialize();
    }
    if (Engine::World* world = Engine::World::Current()) {
        world->Scenes().DontDestroyOnLoad(GetSceneObject());
    }
}

void LogHostHelper::OnApplicationQuit() {
    // `ILogWrapper` declares no `Dispose`, so the cast asks the object itself; a null service
    // casts to null.
    if (auto* disposable = dynamic_cast<Quelmar::IDisposable*>(Service())) {
        disposable->Dispose();
    }
}

} // namespace GameApp
