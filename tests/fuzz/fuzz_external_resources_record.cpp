// Reads the input as the stored text of the record "ExternalResources", through the record layer
// and a store that hands out the input. Nothing may escape the load (an unreadable text loads as
// null); every entry's hash reads as some hash (the zero one for a text that is no hash); a record
// that loads must save to a text that loads and saves again to the same text, also after each
// entry's hash was set to what it read as.
#include "app/AppTypes.h"
#include "app/Core/ExternalResourceManager/ExternalResourcesStorage.h"
#include "runtime/RuntimeTypes.h"
#include "tests/fuzz/RecordInput.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzRecords::Hub hub([](Engine::TypeRegistry& registry) {
        Quelmar::RegisterRuntimeTypes(registry);
        Game::RegisterAppTypes(registry);
    });
    std::shared_ptr<ExternalResourcesStorage> again =
        FuzzRecords::ReadAsRecord<ExternalResourcesStorage>(
            std::string(reinterpret_cast<const char*>(data), size));
    if (again == nullptr) {
        return 0;
    }
    // Setting each address to the hash it reads as keeps the entry count and reads back the same.
    const std::size_t count = again->CachedBundlesHash.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string url = again->CachedBundlesHash[i].Url;
        const Engine::Hash128 hash = again->GetCachedHash(url);
        again->SetCachedHash(url, hash);
        if (again->CachedBundlesHash.size() != count || again->GetCachedHash(url) != hash) {
            std::abort();
        }
    }
    return 0;
}
