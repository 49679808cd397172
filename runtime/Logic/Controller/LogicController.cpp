/*
 * Runs stored logic graphs on behalf of a scene object: it has `LogicBuilder` make the components,
 * then forwards each engine hook to the methods they registered. Scene graphs collect into the
 * controller's own lists, while each logic instance keeps its components and lists apart so that
 * it can be stopped alone. Called methods may start, join, stop or disable graphs, so operations
 * open a `BusyScope`, and stopped instances and replaced lists are kept until the outermost scope
 * ends. Start methods are taken out of their map before they run, which keeps them from running
 * twice.
 */
#include "runtime/Logic/Controller/LogicController.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/random/Guid.h"
#include "engine/text/Format.h"
#include "engine/time/Stopwatch.h"
#include "runtime/Logic/Controller/LogicBuilder.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/LibraryNames.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace Quelmar {

namespace {

// Serves as a lookup key in the components library; when no class answers to it, instances start
// without their entry outputs being fired.
constexpr std::string_view INSTANCE_ENTRY_CLASS_STR = "Quelmar.Components.InstanceLogic";

} // namespace

// Held through `unique_ptr`, so references to it stay valid when `_logicInstances` grows during a
// build or dispatch.
struct LogicController::RunningInstance {
    explicit RunningInstance(std::string id)
        : Id(std::move(id)) {}

    std::string Id;
    InstanceLogicData Data;
    // Being stopped: a nested stop of the same id does nothing.
    bool Stopping = false;
    // Stopped: no longer running; erased once no operation holds it.
    bool Stopped = false;
};

// One walk over a scene hook list; merges shift its position so that it goes on after the method
// it is calling.
struct LogicController::HookWalk {
    // An index rather than an iterator, because a merge may replace the list's storage during a
    // call.
    std::size_t Position = 0;
    // The walk of the same hook kind that this one interrupted, or null for the outermost.
    HookWalk* Next = nullptr;
};

// Marks an operation under way; the last one to end erases the stopped instances.
class LogicController::BusyScope {
public:
    explicit BusyScope(LogicController& controller)
        : _controller(controller) {
        // Scopes nest: a stop made from a hook method raises the count from 1 to 2, and its end
        // brings it back to 1, so nothing is erased under the outer dispatch.
        ++_controller._busy;
    }
    ~BusyScope() {
        if (--_controller._busy == 0) {
            _controller._retiredLists.clear();
            _controller.CompactInstances();
        }
    }
    // A copy would lower `_busy` a second time and let the cleanup run while an operation still
    // holds references.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    LogicController& _controller;
};

LogicController::LogicController() = default;

LogicController::~LogicController() {
    // A newer controller may have taken the static pointer since; only its current holder may
    // clear it.
    if (_instance == this) {
        _instance = nullptr;
    }
    // Every component still owned gets its destroy hook before any of them is freed.
    auto destroy = [](std::vector<std::unique_ptr<LogicComponent>>& components) {
        for (const auto& component : components) {
            Engine::Object::DestroyImmediate(component.get());
        }
    };
    destroy(_components);
    for (const auto& instance : _logicInstances) {
        destroy(instance->Data.ComponentInstances);
    }
    destroy(_retiredComponents);
}

void LogicController::HandleCreated() {
    BusyScope busy(*this);
    // Set before any graph is built, so that construction hooks can already reach this controller
    // through `Instance()`.
    _instance = this;
    Engine::Stopwatch stopwatch;
    stopwatch.Start();
    // Gives every kind a list even if no component registers for it. `MergeHookMethods` reads a
    // missing list as a disabled controller, so later joins depend on this.
    _hookMethods.AddEmptyLists();
    for (std::size_t i = 0; i < SceneLogicList.size(); ++i) {
        const SceneLogicData& entry = SceneLogicList[i];
        Engine::DataAsset* asset = entry.BinaryData();
        if (asset == nullptr) {
            Engine::Debug::LogWarning(Engine::Format(
                "[Quelmar]: warning scene logic [{0}] has no data asset, skipped", entry.Id()));
            continue;
        }
        std::unique_ptr<Core::LogicStorage> storage;
        try {
            storage = Core::LogicStorage::Load(*asset);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(
                Engine::Format("[Quelmar]: error loading scene logic [{0}] from [{1}]: {2}",
                               entry.Id(), asset->GetName(), error.what()));
            // One unreadable graph costs only its own entry; the loop goes on to the next.
            continue;
        }
        if (storage != nullptr) {
            RunLogicInternal(*storage);
        }
    }
    Engine::Debug::Log(
        Engine::Format("[Quelmar]: logic loading time = {0} ms", stopwatch.ElapsedMilliseconds()));
}

