#include "runtime/Logic/Controller/LogicBuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "runtime/Logic Component/IInputPointParse.h"
#include "runtime/Logic Component/IOutputPointParse.h"
#include "runtime/Logic Component/LogicComponent.h"
#include "runtime/Logic/Controller/HookMethodMap.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/Extensions.h"
#include "runtime/Utility/IDisposable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quelmar {

namespace {

using ComponentData = Core::LogicStorage::ComponentsStorage::ComponentData;
using LinkData = Core::LogicStorage::LinksStorage::LinkData;

// One hook method of a class, as its markers describe it.
struct HookEntry {
    const Engine::MethodInfo* Method;
    HookKind Kind;
    std::int32_t Order;
};

// A pin or variable-link name looked up on a class: its public field and the field's link kind.
struct PinEntry {
    std::string_view Name;
    const Engine::FieldInfo* Field;
    const detail::LinkType* Kind;
};

} // namespace

// What a build learns of one component class, once per build. Whether the class implements an
// interface is asked of its first component only: a failing cross-cast is slow, and most classes
// implement none of them.
struct ClassFacts {
    const Engine::TypeInfo* Type = nullptr;
    const Engine::FieldInfo* HostField = nullptr;
    std::vector<HookEntry> Hooks;
    std::vector<PinEntry> Pins;
    bool Examined = false;
    bool OutputParse = false;
    bool InputParse = false;
    bool Disposable = false;
};

struct LogicBuilder::BuiltComponent {
    LogicComponent* Component;
    ClassFacts* Class;
    void* Self; // the component's address as exactly its class
    IOutputPointParse* OutputParse;
    IInputPointParse* InputParse;
};

// Component id to built component, for one build. The slots (a hash tag and an entry number)
// are small enough to stay in cache for large graphs; the entries keep their ids' texts
// inline when they fit (GUID texts do), so confirming a match does not read the storage again.
class ComponentTable {
public:
    explicit ComponentTable(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count * 2) {
            capacity *= 2;
        }
        _slots.resize(capacity);
        _entries.reserve(count);
    }

    const LogicBuilder::BuiltComponent* Find(std::string_view id) const {
        return Find(id, Hash(id));
    }

    /// `Find` with the id's `Hash`, computed ahead.
    const LogicBuilder::BuiltComponent* Find(std::string_view id, std::uint64_t hash) const {
        auto tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = _slots[i];
            if (slot.Entry == 0) {
                return nullptr;
            }
            const Entry& entry = _entries[slot.Entry - 1];
            if (slot.Tag == tag && entry.Matches(id)) {
                return &entry.Value;
            }
        }
    }

    /// Enters `component` under `id`, which must not be there yet.
    void Insert(std::string_view id, const LogicBuilder::BuiltComponent& component) {
        if ((_entries.size() + 1) * 2 > _slots.size()) {
            Grow();
        }
        Entry& entry = _entries.emplace_back();
        entry.Key = id;
        entry.Value = component;
        entry.Inline = id.size() <= sizeof(entry.Text);
        if (entry.Inline) {
            std::memcpy(entry.Text, id.data(), id.size());
        }
        Place(Hash(id), static_cast<std::uint32_t>(_entries.size()));
    }

    /// Asks for the first slot of a lookup of `hash`, and for its entry when the slot is in
    /// cache already, so that a lookup a few steps later does not wait for memory.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&_slots[hash & Mask()]); }
    void PrefetchEntry(std::uint64_t hash) const {
        std::uint32_t entry = _slots[hash & Mask()].Entry;
        if (entry != 0) {
            __builtin_prefetch(&_entries[entry - 1]);
        }
    }

    static std::uint64_t Hash(std::string_view text) {
        std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, text.data() + i, 8);
            hash = (hash ^ chunk) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, text.data() + i, text.size() - i);
        hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 29);
    }

