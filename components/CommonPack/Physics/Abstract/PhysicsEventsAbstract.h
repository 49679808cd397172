#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/CommonPack/Physics/Abstract/PhysicsEventsDefinition.h"
#include "components/CommonPack/Physics/QuelPhysics.h"
#include "engine/core/SceneObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// Base of the contact-event components: they register their `EnterHandler`, `ExitHandler` and
/// `StayHandler` with `QuelPhysics` on the scene object named by `EngineObject`, for the event
/// types `Events` wants, and fire `Enter`, `Exit` or `Stay` with each contact's record
/// (`EventDataType`), inside the physics step's contact callback.
///
/// `Resume` subscribes, `Stop` unsubscribes; the start hook subscribes when `SubscribeOnStart`.
/// Neither remembers whether it subscribed, so a second `Resume` is refused by the relays with
/// their error lines. Disposal withdraws what is registered still, from the object it was
/// registered on, so a disposed component is never called again. Only the outputs of wanted
/// event types can be linked.
template <class EventDataType>
class PhysicsEventsAbstract : public QuelObjectAbstract<Engine::SceneObject>,
                              public IOutputPointParse,
                              public IDisposable {
public:
    using Handler = Engine::Delegate<void(PointArg<EventDataType>)>;

    INPUT_POINT<> Stop;
    INPUT_POINT<> Resume;
    OUTPUT_POINT<EventDataType> Enter;
    OUTPUT_POINT<EventDataType> Exit;
    OUTPUT_POINT<EventDataType> Stay;
    PhysicsEventsDefinition Events;
    bool SubscribeOnStart = true;

    void Constructor() override {
        Stop.Handler = {this, &PhysicsEventsAbstract::Unsubscribe};
        Resume.Handler = {this, &PhysicsEventsAbstract::Subscribe};
    }

    /// The start hook.
    virtual void OnStartHook() {
        if (SubscribeOnStart) {
            Subscribe();
        }
    }

    OutputPointMap GetOutputPoints() override {
        OutputPointMap map;
        for (QuelPhysics::PhysicsEventType type : Events.GetEvents()) {
            switch (type) {
            case QuelPhysics::PhysicsEventType::Enter:
                map.emplace("Enter", FieldMarker{});
                break;
            case QuelPhysics::PhysicsEventType::Exit:
                map.emplace("Exit", FieldMarker{});
                break;
            case QuelPhysics::PhysicsEventType::Stay:
                map.emplace("Stay", FieldMarker{});
                break;
            }
        }
        return map;
    }

    void Dispose() override {
        if (Engine::SceneObject* target = _registeredOn.Get()) {
            Walk(target, false);
        }
        _registeredOn = nullptr;
    }

    static void Describe(Engine::TypeBuilder<PhysicsEventsAbstract>& t);

protected:
    PhysicsEventsAbstract() = default;

    /// Registers the handlers of the wanted types on the object of `EngineObject`.
    virtual void Subscribe() = 0;
    /// Unregisters them (handlers equal to the registered ones) from that object.
    virtual void Unsubscribe() = 0;

    void EnterHandler(PointArg<EventDataType> data) { Enter.Execute(data); }
    void ExitHandler(PointArg<EventDataType> data) { Exit.Execute(data); }
    void StayHandler(PointArg<EventDataType> data) { Stay.Execute(data); }

    /// Registers (`add`) or unregisters the handler of each wanted type with `target`, which is
    /// not validated: `QuelPhysics` reports a missing object once per type.
    void Walk(Engine::Object* target, bool add) {
        for (QuelPhysics::PhysicsEventType type : Events.GetEvents()) {
            Handler handler = HandlerOf(type);
            if (add) {
                QuelPhysics::RegisterHandler(target, type, handler);
            } else {
                QuelPhysics::UnregisterHandler(target, type, handler);
            }
        }
        auto* object = dynamic_cast<Engine::SceneObject*>(target);
        if (add) {
            _registeredOn = Engine::IsAlive(object) ? object : nullptr;
        } else if (object == _registeredOn.Get()) {
            _registeredOn = nullptr;
        }
    }

    /// The scene object of `EngineObject`, or null.
    Engine::SceneObject* Target() const { return engineObject(); }

private:
    Handler HandlerOf(QuelPhysics::PhysicsEventType type) {
        switch (type) {
        case QuelPhysics::PhysicsEventType::Exit:
            return {this, &PhysicsEventsAbstract::ExitHandler};
        case QuelPhysics::PhysicsEventType::Stay:
            return {this, &PhysicsEventsAbstract::StayHandler};
        case QuelPhysics::PhysicsEventType::Enter:
            break;
        }
        return {this, &PhysicsEventsAbstract::EnterHandler};
    }

    // Where the last subscription went, for disposal.
    Engine::Ref<Engine::SceneObject> _registeredOn;
};

} // namespace Quelmar::Components
