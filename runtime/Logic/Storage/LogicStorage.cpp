/*
 * Edits and searches the in-memory graph and loads it from stored bytes. Components, links and
 * groups are three separate lists, searched from the front by id through two shared helpers; an
 * edit whose id is not found does nothing and reports nothing. The lists refer to each other by id
 * text alone, so removing an item leaves the ids that name it in the other lists. Loading runs in
 * two steps: Serialization turns the bytes into an object graph, then FromGraph copies that graph
 * into a LogicStorage.
 */
#include "runtime/Logic/Storage/LogicStorage.h"

#include "engine/nrbf/NrbfGraph.h"
#include "runtime/Logic/Storage/Serialization.h"

#include <algorithm>

namespace Quelmar::Core {

namespace {

// Serves const and non-const lists alike: the return type follows the list, giving Item* or const
// Item*. The items[0] in decltype is not evaluated, so an empty list is fine and yields null.
template <class Items>
auto FirstWithId(Items& items, std::string_view id) -> decltype(&items[0]) {
    for (auto& item : items) {
        if (item.Id() == id) {
            return &item;
        }
    }
    return nullptr;
}

// With duplicate ids the first match goes and the others stay. Later items move down one place, so
// the order is kept but pointers to them no longer fit.
template <class Item>
void RemoveFirstWithId(std::vector<Item>& items, std::string_view id) {
    auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.Id() == id; });
    // Erasing end() is undefined behaviour, so an unknown id has to be caught here.
    if (found != items.end()) {
        items.erase(found);
    }
}

} // namespace

// Components

using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;
using GroupData = LogicStorage::GroupsStorage::GroupData;

// The fresh id comes from the default constructor of the new item. The returned reference holds
// until the list next grows or loses an item.
ComponentData& LogicStorage::ComponentsStorage::AddComponent(std::string assembly, std::string type,
                                                             QueleVector2 position,
                                                             std::string jsonText) {
    ComponentData& component = Items.emplace_back();
    component.Assembly = std::move(assembly);
    component.Type = std::move(type);
    component.Position = position;
    component.JsonData = std::move(jsonText);
    // An empty text is not the same as no value here: the writer stores "" as a string and an
    // unset Color as null, and the two compare unequal.
    component.Color = std::string();
    return component;
}

// The empty text doubles as the delete command, so a component without parameters needs a text
// such as "{}" to stay. Links that name a removed component remain until RemoveLinksByComponent is
// called.
void LogicStorage::ComponentsStorage::ModiftyComponent(std::string_view id, std::string jsonText) {
    if (jsonText.empty()) {
        RemoveFirstWithId(Items, id);
    } else if (ComponentData* component = GetComponent(id)) {
        component->JsonData = std::move(jsonText);
    }
}

void LogicStorage::ComponentsStorage::ModiftyComponentByLogic(std::string_view id,
                                                              QueleVector2 position) {
    if (ComponentData* component = GetComponent(id)) {
        component->Position = position;
    }
}

void LogicStorage::ComponentsStorage::ModiftyComponentByLogic(std::string_view id,
                                                              QueleColor color) {
    if (ComponentData* component = GetComponent(id)) {
        component->Color = color.ToHexText();
    }
}

void LogicStorage::ComponentsStorage::ModiftyComponentByLogic(std::string_view id, std::string text,
                                                              bool isNameOrComment) {
    // The parentheses around the choice in the next statement matter: without them the assignment
    // would belong to the second branch alone, and a true flag would change nothing.
    if (ComponentData* component = GetComponent(id)) {
        (isNameOrComment ? component->InstanceName : component->Comment) = std::move(text);
    }
}

// Told apart from the inversion overload by its second bool: (id, true) sets the inversion, while
// (id, true, false) sets CollapseParameter.
void LogicStorage::ComponentsStorage::ModiftyComponentByLogic(std::string_view id, bool state,
                                                              bool isCollapsePoints) {
    if (ComponentData* component = GetComponent(id)) {
        (isCollapsePoints ? component->CollapseIOPoints : component->CollapseParameter) = state;
    }
}

void LogicStorage::ComponentsStorage::ModiftyComponentByLogic(std::string_view id, bool inversion) {
    if (ComponentData* component = GetComponent(id)) {
        component->InversionPoint = inversion;
        // Set whatever the value of inversion is: passing false to a new component leaves
        // InversionPoint false but still turns this flag on.
        component->InternalInversionState = true;
    }
}

