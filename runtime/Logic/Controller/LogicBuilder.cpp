#include "runtime/Logic/Controller/LogicBuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "runtime/Logic/Controller/HookMethodMap.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/Extensions.h"
#include "runtime/Utility/IDisposable.h"

#include <algorithm>
#include <array>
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
};

// What a build works out once of a component id: for an id of the form graphs give them (a
// GUID text: 36 lower-case hexadecimal digits and dashes, 8-4-4-4-12), its 16 bytes and their
// hash. The packing is one to one, so packed ids are equal exactly when their texts are.
struct LogicBuilder::IdKey {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    std::uint64_t Hash = 0;
    bool Packed = false;

    static IdKey Of(std::string_view text) {
        IdKey key;
        if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
            text[23] != '-') {
            return key;
        }
        std::uint8_t flags = 0;
        auto digits = [&](std::size_t from, std::size_t count, std::uint64_t& half) {
            for (std::size_t i = from; i < from + count; ++i) {
                const std::uint8_t value = HexValues[static_cast<unsigned char>(text[i])];
                flags |= value;
                half = (half << 4) | (value & 0xFu);
            }
        };
        digits(0, 8, key.High);
        digits(9, 4, key.High);
        digits(14, 4, key.High);
        digits(19, 4, key.Low);
        digits(24, 12, key.Low);
        if ((flags & NotHex) != 0) {
            return IdKey{};
        }
        key.Packed = true;
        key.Hash = HashOf(key.High, key.Low);
        return key;
    }

    static std::uint64_t HashOf(std::uint64_t high, std::uint64_t low) {
        std::uint64_t hash = (high ^ (low * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
        return hash ^ (hash >> 29);
    }

private:
    // Each character's value as a lower-case hexadecimal digit, or `NotHex`.
    static constexpr std::uint8_t NotHex = 0x10;
    static constexpr std::array<std::uint8_t, 256> HexValues = [] {
        std::array<std::uint8_t, 256> values{};
        values.fill(NotHex);
        for (std::uint8_t i = 0; i < 10; ++i) {
            values['0' + i] = i;
        }
        for (std::uint8_t i = 0; i < 6; ++i) {
            values['a' + i] = static_cast<std::uint8_t>(10 + i);
        }
        return values;
    }();
};

// Component id to built component, for one build. Packed ids, which graphs use, sit in the
// slots of an open-addressing table together with their component: a lookup reads one small
// slot and no text, so the table of a large graph stays small. Ids of other forms (hand-written
// graphs, tests) are kept by their text.
class ComponentTable {
public:
    using Key = LogicBuilder::IdKey;

    explicit ComponentTable(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count + count / 3) {
            capacity *= 2;
        }
        _slots.resize(capacity);
    }

    /// Asks for the slot where a lookup of `key` starts, so that it does not wait for memory.
    void Prefetch(const Key& key) const {
        if (key.Packed) {
            const Slot* slot = &_slots[key.Hash & Mask()];
            __builtin_prefetch(slot);
            __builtin_prefetch(reinterpret_cast<const char*>(slot + 1) - 1);
        }
    }

    const LogicBuilder::BuiltComponent* Find(std::string_view id, const Key& key) const {
        if (!key.Packed) {
            auto other = _others.find(id);
            return other != _others.end() ? &other->second : nullptr;
        }
        for (std::size_t i = key.Hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = _slots[i];
            if (slot.Value.Component == nullptr) {
                return nullptr;
            }
            if (slot.High == key.High && slot.Low == key.Low) {
                return &slot.Value;
            }
        }
    }

    /// Enters `component` under `id`, which must not be there yet.
    void Insert(std::string_view id, const Key& key,
                const LogicBuilder::BuiltComponent& component) {
        if (!key.Packed) {
            _others.emplace(id, component);
            return;
        }
        if ((_count + 1) * 4 > _slots.size() * 3) {
            Grow();
        }
        Place(Slot{key.High, key.Low, component}, key.Hash);
        ++_count;
    }

private:
    struct Slot {
        std::uint64_t High = 0;
        std::uint64_t Low = 0;
        LogicBuilder::BuiltComponent Value{}; // no component: an empty slot
    };

    std::size_t Mask() const { return _slots.size() - 1; }

    void Place(const Slot& entry, std::uint64_t hash) {
        std::size_t i = hash & Mask();
        while (_slots[i].Value.Component != nullptr) {
            i = (i + 1) & Mask();
        }
        _slots[i] = entry;
    }

    void Grow() {
        std::vector<Slot> old(_slots.size() * 2);
        old.swap(_slots);
        for (const Slot& slot : old) {
            if (slot.Value.Component != nullptr) {
                Place(slot, Key::HashOf(slot.High, slot.Low));
            }
        }
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
    std::unordered_map<std::string_view, LogicBuilder::BuiltComponent> _others;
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
// Hooks are the class's own and inherited methods of any access, a base's private ones too, in
// the order of the class's full method list (bases first).
std::vector<HookEntry> ReadHookMethods(const Engine::TypeInfo& type) {
    std::vector<HookEntry> hooks;
    for (const Engine::MethodInfo* method : type.AllMethods()) {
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
    IOutputPointParse* parse =
        source.Class->OutputParse ? dynamic_cast<IOutputPointParse*>(source.Component) : nullptr;
    if (parse == nullptr) {
        return OutputField(source, pin);
    }
    OutputPointMap points;
    try {
        points = parse->GetOutputPoints();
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
    IInputPointParse* parse =
        target.Class->InputParse ? dynamic_cast<IInputPointParse*>(target.Component) : nullptr;
    if (parse == nullptr) {
        return InputField(target, pin);
    }
    InputPointMap points;
    try {
        points = parse->GetInputPoints();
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

// Asks for the characters of `text`: a GUID text on the heap often straddles two cache lines.
void PrefetchText(const std::string& text) {
    __builtin_prefetch(text.data());
    __builtin_prefetch(text.data() + text.size());
}

// Asks for every cache line of the bytes from `first` up to `end`: the start of a record, which
// the hardware does not fetch early enough when the records are large.
void PrefetchSpan(const void* first, const void* end) {
    constexpr std::uintptr_t Line = 64;
    const auto last = reinterpret_cast<std::uintptr_t>(end) - 1;
    for (auto at = reinterpret_cast<std::uintptr_t>(first) & ~(Line - 1); at <= last; at += Line) {
        __builtin_prefetch(reinterpret_cast<const void*>(at));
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
    // A large graph does not fit in cache: each component's id and parameter texts (stored apart
    // from the records), then its table slot are asked for a few components before they are
    // needed. The ids' keys wait in a ring from when they are worked out until they are used.
    constexpr std::size_t Ring = 16;
    std::array<IdKey, Ring> componentKeys{};
    constexpr std::size_t ComponentRecords = 16;
    constexpr std::size_t ComponentTexts = 8;
    constexpr std::size_t ComponentSlots = 4;
    auto componentAhead = [&](std::size_t i) {
        componentKeys[i % Ring] = IdKey::Of(components[i].Id());
        state.Components.Prefetch(componentKeys[i % Ring]);
    };
    for (std::size_t i = 0; i < std::min(ComponentSlots, components.size()); ++i) {
        componentAhead(i);
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i + ComponentTexts < components.size()) {
            PrefetchText(components[i + ComponentTexts].Id());
            PrefetchText(components[i + ComponentTexts].JsonData);
        }
        if (i + ComponentRecords < components.size()) {
            const ComponentData& record = components[i + ComponentRecords];
            PrefetchSpan(&record.Id(), &record.JsonData + 1);
        }
        if (i + ComponentSlots < components.size()) {
            componentAhead(i + ComponentSlots);
        }
        CreateComponent(components[i], state, componentKeys[i % Ring]);
    }
    SortLinks(storage.Links.Items);
    // The same for the links: their ids' texts, then the slots of both components.
    const std::vector<LinkData>& links = storage.Links.Items;
    constexpr std::size_t LinkRecords = 48;
    constexpr std::size_t LinkTexts = 24;
    constexpr std::size_t LinkSlots = 12;
    std::array<IdKey, 2 * Ring> linkKeys{};
    auto linkAhead = [&](std::size_t i) {
        IdKey& sourceKey = linkKeys[2 * (i % Ring)];
        IdKey& targetKey = linkKeys[2 * (i % Ring) + 1];
        sourceKey = IdKey::Of(links[i].SourceComponent);
        targetKey = IdKey::Of(links[i].TargetComponent);
        state.Components.Prefetch(sourceKey);
        state.Components.Prefetch(targetKey);
    };
    for (std::size_t i = 0; i < std::min(LinkSlots, links.size()); ++i) {
        linkAhead(i);
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i + LinkTexts < links.size()) {
            PrefetchText(links[i + LinkTexts].SourceComponent);
            PrefetchText(links[i + LinkTexts].TargetComponent);
        }
        if (i + LinkRecords < links.size()) {
            const LinkData& record = links[i + LinkRecords];
            PrefetchSpan(&record, &record.InputPoint + 1);
        }
        if (i + LinkSlots < links.size()) {
            linkAhead(i + LinkSlots);
        }
        CreateLink(links[i], state, linkKeys[2 * (i % Ring)], linkKeys[2 * (i % Ring) + 1]);
    }
    target.HookMethods->Sort();
}

void LogicBuilder::CreateComponent(const ComponentData& data, BuildState& state) {
    CreateComponent(data, state, IdKey::Of(data.Id()));
}

void LogicBuilder::CreateComponent(const ComponentData& data, BuildState& state, const IdKey& key) {
    if (!data.IsActive) {
        return;
    }
    if (state.Components.Find(data.Id(), key) != nullptr) {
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
    BuiltComponent built{component, facts.get(), type->FromObject(component)};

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

    state.Components.Insert(data.Id(), key, built);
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
    CreateLink(link, state, IdKey::Of(link.SourceComponent), IdKey::Of(link.TargetComponent));
}

void LogicBuilder::CreateLink(const LinkData& link, BuildState& state, const IdKey& sourceKey,
                              const IdKey& targetKey) {
    if (!link.IsActive) {
        return;
    }
    const BuiltComponent* source = state.Components.Find(link.SourceComponent, sourceKey);
    const BuiltComponent* target = state.Components.Find(link.TargetComponent, targetKey);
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
