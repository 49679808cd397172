/*
 * Implements the components that carry localized resources from the controller to scene objects,
 * sounds and output points. Each one subscribes a handler through its tag record in Constructor
 * and removes it in Dispose; in between, the controller calls the handler with the tag's current
 * resource. The handler casts the value to the kind its target takes, applies it and then fires an
 * output. Subscribing does not deliver the current resource, so a component applies nothing until
 * the controller's next update. The end of the file registers the components and their generic
 * bases.
 */
#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/BaseComponents/Abstraction/AbstractionTypes.h"
#include "components/LocalizationPack/Engine/LocalizedText.h"
#include "components/LocalizationPack/LocalizationComponentsTypes.h"
#include "components/LocalizationPack/LocalizationResourceComponent.h"
#include "components/LocalizationPack/LocalizeAudioComponent.h"
#include "components/LocalizationPack/LocalizeImageComponent.h"
#include "components/LocalizationPack/LocalizeRawImageComponent.h"
#include "components/LocalizationPack/LocalizeSpriteComponent.h"
#include "components/LocalizationPack/LocalizeTextComponent.h"
#include "components/LocalizationPack/LocalizeTextureComponent.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

using Engine::MemberAccess;

namespace {
constexpr CatalogueFolder LOCALIZATION_FOLDER{"Quelmar Components/Localization Pack", "#64A3FBFF"};

// The pushed resource as an object of kind `T`, or null (no resource, or of another kind).
template <class T>
T* PushedObject(const Engine::Value& value) {
    // A dynamic_cast of a null pointer is null, so an absent resource and one of the wrong kind
    // look the same to the callers. A texture pushed to an image component, for example, arrives
    // there as a null sprite.
    return dynamic_cast<T*>(value.ObjectPointer());
}

// The places are, in order, the component's name, the shader property, the material index and the
// scene object's name.
constexpr const char* TEXTURE_NOT_SET_STR =
    "[Quelmar]: LocalizeTexture [{0}] cannot set [{1}] of material {2} on [{3}]";
} // namespace

// LocalizationResourceComponent

void LocalizationResourceComponent::Constructor() {
    // The handler is bound to this component, so Dispose has to take it off the controller's list
    // before the component goes away.
    _localizationTag.Subscribe({this, &LocalizationResourceComponent::OnResourceValueChanged});
}

void LocalizationResourceComponent::Dispose() {
    _localizationTag.Unsubscribe();
}

// Offers one ResourceValue point whose source depends on the tag's type: the string output for
// Text, the object output for the other types. The two outputs are also entered under their own
// names, but only with a marker. The choice is made at each call, so a map fetched before
// ResourceType changes still points at the former output.
OutputPointMap LocalizationResourceComponent::GetOutputPoints() {
    OutputPointMap map;
    map.emplace("StringValueChanged", FieldMarker{});
    map.emplace("QuelObjectValueChanged", FieldMarker{});
    if (_localizationTag.ResourceType == LocalizationResourceType::Text) {
        map.emplace("ResourceValue", OutputPointEntry(StringValueChanged));
    } else {
        map.emplace("ResourceValue", OutputPointEntry(QuelObjectValueChanged));
    }
    return map;
}

// Branches on the type stored in this component's record, while the controller built the value
// from the type declared for the tag. The two should agree: a record set to Text on a tag declared
// as Image finds no LocalizedText and fires nothing.
void LocalizationResourceComponent::OnResourceValueChanged(const Engine::Value& value) {
    switch (_localizationTag.ResourceType) {
    case LocalizationResourceType::Text:
        // A push without the pair (an undeclared tag) has no text to pass on.
        if (value.Is<LocalizedText>()) {
            // Only the text goes out; the font of the pair is not passed on.
            StringValueChanged.Execute(value.As<LocalizedText>().Text);
        }
        break;
    case LocalizationResourceType::Image:
    case LocalizationResourceType::Texture:
    case LocalizationResourceType::Audio:
        // Fires for a missing resource too, with a QuelObject around a null pointer, so listeners
        // must be ready for that.
        QuelObjectValueChanged.Execute(QuelObject(value.ObjectPointer()));
        break;
    case LocalizationResourceType::Asset:
        break;
    }
}

void LocalizationResourceComponent::Describe(
    Engine::TypeBuilder<LocalizationResourceComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizationResource");
    t.Field("StringValueChanged", &LocalizationResourceComponent::StringValueChanged);
    t.Field("QuelObjectValueChanged", &LocalizationResourceComponent::QuelObjectValueChanged);
    t.Field("_localizationTag", &LocalizationResourceComponent::_localizationTag,
            MemberAccess::Private)
        .Serialize();
}

// LocalizeAudioComponent

void LocalizeAudioComponent::Constructor() {
    // Subscribes only when the parameter is marked as used; otherwise the handler is kept in the
    // record but never called by the controller.
    _localizationParameter.Subsribe({this, &LocalizeAudioComponent::OnLocalizeValueChanged});
}

void LocalizeAudioComponent::Dispose() {
    _localizationParameter.Unsubscribe();
}

