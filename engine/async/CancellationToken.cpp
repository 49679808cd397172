/*
 * Lets code poll for cancellation or attach callbacks to it, through one state shared by tokens
 * and registrations. Tokens hold that state strongly, while a registration holds it weakly with
 * the id of its list entry, so a forgotten registration does not prolong the state's life.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/CancellationState.h"
#include "engine/async/OperationCanceledException.h"

#include <algorithm>
#include <utility>

namespace Engine {

CancellationRegistration::CancellationRegistration(std::weak_ptr<CancellationState> state,
                                                   std::uint64_t id)
    : _state(std::move(state))
    , _id(id) {}

// Zeroing the source's id leaves it with nothing to remove when it is destroyed.
CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state))
    , _id(std::exchange(other._id, 0)) {}

CancellationRegistration&
CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Drops the callback held so far first; once its id is overwritten, this object could no
        // longer remove it.
        Unregister();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() {
    Unregister();
}

void CancellationRegistration::Unregister() {
    std::shared_ptr<CancellationState> state = _state.lock();
    _state.reset();
    if (state == nullptr || _id == 0) {
        return;
    }
    std::function<void()> removed;
    {
        std::lock_guard lock(state->mutex);
        auto it = std::find_if(state->callbacks.begin(), state->callbacks.end(),
                               [this](const auto& entry) { return entry.first == _id; });
        if (it != state->callbacks.end()) {
            removed = std::move(it->second);
            state->callbacks.erase(it);
        }
    }
    _id = 0;
    // `removed` is destroyed outside the lock: its captures may own anything.
}

CancellationToken::CancellationToken(std::shared_ptr<CancellationState> state)
    : _state(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const noexcept {
    return _state != nullptr && _state->cancelled.load(std::memory_order_acquire);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (_state == nullptr || !callback) {
        return {};
    }
    {
        std::lock_guard lock(_state->mutex);
        // Tested under the mutex that guards the list, so the test and the append form one step
        // for other holders of the lock.
        if (!_state->cancelled.load(std::memory_order_relaxed)) {
            // Ids start at 1, which leaves 0 free to mean no registration.
            std::uint64_t id = _state->nextId++;
            _state->callbacks.emplace_back(id, std::move(callback));
            return CancellationRegistration(_state, id);
        }
    }
    // Runs with the mutex released, because the callback may itself register or unregister on this
    // state and the mutex is not recursive.
    callback();
    return {};
}

} // namespace Engine
