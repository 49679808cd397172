#include "runtime/Logic/Controller/LogicBuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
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
#include <limits>
#include <optional>

namespace Quelmar {

namespace {

using ComponentData = Core::LogicStorage::ComponentsStorage::ComponentData;
using LinkData = Core::LogicStorage::LinksStorage::LinkData;
using BuiltComponent = LogicBuilder::BuiltComponent;

// The display text of a component in log lines: its name and its full class name.
std::string DisplayText(const BuiltComponent& component) {
    return component.Component->GetName() + " (" + component.Type->FullName() + ")";
}

// The address of `field` inside `component`.
void* FieldAddress(const BuiltComponent& component, const Engine::FieldInfo& field) {
    return field.Address(component.Type->Upcast(component.Self, field.DeclaringType()));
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

} // namespace

void LogicBuilder::Build(Core::LogicStorage& storage, const LogicBuildTarget& target) {
    InstanceMap instances;
    instances.reserve(storage.Components.Items.size());
    for (const ComponentData& data : storage.Components.Items) {
        CreateComponent(data, instances, target);
    }
    std::stable_sort(storage.Links.Items.begin(), storage.Links.Items.end(), &SortingLinks);
    for (const LinkData& link : storage.Links.Items) {
        CreateLink(link, instances);
    }
    target.HookMethods->Sort();
}

void LogicBuilder::CreateComponent(const ComponentData& data, InstanceMap& instances,
                                   const LogicBuildTarget& target) {
    if (!data.IsActive) {
        return;
    }
    if (instances.contains(data.Id())) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create component, duplicate component id [{0}], component [{1}] "
            "is skipped",
            data.Id(), data.InstanceName));
        return;
    }

    const Engine::TypeInfo* type = AssemblyHelper::GetAssemblyType(data.Assembly, data.Type);
    const Engine::TypeInfo* baseType = AssemblyHelper::Registry().Find<LogicComponent>();
    if (type == nullptr || baseType == nullptr || !type->IsSubclassOf(*baseType) ||
        !type->CanCreate()) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create component, component is not LogicComponent [type = {0}]",
            type != nullptr ? type->Name() : data.Type));
        return;
    }

    std::optional<nlohmann::ordered_json> parameters;
    if (!data.JsonData.empty()) {
        try {
            parameters = Engine::JsonParse(data.JsonData);
        } catch (const Engine::JsonError& error) {
            Engine::Debug::LogError(Engine::Format(
                "[Quelmar]: error create component, parameters do not parse [type = {0}, id = "
                "{1}]: {2}",
                data.Type, data.Id(), error.what()));
            return;
        }
    }

    std::unique_ptr<Engine::Object> object = type->CreateObject();
    auto* component = dynamic_cast<LogicComponent*>(object.get());
    if (component == nullptr) {
        return; // the registry's factory made another class than it describes
    }
    std::unique_ptr<LogicComponent> owned(component);
    object.release();
    BuiltComponent built{component, type, type->FromObject(component)};

    if (parameters) {
        std::vector<Engine::JsonProblem> problems =
            Engine::JsonApply(*parameters, built.Self, *type);
        if (!problems.empty()) {
            Engine::Debug::LogError(
                Engine::Format("[Quelmar]: error component parameters [{0}, type = {1}]: {2}",
                               data.InstanceName, data.Type, ProblemsLine(problems)));
        }
    }
    component->SetName(data.InstanceName);
    if (const Engine::FieldInfo* host = Extensions::GetFieldRecursive(*type, "_logicHost")) {
        host->Set(type->Upcast(built.Self, host->DeclaringType()),
                  Engine::Value::From(static_cast<Engine::Object*>(target.Host)));
    }
    component->Constructor();

    instances.emplace(data.Id(), built);
    target.Components->push_back(std::move(owned));
    if (auto* disposable = dynamic_cast<IDisposable*>(component)) {
        target.Disposables->push_back(disposable);
    }
    SearchHookMethods(built, *target.HookMethods);
}

void LogicBuilder::SearchHookMethods(const BuiltComponent& component, HookMethodMap& hookMethods) {
    const Engine::TypeInfo& type = *component.Type;
    for (const Engine::MethodInfo* method : type.Methods()) {
        const Engine::Value* kindValue = FindInheritedAttribute(*method, HOOK_KIND_STR);
        if (kindValue == nullptr) {
            continue;
        }
        try {
            if (!kindValue->Is<HookKind>()) {
                throw std::invalid_argument("its \"HookKind\" marker holds no HookKind");
            }
            HookKind kind = kindValue->As<HookKind>();
            HookMethodData data;
            if (const Engine::Value* order =
                    FindInheritedAttribute(*method, ExecuteOrderAttribute::ATTRIBUTE_STR)) {
                if (!order->Is<std::int32_t>()) {
                    throw std::invalid_argument("its \"ExecuteOrder\" marker holds no int32");
                }
                data.Order = order->As<std::int32_t>();
            }
            void* owner = type.Upcast(component.Self, method->DeclaringType());
            if (TakesBool(kind)) {
                data.MethodWithParam = method->Bind<void(bool)>(owner);
            } else {
                data.Method = method->Bind<void()>(owner);
            }
            hookMethods.Append(kind, std::move(data));
        } catch (const std::exception& error) {
            Engine::Debug::LogError(
                Engine::Format("[Quelmar]: error hook method [{0}] of [{1}]: {2}", method->Name(),
                               type.FullName(), error.what()));
        }
    }
}

