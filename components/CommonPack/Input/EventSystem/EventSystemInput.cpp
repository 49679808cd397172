/*
 * Implements two graph components around the pointer events of the user interface and registers
 * their types. One gathers graphic raycasters when it is constructed and later enables or disables
 * that fixed set; the other builds an event trigger on a scene object and routes its callbacks to
 * output points. `PointOf` decides which events have an output, while the name table supplies the
 * output names and the described names of the enum values, so the two have to agree. Both
 * components hold engine objects through handles and resolve them at each use, because those
 * objects can disappear first.
 */
#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/CommonPack/Input/EventSystem/EventSystemInputState.h"
#include "components/CommonPack/Input/EventSystem/EventSystemInputTypes.h"
#include "components/CommonPack/Input/EventSystem/EventTriggerComponent.h"
#include "engine/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/Utility/LibraryNames.h"

#include <algorithm>

namespace Quelmar::Components {

namespace {

constexpr CatalogueFolder EVENT_SYSTEM_FOLDER{"Quelmar Components/Common Pack/Input/EventSystem",
                                              ""};

// The pointer event types' names by number (an output of each name but one).
constexpr const char* EVENT_NAMES[] = {"PointerEnter",
                                       "PointerExit",
                                       "PointerDown",
                                       "PointerUp",
                                       "PointerClick",
                                       "Drag",
                                       "Drop",
                                       "Scroll",
                                       "UpdateSelected",
                                       "Select",
                                       "Deselect",
                                       "Move",
                                       "InitializePotentialDrag",
                                       "BeginDrag",
                                       "EndDrag",
                                       "Submit",
                                       "Cancel"};

// Walks the hierarchy depth first, an object's own raycasters before those of its children. It
// appends to `out` without clearing it, so several roots and scenes can share one list.
void CollectRaycasters(Engine::SceneObject& object,
                       std::vector<Engine::Ref<Engine::GraphicRaycaster>>& out) {
    // An inactive object ends the descent, which leaves out its whole subtree. Raycasters in there
    // are not switched later, even if the subtree becomes active after the collection.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (Engine::GraphicRaycaster* raycaster : object.GetComponents<Engine::GraphicRaycaster>()) {
        out.emplace_back(raycaster);
    }
    for (Engine::Transform* child : object.GetTransform().Children()) {
        CollectRaycasters(child->GetSceneObject(), out);
    }
}

void CollectRaycasters(const Engine::Scene& scene,
                       std::vector<Engine::Ref<Engine::GraphicRaycaster>>& out) {
    for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
        CollectRaycasters(*root, out);
    }
}

} // namespace

// --- EventSystemInputState ---

void EventSystemInputState::Constructor() {
    // The handlers are bound before the early returns below, so both inputs work and still execute
    // `Complete` when no raycaster was found.
    SetExternal.Handler = {this, &EventSystemInputState::SetExternalHandler};
    SetInternal.Handler = {this, &EventSystemInputState::SetInternalHandler};
    // Starting from an empty list keeps a repeated construction from collecting the same
    // raycasters twice.
    _raycasters.clear();
    if (!Auto) {
        // With `Auto` off the list holds one entry at most; a reference that yields no raycaster
        // leaves it empty.
        if (Engine::GraphicRaycaster* raycaster = RayCaster.Get<Engine::GraphicRaycaster>()) {
            _raycasters.emplace_back(raycaster);
        }
        return;
    }
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        return;
    }
    Engine::SceneManager& scenes = world->Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (const Engine::Scene* scene = scenes.GetScene(i)) {
            CollectRaycasters(*scene, _raycasters);
        }
    }
    // The persistent scene is fetched separately from the indexed ones, so raycasters on objects
    // kept there are collected as well.
    CollectRaycasters(scenes.PersistentScene(), _raycasters);
}

// `Complete` is executed once per call, after the whole list, even when the list is empty or none
// of the handles resolves any more.
void EventSystemInputState::SetExternalHandler(bool state) {
    for (const Engine::Ref<Engine::GraphicRaycaster>& ref : _raycasters) {
        if (Engine::GraphicRaycaster* raycaster = ref.Get()) {
            raycaster->SetEnabled(state);
        }
    }
    Complete.Execute();
}