private:
    struct Slot {
        std::uint32_t Tag = 0;
        std::uint32_t Entry = 0; // 1-based; 0: empty
    };
    struct Entry {
        bool Matches(std::string_view id) const {
            return id.size() == Key.size() &&
                   std::memcmp(Inline ? Text : Key.data(), id.data(), id.size()) == 0;
        }

        char Text[40] = {};
        bool Inline = false;
        std::string_view Key;
        LogicBuilder::BuiltComponent Value{};
    };

    std::size_t Mask() const { return _slots.size() - 1; }

    void Place(std::uint64_t hash, std::uint32_t entry) {
        std::size_t i = hash & Mask();
        while (_slots[i].Entry != 0) {
            i = (i + 1) & Mask();
        }
        _slots[i] = Slot{static_cast<std::uint32_t>(hash >> 32), entry};
    }

    void Grow() {
        _slots.assign(_slots.size() * 2, Slot{});
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            Place(Hash(_entries[i].Key), static_cast<std::uint32_t>(i + 1));
        }
    }

    std::vector<Slot> _slots;
    std::vector<Entry> _entries;
};

class LogicBuilder::BuildState {
public:
    BuildState(const LogicBuildTarget& target, std::size_t components)
        : Target(target)
        , Components(components)
        , Registry(AssemblyHelper::Registry())
        , LogicComponentType(Registry.Find<LogicComponent>()) {}

    const LogicBuildTarget& Target;
    ComponentTable Components;
    const Engine::TypeRegistry& Registry;
    const Engine::TypeInfo* LogicComponentType;
    std::unordered_map<const Engine::TypeInfo*, std::unique_ptr<ClassFacts>> Classes;
    // The class of the previous component: stored graphs often list one class many times.
    const ComponentData* Previous = nullptr;
    const Engine::TypeInfo* PreviousType = nullptr;
};

