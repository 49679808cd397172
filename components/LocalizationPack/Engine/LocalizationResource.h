/*
 * Holds the content that one tag has in one language, with a slot for each kind of resource. The
 * constructor or the described private fields fill it, and the getters hand the slots out without
 * checking which one the tag's declared type selects. A reader therefore has to know that type
 * first.
 */
#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/StoredName.h"

#include <string>

namespace Quelmar {

/// One localized resource of a language under its tag: authored content, read only. Which field
/// counts is decided by the tag's declared resource type. Fonts and sprites are referred to as
/// plain engine objects.
class LocalizationResource {
public:
    // Every argument has a default, so this is also the default constructor; explicit keeps a bare
    // string from turning into a resource by itself.
    explicit LocalizationResource(std::string tag = {}, std::string stringData = {},
                                  Engine::Ref<Engine::Object> fontData = {},
                                  Engine::Ref<Engine::Object> spriteData = {},
                                  Engine::Ref<Engine::Texture2D> textureData = {},
                                  Engine::Ref<Engine::AudioClip> audioData = {},
                                  Engine::Ref<Engine::Object> assetData = {})
        : _tag(std::move(tag))
        , _stringData(std::move(stringData))
        , _fontData(fontData)
        , _spriteData(spriteData)
        , _textureData(textureData)
        , _audioData(audioData)
        , _assetData(assetData) {}

    // The string getters return references into this object, so they must not outlive it.
    const std::string& Tag() const { return _tag; }
    const std::string& StringData() const { return _stringData; }
    Engine::Object* FontData() const { return _fontData.Get(); }
    Engine::Object* SpriteData() const { return _spriteData.Get(); }
    Engine::Texture2D* TextureData() const { return _textureData.Get(); }
    Engine::AudioClip* AudioData() const { return _audioData.Get(); }
    Engine::Object* AssetData() const { return _assetData.Get(); }

    static constexpr Engine::StoredName<LocalizationResource> STORED_NAME{
        "Quelmar.LocalizationResource"};
    static void Describe(Engine::TypeBuilder<LocalizationResource>& t);

private:
    std::string _tag;
    std::string _stringData;
    // The slots are independent, and a slot that the content leaves out is an empty reference.
    Engine::Ref<Engine::Object> _fontData;
    Engine::Ref<Engine::Object> _spriteData;
    Engine::Ref<Engine::Texture2D> _textureData;
    Engine::Ref<Engine::AudioClip> _audioData;
    Engine::Ref<Engine::Object> _assetData;
};

} // namespace Quelmar
