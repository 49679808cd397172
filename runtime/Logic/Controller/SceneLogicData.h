#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <utility>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

/// One stored graph of a scene ("Quelmar.SceneLogicData"), an entry of the controller's
/// `SceneLogicList`: the graph's id and the data asset that holds its bytes. Filled from the
/// scene file; the asset is not owned.
class SceneLogicData {
public:
    SceneLogicData() = default;
    SceneLogicData(std::string id, Engine::DataAsset* data)
        : _id(std::move(id))
        , _data(data) {}

    const std::string& Id() const { return _id; }
    /// The asset, or null when there is none or it was destroyed.
    Engine::DataAsset* BinaryData() const { return _data.Get(); }
    /// The asset's name, or "" when there is no asset.
    std::string Name() const { return _data ? _data->GetName() : std::string(); }

    static constexpr Engine::StoredName<SceneLogicData> STORED_NAME{"Quelmar.SceneLogicData"};
    static void Describe(Engine::TypeBuilder<SceneLogicData>& t);

private:
    std::string _id;
    Engine::Ref<Engine::DataAsset> _data;
};

} // namespace Quelmar
