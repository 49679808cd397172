#pragma once

#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace Quelmar::ListExt {

/// Adds `item` only when the list does not contain it yet.
template <class T>
void AddContains(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

/// Removes the first occurrence of `item` when the list contains it.
template <class T>
void RemoveContains(std::vector<T>& list, const T& item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    }
}

/// The index `Random` picks from a list of `count` elements: a uniform float in
/// [0, (count - 1) × 10000] divided by 10000, rounded half to even. So the first and the last
/// element are half as likely as each inner one. `count` must be at least 2.
inline std::size_t RandomIndex(std::size_t count, Engine::Random& random) {
    const float r = random.Range(0.0f, static_cast<float>(count - 1) * 10000.0f) / 10000.0f;
    // nearbyint rounds half to even under the default rounding mode.
    const auto index = static_cast<std::size_t>(std::nearbyint(r));
    return std::min(index, count - 1);
}

/// A random element (see `RandomIndex`); the default `T` for an empty list, the only element of
/// a list of one.
template <class T>
T Random(const std::vector<T>& list, Engine::Random& random = Engine::Random::Shared()) {
    if (list.empty()) {
        return T{};
    }
    if (list.size() == 1) {
        return list.front();
    }
    return list[RandomIndex(list.size(), random)];
}

// Safe iteration: the index runs from 0 while it is below the list's count, read again before
// every step, so elements the callback appends are visited and removing elements does not break
// the loop (an element may then be skipped, as with any index walk). The callback gets a copy
// of the element, so it may change the list freely.

template <class T, class F>
requires std::is_invocable_v<F&, T&>
void SafeForEach(std::vector<T>& list, F callback) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        T item = list[i];
        callback(item);
    }
}

template <class T, class F>
requires std::is_invocable_v<F&, std::size_t, T&>
void SafeForEach(std::vector<T>& list, F callback) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        T item = list[i];
        callback(i, item);
    }
}

/// Skips the indices that `exlude` contains.
template <class T, class F>
void SafeForEach(std::vector<T>& list, const std::vector<int>& exlude, F callback) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::find(exlude.begin(), exlude.end(), static_cast<int>(i)) != exlude.end()) {
            continue;
        }
        T item = list[i];
        callback(item);
    }
}

/// Skips the index `exlude`.
template <class T, class F>
void SafeForEach(std::vector<T>& list, int exlude, F callback) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == exlude) {
            continue;
        }
        T item = list[i];
        callback(item);
    }
}

} // namespace Quelmar::ListExt
