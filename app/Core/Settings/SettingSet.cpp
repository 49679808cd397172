/*
 * Finds settings by asset name, first in a cache and then by scanning the list, and renders the
 * list as text. A scan that succeeds fills the cache; a miss is not remembered, so an unknown name
 * is searched for and warned about on every call. Describe lists the Settings field alone, so the
 * cache stays out of the type's description.
 */
#include "app/Core/Settings/SettingSet.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"

namespace GameApp {

Setting* SettingSet::GetSetting(std::string_view name) const {
    const std::string key(name);
    if (auto cached = _cachedSetting.find(key); cached != _cachedSetting.end()) {
        if (Setting* setting = cached->second.Get()) {
            return setting;
        }
        // Erasing comes first because emplace below leaves an existing key untouched and would
        // keep the dead entry.
        _cachedSetting.erase(cached); // the asset went away: search again
    }
    for (const Quelmar::QuelObject& entry : Settings) {
        Setting* setting = entry.Get<Setting>();
        if (setting != nullptr && setting->GetName() == name) {
            _cachedSetting.emplace(key, Engine::Ref<Setting>(setting));
            return setting;
        }
    }
    Engine::Debug::LogWarning(Engine::Format("[Setting Set]: setting name not found [{0}]", name));
    return nullptr;
}

std::string SettingSet::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < Settings.size(); ++i) {
        // The break goes before each entry but the first, so entries A and B give two lines with
        // nothing after B.
        if (i > 0) {
            text += '\n';
        }
        const Setting* setting = Settings[i].Get<Setting>();
        text += setting != nullptr ? setting->GetName() : std::string("Empty");
    }
    return text;
}

void SettingSet::Describe(Engine::TypeBuilder<SettingSet>& t) {
    t.SetKind(Engine::TypeKind::Struct);
    t.Field("Settings", &SettingSet::Settings);
}

} // namespace GameApp
