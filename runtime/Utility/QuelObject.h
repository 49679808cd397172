#pragma once

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

/// A reference to one scene object, component or asset by its id in the scene object table of the
/// current logic controller ("Quelmar.QuelObject"; in component parameters an object with the one
/// key
/// "_id"), or to an object given directly.
///
/// The id is looked up on the first read: a hit is kept while its object lives; a miss is
/// remembered for good (a later controller is not asked). A kept object that was destroyed is
/// looked up once more. Reading with no current controller finds nothing and remembers nothing.
/// Copies carry the resolution state as it stands; each copy resolves on its own after that.
/// Main thread only.
class QuelObject {
public:
    /// An empty reference (what component parameters start from; "_id" fills the id).
    QuelObject() = default;
    /// A reference to `object` itself, without an id.
    explicit QuelObject(Engine::Object* object)
        : _obj(object) {}

    const std::string& Id() const { return _id; }

    /// The referenced object, or null (see above).
    Engine::Object* Obj() const;

    /// The referenced object if it is a `T`, otherwise null: a reference to a scene object does
    /// not stand for its components (the scene object table names a component where one is
    /// meant).
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Obj());
    }

    /// "QuelObject: [Name] = {0}, [Type] = {1} " with the object's name and its class's short
    /// name, or "Null" for both when there is no object.
    std::string ToString() const;

    /// Two references are equal when they name the same id; references without an id, when
    /// they were given the same object.
    friend bool operator==(const QuelObject& a, const QuelObject& b) {
        if (a._id != b._id) {
            return false;
        }
        return !a._id.empty() || a._obj == b._obj;
    }

    static constexpr Engine::StoredName<QuelObject> STORED_NAME{"Quelmar.QuelObject"};
    static void Describe(Engine::TypeBuilder<QuelObject>& t);

private:
    mutable Engine::Ref<Engine::Object> _obj;
    std::string _id;
    mutable bool _objNotFound = false;
};

} // namespace Quelmar
