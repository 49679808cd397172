#pragma once

#include "engine/reflect/Delegate.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/HandlerParameter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <utility>

namespace Quelmar {

/// One message class's entries, with the raises of it in progress.
struct GlobalEvent::HandlerList {
    // A deque: entries keep their addresses while handlers append, so a raise calls each in
    // place, without copying its callable. An entry is one cache line, so a block of the deque
    // holds eight of them and a raise walks them in order through memory.
    std::deque<HandlerParameter> entries;
    // Raises of this list in progress; cancelled entries leave the list only when none is.
    int raising = 0;
    bool hasPassedRemoved = false;
    // Counts appends and removals: a raise walks with an iterator (indexing a deque costs more
    // than the call itself) and takes a fresh one when a handler changed the list.
    std::uint64_t changes = 0;

    template <class... A>
    HandlerParameter& Append(A&&... arguments) {
        ++changes;
        return entries.emplace_back(std::forward<A>(arguments)...);
    }
    void Clear() {
        ++changes;
        entries.clear();
    }
};

template <class CallEntry>
void GlobalEvent::RaiseList(HandlerList& list, CallEntry&& call) {
    // Only the outermost raise removes entries and the disable hook only cancels them while a
    // raise runs, so the list never shrinks under this walk; entries appended by handlers lie
    // past `end`.
    const std::size_t end = list.entries.size();
    struct Scope {
        explicit Scope(int& raising)
            : _raising(raising) {
            ++_raising;
        }
        ~Scope() { --_raising; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        int& _raising;
    };
    {
        Scope scope(list.raising);
        // An append voids a deque's iterators (not its elements): after one the walk finds its
        // place again by index.
        auto at = list.entries.begin();
        std::uint64_t seen = list.changes;
        for (std::size_t i = 0; i < end; ++i) {
            HandlerParameter& entry = *at;
            if (entry.IsRemoved()) [[unlikely]] {
                entry.MarkPassedRemoved();
                list.hasPassedRemoved = true;
            } else {
                // Called in place: a cancelled entry keeps its callable until it leaves the
                // list, so a handler may cancel its own entry.
                call(entry);
            }
            if (list.changes == seen) [[likely]] {
                ++at;
            } else {
                seen = list.changes;
                at = list.entries.begin() + static_cast<std::ptrdiff_t>(i + 1);
            }
        }
    }
    // Removing while an outer raise of the list walks it would shift its place, so the outermost
    // raise removes what all of them passed. A raise ended by a failing handler removes nothing.
    if (list.raising == 0 && list.hasPassedRemoved) {
        ++list.changes;
        std::erase_if(list.entries,
                      [](const HandlerParameter& entry) { return entry.PassedRemoved(); });
        list.hasPassedRemoved = false;
    }
}

template <class T>
void GlobalEvent::EventRaise(const T& message, const Engine::Value& boxed) {
    auto found = _subscribers.find(typeid(T));
    if (found == _subscribers.end()) {
        LogIfHandlersRequired(typeid(T));
        return;
    }
    // Held here, so a handler that clears or destroys the bus leaves this walk sound; nothing
    // below touches the bus itself.
    const std::shared_ptr<HandlerList> list = found->second;
    // Every callback entry of `T`'s list was made by `Subscribe<T>`, so its delegate is a
    // `Delegate<void(const T&)>`.
    RaiseList(*list, [&](HandlerParameter& entry) {
        if (entry.IsTypedCallback()) [[likely]] {
            entry.TypedCallback<Engine::Delegate<void(const T&)>>()(message);
        } else {
            entry.Details().wrapHandler(std::span<const Engine::Value>(&boxed, 1));
        }
    });
}

} // namespace Quelmar
