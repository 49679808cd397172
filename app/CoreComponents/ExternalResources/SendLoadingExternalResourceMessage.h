#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// Raises the loading message ("SendLoadingExternalResourceMessage"): `Start` the start
/// form, `Progress` the progress form with its value, `Stop` the done form.
class SendLoadingExternalResourceMessage : public Quelmar::LogicComponent {
public:
    Quelmar::INPUT_POINT<> Start;
    Quelmar::INPUT_POINT<float> Progress;
    Quelmar::INPUT_POINT<> Stop;

    void Constructor() override;

    static constexpr Engine::StoredName<SendLoadingExternalResourceMessage> STORED_NAME{
        "SendLoadingExternalResourceMessage"};
    static void Describe(Engine::TypeBuilder<SendLoadingExternalResourceMessage>& t);
};
