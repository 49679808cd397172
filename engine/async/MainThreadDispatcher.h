#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

/// A queue of callbacks for the main thread. Any thread may `Post`; the main thread runs the
/// queue in `Pump`, once per frame. Completion sources use it to resume tasks that were completed
/// on another thread.
class MainThreadDispatcher {
public:
    /// The dispatcher of the current engine context; throws `NoCurrentFacility` outside one. Safe
    /// from any thread; the dispatcher it returns must outlive the threads that post to it.
    static MainThreadDispatcher& Current();
    /// Puts `dispatcher` in the current context's slot (null empties it); the caller keeps
    /// ownership.
    static void SetCurrent(MainThreadDispatcher* dispatcher);

    /// The constructing thread becomes this dispatcher's main thread.
    MainThreadDispatcher();
    /// Callbacks still queued are dropped without running.
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    /// Queues `callback` for the next `Pump`. Any thread, under a lock.
    void Post(std::function<void()> callback);

    /// Runs, in order, every callback posted before this call; callbacks posted while it runs wait
    /// for the next pump. An exception from a callback is logged at exception level and the others
    /// still run. Main thread; a pump called from inside a callback is logged and does nothing.
    void Pump();

    /// Whether the calling thread is this dispatcher's main thread.
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    // The batch being run; kept to reuse its storage from pump to pump.
    std::vector<std::function<void()>> _running;
    std::thread::id _mainThread;
    bool _pumping = false;
};

} // namespace Engine