// Collects straight into the scene's lists and calls no start methods; those wait in the start
// list until the engine calls `Start`.
void LogicController::RunLogicInternal(Core::LogicStorage& storage) {
    LogicBuilder::Build(storage,
                        LogicBuildTarget{this, &_components, &_disposableInstances, &_hookMethods});
}

void LogicController::RunLogicExternal(Core::LogicStorage* storage) {
    if (storage == nullptr) {
        return;
    }
    BusyScope busy(*this);
    // The new graph collects into a map of its own, so its start methods can be run apart from the
    // scene's and its other lists arrive sorted for the merge.
    HookMethodMap joined;
    joined.AddEmptyLists();
    LogicBuilder::Build(*storage,
                        LogicBuildTarget{this, &_components, &_disposableInstances, &joined});
    // Taking the start list out also keeps it from being merged below, where a later `Start` would
    // call the same methods again.
    HookMethodMap::List starts = joined.Take(HookKind::StartHook);
    // The start list is local, so the disable hook cannot empty it. A changed counter is how the
    // walk learns that a start method caused a disable, and it then ends before the next method.
    std::uint32_t teardowns = _teardowns;
    DispatchList(starts, HookKind::StartHook, nullptr, nullptr,
                 [this, teardowns] { return _teardowns == teardowns; });
    for (HookKind kind : HookKinds) {
        HookMethodMap::List* added = joined.Find(kind);
        if (added != nullptr && !added->empty()) {
            MergeHookMethods(kind, *added);
        }
    }
}

// Needs both lists in ascending execute order and a `BusyScope` held by the caller, since a
// replaced list is only released when the last scope ends. On equal orders the methods already
// present stay ahead of the added ones.
void LogicController::MergeHookMethods(HookKind kind, HookMethodMap::List& added) {
    HookMethodMap::List* items = _hookMethods.Find(kind);
    if (items == nullptr) {
        return; // disabled: nothing is dispatched any more
    }
    // A walk under way goes on after the method it is calling, which the merge moves back by
    // the number of added methods placed before it (those of a smaller order).
    for (HookWalk* walk = _walks[static_cast<std::size_t>(kind)]; walk != nullptr;
         walk = walk->Next) {
        if (walk->Position < items->size()) {
            std::int32_t order = (*items)[walk->Position].Order;
            // With scene orders 0, 5, 10, a walk at position 1 and added orders -1, 5, 7, one
            // added method is below 5, so the position becomes 2. The merged list is -1, 0, 5, 5,
            // 7, 10, where index 2 is still the method being called. The added 5 comes next in the
            // same pass, and -1 waits for the next pass.
            auto before = std::lower_bound(added.begin(), added.end(), order,
                                           [](const HookMethodData& method, std::int32_t value) {
                                               return method.Order < value;
                                           });
            walk->Position += static_cast<std::size_t>(before - added.begin());
        }
    }
    if (_walks[static_cast<std::size_t>(kind)] == nullptr) {
        // Marks where the old sorted run ends and the added one begins. It is kept as an offset
        // because the insert may reallocate and invalidate iterators.
        auto middle = static_cast<std::ptrdiff_t>(items->size());
        items->insert(items->end(), added.begin(), added.end());
        std::inplace_merge(items->begin(), items->begin() + middle, items->end(),
                           &LogicBuilder::SortingHookMethods);
        return;
    }
    // A walk may be calling one of the methods: merge into new storage and keep the old one.
    HookMethodMap::List merged;
    merged.reserve(items->size() + added.size());
    std::merge(items->begin(), items->end(), added.begin(), added.end(), std::back_inserter(merged),
               &LogicBuilder::SortingHookMethods);
    // Moving the vector hands over its buffer without relocating the elements, so the method now
    // executing stays at its address. The walk refers to the map's list itself and reads the
    // merged content from its next step.
    _retiredLists.push_back(std::move(*items));
    *items = std::move(merged);
}

// Empties a map without destroying its methods, one of which may be the caller. A walk over one of
// these lists sees size 0 at its next check and ends. Callers hold a `BusyScope`, whose end
// releases the lists.
void LogicController::RetireLists(HookMethodMap& map) {
    for (HookKind kind : HookKinds) {
        if (map.Has(kind)) {
            _retiredLists.push_back(map.Take(kind));
        }
    }
}