// The group id is stored as given; it is not looked up in the group list.
void LogicStorage::ComponentsStorage::ModiftyComponentGroup(std::string_view id,
                                                            std::string group) {
    if (ComponentData* component = GetComponent(id)) {
        component->Group = std::move(group);
    }
}

void LogicStorage::ComponentsStorage::ModifyComponentActive(std::string_view id, bool active) {
    if (ComponentData* component = GetComponent(id)) {
        component->IsActive = active;
    }
}

ComponentData* LogicStorage::ComponentsStorage::GetComponent(std::string_view id) {
    return FirstWithId(Items, id);
}

const ComponentData* LogicStorage::ComponentsStorage::GetComponent(std::string_view id) const {
    return FirstWithId(Items, id);
}

// The comparison is exact, so a nested class must be given with its "+" form. No match gives an
// empty vector, and the pointers lead into Items.
std::vector<ComponentData*>
LogicStorage::ComponentsStorage::GetComponents(std::string_view classFullName) {
    std::vector<ComponentData*> found;
    for (ComponentData& component : Items) {
        if (component.Type == classFullName) {
            found.push_back(&component);
        }
    }
    return found;
}

// Links

LinkData& LogicStorage::LinksStorage::AddLink(std::string source, std::string target,
                                              std::string variableName) {
    LinkData& link = Items.emplace_back();
    // A new link is a point link by default, so the kind has to be set here. The pins stay empty
    // and CallOrder stays -1.
    link.IsVariable = true;
    link.SourceComponent = std::move(source);
    link.TargetComponent = std::move(target);
    link.variableName = std::move(variableName);
    return link;
}

// The number of texts picks the kind of link: three make a variable link, four a point link.
// IsVariable already has the right default here.
LinkData& LogicStorage::LinksStorage::AddLink(std::string source, std::string target,
                                              std::string outputPin, std::string inputPin) {
    LinkData& link = Items.emplace_back();
    link.SourceComponent = std::move(source);
    link.TargetComponent = std::move(target);
    link.OutputPoint = std::move(outputPin);
    link.InputPoint = std::move(inputPin);
    link.Color = std::string();
    return link;
}

void LogicStorage::LinksStorage::ModifyLink(std::string_view id, std::string source,
                                            std::string target, std::string variableName) {
    // This form removes on an empty end, not on an empty variableName, which is stored like any
    // other text.
    if (source.empty() || target.empty()) {
        RemoveFirstWithId(Items, id);
    } else if (LinkData* link = GetLink(id)) {
        link->IsVariable = true;
        link->SourceComponent = std::move(source);
        link->TargetComponent = std::move(target);
        link->variableName = std::move(variableName);
    }
}

void LogicStorage::LinksStorage::ModifyLink(std::string_view id, std::string source,
                                            std::string target, std::string outputPin,
                                            std::string inputPin) {
    // Here the pins decide about removal; source and target are stored as given, even when empty.
    if (outputPin.empty() || inputPin.empty()) {
        RemoveFirstWithId(Items, id);
    } else if (LinkData* link = GetLink(id)) {
        // Needed when the link was a variable link before; otherwise GetLinks() would go on
        // leaving it out.
        link->IsVariable = false;
        link->SourceComponent = std::move(source);
        link->TargetComponent = std::move(target);
        link->OutputPoint = std::move(outputPin);
        link->InputPoint = std::move(inputPin);
    }
}

// The type of the second argument picks the field among these overloads: 1 sets CallOrder, true
// sets IsActive, and a QueleColor sets the colour.
void LogicStorage::LinksStorage::ModifyLinkByLogic(std::string_view id, std::int32_t callOrder) {
    if (LinkData* link = GetLink(id)) {
        link->CallOrder = callOrder;
    }
}

void LogicStorage::LinksStorage::ModifyLinkByLogic(std::string_view id, bool state) {
    if (LinkData* link = GetLink(id)) {
        link->IsActive = state;
    }
}

void LogicStorage::LinksStorage::ModifyLinkByLogic(std::string_view id, QueleColor color) {
    if (LinkData* link = GetLink(id)) {
        link->Color = color.ToHexText();
    }
}