void EventSystemInputState::SetInternalHandler() {
    // `State` is read when the input fires, so a change made to it after construction counts.
    SetExternalHandler(State);
}

void EventSystemInputState::Describe(Engine::TypeBuilder<EventSystemInputState>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, EVENT_SYSTEM_FOLDER, "EventSystemInputState",
              "An component for setting the event processing state from casters");
    t.Field("SetExternal", &EventSystemInputState::SetExternal);
    t.Field("SetInternal", &EventSystemInputState::SetInternal);
    t.Field("Complete", &EventSystemInputState::Complete);
    t.Field("State", &EventSystemInputState::State);
    t.Field("Auto", &EventSystemInputState::Auto);
    t.Field("RayCaster", &EventSystemInputState::RayCaster);
}

// --- EventTriggerComponent ---

void EventTriggerComponent::Constructor() {
    // `Update` takes the same path as the start hook, so changes to `Events` or to the target
    // object take effect when it fires.
    Update.Handler = {this, &EventTriggerComponent::Initialize};
}

// Both `GetOutputPoints` and `Attach` rely on this mapping to tell whether a type has an output. A
// type added here also needs its name in `EVENT_NAMES`, at the index equal to its number.
OUTPUT_POINT<>* EventTriggerComponent::PointOf(Engine::EventTriggerType type) {
    using Engine::EventTriggerType;
    switch (type) {
    case EventTriggerType::PointerEnter:
        return &PointerEnter;
    case EventTriggerType::PointerExit:
        return &PointerExit;
    case EventTriggerType::PointerDown:
        return &PointerDown;
    case EventTriggerType::PointerUp:
        return &PointerUp;
    case EventTriggerType::PointerClick:
        return &PointerClick;
    case EventTriggerType::Drag:
        return &Drag;
    case EventTriggerType::Drop:
        return &Drop;
    case EventTriggerType::Scroll:
        return &Scroll;
    case EventTriggerType::UpdateSelected:
        return &UpdateSelected;
    case EventTriggerType::Select:
        return &Select;
    case EventTriggerType::Deselect:
        return &Deselect;
    case EventTriggerType::Move:
        return &Move;
    case EventTriggerType::BeginDrag:
        return &BeginDrag;
    case EventTriggerType::EndDrag:
        return &EndDrag;
    case EventTriggerType::Submit:
        return &Submit;
    case EventTriggerType::Cancel:
        return &Cancel;
    // Listed although it yields null: this type has a name in the table but no output. A value
    // that matches no case ends at the same null.
    case EventTriggerType::InitializePotentialDrag:
        break;
    }
    return nullptr;
}

OutputPointMap EventTriggerComponent::GetOutputPoints() {
    OutputPointMap points;
    for (Engine::EventTriggerType type : Events) {
        // Testing `PointOf` first means that a value the switch does not list is not used as an
        // index into the name table.
        if (PointOf(type) != nullptr) {
            points.emplace(EVENT_NAMES[static_cast<std::size_t>(type)], FieldMarker{});
        }
    }
    return points;
}

void EventTriggerComponent::OnStartHook() {
    Initialize();
}

// `Attach` uses the target object without testing it, so it has to be reached through this
// validation.
void EventTriggerComponent::Initialize() {
    DoActionAfterValidation({this, &EventTriggerComponent::Attach});
}