namespace {

// The display text of a component in log lines: its name and its full class name.
std::string DisplayText(const LogicBuilder::BuiltComponent& component) {
    return component.Component->GetName() + " (" + component.Class->Type->FullName() + ")";
}

std::string ProblemsLine(const std::vector<Engine::JsonProblem>& problems) {
    std::string text;
    for (const Engine::JsonProblem& problem : problems) {
        if (!text.empty()) {
            text += "; ";
        }
        text += problem.Path.empty() ? std::string("(root)") : problem.Path;
        text += ": ";
        text += problem.Message;
    }
    return text;
}

// A method's marker `name`, or that of the method it overrides when it has none of its own.
const Engine::Value* FindInheritedAttribute(const Engine::MethodInfo& method,
                                            std::string_view name) {
    const Engine::MethodInfo* current = &method;
    while (current != nullptr) {
        if (const Engine::Value* value = current->Attributes().Find(name)) {
            return value;
        }
        if (!current->IsOverride()) {
            return nullptr;
        }
        const Engine::MethodInfo* overridden = nullptr;
        for (const Engine::TypeInfo* base = current->DeclaringType().Base();
             base != nullptr && overridden == nullptr; base = base->Base()) {
            for (const Engine::MethodInfo& candidate : base->OwnMethods()) {
                if (candidate.Name() == current->Name() &&
                    candidate.Parameters().size() == current->Parameters().size()) {
                    overridden = &candidate;
                    break;
                }
            }
        }
        current = overridden;
    }
    return nullptr;
}

// Reads the hook methods of `type` from their markers; a marker of the wrong kind is logged.
std::vector<HookEntry> ReadHookMethods(const Engine::TypeInfo& type) {
    std::vector<HookEntry> hooks;
    for (const Engine::MethodInfo* method : type.Methods()) {
        const Engine::Value* kind = FindInheritedAttribute(*method, HOOK_KIND_STR);
        if (kind == nullptr) {
            continue;
        }
        const Engine::Value* order =
            FindInheritedAttribute(*method, ExecuteOrderAttribute::ATTRIBUTE_STR);
        const char* fault = nullptr;
        if (!kind->Is<HookKind>()) {
            fault = "its \"HookKind\" marker holds no HookKind";
        } else if (order != nullptr && !order->Is<std::int32_t>()) {
            fault = "its \"ExecuteOrder\" marker holds no int32";
        } else if (TakesBool(kind->As<HookKind>()) ? !method->HasSignature<void(bool)>()
                                                   : !method->HasSignature<void()>()) {
            fault = "its signature does not fit its hook kind";
        }
        if (fault != nullptr) {
            Engine::Debug::LogError(
                Engine::Format("[Quelmar]: error hook method [{0}] of [{1}]: {2}", method->Name(),
                               type.FullName(), fault));
            continue;
        }
        hooks.push_back(HookEntry{method, kind->As<HookKind>(),
                                  order != nullptr ? order->As<std::int32_t>()
                                                   : ExecuteOrderAttribute::DEFAULT_ORDER});
    }
    return hooks;
}

// The public field `name` of the component's class and its link kind (cached per class).
const PinEntry& FindPin(const LogicBuilder::BuiltComponent& component, std::string_view name) {
    for (const PinEntry& pin : component.Class->Pins) {
        if (pin.Name == name) {
            return pin;
        }
    }
    const Engine::FieldInfo* field = component.Class->Type->FindPublicField(name);
    const detail::LinkType* kind =
        field != nullptr ? detail::FindLinkType(field->Type().Cpp) : nullptr;
    return component.Class->Pins.emplace_back(PinEntry{name, field, kind});
}

void* FieldAddress(const LogicBuilder::BuiltComponent& component, const Engine::FieldInfo& field) {
    return field.Address(component.Class->Type->Upcast(component.Self, field.DeclaringType()));
}

OutputPointHandle OutputField(const LogicBuilder::BuiltComponent& source, std::string_view pin) {
    const PinEntry& entry = FindPin(source, pin);
    if (entry.Kind == nullptr || entry.Kind->Output == nullptr) {
        return {};
    }
    return OutputPointHandle::FromField(FieldAddress(source, *entry.Field), entry.Kind->Output);
}

InputPointHandle InputField(const LogicBuilder::BuiltComponent& target, std::string_view pin) {
    const PinEntry& entry = FindPin(target, pin);
    if (entry.Kind == nullptr || entry.Kind->Input == nullptr) {
        return {};
    }
    return InputPointHandle::FromField(FieldAddress(target, *entry.Field), entry.Kind->Input);
}

// The output point named `pin` of `source`; nullopt when the pin map refused it (logged).
std::optional<OutputPointHandle> FindOutputPoint(const LogicBuilder::BuiltComponent& source,
                                                 std::string_view pin) {
    if (source.OutputParse == nullptr) {
        return OutputField(source, pin);
    }
    OutputPointMap points;
    try {
        points = source.OutputParse->GetOutputPoints();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(
            Engine::Format("[Quelmar]: error parsing output point [{0}]: {1}", pin, error.what()));
        return std::nullopt;
    }
    auto entry = points.find(pin);
    if (entry == points.end()) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error parsing output point [{0}]", pin));
        return std::nullopt;
    }
    if (entry->second.IsFieldMarker()) {
        Engine::Debug::Log(Engine::Format("{0}/{1}", DisplayText(source), pin));
        return OutputField(source, pin);
    }
    return entry->second.Point();
}

// The input point named `pin` of `target`; nullopt when the pin map refused it (logged).
std::optional<InputPointHandle> FindInputPoint(const LogicBuilder::BuiltComponent& target,
                                               std::string_view pin) {
    if (target.InputParse == nullptr) {
        return InputField(target, pin);
    }
    InputPointMap points;
    try {
        points = target.InputParse->GetInputPoints();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(
            Engine::Format("[Quelmar]: error parsing input point [{0}]: {1}", pin, error.what()));
        return std::nullopt;
    }
    auto entry = points.find(pin);
    if (entry == points.end()) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error parsing input point [{0}]", pin));
        return std::nullopt;
    }
    if (entry->second.IsFieldMarker()) {
        return InputField(target, pin);
    }
    return entry->second.Point();
}

