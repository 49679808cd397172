#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar {

/// Base of a logic component of which the running graphs hold one: its construction hook makes
/// it `Instance` of its type argument (null when it is not a T) and its disposal clears
/// `Instance`. One `Instance` per type argument; a later construction replaces an earlier one,
/// and a destroyed component reads as null.
template <class T>
class SingletonComponent : public LogicComponent, public IDisposable {
public:
    /// The component built last, or null before one was built or after its disposal.
    static T* Instance() { return _instance.Get(); }

    void Constructor() override { _instance = Engine::Ref<T>(dynamic_cast<T*>(this)); }
    void Dispose() override { _instance = Engine::Ref<T>(); }

    /// Defined in SingletonComponentTypes.h, which the .cpp that registers a singleton includes.
    static void Describe(Engine::TypeBuilder<SingletonComponent>& t);

protected:
    SingletonComponent() = default;

private:
    static inline Engine::Ref<T> _instance;
};

} // namespace Quelmar
