#pragma once

#include "app/Core/Settings/Setting.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <vector>

namespace GameApp {

/// A setting asset ("GameApp.RemoteSetting") whose values come from the hub's remote provider
/// where it has one for the name, and from the parsed defaults otherwise.
class RemoteSetting final : public Setting {
public:
    using Setting::Setting;

    /// Asks the remote provider again for every parameter, in authored order, with the current
    /// value as default; stores each answer that differs (numbers and bools by exact value, texts
    /// by ordinal comparison) and returns the changed names in that order.
    std::vector<std::string> GetUpdatedParameter();

    static constexpr Engine::StoredName<RemoteSetting> STORED_NAME{"GameApp.RemoteSetting"};
    static void Describe(Engine::TypeBuilder<RemoteSetting>& t);

protected:
    Engine::Value GetValue(const std::string& name, const Engine::Value& defaultValue) override;
};

} // namespace GameApp
