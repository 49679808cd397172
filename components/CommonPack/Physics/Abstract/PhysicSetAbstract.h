#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectSetAbstract.h"
#include "engine/core/SceneObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace Quelmar::Components {

/// Base of the set components that apply one value of `ParamType` to every engine component of
/// kind `ComponentType` on the scene object of `EngineObject` (the object itself, not its
/// children). The list is taken on first use, after validation, and kept for the component's
/// life: components added later, or another object named later, are not seen. Components of the
/// list destroyed since are skipped.
template <class ComponentType, class ParamType>
class PhysicSetAbstract : public QuelObjectSetAbstract<Engine::SceneObject, ParamType> {
public:
    static void Describe(Engine::TypeBuilder<PhysicSetAbstract>& t);

protected:
    PhysicSetAbstract() = default;

    /// The scene object's components of `ComponentType` (still alive), taken on first use.
    std::vector<ComponentType*> components() {
        if (!_componentsTaken) {
            if (Engine::SceneObject* object = this->engineObject()) {
                _componentsTaken = true;
                for (ComponentType* component : object->template GetComponents<ComponentType>()) {
                    _components.emplace_back(component);
                }
            }
        }
        std::vector<ComponentType*> alive;
        for (const Engine::Ref<ComponentType>& component : _components) {
            if (ComponentType* live = component.Get()) {
                alive.push_back(live);
            }
        }
        return alive;
    }

private:
    std::vector<Engine::Ref<ComponentType>> _components;
    bool _componentsTaken = false;
};

} // namespace Quelmar::Components
