#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar {

/// Announces the interface camera: on each enable it raises `GUI.SetScreenSpaceCamera` with its
/// camera. The engine has no camera component yet, so the camera travels as the scene object
/// that carries it (the message's camera type), which is this helper's own object.
class ScreenSpaceCameraHelper : public Engine::Behaviour {
public:
    void OnEnable() override;

    static constexpr Engine::StoredName<ScreenSpaceCameraHelper> STORED_NAME{
        "Quelmar.ScreenSpaceCameraHelper"};
    static void Describe(Engine::TypeBuilder<ScreenSpaceCameraHelper>& t);
};

} // namespace Quelmar
