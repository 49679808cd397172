#pragma once

#include "engine/async/Task.h"
#include "engine/bundle/ContentBundle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One loaded content bundle as the screens receive it. The component that asked for the bundle
/// owns the wrapper and unloads it; after `Unload` (or without a bundle) every load gives
/// nothing. Main thread only.
class ContentBundleWrapper {
public:
    ContentBundleWrapper() = default;
    /// Takes a bundle as the HTTP client hands it out (shared) or as it was opened (unique).
    explicit ContentBundleWrapper(std::shared_ptr<Engine::ContentBundle> bundle)
        : _bundle(std::move(bundle)) {}

    // A pending asynchronous load keeps the bundle with it, so the wrapper may go first.

    /// True when there is no bundle or it was unloaded.
    bool IsEmpty() const { return IsEmpty(_bundle.get()); }
    /// The scene paths stored in the bundle (none when empty).
    std::vector<std::string> GetAllScenePaths() const;

    /// The named asset as `T`: null for an empty name, a name the bundle lacks, an asset of
    /// another class, or an empty wrapper.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(LoadObject(_bundle.get(), name));
    }
    /// As `LoadAsset`, the asset arriving in a later frame's task pump, so the frame that asked
    /// is not held up; an empty name gives null at once.
    template <class T>
    Engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string name) const {
        return LoadAsync<T>(_bundle, std::move(name));
    }
    /// Every asset of class `T`, in the bundle's order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAssets() const {
        return LoadAll<T>(_bundle.get());
    }
    /// As `LoadAssets`, in a later frame's task pump.
    template <class T>
    Engine::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync() const {
        return LoadAllAsync<T>(_bundle);
    }

    /// Unloads the bundle, destroying what was loaded from it when `unloadAllLoadedObjects` is
    /// set (see `ContentBundle::Unload`); nothing when empty.
    void Unload(bool unloadAllLoadedObjects);

private:
    using BundlePtr = std::shared_ptr<Engine::ContentBundle>;

    static bool IsEmpty(const Engine::ContentBundle* bundle) {
        return bundle == nullptr || bundle->IsUnloaded();
    }
    static std::shared_ptr<Engine::Object> LoadObject(Engine::ContentBundle* bundle,
                                                      std::string_view name);
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(Engine::ContentBundle* bundle) {
        return IsEmpty(bundle) ? std::vector<std::shared_ptr<T>>{} : bundle->LoadAllAssets<T>();
    }
    // Resumes in the next frame's task pump.
    static Engine::Task<> NextPump();
    template <class T>
    static Engine::Task<std::shared_ptr<T>> LoadAsync(BundlePtr bundle, std::string name) {
        if (name.empty()) {
            co_return nullptr;
        }
        co_await NextPump();
        // Unloaded while waiting: nothing, as for a load after `Unload`.
        co_return std::dynamic_pointer_cast<T>(LoadObject(bundle.get(), name));
    }
    template <class T>
    static Engine::Task<std::vector<std::shared_ptr<T>>> LoadAllAsync(BundlePtr bundle) {
        co_await NextPump();
        co_return LoadAll<T>(bundle.get());
    }

    BundlePtr _bundle;
};
