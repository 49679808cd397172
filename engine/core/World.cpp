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
        // A pass walks a list's storage directly, so none may grow under it.
        behaviour._worldIndex = JOINING_AFTER_PASS;
        _joining.emplace_back(&behaviour);
        return;
    }
    behaviour._worldIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&behaviour);
    for (int hook = 0; hook < FRAME_HOOK_COUNT; ++hook) {
        if ((behaviour._frameHooks & FrameHookBit(static_cast<FrameHook>(hook))) != 0) {
            std::vector<Behaviour*>& list = _hookLists[static_cast<std::size_t>(hook)];
            behaviour._hookIndex[static_cast<std::size_t>(hook)] = static_cast<int>(list.size());
            list.push_back(&behaviour);
        }
    }
}

void World::EndPass() {
    if (--_iterating > 0) {
        return;
    }
    std::vector<Ref<Behaviour>> joining = std::move(_joining);
    _joining.clear();
    for (const auto& ref : joining) {
        Behaviour* b = ref.Get();
        if (b != nullptr && b->_worldIndex == JOINING_AFTER_PASS) {
            b->_worldIndex = -1;
            AddToHookList(*b);
        }
    }
}

void World::Remove(Behaviour& behaviour) {
    --_count;
    if (behaviour._worldIndex == JOINING_AFTER_PASS) {
        behaviour._worldIndex = -1; // left again before it joined
        return;
    }
    if (behaviour._worldIndex < 0) {
        return; // not started yet: the start pass skips it
    }
    // A null in each list it is in, dropped before the next outermost pass (see `ForEach`).
    _behaviours[static_cast<std::size_t>(behaviour._worldIndex)] = nullptr;
    behaviour._worldIndex = -1;
    for (std::size_t hook = 0; hook < _hookLists.size(); ++hook) {
        if (int& index = behaviour._hookIndex[hook]; index >= 0) {
            _hookLists[hook][static_cast<std::size_t>(index)] = nullptr;
            index = -1;
        }
    }
    _holes = true;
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
    for (std::size_t hook = 0; hook < _hookLists.size(); ++hook) {
        std::vector<Behaviour*>& list = _hookLists[hook];
        std::size_t kept = 0;
        for (Behaviour* b : list) {
            if (b != nullptr) {
                b->_hookIndex[hook] = static_cast<int>(kept);
                list[kept++] = b;
            }
        }
        list.resize(kept);
    }
    _holes = false;
}

template <class Hook>
void World::ForEach(std::vector<Behaviour*>& list, Hook hook) {
    if (_iterating == 0 && _holes) {
        Compact(); // no pass walks the lists now
    }
    ++_iterating;
    Behaviour* const* items = list.data();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = items[i]) {
            RunHook([&] { hook(*b); });
        }
    }
    EndPass();
}

template <class Hook>
void World::RunFrameHook(FrameHook which, Hook hook) {
    ForEach(_hookLists[static_cast<std::size_t>(which)], hook);
}

template <class Hook>
void World::Broadcast(Hook hook) {
    // The application events reach behaviours whose start is still to come, too.
    std::vector<Ref<Behaviour>> pending = _startPending;
    ForEach(_behaviours, hook);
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
    RunFrameHook(FrameHook::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunUpdate() {
    RunFrameHook(FrameHook::Update, [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
    RunFrameHook(FrameHook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}

void World::RunGUI() {
    RunFrameHook(FrameHook::OnGUI, [](Behaviour& b) { b.OnGUI(); });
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