std::string LogicController::RunLogicInstance(Core::LogicStorage* storage,
                                              const Engine::Value& data) {
    if (storage == nullptr) {
        return {};
    }
    BusyScope busy(*this);
    RunningInstance& instance =
        *_logicInstances.emplace_back(std::make_unique<RunningInstance>(Engine::Guid::NewGuid()));
    // Copied because a handler may stop the instance, and its record is then erased when `busy`
    // ends.
    std::string id = instance.Id;
    LogicBuilder::Build(*storage, LogicBuildTarget{this, &instance.Data.ComponentInstances,
                                                   &instance.Data.DisposableInstances,
                                                   &instance.Data.HookMethods});
    FireInstanceEntry(instance.Data, id, data);
    // This map gets no empty lists beforehand, so the kind may be missing. It is also missing when
    // an entry handler has already stopped the instance, and then no start method runs.
    if (instance.Data.HookMethods.Has(HookKind::StartHook)) {
        HookMethodMap::List starts = instance.Data.HookMethods.Take(HookKind::StartHook);
        DispatchList(starts, HookKind::StartHook, nullptr, nullptr,
                     [&instance] { return !instance.Stopped; });
    }
    return id;
}

namespace {

// The output point `name` of the entry component, when it is an OUTPUT_POINT<T>.
template <class T>
OUTPUT_POINT<T>* EntryOutput(LogicComponent& entry, const Engine::TypeInfo& type,
                             std::string_view name) {
    const Engine::FieldInfo* field = type.FindPublicField(name);
    // The match must be exact, since the address is later cast from an untyped pointer with
    // nothing else to check it.
    if (field == nullptr || field->Type().Cpp != typeid(OUTPUT_POINT<T>)) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error instance entry [{0}], output [{1}] is missing or of another type",
            entry.GetName(), name));
        return nullptr;
    }
    // The field may be inherited, so the object pointer is first moved to the base part that
    // declares it; the field's address is worked out from there.
    void* self = type.Upcast(type.FromObject(&entry), field->DeclaringType());
    return static_cast<OUTPUT_POINT<T>*>(field->Address(self));
}

} // namespace

void LogicController::FireInstanceEntry(const InstanceLogicData& instance, const std::string& id,
                                        const Engine::Value& data) {
    const Engine::TypeInfo* entryType =
        AssemblyHelper::GetAssemblyType(COMPONENTS_LIBRARY_STR, INSTANCE_ENTRY_CLASS_STR);
    if (entryType == nullptr) {
        return;
    }
    LogicComponent* entry = nullptr;
    for (const auto& component : instance.ComponentInstances) {
        // Compares for the very same class, so a component of a derived class does not count as
        // the entry. The first match in creation order wins.
        if (entryType->Registry().TypeOf(*component) == entryType) {
            entry = component.get();
            break;
        }
    }
    if (entry == nullptr) {
        return;
    }
    // Handlers may stop the instance: the entry stays in memory until this operation ends.
    if (auto* output = EntryOutput<std::string>(*entry, *entryType, "InstanceId")) {
        output->Execute(id);
    }
    if (auto* output = EntryOutput<Engine::Value>(*entry, *entryType, "Data")) {
        output->Execute(data);
    }
}

LogicController::RunningInstance* LogicController::FindRunning(std::string_view id) {
    for (const auto& instance : _logicInstances) {
        // Skipping `Stopping` keeps a `Dispose` that stops its own instance from disposing
        // everything again.
        if (!instance->Stopped && !instance->Stopping && instance->Id == id) {
            return instance.get();
        }
    }
    return nullptr;
}

void LogicController::StopLogicInstance(std::string_view id) {
    RunningInstance* instance = FindRunning(id);
    if (instance == nullptr) {
        return;
    }
    BusyScope busy(*this);
    // Clears the mark on every way out, so an instance whose disposal threw can be found and
    // stopped again. It must be declared after `busy`: it is then destroyed first, while the
    // instance record still exists.
    struct StoppingMark {
        RunningInstance& instance;
        ~StoppingMark() { instance.Stopping = false; }
    } mark{*instance};
    instance->Stopping = true;

    InstanceLogicData& data = instance->Data;
    // The size is read anew each round because a `Dispose` may lead to the disable hook, which
    // clears this vector; the loop then simply ends.
    for (std::size_t i = 0; i < data.DisposableInstances.size(); ++i) {
        data.DisposableInstances[i]->Dispose();
    }
    for (std::size_t i = 0; i < data.ComponentInstances.size(); ++i) {
        Engine::Object::Destroy(data.ComponentInstances[i].get());
    }
    // The destroy takes effect only at the end of the frame, so ownership moves on instead of
    // ending here. `FreeDestroyedComponents` releases the objects later.
    for (auto& component : data.ComponentInstances) {
        _retiredComponents.push_back(std::move(component));
    }
    data.ComponentInstances.clear();
    data.DisposableInstances.clear();
    RetireLists(data.HookMethods);
    // Set last, after the components have been moved out, so erasing the record later frees none
    // of them.
    instance->Stopped = true;
}

