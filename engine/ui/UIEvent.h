#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A widget's listener list (a button's click, a toggle's or slider's value change). Listeners
/// run in the order they were added. Adding or removing listeners from inside a listener is
/// allowed: the running `Invoke` calls the list as it stood when it began. Main thread only.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the token removes it again. An empty listener is ignored (token 0).
    int AddListener(Listener listener) {
        if (!listener) {
            return 0;
        }
        const int token = ++_lastToken;
        _listeners.push_back({token, std::move(listener)});
        return token;
    }
    void RemoveListener(int token) {
        std::erase_if(_listeners, [token](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        int token;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _lastToken = 0;
};

} // namespace Engine
