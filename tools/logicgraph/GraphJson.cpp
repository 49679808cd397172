#include "tools/logicgraph/GraphJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace LogicGraph {

namespace {

using Json = nlohmann::ordered_json;
using Quelmar::QueleVector2;
using Quelmar::Core::LogicStorage;
using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;
using GroupData = LogicStorage::GroupsStorage::GroupData;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SourceError(where + ": " + what);
}

std::string At(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Refuses keys the record does not have, so a misspelt field is not silently dropped.
void OnlyKeys(const Json& object, const std::string& where,
              std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) {
        Fail(where.empty() ? "the source" : where, "expected an object");
    }
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view allowed : keys) {
            known = known || key == allowed;
        }
        if (!known) {
            Fail(At(where, key), "not a field of this record");
        }
    }
}

void Text(const Json& object, const std::string& where, const char* key, std::string& field) {
    auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (!found->is_string()) {
        Fail(At(where, key), "expected a string");
    }
    field = found->get<std::string>();
}

void Boolean(const Json& object, const std::string& where, const char* key, bool& field) {
    auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (!found->is_boolean()) {
        Fail(At(where, key), "expected true or false");
    }
    field = found->get<bool>();
}

// A stored float: a number within float range, or "NaN", "Infinity", "-Infinity".
float Float(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity" || text == "-Infinity") {
            float infinity = std::numeric_limits<float>::infinity();
            return text[0] == '-' ? -infinity : infinity;
        }
    }
    if (!value.is_number()) {
        Fail(where, "expected a number");
    }
    double number = value.get<double>();
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(where, "out of the range of a float");
    }
    return static_cast<float>(number);
}

// The shortest decimal that reads back as the same float, so dumps show 0.1, not 0.100000001.
Json FloatJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error; // 32 characters always hold a float
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

std::string IdOf(const Json& object, const std::string& where, bool required) {
    auto found = object.find("Id");
    if (found == object.end()) {
        if (required) {
            Fail(where, "needs an \"Id\" (links name components by it)");
        }
        return {};
    }
    if (!found->is_string()) {
        Fail(At(where, "Id"), "expected a string");
    }
    return found->get<std::string>();
}

// A record with the source's id, or a fresh one when the source gives none.
template <class Record>
Record WithId(const Json& object, const std::string& where, bool required) {
    if (object.is_object() && object.contains("Id")) {
        return Record(Identifier::StoredId{IdOf(object, where, required)});
    }
    IdOf(object, where, required);
    return Record();
}

const Json* List(const Json& source, const char* key) {
    auto found = source.find(key);
    if (found == source.end()) {
        return nullptr;
    }
    if (!found->is_array()) {
        Fail(key, "expected a list");
    }
    return &*found;
}

ComponentData Component(const Json& object, const std::string& where) {
    OnlyKeys(object, where,
             {"Id", "InstanceName", "Comment", "Group", "Type", "Assembly", "JsonData", "Position",
              "Color", "CollapseParameter", "CollapseIOPoints", "InversionPoint",
              "InternalInversionState", "IsActive"});
    auto component = WithId<ComponentData>(object, where, true);
    Text(object, where, "InstanceName", component.InstanceName);
    Text(object, where, "Comment", component.Comment);
    Text(object, where, "Group", component.Group);
    Text(object, where, "Type", component.Type);
    Text(object, where, "Assembly", component.Assembly);
    if (auto json = object.find("JsonData"); json != object.end()) {
        if (json->is_object()) {
            component.JsonData = json->dump();
        } else if (json->is_string()) {
            component.JsonData = json->get<std::string>();
        } else {
            Fail(At(where, "JsonData"), "expected a JSON object or its text");
        }
    }
    if (auto position = object.find("Position"); position != object.end()) {
        std::string at = At(where, "Position");
        OnlyKeys(*position, at, {"x", "y"});
        if (auto x = position->find("x"); x != position->end()) {
            component.Position.x = Float(*x, At(at, "x"));
        }
        if (auto y = position->find("y"); y != position->end()) {
            component.Position.y = Float(*y, At(at, "y"));
        }
    }
    if (auto color = object.find("Color"); color != object.end()) {
        if (color->is_null()) {
            component.Color = std::nullopt;
        } else if (color->is_string()) {
            component.Color = color->get<std::string>();
        } else {
            Fail(At(where, "Color"), "expected a string or null");
        }
    }
    Boolean(object, where, "CollapseParameter", component.CollapseParameter);
    Boolean(object, where, "CollapseIOPoints", component.CollapseIOPoints);
    Boolean(object, where, "InversionPoint", component.InversionPoint);
    Boolean(object, where, "InternalInversionState", component.InternalInversionState);
    Boolean(object, where, "IsActive", component.IsActive);
    return component;
}