// Takes both kinds of link in one pass and keeps the order of the rest. The id should not be a
// view into a link of this list, since the texts move while links are being removed.
void LogicStorage::LinksStorage::RemoveLinksByComponent(std::string_view componentId) {
    std::erase_if(Items, [&](const LinkData& link) {
        return link.SourceComponent == componentId || link.TargetComponent == componentId;
    });
}

LinkData* LogicStorage::LinksStorage::GetLink(std::string_view id) {
    return FirstWithId(Items, id);
}

std::vector<LinkData*> LogicStorage::LinksStorage::GetLinks() {
    std::vector<LinkData*> found;
    for (LinkData& link : Items) {
        // This form alone leaves variable links out; the one that takes just a component id
        // returns both kinds.
        if (!link.IsVariable) {
            found.push_back(&link);
        }
    }
    return found;
}

// A link from a component to itself is listed once, because one test covers both ends.
std::vector<LinkData*> LogicStorage::LinksStorage::GetLinks(std::string_view componentId) {
    std::vector<LinkData*> found;
    for (LinkData& link : Items) {
        if (link.SourceComponent == componentId || link.TargetComponent == componentId) {
            found.push_back(&link);
        }
    }
    return found;
}

std::vector<LinkData*> LogicStorage::LinksStorage::GetLinks(std::string_view componentId,
                                                            std::string_view outputPin) {
    std::vector<LinkData*> found;
    for (LinkData& link : Items) {
        // The kind of link is not tested; source and output pin alone decide.
        if (link.SourceComponent == componentId && link.OutputPoint == outputPin) {
            found.push_back(&link);
        }
    }
    return found;
}

// Looks at the source end: asking for a variable component that is merely the target of such links
// finds nothing.
std::vector<LinkData*> LogicStorage::LinksStorage::GetVariableLinks(std::string_view componentId) {
    std::vector<LinkData*> found;
    for (LinkData& link : Items) {
        if (link.IsVariable && link.SourceComponent == componentId) {
            found.push_back(&link);
        }
    }
    return found;
}

// Groups

GroupData& LogicStorage::GroupsStorage::AddGroup(std::string name) {
    GroupData& group = Items.emplace_back();
    group.Name = std::move(name);
    return group;
}

// As with links, the second argument's type picks the field: a text renames, a bool sets State, a
// colour sets Color.
void LogicStorage::GroupsStorage::ModifyGroup(std::string_view id, std::string name) {
    if (GroupData* group = GetGroup(id)) {
        group->Name = std::move(name);
    }
}

void LogicStorage::GroupsStorage::ModifyGroup(std::string_view id, bool state) {
    if (GroupData* group = GetGroup(id)) {
        group->State = state;
    }
}

void LogicStorage::GroupsStorage::ModifyGroup(std::string_view id, QueleColor color) {
    if (GroupData* group = GetGroup(id)) {
        group->Color = color.ToHexText();
    }
}

// The id on its own means removal. Components keep the removed group's id in their Group field.
void LogicStorage::GroupsStorage::ModifyGroup(std::string_view id) {
    RemoveFirstWithId(Items, id);
}

GroupData* LogicStorage::GroupsStorage::GetGroup(std::string_view id) {
    return FirstWithId(Items, id);
}

// Loading

std::unique_ptr<LogicStorage> LogicStorage::Load(const Engine::DataAsset& asset) {
    // FromGraph copies the texts it takes, so the result does not depend on the object graph
    // afterwards.
    return FromGraph(Serialization::Deserialize(asset));
}

std::unique_ptr<LogicStorage> LogicStorage::Load(std::span<const std::uint8_t> bytes) {
    return FromGraph(Serialization::Deserialize(bytes));
}

std::unique_ptr<LogicStorage> LogicStorage::Load(const std::filesystem::path& path,
                                                 std::string_view fileName) {
    std::optional<Engine::NrbfGraph> graph = Serialization::Deserialize(path, fileName);
    // A null result has two possible causes here: no graph could be read from that place, or the
    // graph's root is another class.
    return graph ? FromGraph(*graph) : nullptr;
}

// Plain, case-sensitive text search, not a path split: "D:/Game/Assets/a.bytes" gives
// "Assets/a.bytes", and "MyAssets/Assets/x" gives "Assets/Assets/x" because the first match
// counts.
std::string LogicStorage::GetAssetPath(std::string_view fileName) {
    std::size_t at = fileName.find("Assets");
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(at));
}

} // namespace Quelmar::Core