void LogicController::HandleDisabled() {
    BusyScope busy(*this);
    for (std::size_t i = 0; i < _disposableInstances.size(); ++i) {
        _disposableInstances[i]->Dispose();
    }
    _disposableInstances.clear();
    RetireLists(_hookMethods);
    // Tells a walk over the scene's start methods to end; it owns its list, so retiring the map's
    // lists does not reach it.
    ++_teardowns;
    // Goes by index with a fresh size, since a `Dispose` may start another instance and so grow
    // the vector; that one is then handled too.
    for (std::size_t i = 0; i < _logicInstances.size(); ++i) {
        RunningInstance& instance = *_logicInstances[i];
        if (instance.Stopped) {
            continue;
        }
        InstanceLogicData& data = instance.Data;
        for (std::size_t j = 0; j < data.DisposableInstances.size(); ++j) {
            data.DisposableInstances[j]->Dispose();
        }
        data.DisposableInstances.clear();
        // Unlike a stop, disabling destroys nothing: the components join the scene's and live
        // until the controller is released.
        for (auto& component : data.ComponentInstances) {
            _components.push_back(std::move(component));
        }
        data.ComponentInstances.clear();
        RetireLists(data.HookMethods);
    }
    // Ends the start walks of instances at their next check and lets the closing scope erase the
    // records.
    for (const auto& instance : _logicInstances) {
        instance->Stopped = true;
    }
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Null can mean an unknown id or an entry whose object is null. A null entry also ends the search,
// so a later duplicate of the id is not tried.
Engine::Object* LogicController::GetObject(std::string_view id) const {
    for (const ObjectLinkData& link : _objectLinks) {
        if (link.Id() == id) {
            return link.Obj();
        }
    }
    return nullptr;
}

void LogicController::Start() {
    CallHookMethod(HookKind::StartHook, true);
}

void LogicController::Update() {
    // Must come before the dispatch, whose `BusyScope` would make the count nonzero and the call a
    // no-op.
    FreeDestroyedComponents();
    CallHookMethod(HookKind::FrameHook, false);
}

void LogicController::LateUpdate() {
    CallHookMethod(HookKind::LateFrameHook, false);
}

void LogicController::FixedUpdate() {
    CallHookMethod(HookKind::FixedStepHook, false);
}

void LogicController::OnGUI() {
    CallHookMethod(HookKind::GuiHook, false);
}

void LogicController::OnApplicationQuit() {
    CallHookMethod(HookKind::QuitHook, false);
}

void LogicController::OnApplicationPause(bool paused) {
    CallHookMethodWithParam(HookKind::PauseHook, paused);
}

void LogicController::OnApplicationFocus(bool focused) {
    CallHookMethodWithParam(HookKind::FocusHook, focused);
}

void LogicController::CallHookMethod(HookKind kind, bool once) {
    BusyScope busy(*this);
    // Instances started during this call wait for the next one; stopped ones are skipped, and a
    // walk over an instance ends when the instance stops (its lists are taken out).
    std::size_t count = _logicInstances.size();
    // No instance is erased while `busy` lives, so the first `count` indices keep naming the same
    // instances. An iterator would break if a method started an instance and the vector
    // reallocated.
    for (std::size_t i = 0; i < count; ++i) {
        RunningInstance& instance = *_logicInstances[i];
        HookMethodMap& map = instance.Data.HookMethods;
        if (instance.Stopped || !map.Has(kind)) {
            continue;
        }
        if (once) {
            HookMethodMap::List list = map.Take(kind);
            DispatchList(list, kind, nullptr, nullptr, [&instance] { return !instance.Stopped; });
        } else {
            // Needs no stop condition of its own, because stopping the instance takes the list's
            // content away and the size check ends the walk.
            DispatchList(*map.Find(kind), kind, nullptr, nullptr, [] { return true; });
        }
    }
    DispatchScene(kind, once, nullptr);
}

void LogicController::CallHookMethodWithParam(HookKind kind, bool value) {
    BusyScope busy(*this);
    std::size_t count = _logicInstances.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningInstance& instance = *_logicInstances[i];
        HookMethodMap::List* list = instance.Data.HookMethods.Find(kind);
        if (instance.Stopped || list == nullptr) {
            continue;
        }
        DispatchList(*list, kind, &value, nullptr, [] { return true; });
    }
    DispatchScene(kind, false, &value);
}

