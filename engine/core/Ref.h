#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

namespace Liveness {
/// Whether the object that had `slot` at `generation` still lives and is not destroyed.
bool IsCurrent(std::uint32_t slot, std::uint32_t generation);
} // namespace Liveness

/// A weak, generation-checked handle to an engine object. It never keeps the object alive and
/// never dangles: once the object is destroyed (or freed) `Get()` gives null and `IsAlive()`
/// false, even if the memory is reused for another object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : _object(object)
        , _slot(object ? object->LivenessSlot() : 0)
        , _generation(object ? object->LivenessGeneration() : 0) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    bool IsAlive() const { return _object != nullptr && Liveness::IsCurrent(_slot, _generation); }

    /// The object, or null when it is gone.
    T* Get() const { return IsAlive() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return IsAlive(); }

    /// Identity of the referenced object, alive or not (for maps and equality).
    const T* Address() const { return _object; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a._object == b._object && a._generation == b._generation;
    }

private:
    T* _object = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

} // namespace Engine
