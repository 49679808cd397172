#pragma once

#include "engine/async/Task.h"
#include "engine/reflect/Value.h"

#include <span>
#include <string>
#include <utility>

namespace GameApp {

/// The catalogue of the maker's other games.
class IAnotherGames {
public:
    virtual ~IAnotherGames() = default;

    virtual Engine::Task<> Initialize(std::span<const Engine::Value> args) = 0;
    /// The version of the last catalogue fetched (-1 before any).
    virtual int GetStoredVersion() = 0;
    /// The catalogue entries (or null) and whether this fetch found a new catalogue version.
    virtual Engine::Task<std::pair<Engine::Value, bool>> GetAnotherGames() = 0;
    /// The picture of that name (downloaded when `download` is true), or null.
    virtual Engine::Task<Engine::Value> GetAnotherGameImage(const std::string& url,
                                                            bool download) = 0;
};

} // namespace GameApp