void BindVariable(const LinkData& link, const LogicBuilder::BuiltComponent& source,
                  const LogicBuilder::BuiltComponent& target) {
    const std::string& sourceName = source.Component->GetName();
    const std::string& targetName = target.Component->GetName();
    const PinEntry& entry = FindPin(source, link.variableName);
    if (entry.Field == nullptr) {
        Engine::Debug::LogWarning(Engine::Format(
            "[Quelmar]: warning for variable link set, variable not found. [{0}, {1}]", sourceName,
            targetName));
        return;
    }
    if (entry.Kind == nullptr || entry.Kind->Variable == nullptr) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error for variable link set, field "
                                               "[{0}] is not a variable link. [{1}, {2}]",
                                               link.variableName, sourceName, targetName));
        return;
    }
    if (!entry.Kind->Variable->Bind(FieldAddress(source, *entry.Field), *target.Component)) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error for variable link set, [{0}] is no variable of the type of field "
            "[{1}]. [{2}, {3}]",
            DisplayText(target), link.variableName, sourceName, targetName));
    }
}

// The link's place in the wiring order.
std::int32_t LinkKey(const LinkData& link) {
    return link.CallOrder >= 0 ? link.CallOrder : std::numeric_limits<std::int32_t>::max();
}

// Sorts the links by call order in place, keeping stored order among equal keys. The records
// are moved once each, and not at all when they are in order already (a graph built again).
void SortLinks(std::vector<LinkData>& links) {
    if (std::is_sorted(links.begin(), links.end(), [](const LinkData& a, const LinkData& b) {
            return LinkKey(a) < LinkKey(b);
        })) {
        return;
    }
    std::vector<std::int32_t> keys(links.size());
    std::transform(links.begin(), links.end(), keys.begin(), &LinkKey);
    std::vector<std::size_t> order(links.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<LinkData> sorted;
    sorted.reserve(links.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(links[index]));
    }
    links = std::move(sorted);
}

} // namespace

void LogicBuilder::Build(Core::LogicStorage& storage, const LogicBuildTarget& target) {
    BuildState state(target, storage.Components.Items.size());
    const std::vector<ComponentData>& components = storage.Components.Items;
    // Room for every component at once, growing as push_back would when a target is reused.
    std::vector<std::unique_ptr<LogicComponent>>& built = *target.Components;
    if (built.capacity() < built.size() + components.size()) {
        built.reserve(std::max(built.size() + components.size(), 2 * built.capacity()));
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i + 8 < components.size()) {
            __builtin_prefetch(components[i + 8].Id().data());
            __builtin_prefetch(components[i + 8].JsonData.data());
        }
        if (i + 4 < components.size()) {
            state.Components.Prefetch(ComponentTable::Hash(components[i + 4].Id()));
        }
        CreateComponent(components[i], state);
    }
    SortLinks(storage.Links.Items);
    // A large graph does not fit in cache: each link's ids (stored apart from the records), then
    // its table slots, then its table entries are asked for a few links before they are needed.
    // The ids' hashes wait in a ring from when they are computed until their link is wired.
    const std::vector<LinkData>& links = storage.Links.Items;
    constexpr std::size_t Texts = 24;
    constexpr std::size_t Slots = 12;
    constexpr std::size_t Entries = 4;
    constexpr std::size_t Ring = 16; // a power of two above Slots
    std::array<std::uint64_t, 2 * Ring> hashes{};
    auto sourceHash = [&hashes](std::size_t i) -> std::uint64_t& { return hashes[2 * (i % Ring)]; };
    auto targetHash = [&hashes](std::size_t i) -> std::uint64_t& {
        return hashes[2 * (i % Ring) + 1];
    };
    auto hashAhead = [&](std::size_t i) {
        sourceHash(i) = ComponentTable::Hash(links[i].SourceComponent);
        targetHash(i) = ComponentTable::Hash(links[i].TargetComponent);
        state.Components.Prefetch(sourceHash(i));
        state.Components.Prefetch(targetHash(i));
    };
    for (std::size_t i = 0; i < std::min(Slots, links.size()); ++i) {
        hashAhead(i);
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i + Texts < links.size()) {
            __builtin_prefetch(links[i + Texts].SourceComponent.data());
            __builtin_prefetch(links[i + Texts].TargetComponent.data());
        }
        if (i + Slots < links.size()) {
            hashAhead(i + Slots);
        }
        if (i + Entries < links.size()) {
            state.Components.PrefetchEntry(sourceHash(i + Entries));
            state.Components.PrefetchEntry(targetHash(i + Entries));
        }
        CreateLink(links[i], state, sourceHash(i), targetHash(i));
    }
    target.HookMethods->Sort();
}

