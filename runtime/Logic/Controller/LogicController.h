#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Logic/Controller/HookMethodMap.h"
#include "runtime/Logic/Controller/InstanceLogicData.h"
#include "runtime/Logic/Controller/ObjectLinkData.h"
#include "runtime/Logic/Controller/SceneLogicData.h"
#include "runtime/Logic/Controller/SceneLogicMessage.h"
#include "runtime/LogicComponent/HookKind.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

namespace Core {
class LogicStorage;
}

/// The logic controller of a scene ("Quelmar.LogicController"): an engine component on a scene
/// object of its own that builds the scene's stored graphs when the scene wakes, forwards the
/// engine's hooks to the components in execute order (running logic instances first, then the
/// scene's graphs), joins further graphs, runs and stops logic instances, and holds the scene
/// object table behind `QuelObject` references.
///
/// Ownership: the controller owns every component it builds. Those of the scene's and joined
/// graphs live until the controller is released; a stopped instance's components are destroyed
/// (`Engine::Object::Destroy`, taking effect at the end of the frame, when their destroy hooks
/// run) and freed by the controller at the start of a later frame. Components must stop the
/// routines they started on their host when they are disposed. Releasing the controller runs the
/// destroy hooks of the components it still owns, then frees them.
///
/// Re-entrancy: every operation may be called from a hook method, a point handler or a
/// construction hook, also while a hook is being dispatched: methods of a graph joined during a
/// dispatch whose place lies after the current position are called in the same pass, those
/// before it from the next pass on; an instance started during a dispatch first receives the
/// next one (its start hooks run inside `RunLogicInstance`); an instance stopped during a
/// dispatch receives nothing more. Main thread only.
class LogicController : public Engine::Behaviour {
public:
    LogicController();
    ~LogicController() override;

    /// Scene data kept by the editor; not read at run time.
    std::vector<SceneLogicMessage> SceneLogicMessages;
    /// Scene data: the scene's stored graphs, built in list order by the creation hook.
    std::vector<SceneLogicData> SceneLogicList;
    /// Scene data kept by the editor (the graph last opened); not read at run time.
    std::int32_t LastOpenedLogic = -1;

    /// The current controller: the newest one whose creation hook ran and that was not
    /// disabled since; null when there is none.
    static LogicController* Instance() { return _instance; }

    /// Joins `storage` to the running scene: builds it (sorting its links in place), runs its
    /// start hooks at once, then merges its other hook methods into the scene's lists by execute
    /// order. A joined graph stays until the disable hook. Null (a graph that did not load) does
    /// nothing.
    void RunLogicExternal(Core::LogicStorage* storage);

    /// Runs `storage` as a new logic instance and returns its id (a new GUID text): builds it,
    /// fires the `InstanceId` then `Data` outputs of its first "Quelmar.Components.InstanceLogic"
    /// component with the id and `data`, then runs its start hooks; all before returning. Null
    /// runs nothing and returns "".
    std::string RunLogicInstance(Core::LogicStorage* storage, const Engine::Value& data = {});

    /// Stops the running instance `id`: disposes its disposable components in order, destroys
    /// its components in order and forgets it. An id that is not running does nothing. A
    /// disposal that throws ends the stop there and leaves the instance running.
    void StopLogicInstance(std::string_view id);

    /// The object of the first scene object table entry with this id (exact), or null.
    Engine::Object* GetObject(std::string_view id) const;

    /// Adds a new component `T` to the controller's scene object and returns it; the engine runs
    /// its creation hook during the add (when the object is active).
    template <class T>
    T* RegisterSingletonComponent() {
        return &GetSceneObject().AddComponent<T>();
    }

    void Awake() override { HandleCreated(); }
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDisable() override { HandleDisabled(); }

    static constexpr Engine::StoredName<LogicController> STORED_NAME{"Quelmar.LogicController"};
    static void Describe(Engine::TypeBuilder<LogicController>& t);

protected:
    /// The creation hook: becomes the current controller and builds every graph of
    /// `SceneLogicList`, then logs the loading time. An entry without asset, or whose graph does
    /// not load or cannot be read, is logged and skipped; the others are built.
    void HandleCreated();
    /// The disable hook: disposes every disposable component (the scene's, joined graphs' and
    /// running instances') once, drops every hook list and every instance, and stops being the
    /// current controller. The components stay until the controller is released.
    void HandleDisabled();

private:
    struct RunningInstance;
    struct HookWalk;
    class BusyScope;

    void RunLogicInternal(Core::LogicStorage& storage);
    void CallHookMethod(HookKind kind, bool once);
    void CallHookMethodWithParam(HookKind kind, bool value);
    void DispatchScene(HookKind kind, bool once, const bool* value);
    template <class Running>
    static void DispatchList(HookMethodMap::List& list, HookKind kind, const bool* value,
                             HookWalk* walk, Running running);
    void RetireLists(HookMethodMap& map);
    void MergeHookMethods(HookKind kind, HookMethodMap::List& added);
    void FireInstanceEntry(const InstanceLogicData& instance, const std::string& id,
                           const Engine::Value& data);
    RunningInstance* FindRunning(std::string_view id);
    void FreeDestroyedComponents();
    void CompactInstances();

    inline static LogicController* _instance = nullptr;

    HookMethodMap _hookMethods;
    std::vector<IDisposable*> _disposableInstances;
    // In start order. A stopped instance stays, marked, until no operation holds it.
    std::vector<std::unique_ptr<RunningInstance>> _logicInstances;
    std::vector<ObjectLinkData> _objectLinks;

    // The components of the scene's and joined graphs (and of instances running when the
    // controller was disabled), in creation order.
    std::vector<std::unique_ptr<LogicComponent>> _components;
    // Components of stopped instances, destroyed or waiting for their destroy to take effect.
    std::vector<std::unique_ptr<LogicComponent>> _retiredComponents;
    // Operations under way (dispatches, builds, stops): instances are erased only at zero.
    int _busy = 0;
    // The walks over the scene's hook lists under way, innermost first, per kind.
    std::array<HookWalk*, HookKindCount> _walks{};
    // Disable hooks so far: a walk over the scene's start methods ends when one runs meanwhile.
    std::uint32_t _teardowns = 0;
    // Hook lists taken out (disable, stop) or replaced (merge) while an operation was under way:
    // their elements stay where a walk may be calling one until the last operation ends.
    std::vector<HookMethodMap::List> _retiredLists;
};

} // namespace Quelmar
