/*
 * Defines the four hub callbacks, which start empty, so the header's getters give their fallback
 * answers.
 */
#include "app/Core/Settings/SettingHubLink.h"

namespace GameApp {

std::function<IRemoteProvider*()> SettingHubLink::RemoteProvider;
std::function<bool()> SettingHubLink::InternetAvailable;
std::function<bool()> SettingHubLink::DebugApp;
std::function<std::string()> SettingHubLink::UserId;

} // namespace GameApp
