/*
 * Keeps one hash text per bundle address, searching `CachedBundlesHash` from the front for both
 * reading and writing, and names the fields under which the record is stored.
 */
#include "app/Core/ExternalResourceManager/ExternalResourcesStorage.h"

#include "engine/describe/TypeBuilder.h"

#include <algorithm>
#include <optional>

Engine::Hash128 ExternalResourcesStorage::GetCachedHash(std::string_view url) const {
    // Both methods take the first match, so a later duplicate of an address is neither read nor
    // updated.
    auto entry = std::find_if(CachedBundlesHash.begin(), CachedBundlesHash.end(),
                              [url](const BundleHashState& state) { return state.Url == url; });
    if (entry == CachedBundlesHash.end()) {
        return Engine::Hash128();
    }
    // A text that is no hash names no version: the same as no entry.
    return Engine::Hash128::Parse(entry->Hash128).value_or(Engine::Hash128());
}

bool ExternalResourcesStorage::SetCachedHash(std::string_view url, const Engine::Hash128& hash) {
    auto entry = std::find_if(CachedBundlesHash.begin(), CachedBundlesHash.end(),
                              [url](const BundleHashState& state) { return state.Url == url; });
    std::string text = hash.ToString();
    if (entry == CachedBundlesHash.end()) {
        CachedBundlesHash.push_back(BundleHashState{std::string(url), std::move(text)});
        return true;
    }
    // The texts are compared, not parsed hashes: an entry whose text is no hash therefore differs
    // from any new version and is overwritten.
    if (entry->Hash128 == text) {
        return false;
    }
    entry->Hash128 = std::move(text);
    return true;
}

void ExternalResourcesStorage::BundleHashState::Describe(Engine::TypeBuilder<BundleHashState>& t) {
    // These strings are the keys of the stored document; a member can be renamed without touching
    // saved records as long as they stay.
    t.Field("Url", &BundleHashState::Url);
    t.Field("Hash128", &BundleHashState::Hash128);
}

void ExternalResourcesStorage::Describe(Engine::TypeBuilder<ExternalResourcesStorage>& t) {
    t.Field("CachedBundlesHash", &ExternalResourcesStorage::CachedBundlesHash);
}
