/*
 * Converts graphs between their stored form and editable JSON. GraphFromJson wraps the source in a
 * JsonView and hands each array element to Component, Link or Group, which start from a default
 * record and overwrite the fields the source gives. Faults are gathered in the caller's problem
 * list instead of stopping the read, and a single new one discards the whole graph. GraphToJson
 * goes the other way and writes every field, with FloatJson and JsonDataJson choosing forms that
 * the reader turns back into the same stored values. A new field therefore has to be added to the
 * key list, the reader and the writer together, or dumps would be refused when read back.
 */
#include "tools/logicgraph/GraphJson.h"

#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"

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
using Engine::JsonView;
using Quelmar::Core::LogicStorage;
using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;
using GroupData = LogicStorage::GroupsStorage::GroupData;

// Refuses keys the record does not have, so a misspelt field is not silently dropped. False
// when the value is no object.
bool OnlyKeys(const JsonView& object, std::initializer_list<std::string_view> keys) {
    if (!object.ExpectObject()) {
        return false;
    }
    // An unknown key is reported but does not change the result, so the caller goes on reading the
    // known fields and one run shows more of the faults.
    object.ForEachMember([&](const std::string& key, const JsonView&) {
        bool known = false;
        for (std::string_view allowed : keys) {
            known = known || key == allowed;
        }
        if (!known) {
            object.Problem(key, "not a field of this record");
        }
    });
    return true;
}

// Overwrites the field only when the view yields a text; otherwise the record's default stays.
// Boolean below follows the same rule.
void Text(const JsonView& object, const char* key, std::string& field) {
    if (std::optional<std::string> text = object.Text(key)) {
        field = std::move(*text);
    }
}

void Boolean(const JsonView& object, const char* key, bool& field) {
    if (std::optional<bool> value = object.Bool(key)) {
        field = *value;
    }
}

// A stored float: a number within float range, or "NaN", "Infinity", "-Infinity".
void Float(const JsonView& object, const char* key, float& field) {
    std::optional<JsonView> member = object.Member(key);
    if (!member) {
        return;
    }
    // The three names stand in for values JSON numbers cannot express. Another string falls
    // through to the number read below, just as a value of a different kind does.
    if (member->Value().is_string()) {
        std::optional<std::string> text = member->AsText();
        if (text == "NaN") {
            field = std::numeric_limits<float>::quiet_NaN();
            return;
        }
        if (text == "Infinity" || text == "-Infinity") {
            float infinity = std::numeric_limits<float>::infinity();
            field = (*text)[0] == '-' ? -infinity : infinity;
            return;
        }
    }
    std::optional<double> number = object.Number(key);
    if (!number) {
        return;
    }
    // The test must come before the cast, since converting a double beyond float range is
    // undefined behaviour. For example 1e39 is refused, the largest float being about 3.4e38,
    // while a number in range is rounded to the nearest float.
    if (std::abs(*number) > std::numeric_limits<float>::max()) {
        object.Problem(key, "out of the range of a float");
        return;
    }
    field = static_cast<float>(*number);
}

