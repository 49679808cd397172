#pragma once

#include "app/Core/Enums/AndroidPermission.h"

namespace GameApp {

/// One runtime permission the application shell asked for, and its outcome.
class PermissionData {
public:
    PermissionData(AndroidPermission permission, bool isRequired, bool state)
        : Permission(permission)
        , IsRequired(isRequired)
        , State(state) {}

    AndroidPermission Permission;
    /// The application cannot run without it.
    bool IsRequired;
    /// Granted.
    bool State;
};

} // namespace GameApp
