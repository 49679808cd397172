#pragma once

#include "app/Core/Settings/Setting.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/QuelObject.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace GameApp {

/// The setting assets a graph reaches through one variable ("GameApp.SettingSet"): a list of
/// asset references, found by asset name. A found asset is kept by name, so later lookups of that
/// name return it even after the list changes. Main thread only.
class SettingSet {
public:
    /// The assets of the set, in authored order; each entry resolves through the current logic
    /// controller.
    std::vector<Quelmar::QuelObject> Settings;

    /// The first asset of the list whose name is `name` (ordinal), or null with the warning
    /// "[Setting Set]: setting name not found [{0}]". Entries without an asset are passed over.
    Setting* GetSetting(std::string_view name) const;
    Setting* operator[](std::string_view name) const { return GetSetting(name); }

    /// The names of the assets, one per line in list order ("Empty" for an entry without an
    /// asset), without a line break after the last; "" for an empty set.
    std::string ToString() const;

    friend bool operator==(const SettingSet& a, const SettingSet& b) {
        return a.Settings == b.Settings;
    }

    static constexpr Engine::StoredName<SettingSet> STORED_NAME{"GameApp.SettingSet"};
    static void Describe(Engine::TypeBuilder<SettingSet>& t);

private:
    mutable std::unordered_map<std::string, Engine::Ref<Setting>> _cachedSetting;
};

} // namespace GameApp
