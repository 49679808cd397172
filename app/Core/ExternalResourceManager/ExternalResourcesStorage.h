#pragma once

#include "app/Core/Storage/GameDataStorage.h"
#include "engine/bundle/Hash128.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <string_view>
#include <vector>

/// The record "ExternalResources": the version last loaded from each bundle address, so a
/// bundle whose manifest cannot be fetched is served in that version. Stored as
/// `{"CachedBundlesHash": [{"Url": ..., "Hash128": ...}]}`. Entries are never removed.
class ExternalResourcesStorage
    : public GameApp::GameDataStorage::Storage<ExternalResourcesStorage> {
public:
    static constexpr GameApp::GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{
        "ExternalResources"};

    /// One bundle address and its version.
    struct BundleHashState {
        /// The full address as it was requested.
        std::string Url;
        /// The version last loaded from `Url`, as 32 hexadecimal digits.
        std::string Hash128;

        static constexpr Engine::StoredName<BundleHashState> STORED_NAME{
            "ExternalResourceManager+ExternalResourcesStorage+BundleHashState"};
        static void Describe(Engine::TypeBuilder<BundleHashState>& t);
    };

    std::vector<BundleHashState> CachedBundlesHash;

    /// The hash of the first entry whose address equals `url` byte for byte; the zero hash when
    /// there is none or its text is no hash.
    Engine::Hash128 GetCachedHash(std::string_view url) const;
    /// Replaces the hash of the first entry of `url`, or appends an entry. Does not save; false
    /// when the entry held that hash already, so there is nothing to save.
    bool SetCachedHash(std::string_view url, const Engine::Hash128& hash);

    static constexpr Engine::StoredName<ExternalResourcesStorage> STORED_NAME{
        "ExternalResourceManager+ExternalResourcesStorage"};
    static void Describe(Engine::TypeBuilder<ExternalResourcesStorage>& t);
};
