#pragma once

#include "runtime/Logic/Storage/LogicStorage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Behaviour;
} // namespace Engine

namespace Quelmar {

class HookMethodData;
class HookMethodMap;
class IDisposable;
class LogicComponent;

/// Where one graph build puts what it makes: the host given to each component, the owner of the
/// components (in creation order), and the lists of disposable components and hook methods the
/// caller collects into. The pointers must outlive the build.
struct LogicBuildTarget {
    Engine::Behaviour* Host = nullptr;
    std::vector<std::unique_ptr<LogicComponent>>* Components = nullptr;
    std::vector<IDisposable*>* Disposables = nullptr;
    HookMethodMap* HookMethods = nullptr;
};

/// The build procedure that turns a stored graph into live components: create every component
/// in stored order (parameters, name, host, construction hook, hook methods), wire the links in
/// call order, then sort the collecting hook lists by execute order. The component classes come
/// from `AssemblyHelper`. A bad component or link is logged and skipped; the build goes on.
/// Main thread only; construction hooks run inside the build.
class LogicBuilder {
public:
    /// What one build knows: the components built so far by id, and what it learnt of their
    /// classes (hook methods, pins). Made by `Build`.
    class BuildState;
    /// One component made by the build, with what the build knows of its class.
    struct BuiltComponent;
    /// What the build works out once of a component id to look it up.
    struct IdKey;

    /// Builds `storage` into `target`. Sorts `storage`'s link list in place (a storage built
    /// again is already sorted).
    static void Build(Core::LogicStorage& storage, const LogicBuildTarget& target);

    /// Builds one component and enters it in the build under its id. An inactive component is
    /// skipped silently; an unknown class, a class that is no logic component, a second
    /// component with an id already built and parameters that do not parse are logged and
    /// skipped. Parameter values of the wrong kind are logged and keep their defaults. A
    /// construction hook that throws is logged; the component stays owned by the target but
    /// takes no part in the graph (no links, hooks or disposal).
    static void CreateComponent(const Core::LogicStorage::ComponentsStorage::ComponentData& data,
                                BuildState& state);

    /// Registers the hook methods of `component`'s class (own and inherited, in the order the
    /// class lists them) into the build's hook-method map, each bound once with its execute
    /// order.
    static void SearchHookMethods(const BuiltComponent& component, BuildState& state);

    /// Wires one link between components of the build. Inactive links and links naming a
    /// component that was not built are skipped silently; missing pins, points and handlers,
    /// value types that cannot be joined, and variable links to a missing field or a variable
    /// of another type are logged and skipped.
    static void CreateLink(const Core::LogicStorage::LinksStorage::LinkData& link,
                           BuildState& state);

    /// Link order: ascending call order, a negative one counting as the largest int32.
    static bool SortingLinks(const Core::LogicStorage::LinksStorage::LinkData& a,
                             const Core::LogicStorage::LinksStorage::LinkData& b);

    /// Hook order: ascending execute order.
    static bool SortingHookMethods(const HookMethodData& a, const HookMethodData& b);

private:
    // `CreateComponent` and `CreateLink` with the keys of the ids, worked out a few items ahead.
    static void CreateComponent(const Core::LogicStorage::ComponentsStorage::ComponentData& data,
                                BuildState& state, const IdKey& key);
    static void CreateLink(const Core::LogicStorage::LinksStorage::LinkData& link,
                           BuildState& state, const IdKey& sourceKey, const IdKey& targetKey);
};

} // namespace Quelmar
