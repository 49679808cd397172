#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

#include <memory>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// The stored names with a Cyrillic small letter es (U+0441) in place of a Latin c: stored
/// graphs link and set them under exactly these names.
inline constexpr const char* CLEAR_CACHE_STR = "ClearCa\xD1\x81he";
inline constexpr const char* CACHE_LOGIC_DATA_STR = "Ca\xD1\x81heLogicData";

/// Loads a stored graph from a data asset at run time ("Quelmar.Components.RunLogic") and joins
/// it to the scene's graphs (once for the component's life, then `Complete`) or, with
/// `RunAsInstance`, runs it as a new logic instance with the data last given to `Data` (then
/// `InstanceId` with its id). With `CacheLogicData` an instance graph is loaded again only for
/// another asset, until `ClearCache` or disposal.
///
/// Pins offered: inputs `Data` (instances only), `Logic`, `ClearCaсhe` (instances with caching);
/// outputs `InstanceId` (instances) or `Complete`. A graph that does not load (another root)
/// logs an error and executes nothing; bytes that are no stored graph throw the reader's error
/// to the caller.
class RunLogic : public LogicComponent,
                 public IInputPointParse,
                 public IOutputPointParse,
                 public IDisposable {
public:
    INPUT_POINT<Engine::Value> Data;
    INPUT_POINT<Engine::DataAsset*> Logic;
    /// Stored as "ClearCaсhe" (`CLEAR_CACHE_STR`).
    INPUT_POINT<> ClearCache;
    OUTPUT_POINT<> Complete;
    OUTPUT_POINT<std::string> InstanceId;
    bool RunAsInstance = false;
    /// Stored as "CaсheLogicData" (`CACHE_LOGIC_DATA_STR`).
    bool CacheLogicData = false;

    void Constructor() override;
    void Dispose() override;
    InputPointMap GetInputPoints() override;
    OutputPointMap GetOutputPoints() override;

    static constexpr Engine::StoredName<RunLogic> STORED_NAME{"Quelmar.Components.RunLogic"};
    static void Describe(Engine::TypeBuilder<RunLogic>& t);

private:
    void DataHandler(const Engine::Value& data);
    void LogicHandler(Engine::DataAsset* asset);
    void ClearCacheHandler();
    void LogLoadError(const Engine::DataAsset* asset) const;

    Engine::Value _data;
    std::unique_ptr<Core::LogicStorage> _logicStorage;
    Engine::Ref<Engine::DataAsset> _prevBinaryData;
    bool _logucRunned = false;
};

} // namespace Quelmar::Components
