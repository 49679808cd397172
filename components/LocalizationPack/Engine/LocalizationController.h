#pragma once

#include "components/LocalizationPack/Engine/LanguageData.h"
#include "components/LocalizationPack/Engine/LocalizationResource.h"
#include "components/LocalizationPack/Engine/LocalizationResourceType.h"
#include "components/LocalizationPack/Engine/LocalizationTagParameter.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Utility/HostedSingleton.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

/// Holds, for the language in use, one localized resource per tag and the handlers that want to
/// hear when the resource of a tag changes. It does not choose or load languages: the
/// application's localization component declares the tags and sets each language's resources.
///
/// A hosted singleton on the current logic controller's object. Handlers run synchronously
/// inside `UpdateLocalizeResources`, tags in the order they were first subscribed and each tag's
/// handlers in subscription order; a subscription made during an update takes part in it when
/// its place comes after the walk's position. Main thread only.
class LocalizationController : public HostedSingleton<LocalizationController> {
public:
    /// A handler of a tag: receives the tag's resource as `GetResourceByTag` gives it.
    using Handler = Engine::Delegate<void(const Engine::Value&)>;

    /// The bus message raised when a language has been set and its resources applied.
    class LanguageChanged : public GlobalEvent::BaseEvent<LanguageChanged> {
    public:
        static constexpr Engine::StoredName<LanguageChanged> STORED_NAME{
            "Quelmar.LocalizationController+LanguageChanged"};
        static void Describe(Engine::TypeBuilder<LanguageChanged>& t);
    };

    /// Whether at least one tag is declared.
    bool TagsWasSet() const { return !_resourceTypeByTag.empty(); }

    /// Appends `handler` to the tag's list (the same handler twice is called twice). Does not
    /// call it: a subscriber that wants the current resource asks `GetResourceByTag`.
    void SubscribeTag(const std::string& tag, Handler handler);
    /// Removes the first occurrence of `handler` from the tag's list; nothing when absent.
    void UnsubscribeTag(const std::string& tag, const Handler& handler);

    /// Declares each tag with its resource type, in list order. A tag already declared is
    /// logged as an error and skipped (its first type stays); the others are declared.
    void AddTags(const std::vector<LocalizationTagParameter>& tags);
    /// Adds each resource under its tag, in list order. A tag that already has a resource is
    /// logged as an error and that entry skipped; the others are added.
    void AddResources(const std::vector<LocalizationResource>& resources);
    /// Drops the current resources (the tags and subscribers stay).
    void ClearResources();
    /// Calls every subscriber with the current resource of its tag (null for an undeclared tag).
    void UpdateLocalizeResources();
    /// Replaces the current resources with the language's, updates the subscribers, then raises
    /// `LanguageChanged`. Duplicate entries of the language are logged and skipped; the rest is
    /// applied and announced.
    void SetLanguage(const LanguageData& language);

    /// The tag's current resource by its declared type: `Text` a `LocalizedText` (text and font),
    /// `Image` the sprite, `Texture` the texture, `Audio` the clip, `Asset` the asset. Null for a
    /// tag that is not declared. A declared tag without a current resource gives an empty
    /// `LocalizedText` for `Text` (text callers expect one) and null for the other types.
    Engine::Value GetResourceByTag(std::string_view tag) const;

    /// Drops the declared tags, the current resources and every subscriber list.
    void Clear();

    static constexpr Engine::StoredName<LocalizationController> STORED_NAME{
        "Quelmar.LocalizationController"};
    static void Describe(Engine::TypeBuilder<LocalizationController>& t);

private:
    struct TagHandlers {
        std::string tag;
        std::vector<Handler> handlers;
    };

    // Subscriber lists in the order their tags were first subscribed; a tag keeps its (maybe
    // empty) list until `Clear`.
    std::vector<TagHandlers> _tagHandlers;
    std::unordered_map<std::string, std::size_t> _tagHandlerIndex;
    std::unordered_map<std::string, LocalizationResourceType> _resourceTypeByTag;
    std::unordered_map<std::string, LocalizationResource> _currentResources;
};

} // namespace Quelmar