LinkData Link(const Json& object, const std::string& where) {
    OnlyKeys(object, where,
             {"Id", "IsVariable", "IsActive", "SourceComponent", "TargetComponent", "OutputPoint",
              "InputPoint", "variableName", "CallOrder", "Color"});
    auto link = WithId<LinkData>(object, where, false);
    Boolean(object, where, "IsVariable", link.IsVariable);
    Boolean(object, where, "IsActive", link.IsActive);
    Text(object, where, "SourceComponent", link.SourceComponent);
    Text(object, where, "TargetComponent", link.TargetComponent);
    Text(object, where, "OutputPoint", link.OutputPoint);
    Text(object, where, "InputPoint", link.InputPoint);
    Text(object, where, "variableName", link.variableName);
    if (auto order = object.find("CallOrder"); order != object.end()) {
        if (!order->is_number_integer() || *order < std::numeric_limits<std::int32_t>::min() ||
            *order > std::numeric_limits<std::int32_t>::max()) {
            Fail(At(where, "CallOrder"), "expected a 32-bit integer");
        }
        link.CallOrder = order->get<std::int32_t>();
    }
    Text(object, where, "Color", link.Color);
    return link;
}

GroupData Group(const Json& object, const std::string& where) {
    OnlyKeys(object, where, {"Id", "Name", "State", "Color"});
    auto group = WithId<GroupData>(object, where, false);
    Text(object, where, "Name", group.Name);
    Boolean(object, where, "State", group.State);
    Text(object, where, "Color", group.Color);
    return group;
}

Json JsonDataJson(const std::string& text) {
    // Shown as an object when that object's compact text is exactly the stored text, so the
    // build writes the same text back; otherwise as the text itself.
    Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && parsed.dump() == text) {
        return parsed;
    }
    return text;
}

} // namespace

LogicStorage GraphFromJson(const Json& source) {
    OnlyKeys(source, "", {"Id", "Name", "SceneName", "Components", "Links", "Groups"});
    LogicStorage graph;
    Text(source, "", "Id", graph.Id);
    Text(source, "", "Name", graph.Name);
    Text(source, "", "SceneName", graph.SceneName);
    if (const Json* components = List(source, "Components")) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            graph.Components.Items.push_back(
                Component((*components)[i], "Components[" + std::to_string(i) + "]"));
        }
    }
    if (const Json* links = List(source, "Links")) {
        for (std::size_t i = 0; i < links->size(); ++i) {
            graph.Links.Items.push_back(Link((*links)[i], "Links[" + std::to_string(i) + "]"));
        }
    }
    if (const Json* groups = List(source, "Groups")) {
        for (std::size_t i = 0; i < groups->size(); ++i) {
            graph.Groups.Items.push_back(Group((*groups)[i], "Groups[" + std::to_string(i) + "]"));
        }
    }
    return graph;
}

Json GraphToJson(const LogicStorage& graph) {
    Json components = Json::array();
    for (const ComponentData& c : graph.Components.Items) {
        components.push_back(
            {{"Id", c.Id()},
             {"InstanceName", c.InstanceName},
             {"Comment", c.Comment},
             {"Group", c.Group},
             {"Type", c.Type},
             {"Assembly", c.Assembly},
             {"JsonData", JsonDataJson(c.JsonData)},
             {"Position", {{"x", FloatJson(c.Position.x)}, {"y", FloatJson(c.Position.y)}}},
             {"Color", c.Color ? Json(*c.Color) : Json(nullptr)},
             {"CollapseParameter", c.CollapseParameter},
             {"CollapseIOPoints", c.CollapseIOPoints},
             {"InversionPoint", c.InversionPoint},
             {"InternalInversionState", c.InternalInversionState},
             {"IsActive", c.IsActive}});
    }
    Json links = Json::array();
    for (const LinkData& l : graph.Links.Items) {
        links.push_back({{"Id", l.Id()},
                         {"IsVariable", l.IsVariable},
                         {"IsActive", l.IsActive},
                         {"SourceComponent", l.SourceComponent},
                         {"TargetComponent", l.TargetComponent},
                         {"OutputPoint", l.OutputPoint},
                         {"InputPoint", l.InputPoint},
                         {"variableName", l.variableName},
                         {"CallOrder", l.CallOrder},
                         {"Color", l.Color}});
    }
    Json groups = Json::array();
    for (const GroupData& g : graph.Groups.Items) {
        groups.push_back(
            {{"Id", g.Id()}, {"Name", g.Name}, {"State", g.State}, {"Color", g.Color}});
    }
    return {{"Id", graph.Id},           {"Name", graph.Name}, {"SceneName", graph.SceneName},
            {"Components", components}, {"Links", links},     {"Groups", groups}};
}

} // namespace LogicGraph
