/*
 * Delivers localized resources to handlers subscribed by tag. Two tables decide what a handler
 * gets: the declared type of each tag, and the current language's resource for it. `SetLanguage`
 * replaces the second table, calls the handlers and then raises the global event, so tags should
 * be declared with `AddTags` before a language is set. Handlers sit in a list in the order their
 * tags were first subscribed, with a map from tag to list position.
 */
#include "components/LocalizationPack/Engine/LocalizationController.h"

#include "components/LocalizationPack/Engine/LocalizedText.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <memory>

namespace Quelmar {

namespace {
constexpr std::string_view DUPLICATE_TAG_STR = "[LocalizationController]: duplicate tag [{0}]";
constexpr std::string_view DUPLICATE_RESOURCE_STR =
    "[LocalizationController]: duplicate resource for tag [{0}]";
} // namespace

// The list size is read before the push, so it is the position the new entry will take. If "a" and
// then "b" are subscribed, they get 0 and 1, and a second handler for "a" joins entry 0. The
// handler is not called here; it waits for the next update.
void LocalizationController::SubscribeTag(const std::string& tag, Handler handler) {
    auto [found, added] = _tagHandlerIndex.try_emplace(tag, _tagHandlers.size());
    if (added) {
        _tagHandlers.push_back(TagHandlers{tag, {}});
    }
    _tagHandlers[found->second].handlers.push_back(std::move(handler));
}

void LocalizationController::UnsubscribeTag(const std::string& tag, const Handler& handler) {
    auto found = _tagHandlerIndex.find(tag);
    if (found == _tagHandlerIndex.end()) {
        return;
    }
    std::vector<Handler>& handlers = _tagHandlers[found->second].handlers;
    // One matching entry is removed per call, so a handler subscribed twice needs two calls. The
    // tag's entry stays even when it has no handlers left, because removing it would shift the
    // positions held in the index.
    auto first = std::find(handlers.begin(), handlers.end(), handler);
    if (first != handlers.end()) {
        handlers.erase(first);
    }
}

void LocalizationController::AddTags(const std::vector<LocalizationTagParameter>& tags) {
    for (const LocalizationTagParameter& tag : tags) {
        // `try_emplace` leaves an existing entry alone, so a repeated tag keeps its first type and
        // the later one is just logged.
        if (!_resourceTypeByTag.try_emplace(tag.Name(), tag.ResourceType()).second) {
            Engine::Debug::LogError(Engine::Format(DUPLICATE_TAG_STR, tag.Name()));
        }
    }
}

void LocalizationController::AddResources(const std::vector<LocalizationResource>& resources) {
    for (const LocalizationResource& resource : resources) {
        if (!_currentResources.try_emplace(resource.Tag(), resource).second) {
            Engine::Debug::LogError(Engine::Format(DUPLICATE_RESOURCE_STR, resource.Tag()));
        }
    }
}

void LocalizationController::ClearResources() {
    _currentResources.clear();
}

void LocalizationController::UpdateLocalizeResources() {
    // Walked by index, each handler copied before its call: a handler that breaks the rule and
    // subscribes, unsubscribes or clears meanwhile changes what is called, never memory safety.
    for (std::size_t t = 0; t < _tagHandlers.size(); ++t) {
        // Looked up once per tag, so its handlers receive the same value during this pass.
        const Engine::Value resource = GetResourceByTag(_tagHandlers[t].tag);
        for (std::size_t h = 0; t < _tagHandlers.size() && h < _tagHandlers[t].handlers.size();
             ++h) {
            const Handler handler = _tagHandlers[t].handlers[h];
            handler(resource);
        }
    }
}

void LocalizationController::SetLanguage(const LanguageData& language) {
    // Clearing has to come first: `AddResources` does not overwrite, so the previous language's
    // entries would stay and the new ones would be logged as duplicates.
    ClearResources();
    AddResources(language.Resources);
    UpdateLocalizeResources();
    // Raised last, so listeners to the event run after the tag handlers have received the new
    // resources.
    LanguageChanged::Call(std::make_shared<LanguageChanged>());
}

Engine::Value LocalizationController::GetResourceByTag(std::string_view tag) const {
    const std::string key(tag);
    auto declared = _resourceTypeByTag.find(key);
    if (declared == _resourceTypeByTag.end()) {
        return {};
    }
    auto current = _currentResources.find(key);
    if (current == _currentResources.end()) {
        // A declared text tag without a resource still yields an empty `LocalizedText`, so text
        // handlers get the type they expect. Other types, like undeclared tags, yield an empty
        // value.
        return declared->second == LocalizationResourceType::Text
                   ? Engine::Value::From(LocalizedText{})
                   : Engine::Value();
    }
    const LocalizationResource& resource = current->second;
    // The declared type picks which field of the resource is returned; data held in its other
    // fields is ignored.
    switch (declared->second) {
    case LocalizationResourceType::Text:
        return Engine::Value::From(
            LocalizedText{resource.StringData(), Engine::Ref<Engine::Object>(resource.FontData())});
    case LocalizationResourceType::Image:
        return Engine::Value::From(resource.SpriteData());
    case LocalizationResourceType::Texture:
        return Engine::Value::From(resource.TextureData());
    case LocalizationResourceType::Audio:
        return Engine::Value::From(resource.AudioData());
    case LocalizationResourceType::Asset:
        return Engine::Value::From(resource.AssetData());
    }
    return {};
}

// The handler list and its index must be emptied together, or the index would point past the end
// of the list. The declared tags go too, so lookups return empty values until `AddTags` is called
// again.
void LocalizationController::Clear() {
    _tagHandlers.clear();
    _tagHandlerIndex.clear();
    _resourceTypeByTag.clear();
    _currentResources.clear();
}

void LocalizationController::LanguageChanged::Describe(Engine::TypeBuilder<LanguageChanged>& t) {
    t.Base<GlobalEvent::BaseEvent<LanguageChanged>>();
}

void LocalizationController::Describe(Engine::TypeBuilder<LocalizationController>&) {}

} // namespace Quelmar
