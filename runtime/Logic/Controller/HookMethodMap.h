#pragma once

#include "runtime/LogicComponent/HookKind.h"
#include "runtime/LogicComponent/HookMethodData.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Quelmar {

/// Hook kind to the list of its registered hook methods. A kind may have no list at all (the
/// start list after the start hook was delivered, every kind after the controller's disable
/// hook), which differs from an empty list. Lists keep their storage when emptied.
class HookMethodMap {
public:
    using List = std::vector<HookMethodData>;

    /// A map without any list.
    HookMethodMap() = default;

    /// Gives every kind an empty list, in table order.
    void AddEmptyLists() {
        for (Slot& slot : _slots) {
            slot.present = true;
            slot.items.clear();
        }
    }

    bool Has(HookKind kind) const { return SlotOf(kind).present; }

    /// The list of `kind`, or null when the kind has none. Stays valid for the map's lifetime
    /// (an absent list reads as null again); its elements move when it grows.
    List* Find(HookKind kind) {
        Slot& slot = SlotOf(kind);
        return slot.present ? &slot.items : nullptr;
    }

    /// Appends to the list of `kind`, giving the kind a list when it had none.
    void Append(HookKind kind, HookMethodData method) {
        Slot& slot = SlotOf(kind);
        slot.present = true;
        slot.items.push_back(std::move(method));
    }

    /// Removes the list of `kind` and hands it over (empty when there was none).
    List Take(HookKind kind) {
        Slot& slot = SlotOf(kind);
        slot.present = false;
        List taken = std::move(slot.items);
        slot.items.clear();
        return taken;
    }

    /// Removes every kind's list.
    void Clear() {
        for (Slot& slot : _slots) {
            slot.present = false;
            slot.items.clear();
        }
    }

    /// Sorts every list by execute order, keeping registration order among equal orders.
    void Sort();

private:
    struct Slot {
        bool present = false;
        List items;
    };

    Slot& SlotOf(HookKind kind) { return _slots[static_cast<std::size_t>(kind)]; }
    const Slot& SlotOf(HookKind kind) const { return _slots[static_cast<std::size_t>(kind)]; }

    std::array<Slot, HookKindCount> _slots;
};

} // namespace Quelmar
