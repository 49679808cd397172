#pragma once

#include "engine/reflect/Delegate.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

template <class Signature>
class MulticastDelegate;

/// An ordered list of callbacks, an event:
///
/// - `Add` appends; the same callback may stand in the list more than once.
/// - `Remove` takes out the most recently added equal callback (see `Delegate` equality) and does
///   nothing when there is none. Adding or removing an empty delegate changes nothing.
/// - A raise calls the callbacks that were in the list when it began, in order. A callback may
///   add or remove callbacks (of this list or others), raise again (nested raises are sound) or
///   destroy the object holding the list; changes take effect from the next raise on.
/// - A callback that throws ends the raise; the exception reaches the raiser, the list stays.
///
/// The list is copy-on-write: a raise shares it and allocates nothing; a change while a raise
/// runs (or while a copy shares the list) copies it first. Copies of a MulticastDelegate are
/// independent lists. Main thread only.
template <class... Args>
class MulticastDelegate<void(Args...)> {
public:
    using Callback = Delegate<void(Args...)>;

    MulticastDelegate() = default;
    MulticastDelegate(const MulticastDelegate& other) noexcept
        : _list(other._list) {
        Retain(_list);
    }
    MulticastDelegate(MulticastDelegate&& other) noexcept
        : _list(other._list) {
        other._list = nullptr;
    }
    MulticastDelegate& operator=(const MulticastDelegate& other) noexcept {
        Retain(other._list);
        Release(_list);
        _list = other._list;
        return *this;
    }
    MulticastDelegate& operator=(MulticastDelegate&& other) noexcept {
        if (this != &other) {
            Release(_list);
            _list = other._list;
            other._list = nullptr;
        }
        return *this;
    }
    ~MulticastDelegate() { Release(_list); }

    /// Appends `callback`; an empty one changes nothing.
    void Add(const Callback& callback) {
        if (callback.IsEmpty()) {
            return;
        }
        Writable().items.push_back(callback);
    }

    /// Removes the most recently added callback equal to `callback`; returns whether one was
    /// found. An empty `callback` changes nothing.
    bool Remove(const Callback& callback) {
        if (callback.IsEmpty() || _list == nullptr) {
            return false;
        }
        const auto& items = _list->items;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i] == callback) {
                auto& writable = Writable().items;
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    /// Removes every callback; a raise under way still finishes its own list.
    void Clear() {
        Release(_list);
        _list = nullptr;
    }

    std::size_t Count() const { return _list != nullptr ? _list->items.size() : 0; }
    bool IsEmpty() const { return Count() == 0; }

    /// Calls every callback of the current list in order, each with its own copy of by-value
    /// arguments. Callbacks whose engine-object receiver was destroyed are skipped.
    void Raise(Args... args) const {
        List* list = _list;
        if (list == nullptr) {
            return;
        }
        // The raise holds its own reference: changes made by callbacks copy the list, and the
        // owner of this object may even be destroyed by one of them.
        Retain(list);
        Hold hold{list};
        for (const Callback& callback : list->items) {
            callback(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct List {
        std::uint32_t refs = 1;
        std::vector<Callback> items;
    };

    struct Hold {
        List* list;
        ~Hold() { Release(list); }
    };

    static void Retain(List* list) noexcept {
        if (list != nullptr) {
            ++list->refs;
        }
    }
    static void Release(List* list) noexcept {
        if (list != nullptr && --list->refs == 0) {
            delete list;
        }
    }

    // The list, owned by this object alone, so it can change in place.
    List& Writable() {
        if (_list == nullptr) {
            _list = new List();
        } else if (_list->refs > 1) {
            auto* copy = new List();
            copy->items.reserve(_list->items.size() + 1);
            copy->items = _list->items;
            Release(_list);
            _list = copy;
        }
        return *_list;
    }

    List* _list = nullptr;
};

} // namespace Engine
