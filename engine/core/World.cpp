#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"

#include <algorithm>

namespace Engine {

namespace {
World* g_current = nullptr;
}

World::World() {
    g_current = this;
    DestroyQueue::SetCurrent(&_destroys);
}

World::~World() {
    // Scenes first: their objects' disable hooks still reach this world's lists.
    _scenes.UnloadAll();
    if (DestroyQueue::Current() == &_destroys) {
        DestroyQueue::SetCurrent(nullptr);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

World* World::Current() {
    return g_current;
}

void World::Add(Behaviour& behaviour) {
    behaviour._worldIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&behaviour);
    ++_count;
    if (!behaviour._started) {
        _startPending.emplace_back(&behaviour);
    }
}

void World::Remove(Behaviour& behaviour) {
    if (behaviour._worldIndex < 0) {
        return;
    }
    _behaviours[static_cast<std::size_t>(behaviour._worldIndex)] = nullptr;
    behaviour._worldIndex = -1;
    --_count;
    _holes = true;
    if (_iterating == 0) {
        Compact();
    }
}

void World::Compact() {
    std::size_t out = 0;
    for (Behaviour* b : _behaviours) {
        if (b != nullptr) {
            b->_worldIndex = static_cast<int>(out);
            _behaviours[out++] = b;
        }
    }
    _behaviours.resize(out);
    _holes = false;
}

template <class Hook>
void World::ForEach(bool startedOnly, Hook hook) {
    ++_iterating;
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (b != nullptr && (b->_started || !startedOnly)) {
            RunHook([&] { hook(*b); });
        }
    }
    if (--_iterating == 0 && _holes) {
        Compact();
    }
}

void World::RunStarts() {
    // Index loop: a Start may enable further behaviours, which are started in this same call.
    for (std::size_t i = 0; i < _startPending.size(); ++i) {
        Behaviour* b = _startPending[i].Get();
        if (b == nullptr || b->_started || !b->_inWorld) {
            continue; // a behaviour disabled before its start waits for its next enable
        }
        b->_started = true;
        RunHook([b] { b->Start(); });
    }
    _startPending.clear();
}

void World::RunFixedUpdate() {
    ForEach(true, [](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunUpdate() {
    ForEach(true, [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
    ForEach(true, [](Behaviour& b) { b.LateUpdate(); });
}

void World::RunGUI() {
    ForEach(true, [](Behaviour& b) { b.OnGUI(); });
}

void World::BroadcastPause(bool paused) {
    ForEach(false, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    ForEach(false, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    ForEach(false, [](Behaviour& b) { b.OnApplicationQuit(); });
}

} // namespace Engine
