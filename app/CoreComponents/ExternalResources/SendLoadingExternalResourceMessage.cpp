/*
 * Gives each input a handler without captures that raises a new `Loading`; the constructor
 * argument picks the form, so `true` must stay a bool, not a number.
 */
#include "app/CoreComponents/ExternalResources/SendLoadingExternalResourceMessage.h"

#include "app/Core/Messages/ExternalResourcesMessages.h"

#include <memory>

using GameApp::Messages::ExternalResources::Loading;

void SendLoadingExternalResourceMessage::Constructor() {
    Start.Handler = [] { Loading::Call(std::make_shared<Loading>()); };
    Progress.Handler = [](float progress) { Loading::Call(std::make_shared<Loading>(progress)); };
    Stop.Handler = [] { Loading::Call(std::make_shared<Loading>(true)); };
}
