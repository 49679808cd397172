#include "engine/player/EngineContext.h"

#include "engine/render/PointerRaycast.h"
#include "engine/ui/EventSystem.h"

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
    // Not context slots (yet): kept beside their classes, found and put back the same way.
    _foundNames = ContentNames::TryCurrent();
    _foundDevice = DeviceState::TryCurrent();
    ContentNames::SetCurrent(&_names);
    DeviceState::SetCurrent(&_device);
    // Pointers that no widget takes go to the world raycasters (code, not state: every context
    // links the same function).
    EventSystem::SetWorldRaycast(&RaycastPointer);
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
    ContentNames::SetCurrent(_foundNames);
    DeviceState::SetCurrent(_foundDevice);
}

void EngineContext::ApplyContentNames() {
    for (int a = 0; a < ContentNames::LAYER_COUNT; ++a) {
        for (int b = a; b < ContentNames::LAYER_COUNT; ++b) {
            _physics.IgnoreLayerCollision(a, b, !_names.Collide3D(a, b));
            _physics2D.IgnoreLayerCollision(a, b, !_names.Collide2D(a, b));
        }
    }
}

void EngineContext::ApplyDeviceSettings(const DeviceSettings& settings) {
    if (settings.systemLanguage) {
        _device.SetSystemLanguage(*settings.systemLanguage);
    }
    if (settings.reachability) {
        _device.SetInternetReachability(*settings.reachability);
    }
    if (settings.screenWidth) {
        _screen.width = *settings.screenWidth;
    }
    if (settings.screenHeight) {
        _screen.height = *settings.screenHeight;
    }
    if (settings.sleepTimeout) {
        _device.SetSleepTimeout(*settings.sleepTimeout);
    }
    if (settings.targetFrameRate) {
        _device.SetTargetFrameRate(*settings.targetFrameRate);
    }
    if (settings.multiTouch) {
        _input.SetMultiTouchEnabled(*settings.multiTouch);
    }
    if (settings.qualityLevels) {
        _device.Quality().SetNames(*settings.qualityLevels);
    }
    if (settings.quality) {
        _device.Quality().SetQuality(*settings.quality, true);
    }
    if (settings.backKeyLeavesApp) {
        _device.SetBackKeyLeavesApp(*settings.backKeyLeavesApp);
    }
    if (settings.productName) {
        _device.SetProductName(*settings.productName);
    }
    if (settings.version) {
        _native.SetAppVersion(*settings.version);
    }
    if (settings.deviceModel) {
        _native.SetDeviceModel(*settings.deviceModel);
    }
    if (settings.operatingSystem) {
        _native.SetOperatingSystem(*settings.operatingSystem);
    }
}

} // namespace Engine
