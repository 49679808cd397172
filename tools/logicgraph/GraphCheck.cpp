/*
 * Predicts which components and links a graph build would refuse. CheckGraph first walks the
 * components, judging the class of each active one with Examine and filing the component by id;
 * the link pass then looks up both ends in that table and tests the named fields with FieldKind.
 * The component pass has to finish first, since a link may name a component anywhere in the list.
 * The tables hold pointers into each other and into the caller's graph, and none of them outlives
 * the call. Component warnings come before link warnings, each group in list order.
 */
#include "tools/logicgraph/GraphCheck.h"

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/PointTypes.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace LogicGraph {

namespace {

using Quelmar::Core::LogicStorage;
using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;

// What the build would find of one component class.
struct ClassPins {
    const Engine::TypeInfo* Type = nullptr; // null: the build refuses the class
    // Set when an object of the class implements the pin-map interface for that side. CheckGraph
    // then leaves that side of a link untested, because the public fields alone do not settle
    // which points exist.
    bool OutputMap = false;
    bool InputMap = false;
};

ClassPins Examine(const ComponentData& data) {
    ClassPins pins;
    const Engine::TypeInfo* type =
        Quelmar::AssemblyHelper::GetAssemblyType(data.Assembly, data.Type);
    const Engine::TypeInfo* logicComponent =
        Quelmar::AssemblyHelper::Registry().Find<Quelmar::LogicComponent>();
    // The null tests guard the dereference that follows them. If the registry has no
    // LogicComponent entry at all, every class is refused here.
    if (type == nullptr || logicComponent == nullptr || !type->IsSubclassOf(*logicComponent) ||
        !type->CanCreate()) {
        return pins;
    }
    // An object of the class makes its point types known to the link lookup and tells whether
    // it has pin maps; its construction hook does not run, so it touches nothing outside.
    std::unique_ptr<Engine::Object> object = type->CreateObject();
    pins.Type = type;
    pins.OutputMap = dynamic_cast<Quelmar::IOutputPointParse*>(object.get()) != nullptr;
    pins.InputMap = dynamic_cast<Quelmar::IInputPointParse*>(object.get()) != nullptr;
    return pins;
}

// The kind of the public field `name` of `type`, or null when there is no such point or link.
const Quelmar::detail::LinkType* FieldKind(const Engine::TypeInfo& type, std::string_view name) {
    // Null covers both a missing public field and a field whose C++ type is no known point type. A
    // kind that is found may still lack the side wanted, so callers also test its Output or Input.
    const Engine::FieldInfo* field = type.FindPublicField(name);
    return field != nullptr ? Quelmar::detail::FindLinkType(field->Type().Cpp) : nullptr;
}

// An active component paired with the verdict on its class. Both pointers are borrowed: Data from
// the graph's item list, Pins from the classes map, whose entries keep their addresses as more are
// added.
struct Built {
    const ComponentData* Data;
    const ClassPins* Pins;
};

} // namespace

std::vector<std::string> CheckGraph(const LogicStorage& graph) {
    std::vector<std::string> warnings;
    std::map<std::pair<std::string, std::string>, ClassPins> classes;
    std::map<std::string, Built, std::less<>> components; // by id, as the build keeps them
    const auto& items = graph.Components.Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ComponentData& data = items[i];
        if (!data.IsActive) {
            continue; // skipped by the build without a word
        }
        // Ten components of one class create one object, because the verdict is kept per assembly
        // and type pair. The warning below is still given for each component.
        auto [entry, added] = classes.try_emplace({data.Assembly, data.Type});
        if (added) {
            entry->second = Examine(data);
        }
        if (entry->second.Type == nullptr) {
            const Engine::TypeInfo* found =
                Quelmar::AssemblyHelper::GetAssemblyType(data.Assembly, data.Type);
            warnings.push_back(Engine::Format(
                "Components[{0}]: [Quelmar]: error create component, component is not "
                "LogicComponent [type = {1}]",
                i, found != nullptr ? found->Name() : data.Type));
        }
        // Refused components are filed too; the link pass finds their null Type and stays quiet
        // about them. When two active components share an id, the first one stays.
        components.try_emplace(data.Id(), Built{&data, &entry->second});
    }
    // Ids of every component, active or not: a link to an inactive one is skipped silently.
    std::set<std::string_view> known;
    for (const ComponentData& data : items) {
        known.insert(data.Id());
    }

    const auto& links = graph.Links.Items;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const LinkData& link = links[i];
        if (!link.IsActive) {
            continue;
        }
        const std::string where = "Links[" + std::to_string(i) + "]: ";
        bool missing = false;
        for (auto [key, id] :
             {std::pair<const char*, const std::string*>{"SourceComponent", &link.SourceComponent},
              {"TargetComponent", &link.TargetComponent}}) {
            // Each end is tested separately, so a link with two unknown ends yields two lines.
            if (known.count(*id) == 0) {
                warnings.push_back(where + key + " '" + *id +
                                   "' names no component of the graph; the link is skipped");
                missing = true;
            }
        }
        auto source = components.find(link.SourceComponent);
        auto target = components.find(link.TargetComponent);
        // The comparisons with end() must stay ahead of the Pins tests, which dereference the
        // iterators.
        if (missing || source == components.end() || target == components.end() ||
            source->second.Pins->Type == nullptr || target->second.Pins->Type == nullptr) {
            continue; // inactive or refused ends: the build skips the link silently
        }
        const std::string& sourceName = source->second.Data->InstanceName;
        const std::string& targetName = target->second.Data->InstanceName;
        const ClassPins& sourcePins = *source->second.Pins;
        const ClassPins& targetPins = *target->second.Pins;
        if (link.IsVariable) {
            // A variable link needs just this field on the source class; its point names are not
            // looked at.
            if (sourcePins.Type->FindPublicField(link.variableName) == nullptr) {
                warnings.push_back(where + Engine::Format("[Quelmar]: warning for variable link "
                                                          "set, variable not found. [{0}, {1}]",
                                                          sourceName, targetName));
            }
            continue;
        }
        if (!sourcePins.OutputMap) {
            const auto* kind = FieldKind(*sourcePins.Type, link.OutputPoint);
            if (kind == nullptr || kind->Output == nullptr) {
                warnings.push_back(
                    where + Engine::Format("[Quelmar]: error create link, output point is null. "
                                           "Component [{0}], Point [{1}]",
                                           targetName, link.OutputPoint));
                continue;
            }
        }
        // Reached only if the output side passed or has a pin map, so a link with both points
        // wrong gets one line, about the output.
        if (!targetPins.InputMap) {
            const auto* kind = FieldKind(*targetPins.Type, link.InputPoint);
            if (kind == nullptr || kind->Input == nullptr) {
                warnings.push_back(
                    where + Engine::Format("[Quelmar]: error create link, input point is null. "
                                           "Component [{0}], Point [{1}]",
                                           sourceName, link.InputPoint));
            }
        }
    }
    return warnings;
}

} // namespace LogicGraph
