#pragma once

namespace Quelmar::DicionaryExt {

// Over any map with `find`, `emplace` and `erase` (std::map, std::unordered_map).

/// Adds the pair only when the key is absent; an existing value stays.
template <class Map, class K, class V>
void AddContainsKey(Map& dictionary, const K& key, V&& value) {
    if (dictionary.find(key) == dictionary.end()) {
        dictionary.emplace(key, static_cast<V&&>(value));
    }
}

/// The value of `key`, or the value type's default when the key is absent.
template <class Map, class K>
typename Map::mapped_type GetContainsKey(const Map& dictionary, const K& key) {
    auto found = dictionary.find(key);
    return found != dictionary.end() ? found->second : typename Map::mapped_type{};
}

/// Removes `key` when present.
template <class Map, class K>
void RemoveContainsKey(Map& dictionary, const K& key) {
    auto found = dictionary.find(key);
    if (found != dictionary.end()) {
        dictionary.erase(found);
    }
}

} // namespace Quelmar::DicionaryExt
