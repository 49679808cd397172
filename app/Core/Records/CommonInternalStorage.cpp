/*
 * Looks up the outcomes of the Android permissions asked for in this run. Both queries scan
 * `PermissionStates` from the front and change nothing; they log through `ToString` only when an
 * entry is refused or absent.
 */
#include "app/Core/Records/CommonInternalStorage.h"

#include "engine/log/Debug.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace GameApp {

std::string_view ToString(AndroidPermission permission) {
    switch (permission) {
    case AndroidPermission::INTERNET:
        return "INTERNET";
    case AndroidPermission::ACCESS_NETWORK_STATE:
        return "ACCESS_NETWORK_STATE";
    case AndroidPermission::READ_EXTERNAL_STORAGE:
        return "READ_EXTERNAL_STORAGE";
    case AndroidPermission::WRITE_EXTERNAL_STORAGE:
        return "WRITE_EXTERNAL_STORAGE";
    case AndroidPermission::READ_PHONE_STATE:
        return "READ_PHONE_STATE";
    case AndroidPermission::ACCESS_FINE_LOCATION:
        return "ACCESS_FINE_LOCATION";
    case AndroidPermission::ACCESS_COARSE_LOCATION:
        return "ACCESS_COARSE_LOCATION";
    case AndroidPermission::RECORD_AUDIO:
        return "RECORD_AUDIO";
    case AndroidPermission::ACCESS_WIFI_STATE:
        return "ACCESS_WIFI_STATE";
    }
    // Reached only by a value outside the cases above, such as one cast from an integer. With no
    // `default` label, compilers can warn when a new enumerator lacks a case.
    return "UNKNOWN";
}

bool CommonInternalStorage::RequiredPermissionAccept() const {
    // A refused optional entry does not match, so it never blocks; an empty list passes too.
    const auto refused =
        std::find_if(PermissionStates.begin(), PermissionStates.end(),
                     [](const PermissionData& entry) { return entry.IsRequired && !entry.State; });
    if (refused == PermissionStates.end()) {
        return true;
    }
    Engine::Debug::Log(Engine::Format("[GameApp]: required permission [{0}] not allowed",
                                      ToString(refused->Permission)));
    return false;
}

bool CommonInternalStorage::operator[](AndroidPermission permission) const {
    const auto found = std::find_if(
        PermissionStates.begin(), PermissionStates.end(),
        [permission](const PermissionData& entry) { return entry.Permission == permission; });
    if (found == PermissionStates.end()) {
        Engine::Debug::Log(
            Engine::Format("[GameApp.CommonInternalStorage]: android permission not found [{0}]",
                           ToString(permission)));
        // A permission without an entry counts as granted, so callers cannot tell it from a real
        // grant except by the log.
        return true;
    }
    return found->State;
}

} // namespace GameApp
