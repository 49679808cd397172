#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <utility>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

/// One entry of the scene object table ("Quelmar.ObjectLinkData"): the id that `QuelObject`
/// references store and the scene object, component or asset it stands for (not owned). Filled
/// from the scene file, which names a component where the logic acts on one (see
/// engine/scene/README.md).
class ObjectLinkData {
public:
    ObjectLinkData() = default;
    ObjectLinkData(std::string id, Engine::Object* object)
        : _id(std::move(id))
        , _obj(object) {}

    const std::string& Id() const { return _id; }
    /// The object, or null when there is none or it was destroyed.
    Engine::Object* Obj() const { return _obj.Get(); }

    static constexpr Engine::StoredName<ObjectLinkData> STORED_NAME{"Quelmar.ObjectLinkData"};
    static void Describe(Engine::TypeBuilder<ObjectLinkData>& t);

private:
    std::string _id;
    Engine::Ref<Engine::Object> _obj;
};

} // namespace Quelmar