// Looks the sound up anew on each push, by name and channel, and keeps no pointer to the source
// between pushes. A sound that the engine does not return at that moment misses the push, and
// Changed stays silent.
void LocalizeAudioComponent::OnLocalizeValueChanged(const Engine::Value& value) {
    SoundEngine* engine = SoundEngine::Instance();
    Engine::AudioSource* source =
        engine != nullptr ? engine->GetSound(_sound.Name, _sound.Channel) : nullptr;
    if (source == nullptr) {
        return;
    }
    // A missing or unfitting clip sets null, which takes the former language's clip off the
    // source. Changed still fires.
    source->SetClip(PushedObject<Engine::AudioClip>(value));
    Changed.Execute();
}

void LocalizeAudioComponent::Describe(Engine::TypeBuilder<LocalizeAudioComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizeAudio");
    t.Field("Changed", &LocalizeAudioComponent::Changed);
    t.Field("_sound", &LocalizeAudioComponent::_sound, MemberAccess::Private).Serialize();
    t.Field("_localizationParameter", &LocalizeAudioComponent::_localizationParameter,
            MemberAccess::Private)
        .Serialize();
}

// LocalizeImageComponent

void LocalizeImageComponent::Constructor() {
    _localizationParameter.Subsribe({this, &LocalizeImageComponent::OnLocalizeValueChanged});
}

void LocalizeImageComponent::Dispose() {
    _localizationParameter.Unsubscribe();
}

void LocalizeImageComponent::OnLocalizeValueChanged(const Engine::Value& value) {
    // The action captures its own copy of the value, so it does not depend on the caller's
    // reference. The image is touched only inside the action, because engineObject() is
    // dereferenced there without a null check and relies on the validation that comes first.
    DoActionAfterValidation([this, value] {
        // With no sprite for the tag this sets null, so the former language's sprite does not stay
        // on screen.
        engineObject()->SetSprite(PushedObject<Engine::Sprite>(value));
        // Fired after the assignment, so listeners already see the new sprite.
        Changed.Execute();
    });
}

void LocalizeImageComponent::Describe(Engine::TypeBuilder<LocalizeImageComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::Image>>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizeImage");
    t.Field("Changed", &LocalizeImageComponent::Changed);
    t.Field("_localizationParameter", &LocalizeImageComponent::_localizationParameter,
            MemberAccess::Private)
        .Serialize();
}

// LocalizeRawImageComponent

void LocalizeRawImageComponent::Constructor() {
    _localizationParameter.Subsribe({this, &LocalizeRawImageComponent::OnLocalizeValueChanged});
}

void LocalizeRawImageComponent::Dispose() {
    _localizationParameter.Unsubscribe();
}

// Follows the same path as the image component, but a raw image takes a Texture2D. A sprite
// resource fails the cast and clears the texture.
void LocalizeRawImageComponent::OnLocalizeValueChanged(const Engine::Value& value) {
    DoActionAfterValidation([this, value] {
        engineObject()->SetTexture(PushedObject<Engine::Texture2D>(value));
        Changed.Execute();
    });
}

void LocalizeRawImageComponent::Describe(Engine::TypeBuilder<LocalizeRawImageComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::RawImage>>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizeRawImage");
    t.Field("Changed", &LocalizeRawImageComponent::Changed);
    t.Field("_localizationParameter", &LocalizeRawImageComponent::_localizationParameter,
            MemberAccess::Private)
        .Serialize();
}

// LocalizeSpriteComponent

void LocalizeSpriteComponent::Constructor() {
    // The parameter is a public field here, unlike in the sibling components, so code outside can
    // change its Tag. That must not happen between Constructor and Dispose, since the record
    // unsubscribes by its current Tag.
    LocalizationParameter.Subsribe({this, &LocalizeSpriteComponent::OnLocalizeValueChanged});
}

void LocalizeSpriteComponent::Dispose() {
    LocalizationParameter.Unsubscribe();
}

// The target is a SpriteRenderer in the scene, not a UI image; a null sprite is assigned as it is
// and Changed fires.
void LocalizeSpriteComponent::OnLocalizeValueChanged(const Engine::Value& value) {
    DoActionAfterValidation([this, value] {
        engineObject()->SetSprite(PushedObject<Engine::Sprite>(value));
        Changed.Execute();
    });
}

void LocalizeSpriteComponent::Describe(Engine::TypeBuilder<LocalizeSpriteComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::SpriteRenderer>>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizeSprite");
    t.Field("Changed", &LocalizeSpriteComponent::Changed);
    t.Field("LocalizationParameter", &LocalizeSpriteComponent::LocalizationParameter);
}

// LocalizeTextComponent

void LocalizeTextComponent::Constructor() {
    _localizationParameter.Subsribe({this, &LocalizeTextComponent::OnLocalizeValueChanged});
}

void LocalizeTextComponent::Dispose() {
    _localizationParameter.Unsubscribe();
}

