/*
 * Defines the shared slots, which start out null, and the throw behind `RequireCurrent`, whose
 * message is built only once a slot is found empty.
 */
#include "engine/context/ContextSlots.h"

#include <string>

namespace Engine {

ContextSlots ContextSlots::installed;
std::atomic<MainThreadDispatcher*> ContextSlots::installedDispatcher{nullptr};

void ThrowNoCurrentFacility(const char* facility) {
    throw NoCurrentFacility(std::string("[Engine]: no current ") + facility +
                            ": it is asked for outside an engine context (the player makes one; "
                            "a test without a player makes its own)");
}

} // namespace Engine
