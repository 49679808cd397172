#pragma once

#include "engine/object/Object.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

namespace Liveness {

namespace detail {
// The liveness table: one slot per live C++ object. A slot's generation moves on when its object
// is destroyed, so a handle holding the old generation reads as dead even after the slot is
// reused by an object that takes the new one. Object.cpp owns it and publishes where it lies
// and its length after each growth; it is read here so that a check of a handle is inline.
struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
};
inline const Slot* g_slots = nullptr;
inline std::size_t g_slotCount = 0;
inline std::uint64_t g_retired = 0;
} // namespace detail

/// How many objects were destroyed so far. One found alive is known to be still while the count
/// stays, which a loop over many handles of a few objects checks for one read.
inline std::uint64_t RetiredCount() {
    return detail::g_retired;
}

/// Whether the object that had `slot` at `generation` still lives and is not destroyed. The
/// generation alone tells: destroying an object moves its slot's generation on.
inline bool IsCurrent(std::uint32_t slot, std::uint32_t generation) {
    return slot < detail::g_slotCount && detail::g_slots[slot].generation == generation;
}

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
