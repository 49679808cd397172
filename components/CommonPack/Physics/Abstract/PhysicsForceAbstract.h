#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/CommonPack/Physics/Abstract/PhysicForceType.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the force components on a body of kind `RigidbodyType` with forces and points of
/// `DataType`. `SetForce` and `SetPosition` store the force and the world point (starting from
/// `DefualtForce` and `DefaultPosition`); `AddForce`, `AddRelativeForce` and `AddForceAtPos`
/// apply the stored force and then fire `Complete`. A missing body logs the base's warning and
/// fires nothing. `PhysicForce` chooses which apply input can be linked.
template <class RigidbodyType, class DataType>
class PhysicsForceAbstract : public QuelObjectAbstract<RigidbodyType>, public IInputPointParse {
public:
    INPUT_POINT<DataType> SetForce;
    INPUT_POINT<DataType> SetPosition;
    INPUT_POINT<> AddForce;
    INPUT_POINT<> AddRelativeForce;
    INPUT_POINT<> AddForceAtPos;
    OUTPUT_POINT<> Complete;
    PhysicForceType PhysicForce = PhysicForceType::Force;
    DataType DefualtForce{};
    DataType DefaultPosition{};

    void Constructor() override {
        force = DefualtForce;
        position = DefaultPosition;
        SetForce.Handler = {this, &PhysicsForceAbstract::SetForceHandler};
        SetPosition.Handler = {this, &PhysicsForceAbstract::SetPositionHandler};
        AddForce.Handler = {this, &PhysicsForceAbstract::AddForceHandler};
        AddRelativeForce.Handler = {this, &PhysicsForceAbstract::AddRelativeForceHandler};
        AddForceAtPos.Handler = {this, &PhysicsForceAbstract::AddForceAtPosHandler};
    }

    InputPointMap GetInputPoints() override {
        InputPointMap map;
        map.emplace("SetForce", FieldMarker{});
        switch (PhysicForce) {
        case PhysicForceType::Force:
            map.emplace("AddForce", FieldMarker{});
            break;
        case PhysicForceType::RelativeForce:
            map.emplace("AddRelativeForce", FieldMarker{});
            break;
        case PhysicForceType::ForceAtPos:
            map.emplace("SetPosition", FieldMarker{});
            map.emplace("AddForceAtPos", FieldMarker{});
            break;
        }
        return map;
    }

    static void Describe(Engine::TypeBuilder<PhysicsForceAbstract>& t);

protected:
    PhysicsForceAbstract() = default;

    /// Apply `force` to the body, which is present: in world axes, in its own axes, at the world
    /// point `position`.
    virtual void DoAddForce() = 0;
    virtual void DoAddForceAtPos() = 0;
    virtual void DoAddRelativeForce() = 0;

    /// The body acted on (present while the `Do...` operations run).
    RigidbodyType* body() const { return this->engineObject(); }

    DataType force{};
    DataType position{};

private:
    void SetForceHandler(PointArg<DataType> value) { force = value; }
    void SetPositionHandler(PointArg<DataType> value) { position = value; }
    void AddForceHandler() { RigidbodyForce({this, &PhysicsForceAbstract::DoAddForce}); }
    void AddRelativeForceHandler() {
        RigidbodyForce({this, &PhysicsForceAbstract::DoAddRelativeForce});
    }
    void AddForceAtPosHandler() { RigidbodyForce({this, &PhysicsForceAbstract::DoAddForceAtPos}); }
    void RigidbodyForce(const ValidatedAction& forceAction) {
        this->DoActionAfterValidation(ValidatedAction([this, &forceAction] {
            forceAction();
            Complete.Execute();
        }));
    }
};

} // namespace Quelmar::Components
