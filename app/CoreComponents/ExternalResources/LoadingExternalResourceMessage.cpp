/*
 * Sorts a loading message into at most one output: the start flag wins over the done flag, and the
 * progress counts only when neither is set.
 */
#include "app/CoreComponents/ExternalResources/LoadingExternalResourceMessage.h"

#include "app/Core/Messages/ExternalResourcesMessages.h"

void LoadingExternalResourceMessage::OnLoading(
    const GameApp::Messages::ExternalResources::Loading& message) {
    if (message.IsStart) {
        Start.Execute();
    } else if (message.IsDone) {
        Stop.Execute();
    } else if (message.Progress > 0.0f) {
        Progress.Execute(message.Progress);
    }
}