void LocalizeTextComponent::OnLocalizeValueChanged(const Engine::Value& value) {
    // A push without the pair (an undeclared tag) has no text: the label keeps its own.
    if (!value.Is<LocalizedText>()) {
        return;
    }
    // A declared tag without a resource arrives as an empty pair and passes the check above, so
    // the label is blanked in that case.
    const LocalizedText& text = value.As<LocalizedText>();
    DoActionAfterValidation([this, &text] {
        Engine::Text& label = *engineObject();
        label.SetText(text.Text);
        // The font is optional: when the language gives none, or the object is not a Font, the
        // label keeps the font it has. That may be the one set by an earlier language.
        if (auto* font = dynamic_cast<Engine::Font*>(text.Font.Get())) {
            label.SetFont(font);
        }
        Changed.Execute();
    });
}

void LocalizeTextComponent::Describe(Engine::TypeBuilder<LocalizeTextComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::Text>>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizeText");
    t.Field("Changed", &LocalizeTextComponent::Changed);
    t.Field("_localizationParameter", &LocalizeTextComponent::_localizationParameter,
            MemberAccess::Private)
        .Serialize();
}

// LocalizeTextureComponent

void LocalizeTextureComponent::Constructor() {
    _localizationParameter.Subsribe({this, &LocalizeTextureComponent::OnLocalizeValueChanged});
}

void LocalizeTextureComponent::Dispose() {
    _localizationParameter.Unsubscribe();
}

// Puts the texture into one property of one material of the object's renderer. Any step that
// fails, be it no renderer, an index out of range, a null material or a refused property, ends in
// the same warning and no Changed.
void LocalizeTextureComponent::OnLocalizeValueChanged(const Engine::Value& value) {
    DoActionAfterValidation([this, value] {
        Engine::SceneObject& object = *engineObject();
        Engine::Renderer* renderer = object.GetComponent<Engine::Renderer>();
        Engine::Material* material = nullptr;
        // The sign is checked before the cast below, because a negative index cast to size_t would
        // become a huge number.
        if (renderer != nullptr && _materialIndex >= 0) {
            std::vector<Engine::Material*> materials = renderer->GetMaterials();
            // With two materials, indices 0 and 1 pass; index 2 is not below 2 and leaves the
            // material null.
            if (static_cast<std::size_t>(_materialIndex) < materials.size()) {
                material = materials[static_cast<std::size_t>(_materialIndex)];
            }
        }
        // The null test must come first, as it keeps SetTexture from being called on a null
        // material. A null texture is still handed over, and whether that counts as success is
        // decided by the result of SetTexture.
        if (material == nullptr ||
            !material->SetTexture(_textureShaderName, PushedObject<Engine::Texture2D>(value))) {
            Engine::Debug::LogWarning(Engine::Format(TEXTURE_NOT_SET_STR, GetName(),
                                                     _textureShaderName, _materialIndex,
                                                     object.GetName()));
            return;
        }
        Changed.Execute();
    });
}

void LocalizeTextureComponent::Describe(Engine::TypeBuilder<LocalizeTextureComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::SceneObject>>();
    Catalogue(t, LOCALIZATION_FOLDER, "LocalizeTexture");
    t.Field("Changed", &LocalizeTextureComponent::Changed);
    t.Field("_textureShaderName", &LocalizeTextureComponent::_textureShaderName,
            MemberAccess::Private)
        .Serialize();
    // The index counts from 0 in the order GetMaterials returns.
    t.Field("_materialIndex", &LocalizeTextureComponent::_materialIndex, MemberAccess::Private)
        .Serialize();
    t.Field("_localizationParameter", &LocalizeTextureComponent::_localizationParameter,
            MemberAccess::Private)
        .Serialize();
}

// Registers the generic bases first and then the components that derive from them. Five of the
// seven components have such a base; the resource and audio components derive from LogicComponent
// directly.
void RegisterLocalizationComponentsTypes(Engine::TypeRegistry& registry) {
    // A template instantiation gets its stored name as a string here; the part after the backtick
    // gives the number of type arguments and then the argument. A component with a new target type
    // needs its own line of this kind.
    RegisterGenericBaseOnce<QuelObjectAbstract<Engine::Image>>(
        registry, "Quelmar.Components.QuelObjectAbstract`1[Engine.Image]");
    RegisterGenericBaseOnce<QuelObjectAbstract<Engine::RawImage>>(
        registry, "Quelmar.Components.QuelObjectAbstract`1[Engine.RawImage]");
    RegisterGenericBaseOnce<QuelObjectAbstract<Engine::SpriteRenderer>>(
        registry, "Quelmar.Components.QuelObjectAbstract`1[Engine.SpriteRenderer]");
    RegisterGenericBaseOnce<QuelObjectAbstract<Engine::Text>>(
        registry, "Quelmar.Components.QuelObjectAbstract`1[Engine.Text]");
    RegisterGenericBaseOnce<QuelObjectAbstract<Engine::SceneObject>>(
        registry, "Quelmar.Components.QuelObjectAbstract`1[Engine.SceneObject]");
    registry.Register<LocalizationResourceComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LocalizeAudioComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LocalizeImageComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LocalizeRawImageComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LocalizeSpriteComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LocalizeTextComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LocalizeTextureComponent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