void LogicBuilder::CreateComponent(const ComponentData& data, BuildState& state) {
    if (!data.IsActive) {
        return;
    }
    if (state.Components.Find(data.Id()) != nullptr) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create component, duplicate component id [{0}], component [{1}] "
            "is skipped",
            data.Id(), data.InstanceName));
        return;
    }

    const Engine::TypeInfo* type = nullptr;
    if (state.Previous != nullptr && state.Previous->Type == data.Type &&
        state.Previous->Assembly == data.Assembly) {
        type = state.PreviousType;
    } else {
        type = AssemblyHelper::GetAssemblyType(data.Assembly, data.Type);
        state.Previous = &data;
        state.PreviousType = type;
    }
    if (type == nullptr || state.LogicComponentType == nullptr ||
        !type->IsSubclassOf(*state.LogicComponentType) || !type->CanCreate()) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create component, component is not LogicComponent [type = {0}]",
            type != nullptr ? type->Name() : data.Type));
        return;
    }

    std::unique_ptr<ClassFacts>& facts = state.Classes[type];
    if (facts == nullptr) {
        facts = std::make_unique<ClassFacts>();
        facts->Type = type;
        facts->HostField = Extensions::GetFieldRecursive(*type, "_logicHost");
        facts->Hooks = ReadHookMethods(*type);
    }

    std::unique_ptr<Engine::Object> object = type->CreateObject();
    auto* component = dynamic_cast<LogicComponent*>(object.get());
    if (component == nullptr) {
        return; // the registry's factory made another class than it describes
    }
    std::unique_ptr<LogicComponent> owned(component);
    object.release();
    if (!facts->Examined) {
        facts->Examined = true;
        facts->OutputParse = dynamic_cast<IOutputPointParse*>(component) != nullptr;
        facts->InputParse = dynamic_cast<IInputPointParse*>(component) != nullptr;
        facts->Disposable = dynamic_cast<IDisposable*>(component) != nullptr;
    }
    BuiltComponent built{component, facts.get(), type->FromObject(component),
                         facts->OutputParse ? dynamic_cast<IOutputPointParse*>(component) : nullptr,
                         facts->InputParse ? dynamic_cast<IInputPointParse*>(component) : nullptr};

    if (!data.JsonData.empty()) {
        std::vector<Engine::JsonProblem> problems;
        try {
            problems = Engine::JsonApplyText(data.JsonData, built.Self, *type);
        } catch (const Engine::JsonError& error) {
            // Nothing was applied: a text that does not parse is refused as a whole, and the
            // component (not yet owned by the graph) goes with it.
            Engine::Debug::LogError(Engine::Format(
                "[Quelmar]: error create component, parameters do not parse [type = {0}, id = "
                "{1}]: {2}",
                data.Type, data.Id(), error.what()));
            return;
        }
        if (!problems.empty()) {
            Engine::Debug::LogError(
                Engine::Format("[Quelmar]: error component parameters [{0}, type = {1}]: {2}",
                               data.InstanceName, data.Type, ProblemsLine(problems)));
        }
    }
    component->SetName(data.InstanceName);
    if (const Engine::FieldInfo* host = facts->HostField) {
        void* owner = type->Upcast(built.Self, host->DeclaringType());
        if (host->Type().Kind == Engine::ValueKind::Object &&
            host->Type().Cpp == typeid(Engine::Behaviour)) {
            *static_cast<Engine::Behaviour**>(host->Address(owner)) = state.Target.Host;
        } else {
            host->Set(owner, Engine::Value::From(static_cast<Engine::Object*>(state.Target.Host)));
        }
    }
    // The component is owned from here on, also when its construction hook fails: the hook may
    // have started routines or subscriptions that still point at it.
    state.Target.Components->push_back(std::move(owned));
    try {
        component->Constructor();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create component, construction hook failed [type = {0}, id = {1}]: "
            "{2}",
            data.Type, data.Id(), error.what()));
        return;
    }

    state.Components.Insert(data.Id(), built);
    if (facts->Disposable) {
        state.Target.Disposables->push_back(dynamic_cast<IDisposable*>(component));
    }
    SearchHookMethods(built, state);
}

