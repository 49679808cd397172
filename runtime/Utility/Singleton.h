#pragma once

#include <memory>

namespace Quelmar {

/// Base of plain classes of which one instance is wanted, made on first use and kept for the
/// process (the application hub, the record layer): `class GameApp : public Singleton<GameApp>`.
/// `T`'s parameterless constructor must be reachable from `Singleton<T>` (public, or befriend
/// it). Main thread only.
template <class T>
class Singleton {
public:
    /// The instance, made with `T`'s parameterless constructor on the first call.
    static T& Instance() {
        if (_instance == nullptr) {
            _instance.reset(new T());
        }
        return *_instance;
    }

    /// Destroys the instance; the next `Instance` makes a new one. For tests only.
    static void ResetInstance() { _instance.reset(); }

protected:
    Singleton() = default;

private:
    inline static std::unique_ptr<T> _instance;
};

} // namespace Quelmar