// The shortest decimal that reads back as the same float, so dumps show 0.1, not 0.100000001.
Json FloatJson(float value) {
    // JSON has no literal for NaN or the infinities, and the library would dump them as null. The
    // names written here are the ones Float accepts.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error; // 32 characters always hold a float
    // The digits are read back as a double because the JSON library stores and prints doubles: the
    // float 0.1 gives the text "0.1", then the double 0.1. Widening the float directly would print
    // 0.10000000149011612. The temporary string supplies the terminating zero that strtod needs
    // and to_chars does not write.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// A record with the source's id, or a fresh one when the source gives none.
template <class Record>
Record WithId(const JsonView& object, bool required) {
    if (std::optional<std::string> id = object.Text("Id")) {
        return Record(Identifier::StoredId{std::move(*id)});
    }
    // The Has test keeps this message for an absent id, not for one that is present but
    // unreadable. The record returned below is then just a placeholder, as the new problem makes
    // GraphFromJson drop the graph.
    if (required && !object.Has("Id")) {
        object.Problem("needs an \"Id\" (links name components by it)");
    }
    return Record();
}

// Builds one component record. A default record comes back if the value is no object, and it goes
// no further than the list GraphFromJson discards.
ComponentData Component(const JsonView& object) {
    if (!OnlyKeys(object, {"Id", "InstanceName", "Comment", "Group", "Type", "Assembly", "JsonData",
                           "Position", "Color", "CollapseParameter", "CollapseIOPoints",
                           "InversionPoint", "InternalInversionState", "IsActive"})) {
        return ComponentData();
    }
    auto component = WithId<ComponentData>(object, true);
    Text(object, "InstanceName", component.InstanceName);
    Text(object, "Comment", component.Comment);
    Text(object, "Group", component.Group);
    Text(object, "Type", component.Type);
    Text(object, "Assembly", component.Assembly);
    if (std::optional<JsonView> json = object.Member("JsonData")) {
        // An object is stored as its compact text with the keys in source order, so {"b": 1, "a":
        // 2} becomes {"b":1,"a":2}. A string is stored as it stands, without checking that it
        // holds JSON.
        if (json->IsObject()) {
            // Depth-bounded by the parse, so the recursive dump is safe.
            component.JsonData = json->Value().dump();
        } else if (json->Value().is_string()) {
            component.JsonData = json->AsText().value_or("");
        } else {
            json->Problem("expected a JSON object or its text, not " +
                          std::string(Engine::JsonKindName(json->Value())));
        }
    }
    if (std::optional<JsonView> position = object.Member("Position")) {
        // x and y are read independently, so giving just one leaves the other at its default.
        if (OnlyKeys(*position, {"x", "y"})) {
            Float(*position, "x", component.Position.x);
            Float(*position, "y", component.Position.y);
        }
    }
    if (std::optional<JsonView> color = object.Member("Color")) { // null: no colour
        component.Color = color->AsText();
    }
    Boolean(object, "CollapseParameter", component.CollapseParameter);
    Boolean(object, "CollapseIOPoints", component.CollapseIOPoints);
    Boolean(object, "InversionPoint", component.InversionPoint);
    Boolean(object, "InternalInversionState", component.InternalInversionState);
    Boolean(object, "IsActive", component.IsActive);
    return component;
}

// Builds one link record. Its id is optional, unlike a component's, and the ends are taken as
// plain text: whether they name existing components is not checked here.
LinkData Link(const JsonView& object) {
    if (!OnlyKeys(object, {"Id", "IsVariable", "IsActive", "SourceComponent", "TargetComponent",
                           "OutputPoint", "InputPoint", "variableName", "CallOrder", "Color"})) {
        return LinkData();
    }
    auto link = WithId<LinkData>(object, false);
    Boolean(object, "IsVariable", link.IsVariable);
    Boolean(object, "IsActive", link.IsActive);
    Text(object, "SourceComponent", link.SourceComponent);
    Text(object, "TargetComponent", link.TargetComponent);
    Text(object, "OutputPoint", link.OutputPoint);
    Text(object, "InputPoint", link.InputPoint);
    Text(object, "variableName", link.variableName);
    // Presence is tested first because an absent CallOrder is allowed and keeps the default, while
    // the else branch below would report it as a fault.
    if (object.Has("CallOrder")) {
        // The view's own texts ("out of range") are replaced by the one that says the bound.
        std::vector<Engine::JsonProblem> replaced;
        constexpr auto Min = std::numeric_limits<std::int32_t>::min();
        constexpr auto Max = std::numeric_limits<std::int32_t>::max();
        // A second view over the same value writes its complaints to the local list, so they never
        // count towards the caller's problems. An order of 3000000000 exceeds 2147483647, yields
        // nothing, and is reported once by the line in the else branch.
        if (auto order = JsonView(object.Value(), replaced).Integer("CallOrder", Min, Max)) {
            link.CallOrder = static_cast<std::int32_t>(*order);
        } else {
            object.Problem("CallOrder", "expected a 32-bit integer");
        }
    }
    Text(object, "Color", link.Color);
    return link;
}

GroupData Group(const JsonView& object) {
    if (!OnlyKeys(object, {"Id", "Name", "State", "Color"})) {
        return GroupData();
    }
    auto group = WithId<GroupData>(object, false);
    Text(object, "Name", group.Name);
    Boolean(object, "State", group.State);
    Text(object, "Color", group.Color);
    return group;
}

Json JsonDataJson(const std::string& text) {
    // Shown as an object when that object's compact text is exactly the stored text, so the
    // build writes the same text back; otherwise as the text itself. A stored text nesting past
    // the depth limit stays text: dumping it as a tree would recurse that deep.
    try {
        Json parsed = Engine::JsonParse(text);
        // Comparing the texts decides the form. {"a":1} is shown as an object, but { "a": 1 }
        // stays text because its dump loses the spaces. The ordered JSON type matters here, since
        // sorting the keys would make {"b":1,"a":2} fail the comparison. Arrays and bare values
        // stay text too, as the reader accepts just objects and strings.
        if (parsed.is_object() && parsed.dump() == text) {
            return parsed;
        }
    } catch (const Engine::JsonError&) {
    }
    return text;
}

} // namespace

std::optional<LogicStorage> GraphFromJson(const Json& source,
                                          std::vector<Engine::JsonProblem>& problems) {
    // The caller's list may already hold problems from earlier work, so success is judged by
    // growth and not by emptiness.
    const std::size_t before = problems.size();
    JsonView root(source, problems);
    if (!OnlyKeys(root, {"Id", "Name", "SceneName", "Components", "Links", "Groups"})) {
        return std::nullopt;
    }
    LogicStorage graph;
    Text(root, "Id", graph.Id);
    Text(root, "Name", graph.Name);
    Text(root, "SceneName", graph.SceneName);
    if (std::optional<JsonView> components = root.Array("Components")) {
        // Records are appended even when they had faults, which keeps the walk going through the
        // remaining items.
        components->ForEach(
            [&](const JsonView& item) { graph.Components.Items.push_back(Component(item)); });
    }
    if (std::optional<JsonView> links = root.Array("Links")) {
        links->ForEach([&](const JsonView& item) { graph.Links.Items.push_back(Link(item)); });
    }
    if (std::optional<JsonView> groups = root.Array("Groups")) {
        groups->ForEach([&](const JsonView& item) { graph.Groups.Items.push_back(Group(item)); });
    }
    // This test must follow all three arrays. It is what keeps placeholder and half-read records
    // from reaching the caller.
    if (problems.size() != before) {
        return std::nullopt;
    }
    return graph;
}

Json GraphToJson(const LogicStorage& graph) {
    Json components = Json::array();
    for (const ComponentData& c : graph.Components.Items) {
        // The library turns a braced list into an object when each element is a pair starting with
        // a string. An element of another shape would silently make the whole record an array.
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
        // The link's Color is a plain string and is written even when empty, whereas a component's
        // Color is optional and becomes null when unset.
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
    // Key order in the output follows this list, because the ordered JSON type keeps insertion
    // order; dumps of the same graph therefore compare line by line.
    return {{"Id", graph.Id},           {"Name", graph.Name}, {"SceneName", graph.SceneName},
            {"Components", components}, {"Links", links},     {"Groups", groups}};
}

} // namespace LogicGraph
