#pragma once

#include "engine/core/SceneManager.h"
#include "engine/object/DestroyQueue.h"
#include "engine/object/FrameHooks.h"
#include "engine/object/Ref.h"

#include <array>
#include <vector>

namespace Engine {

class Behaviour;

/// The state of a running game: its scenes, the behaviours that receive frame hooks and the
/// deferred destroys. One world is current at a time (made current by its constructor); the
/// player drives it, tests may make their own.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world, or null.
    static World* Current();

    SceneManager& Scenes() { return _scenes; }
    DestroyQueue& Destroys() { return _destroys; }

    /// Calls `Start` on behaviours that became active and were not started yet; behaviours that
    /// such a call enables are started in the same call.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunGUI();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    /// Behaviours currently receiving hooks (for tests and diagnostics).
    int ActiveBehaviourCount() const { return _count; }

private:
    friend class Behaviour;

    void Add(Behaviour& behaviour);
    void AddToHookList(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    void Compact();
    void EndPass();

    static constexpr int JOINING_AFTER_PASS = -2;

    /// Calls `hook` on every behaviour in `list` as it stood when the call began (those added
    /// meanwhile wait for the next pass, those removed meanwhile are skipped).
    template <class Hook>
    void ForEach(std::vector<Behaviour*>& list, Hook hook);
    /// `ForEach` of the list of frame hook `which`: the behaviours whose class overrides it.
    template <class Hook>
    void RunFrameHook(FrameHook which, Hook hook);
    /// `ForEach` over all started behaviours, then the active ones still waiting for their start.
    template <class Hook>
    void Broadcast(Hook hook);

    SceneManager _scenes;
    DestroyQueue _destroys;
    // Started, active and enabled, in the order they joined: they get the application events.
    // Removed ones leave a null until the next compaction.
    std::vector<Behaviour*> _behaviours;
    // The same behaviours, in the same order, per frame hook: those whose class overrides it.
    std::array<std::vector<Behaviour*>, FRAME_HOOK_COUNT> _hookLists;
    std::vector<Ref<Behaviour>> _startPending;
    std::vector<Ref<Behaviour>> _joining; // enabled during a pass, join the lists after it
    int _count = 0;
    int _iterating = 0;
    bool _holes = false;
};

} // namespace Engine
