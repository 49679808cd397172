#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameApp::Messages::ExternalResources {
class Loading;
}

/// Turns the loading message into outputs ("LoadingExternalResourceMessage"): the start
/// form fires `Start`, the done form `Stop`, a progress above 0 `Progress` with it; a progress of
/// 0 or less fires nothing.
class LoadingExternalResourceMessage : public Quelmar::LogicComponentWithEventSubscribers {
public:
    Quelmar::OUTPUT_POINT<> Start;
    Quelmar::OUTPUT_POINT<float> Progress;
    Quelmar::OUTPUT_POINT<> Stop;

    static constexpr Engine::StoredName<LoadingExternalResourceMessage> STORED_NAME{
        "LoadingExternalResourceMessage"};
    static void Describe(Engine::TypeBuilder<LoadingExternalResourceMessage>& t);

private:
    void OnLoading(const GameApp::Messages::ExternalResources::Loading& message);
};