void LogicController::DispatchScene(HookKind kind, bool once, const bool* value) {
    // The list is missing after the disable hook, and for the start kind once `Start` has taken
    // it.
    if (!_hookMethods.Has(kind)) {
        return;
    }
    if (once) {
        // The list is this walk's own; a disable hook during it ends it.
        HookMethodMap::List list = _hookMethods.Take(kind);
        std::uint32_t teardowns = _teardowns;
        DispatchList(list, kind, value, nullptr,
                     [this, teardowns] { return _teardowns == teardowns; });
        return;
    }
    HookWalk*& walks = _walks[static_cast<std::size_t>(kind)];
    HookWalk walk;
    // If a method sets off the same hook again, the inner walk is put in front of the outer one,
    // and a merge can then shift both.
    walk.Next = walks;
    walks = &walk;
    // The walk lives on this stack frame, so it has to leave the chain even when a method throws;
    // otherwise a later merge would write through a dangling pointer.
    struct Unlink {
        HookWalk*& walks;
        HookWalk& walk;
        ~Unlink() { walks = walk.Next; }
    } unlink{walks, walk};
    DispatchList(*_hookMethods.Find(kind), kind, value, &walk, [] { return true; });
}

// Calls the methods in list order, checking the size and `running` before each one, so a stop or
// disable made by one method takes effect before the next. A null `value` passes false to kinds
// that take a bool.
template <class Running>
void LogicController::DispatchList(HookMethodMap::List& list, HookKind kind, const bool* value,
                                   HookWalk* walk, Running running) {
    HookWalk local;
    HookWalk& position = walk != nullptr ? *walk : local;
    // By position, over a list that may grow (a joined graph) or be taken out (disable, stop):
    // either replaces the list's storage, and the old storage, where the running method sits,
    // is kept until the operation ends.
    if (TakesBool(kind)) {
        bool argument = value != nullptr && *value;
        // The counter lives in the walk so that a merge can move it during the call. If it is
        // shifted from 1 to 2, the increment goes on to 3, neither repeating nor skipping a
        // method.
        for (position.Position = 0; position.Position < list.size() && running();
             ++position.Position) {
            list[position.Position].MethodWithParam()(argument);
        }
    } else {
        for (position.Position = 0; position.Position < list.size() && running();
             ++position.Position) {
            list[position.Position].Method()();
        }
    }
}

// Does nothing when `Update` is reached from inside another operation, which may still be using a
// retired component. Those whose destroy has not taken effect yet stay for a later frame.
void LogicController::FreeDestroyedComponents() {
    if (_retiredComponents.empty() || _busy != 0) {
        return;
    }
    std::erase_if(_retiredComponents, [](const std::unique_ptr<LogicComponent>& component) {
        return component->IsDestroyed();
    });
}

// Run only when the last `BusyScope` ends, because dispatches and stops hold references and
// indices into this vector.
void LogicController::CompactInstances() {
    std::erase_if(_logicInstances, [](const std::unique_ptr<RunningInstance>& instance) {
        return instance->Stopped;
    });
}

void LogicController::Describe(Engine::TypeBuilder<LogicController>& t) {
    t.Field("SceneLogicMessages", &LogicController::SceneLogicMessages)
        .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
    t.Field("SceneLogicList", &LogicController::SceneLogicList)
        .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
    t.Field("LastOpenedLogic", &LogicController::LastOpenedLogic)
        .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
    // No method of the class fills this table, which `GetObject` only reads; its entries come in
    // through this serialized field.
    t.Field("_objectLinks", &LogicController::_objectLinks, Engine::MemberAccess::Private)
        .Serialize()
        .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
}

void SceneLogicData::Describe(Engine::TypeBuilder<SceneLogicData>& t) {
    t.Field("_id", &SceneLogicData::_id, Engine::MemberAccess::Private).Serialize();
    t.Field("_data", &SceneLogicData::_data, Engine::MemberAccess::Private).Serialize();
}

// Both members are public, so they are registered without the access argument and `Serialize()`
// call that the private fields carry.
void SceneLogicMessage::Describe(Engine::TypeBuilder<SceneLogicMessage>& t) {
    t.Field("Id", &SceneLogicMessage::Id);
    t.Field("Name", &SceneLogicMessage::Name);
}

void ObjectLinkData::Describe(Engine::TypeBuilder<ObjectLinkData>& t) {
    t.Field("_id", &ObjectLinkData::_id, Engine::MemberAccess::Private).Serialize();
    t.Field("_obj", &ObjectLinkData::_obj, Engine::MemberAccess::Private).Serialize();
}

} // namespace Quelmar
