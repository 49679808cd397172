/*
 * Resolves a library name and a class name to type information through one shared state: a
 * registry pointer, a snapshot of that registry's library names and a cache of names already asked
 * for. A lookup takes the snapshot if needed, settles the library through the cache, then asks the
 * registry for the class. Only the library step is cached; the class is searched for on every
 * call.
 */
#include "runtime/Utility/AssemblyHelper.h"

#include "engine/reflect/TypeRegistry.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quelmar {

namespace {

// Being transparent, together with std::equal_to<>, it lets the cache be searched by string_view
// without building a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

struct LookupState {
    Engine::TypeRegistry* registry = &Engine::TypeRegistry::Global();
    bool domainTaken = false;
    // _domainAssemblies: the registry's libraries, taken at the first lookup.
    std::vector<std::string> domainAssemblies;
    // _assemblyCache: library name -> the library's name in the list, or null for none.
    std::unordered_map<std::string, const std::string*, NameHash, std::equal_to<>> assemblyCache;
};

LookupState& State() {
    static LookupState state;
    return state;
}

bool IsSkipped(std::string_view library) {
    auto contains = [library](std::string_view part) {
        return library.find(part) != std::string_view::npos;
    };
    // Matches any part of the name, case-sensitively: "MySystemTools" is skipped too.
    return contains("System") || contains(AssemblyHelper::ENGINE_RUNTIME_LIBRARY_STR) ||
           contains(AssemblyHelper::ENGINE_EDITOR_LIBRARY_STR) || contains("QuelmarEditor");
}

} // namespace

const Engine::TypeInfo* AssemblyHelper::GetAssemblyType(std::string_view library,
                                                        std::string_view fullName) {
    LookupState& state = State();
    auto cached = state.assemblyCache.find(library);
    if (cached == state.assemblyCache.end()) {
        if (!state.domainTaken) {
            // Libraries registered after this point stay unknown until Reset.
            state.domainAssemblies = state.registry->Libraries();
            state.domainTaken = true;
        }
        const std::string* found = nullptr;
        for (const std::string& name : state.domainAssemblies) {
            if (!IsSkipped(name) && name == library) {
                // The cache keeps this pointer into domainAssemblies, so that vector must not
                // change while entries exist.
                found = &name;
                break;
            }
        }
        cached = state.assemblyCache.emplace(std::string(library), found).first;
    }
    if (cached->second == nullptr) {
        return nullptr;
    }
    return state.registry->Find(*cached->second, fullName);
}

Engine::TypeRegistry& AssemblyHelper::Registry() {
    return *State().registry;
}

void AssemblyHelper::Reset(Engine::TypeRegistry& registry) {
    LookupState& state = State();
    // Only the address is kept, so the registry must outlive the lookups made through it.
    state.registry = &registry;
    state.domainTaken = false;
    state.domainAssemblies.clear();
    state.assemblyCache.clear();
}

} // namespace Quelmar
