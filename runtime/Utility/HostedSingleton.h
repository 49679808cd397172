#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "runtime/Logic/Controller/LogicController.h"

namespace Quelmar {

/// Base of engine components of which one instance per class `T` is wanted, living on the
/// current logic controller's scene object (the message bus, the sound engine, the localization
/// controller, the object pool): `class GlobalEvent : public HostedSingleton<GlobalEvent>`.
///
/// The instance goes with its object (normally when its scene unloads); the first request after
/// that makes a new one on the then current controller. An instance placed in a scene registers
/// itself when created, so the newest one is the registered one; destroying an instance clears
/// the registration only when it is the registered one. Main thread only.
template <class T>
class HostedSingleton : public Engine::Behaviour {
public:
    /// The registered instance; when there is none, a new `T` added to the current controller's
    /// scene object (its creation hook runs inside); null when no controller is current.
    static T* Instance() {
        if (T* instance = _instance.Get()) {
            return instance;
        }
        LogicController* controller = LogicController::Instance();
        if (controller == nullptr) {
            return nullptr;
        }
        T* created = controller->RegisterSingletonComponent<T>();
        _instance = created;
        return created;
    }

    void Awake() final { HandleCreated(); }
    void OnDestroy() final { HandleDestroyed(); }

protected:
    HostedSingleton() = default;

    /// The creation hook: registers this instance. A class that extends it calls the base first.
    virtual void HandleCreated() { _instance = static_cast<T*>(this); }
    /// The destroy hook: forgets the registration when this is the registered instance.
    virtual void HandleDestroyed() {
        if (_instance.Address() == static_cast<const T*>(this)) {
            _instance = nullptr;
        }
    }

private:
    inline static Engine::Ref<T> _instance;
};

} // namespace Quelmar
