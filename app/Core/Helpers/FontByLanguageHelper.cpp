/*
 * Picks a label's font by a linear search through authored language entries, with a default as
 * fallback. The choice is made only in OnEnable, so a language saved while the object stays
 * enabled shows at the next enable.
 */
#include "app/Core/Helpers/FontByLanguageHelper.h"

#include "app/Core/GameApp.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/MemberAccess.h"

namespace Quelmar {

void FontByLanguageHelper::Data::Describe(Engine::TypeBuilder<Data>& t) {
    t.Field("_language", &Data::_language, Engine::MemberAccess::Private).Serialize();
    t.Field("_font", &Data::_font, Engine::MemberAccess::Private).Serialize();
}

void FontByLanguageHelper::OnEnable() {
    _text = GetComponent<Engine::TextMeshLabel>();
    Engine::TextMeshLabel* text = _text.Get();
    if (text == nullptr) {
        return;
    }
    const int language = ::GameApp::GameApp::Instance().CommonSetting().LanguageId;
    // The first entry with the saved id wins, so a later duplicate has no effect; returning from
    // the loop keeps the default below from replacing the match.
    for (const Data& entry : _data) {
        if (entry._language == language) {
            text->SetFont(entry._font.Get());
            return;
        }
    }
    text->SetFont(_default.Get());
}

void FontByLanguageHelper::Describe(Engine::TypeBuilder<FontByLanguageHelper>& t) {
    t.Field("_default", &FontByLanguageHelper::_default, Engine::MemberAccess::Private).Serialize();
    t.Field("_data", &FontByLanguageHelper::_data, Engine::MemberAccess::Private).Serialize();
}

} // namespace Quelmar