namespace {

// The output point named `pin` of `source`; nullopt when the pin map refused it (logged).
std::optional<OutputPointHandle> FindOutputPoint(const BuiltComponent& source,
                                                 std::string_view pin) {
    auto fromField = [&source, pin]() -> OutputPointHandle {
        const Engine::FieldInfo* field = source.Type->FindPublicField(pin);
        return field != nullptr
                   ? OutputPointHandle::FromField(FieldAddress(source, *field), field->Type().Cpp)
                   : OutputPointHandle();
    };
    auto* parse = dynamic_cast<IOutputPointParse*>(source.Component);
    if (parse == nullptr) {
        return fromField();
    }
    OutputPointMap points = parse->GetOutputPoints();
    auto entry = points.find(pin);
    if (entry == points.end()) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error parsing output point [{0}]", pin));
        return std::nullopt;
    }
    if (entry->second.IsFieldMarker()) {
        Engine::Debug::Log(Engine::Format("{0}/{1}", DisplayText(source), pin));
        return fromField();
    }
    return entry->second.Point();
}

// The input point named `pin` of `target`; nullopt when the pin map refused it (logged).
std::optional<InputPointHandle> FindInputPoint(const BuiltComponent& target, std::string_view pin) {
    auto fromField = [&target, pin]() -> InputPointHandle {
        const Engine::FieldInfo* field = target.Type->FindPublicField(pin);
        return field != nullptr
                   ? InputPointHandle::FromField(FieldAddress(target, *field), field->Type().Cpp)
                   : InputPointHandle();
    };
    auto* parse = dynamic_cast<IInputPointParse*>(target.Component);
    if (parse == nullptr) {
        return fromField();
    }
    InputPointMap points = parse->GetInputPoints();
    auto entry = points.find(pin);
    if (entry == points.end()) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error parsing input point [{0}]", pin));
        return std::nullopt;
    }
    if (entry->second.IsFieldMarker()) {
        return fromField();
    }
    return entry->second.Point();
}

void BindVariable(const LinkData& link, const BuiltComponent& source,
                  const BuiltComponent& target) {
    const std::string& sourceName = source.Component->GetName();
    const std::string& targetName = target.Component->GetName();
    const Engine::FieldInfo* field = source.Type->FindPublicField(link.variableName);
    if (field == nullptr) {
        Engine::Debug::LogWarning(Engine::Format(
            "[Quelmar]: warning for variable link set, variable not found. [{0}, {1}]", sourceName,
            targetName));
        return;
    }
    const detail::LinkType* kind = detail::FindLinkType(field->Type().Cpp);
    if (kind == nullptr || kind->Variable == nullptr) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error for variable link set, field "
                                               "[{0}] is not a variable link. [{1}, {2}]",
                                               link.variableName, sourceName, targetName));
        return;
    }
    if (!kind->Variable->Bind(FieldAddress(source, *field), *target.Component)) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error for variable link set, [{0}] is no variable of the type of field "
            "[{1}]. [{2}, {3}]",
            DisplayText(target), link.variableName, sourceName, targetName));
    }
}

} // namespace

void LogicBuilder::CreateLink(const LinkData& link, const InstanceMap& instances) {
    if (!link.IsActive) {
        return;
    }
    auto source = instances.find(link.SourceComponent);
    auto target = instances.find(link.TargetComponent);
    if (source == instances.end() || target == instances.end()) {
        return;
    }
    if (link.IsVariable) {
        BindVariable(link, source->second, target->second);
        return;
    }

    const std::string& sourceName = source->second.Component->GetName();
    const std::string& targetName = target->second.Component->GetName();
    std::optional<OutputPointHandle> output = FindOutputPoint(source->second, link.OutputPoint);
    if (!output) {
        return;
    }
    if (!*output) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create link, output point is null. Component [{0}], Point [{1}]",
            targetName, link.OutputPoint));
        return;
    }
    std::optional<InputPointHandle> input = FindInputPoint(target->second, link.InputPoint);
    if (!input) {
        return;
    }
    if (!*input) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create link, input point is null. Component [{0}], Point [{1}]",
            sourceName, link.InputPoint));
        return;
    }
    if (!input->HasHandler()) {
        Engine::Debug::LogError(Engine::Format("[Quelmar]: error create link, input point handler "
                                               "is null.  Component [{0}], Point [{1}], ",
                                               sourceName, link.InputPoint));
        return;
    }
    if (output->Link(*input, &AssemblyHelper::Registry()) != PointLinkResult::Linked) {
        Engine::Debug::LogError(Engine::Format(
            "[Quelmar]: error create link, point value types do not match. Component [{0}], Point "
            "[{1}] -> Component [{2}], Point [{3}]",
            sourceName, link.OutputPoint, targetName, link.InputPoint));
    }
}

bool LogicBuilder::SortingLinks(const LinkData& a, const LinkData& b) {
    auto key = [](const LinkData& link) {
        return link.CallOrder >= 0 ? link.CallOrder : std::numeric_limits<std::int32_t>::max();
    };
    return key(a) < key(b);
}

bool LogicBuilder::SortingHookMethods(const HookMethodData& a, const HookMethodData& b) {
    return a.Order < b.Order;
}

} // namespace Quelmar
