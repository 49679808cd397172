#include "engine/player/EngineContext.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {
// The newest living context; each one keeps the one it hid.
EngineContext* g_newest = nullptr;
} // namespace

EngineContext::EngineContext()
    : _bundles(BundleCache::InTemporaryFolder())
    , _found(ContextSlots::installed)
    , _foundDispatcher(ContextSlots::installedDispatcher.load(std::memory_order_acquire))
    , _outer(g_newest) {
    g_newest = this;
    ContextSlots& slots = ContextSlots::installed;
    slots.clock = &_clock;
    slots.routines = &_routines;
    slots.tasks = &_tasks;
    slots.audio = &_audio;
    slots.animation = &_animation;
    slots.physics = &_physics;
    slots.physics2D = &_physics2D;
    slots.http = &_http;
    slots.bundles = &_bundles;
    slots.native = &_native;
    slots.ratingPrompt = &_ratingPrompt;
    slots.input = &_input;
    slots.gui = &_gui;
    slots.screen = &_screen;
    // The player and world of an outer context are not this one's.
    slots.player = nullptr;
    slots.world = nullptr;
    slots.destroys = nullptr;
    ContextSlots::installedDispatcher.store(&_dispatcher, std::memory_order_release);
}

EngineContext::~EngineContext() {
    if (g_newest != this) {
        // An outer context's slots would come back while this one's facilities still live.
        std::fputs("[Engine]: an engine context was destroyed before a newer one\n", stderr);
        std::abort();
    }
    g_newest = _outer;
    // Put back before the facilities go, so that nothing reaches one of them half torn down:
    // what their teardown asks for is the outer context's, or the error outside any.
    ContextSlots::installed = _found;
    ContextSlots::installedDispatcher.store(_foundDispatcher, std::memory_order_release);
}

} // namespace Engine