void LogicBuilder::SearchHookMethods(const BuiltComponent& component, BuildState& state) {
    const Engine::TypeInfo& type = *component.Class->Type;
    for (const HookEntry& hook : component.Class->Hooks) {
        void* owner = type.Upcast(component.Self, hook.Method->DeclaringType());
        if (TakesBool(hook.Kind)) {
            state.Target.HookMethods->Append(
                hook.Kind, HookMethodData(hook.Order, hook.Method->Bind<void(bool)>(owner)));
        } else {
            state.Target.HookMethods->Append(
                hook.Kind, HookMethodData(hook.Order, hook.Method->Bind<void()>(owner)));
        }
    }
}

void LogicBuilder::CreateLink(const LinkData& link, BuildState& state) {
    CreateLink(link, state, ComponentTable::Hash(link.SourceComponent),
               ComponentTable::Hash(link.TargetComponent));
}

void LogicBuilder::CreateLink(const LinkData& link, BuildState& state, std::uint64_t sourceHash,
                              std::uint64_t targetHash) {
    if (!link.IsActive) {
        return;
    }
    const BuiltComponent* source = state.Components.Find(link.SourceComponent, sourceHash);
    const BuiltComponent* target = state.Components.Find(link.TargetComponent, targetHash);
    if (source == nullptr || target == nullptr) {
        return;
    }
    if (link.IsVariable) {
        BindVariable(link, *source, *target);
        return;
    }

    std::optional<OutputPointHandle> output = FindOutputPoint(*source, link.OutputPoint);
    if (!output) {
        return;
    }
    if (!*output) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create link, output point is null. Component [{0}], Point [{1}]",
            target->Component->GetName(), link.OutputPoint));
        return;
    }
    std::optional<InputPointHandle> input = FindInputPoint(*target, link.InputPoint);
    if (!input) {
        return;
    }
    if (!*input) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create link, input point is null. Component [{0}], Point [{1}]",
            source->Component->GetName(), link.InputPoint));
        return;
    }
    if (!input->HasHandler()) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error create link, input point handler "
                                               "is null.  Component [{0}], Point [{1}], ",
                                               source->Component->GetName(), link.InputPoint));
        return;
    }
    if (output->Link(*input, &state.Registry) != PointLinkResult::Linked) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create link, point value types do not match. Component [{0}], Point "
            "[{1}] -> Component [{2}], Point [{3}]",
            source->Component->GetName(), link.OutputPoint, target->Component->GetName(),
            link.InputPoint));
    }
}

bool LogicBuilder::SortingLinks(const LinkData& a, const LinkData& b) {
    return LinkKey(a) < LinkKey(b);
}

bool LogicBuilder::SortingHookMethods(const HookMethodData& a, const HookMethodData& b) {
    return a.Order < b.Order;
}

} // namespace Quelmar
