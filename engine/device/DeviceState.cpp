#include "engine/device/DeviceState.h"

#include "engine/context/ContextSlots.h"

namespace Engine {

namespace {
// Not a context slot yet (engine/context names the facilities); kept beside its class.
DeviceState* g_current = nullptr;
} // namespace

DeviceState& DeviceState::Current() {
    return RequireCurrent(g_current, "DeviceState");
}

DeviceState* DeviceState::TryCurrent() {
    return g_current;
}

void DeviceState::SetCurrent(DeviceState* state) {
    g_current = state;
}

} // namespace Engine