void EventTriggerComponent::Attach() {
    Engine::SceneObject* object = engineObject();
    Engine::EventTrigger* trigger = _trigger.Get();
    if (trigger != nullptr && &trigger->GetSceneObject() != object) {
        // The reference moved to another object: the old trigger goes with its entries.
        trigger->triggers.clear();
        Engine::Object::Destroy(trigger);
        // Null leads into the creation branch below, which gives the new object its trigger.
        trigger = nullptr;
    }
    // Taken on the first run, after a move to another object, and when the trigger was destroyed
    // from elsewhere and the handle no longer resolves.
    if (trigger == nullptr) {
        trigger = &object->AddComponent<Engine::EventTrigger>();
        _trigger = trigger;
    }
    // The entries are rebuilt from scratch. With `PointerClick` listed once, two runs still leave
    // one entry; without the clearing there would be two.
    trigger->triggers.clear();
    // Through a handle: the trigger may outlive the component on its object.
    Engine::Ref<EventTriggerComponent> self(this);
    for (Engine::EventTriggerType type : Events) {
        Engine::EventTrigger::Entry entry;
        entry.eventID = type;
        if (PointOf(type) != nullptr) {
            // The handle and the type are captured by value, so the callback does not depend on
            // the loop. `PointOf` cannot give null inside it, because its answer depends on the
            // type alone and was tested just before.
            entry.callback.AddListener([self, type](Engine::PointerEventData&) {
                if (EventTriggerComponent* component = self.Get()) {
                    component->PointOf(type)->Execute();
                }
            });
        }
        // One entry is stored per list element, so a type listed twice gets two entries, each with
        // its own listener.
        trigger->triggers.push_back(std::move(entry));
    }
}

void EventTriggerComponent::OnDestroy() {
    // The handle may resolve to nothing here, when the trigger was never attached or went away
    // before the component.
    if (Engine::EventTrigger* trigger = _trigger.Get()) {
        trigger->triggers.clear();
        Engine::Object::Destroy(trigger);
    }
    _trigger = nullptr;
}

void EventTriggerComponent::Describe(Engine::TypeBuilder<EventTriggerComponent>& t) {
    t.Base<QuelObjectAbstract<Engine::SceneObject>>();
    Catalogue(t, EVENT_SYSTEM_FOLDER, "EventTrigger",
              "An component that triggers the events of the pointer event system");
    t.Field("Update", &EventTriggerComponent::Update);
    t.Field("PointerEnter", &EventTriggerComponent::PointerEnter);
    t.Field("PointerExit", &EventTriggerComponent::PointerExit);
    t.Field("PointerDown", &EventTriggerComponent::PointerDown);
    t.Field("PointerUp", &EventTriggerComponent::PointerUp);
    t.Field("PointerClick", &EventTriggerComponent::PointerClick);
    t.Field("Drag", &EventTriggerComponent::Drag);
    t.Field("Drop", &EventTriggerComponent::Drop);
    t.Field("Scroll", &EventTriggerComponent::Scroll);
    t.Field("UpdateSelected", &EventTriggerComponent::UpdateSelected);
    t.Field("Select", &EventTriggerComponent::Select);
    t.Field("Deselect", &EventTriggerComponent::Deselect);
    t.Field("Move", &EventTriggerComponent::Move);
    t.Field("BeginDrag", &EventTriggerComponent::BeginDrag);
    t.Field("EndDrag", &EventTriggerComponent::EndDrag);
    t.Field("Submit", &EventTriggerComponent::Submit);
    t.Field("Cancel", &EventTriggerComponent::Cancel);
    t.Field("Events", &EventTriggerComponent::Events);
    t.Method("OnStartHook", &EventTriggerComponent::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
}

void RegisterEventSystemInputTypes(Engine::TypeRegistry& registry) {
    using Engine::EventTriggerType;
    // Shared with other components of the library: registered by whichever folder comes first.
    if (registry.Find<EventTriggerType>() == nullptr) {
        registry.Register<EventTriggerType>(
            Engine::ENGINE_LIBRARY, "Engine.EventTriggerType",
            [](Engine::TypeBuilder<EventTriggerType>& t) {
                // The index becomes the enum value, so the table's order is the numbering: 2 is
                // described as `PointerDown` and 16 as `Cancel`. Reordering the table would attach
                // names to the wrong values.
                for (std::size_t i = 0; i < std::size(EVENT_NAMES); ++i) {
                    t.Member(EVENT_NAMES[i], static_cast<EventTriggerType>(i));
                }
            });
    }
    if (registry.Find<QuelObjectAbstract<Engine::SceneObject>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::SceneObject>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Components.QuelObjectAbstract`1[Engine.SceneObject]");
    }
    registry.Register<EventSystemInputState>(COMPONENTS_LIBRARY_STR);
    registry.Register<EventTriggerComponent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
