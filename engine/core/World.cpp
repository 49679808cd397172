#include "engine/core/World.h"

#include "engine/context/ContextSlots.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"

#include <algorithm>

namespace Engine {

World::World() {
    ContextSlots::installed.world = this;
    DestroyQueue::SetCurrent(&_destroys);
}

World::~World() {
    // Scenes first: their objects' disable hooks still reach this world's lists.
    _scenes.UnloadAll();
    if (DestroyQueue::Current() == &_destroys) {
        DestroyQueue::SetCurrent(nullptr);
    }
    if (ContextSlots::installed.world == this) {
        ContextSlots::installed.world = nullptr;
    }
}

World* World::Current() {
    return ContextSlots::installed.world;
}

void World::Add(Behaviour& behaviour) {
    ++_count;
    if (behaviour._started) {
        AddToHookList(behaviour);
    } else {
        _startPending.emplace_back(&behaviour); // joins the hook list once started
    }
}

void World::AddToHookList(Behaviour& behaviour) {
    if (behaviour._worldIndex >= 0) {
        return;
    }
    if (_iterating > 0) {
        // The pass walks the list's storage directly, so it must not grow under it.
        behaviour._worldIndex = kJoiningAfterPass;
        _joining.emplace_back(&behaviour);
        return;
    }
    behaviour._worldIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&behaviour);
}

void World::EndPass() {
    if (--_iterating > 0) {
        return;
    }
    if (_holes) {
        Compact();
    }
    std::vector<Ref<Behaviour>> joining = std::move(_joining);
    _joining.clear();
    for (const auto& ref : joining) {
        Behaviour* b = ref.Get();
        if (b != nullptr && b->_worldIndex == kJoiningAfterPass) {
            b->_worldIndex = -1;
            AddToHookList(*b);
        }
    }
}

void World::Remove(Behaviour& behaviour) {
    --_count;
    if (behaviour._worldIndex == kJoiningAfterPass) {
        behaviour._worldIndex = -1; // left again before it joined
        return;
    }
    if (behaviour._worldIndex < 0) {
        return; // not started yet: the start pass skips it
    }
    _behaviours[static_cast<std::size_t>(behaviour._worldIndex)] = nullptr;
    behaviour._worldIndex = -1;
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
void World::ForEach(Hook hook) {
    ++_iterating;
    Behaviour* const* list = _behaviours.data();
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = list[i]) {
            RunHook([&] { hook(*b); });
        }
    }
    EndPass();
}

template <class Hook>
void World::Broadcast(Hook hook) {
    // The application events reach behaviours whose start is still to come, too.
    std::vector<Ref<Behaviour>> pending = _startPending;
    ForEach(hook);
    for (const auto& ref : pending) {
        if (Behaviour* b = ref.Get(); b != nullptr && b->_inWorld && !b->_started) {
            RunHook([&] { hook(*b); });
        }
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
        Ref<Behaviour> alive(b);
        RunHook([b] { b->Start(); });
        if (alive.IsAlive() && b->_inWorld) {
            AddToHookList(*b);
        }
    }
    _startPending.clear();
}

void World::RunFixedUpdate() {
    ForEach([](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunUpdate() {
    ForEach([](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
    ForEach([](Behaviour& b) { b.LateUpdate(); });
}

void World::RunGUI() {
    ForEach([](Behaviour& b) { b.OnGUI(); });
}

void World::BroadcastPause(bool paused) {
    Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    Broadcast([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
}

} // namespace Engine
