#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMeshLabel.h"

#include <vector>

namespace Quelmar {

/// Gives the text label on its scene object the font authored for the saved language
/// (`GameApp.CommonSetting.LanguageId`) each time it is enabled, or `_default` when no entry
/// names that language. Without a label on the object it does nothing.
class FontByLanguageHelper : public Engine::Behaviour {
public:
    class Data {
    public:
        Data() = default;
        Data(int language, Engine::Font* font)
            : _language(language)
            , _font(font) {}

        static constexpr Engine::StoredName<Data> STORED_NAME{"Quelmar.FontByLanguageHelper+Data"};
        static void Describe(Engine::TypeBuilder<Data>& t);

    private:
        friend class FontByLanguageHelper;
        int _language = 0;
        Engine::Ref<Engine::Font> _font;
    };

    FontByLanguageHelper() = default;
    FontByLanguageHelper(Engine::Font* defaultFont, std::vector<Data> data)
        : _default(defaultFont)
        , _data(std::move(data)) {}

    void OnEnable() override;

    static constexpr Engine::StoredName<FontByLanguageHelper> STORED_NAME{
        "Quelmar.FontByLanguageHelper"};
    static void Describe(Engine::TypeBuilder<FontByLanguageHelper>& t);

private:
    Engine::Ref<Engine::Font> _default;
    std::vector<Data> _data;
    Engine::Ref<Engine::TextMeshLabel> _text;
};

} // namespace Quelmar
