#pragma once

#include "runtime/Logic/Storage/Identifier.h"
#include "runtime/Logic/Storage/QueleColor.h"
#include "runtime/Logic/Storage/QueleVector2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class DataAsset;
class NrbfGraph;
} // namespace Engine

namespace Quelmar::Core {

/// A stored logic graph ("Quelmar.Core.LogicStorage"): its components, the links between their
/// points, and editor groups. Plain data owned by whoever loaded it; main thread only. The nested
/// records are defined here because the graph holds them by value.
///
/// The editing operations are the editor's. An operation that names an item by id acts on the
/// first item with that id (exact, ordinal comparison) and does nothing when there is none.
/// Pointers and references into the item lists are invalidated by any operation that adds or
/// removes an item.
class LogicStorage {
public:
    /// The components ("Quelmar.Core.LogicStorage+ComponentsStorage"), in build order.
    class ComponentsStorage {
    public:
        /// One stored component ("...ComponentsStorage+ComponentData").
        class ComponentData : public Identifier {
        public:
            /// A new component with a fresh id, every text empty and `Color` null.
            ComponentData() = default;
            /// A component read from a stream: keeps the stored id.
            explicit ComponentData(StoredId id)
                : Identifier(std::move(id)) {}

            // What a graph build reads (the flags, the name, the class and the parameters) comes
            // first, so that it shares the record's first cache lines; the editor's fields follow.

            bool CollapseParameter = false;
            bool CollapseIOPoints = false;
            bool InversionPoint = false;
            bool InternalInversionState = false;
            /// An inactive component is not created.
            bool IsActive = true;
            /// The component's object name (names it in log messages).
            std::string InstanceName;
            /// Full class name: namespace and class joined by ".", nested classes by "+".
            std::string Type;
            /// Name of the code library that holds the class.
            std::string Assembly;
            /// The component's parameters: one JSON object keyed by parameter field names.
            std::string JsonData;
            /// Editor only.
            std::string Comment;
            /// Id of the component's editor group; editor only.
            std::string Group;
            /// Editor only.
            QueleVector2 Position;
            /// Editor only: "#" and RRGGBBAA; null for a constructed record, "" from AddComponent.
            std::optional<std::string> Color;

            bool operator==(const ComponentData&) const = default;
        };

        std::vector<ComponentData> Items;

        /// Appends a new component with these values and `Color` "" and returns it.
        ComponentData& AddComponent(std::string assembly, std::string type, QueleVector2 position,
                                    std::string jsonText);
        /// An empty JSON text removes the component; any other replaces its `JsonData`.
        void ModiftyComponent(std::string_view id, std::string jsonText);
        /// Sets `Position`.
        void ModiftyComponentByLogic(std::string_view id, QueleVector2 position);
        /// Sets `Color` to the colour's "#RRGGBBAA" text.
        void ModiftyComponentByLogic(std::string_view id, QueleColor color);
        /// `isNameOrComment` true sets `InstanceName`, false sets `Comment`.
        void ModiftyComponentByLogic(std::string_view id, std::string text, bool isNameOrComment);
        /// The same for a literal text (without it a literal would pick the overload of bools).
        void ModiftyComponentByLogic(std::string_view id, const char* text, bool isNameOrComment) {
            ModiftyComponentByLogic(id, std::string(text), isNameOrComment);
        }
        /// `isCollapsePoints` true sets `CollapseIOPoints`, false sets `CollapseParameter`.
        void ModiftyComponentByLogic(std::string_view id, bool state, bool isCollapsePoints);
        /// Sets `InversionPoint` and sets `InternalInversionState` to true.
        void ModiftyComponentByLogic(std::string_view id, bool inversion);
        /// Sets `Group`.
        void ModiftyComponentGroup(std::string_view id, std::string group);
        /// Sets `IsActive`.
        void ModifyComponentActive(std::string_view id, bool active);
        /// The first component with the id, or null.
        ComponentData* GetComponent(std::string_view id);
        const ComponentData* GetComponent(std::string_view id) const;
        /// Every component whose `Type` equals `classFullName`, in list order.
        std::vector<ComponentData*> GetComponents(std::string_view classFullName);

        bool operator==(const ComponentsStorage&) const = default;
    };

    /// The links ("Quelmar.Core.LogicStorage+LinksStorage").
    class LinksStorage {
    public:
        /// One stored link ("...LinksStorage+LinkData"): a point link (output point of the source
        /// to input point of the target) or a variable link (a variable-link field of the source
        /// bound to the target variable component).
        class LinkData : public Identifier {
        public:
            /// A new point link with a fresh id, every text empty and `CallOrder` -1.
            LinkData() = default;
            /// A link read from a stream: keeps the stored id.
            explicit LinkData(StoredId id)
                : Identifier(std::move(id)) {}

            // What a graph build reads comes first, so that it shares the record's first cache
            // lines.

            bool IsVariable = false;
            /// An inactive link is not wired.
            bool IsActive = true;
            /// Place in the graph's wiring order; any negative value wires the link last.
            std::int32_t CallOrder = -1;
            std::string SourceComponent;
            std::string TargetComponent;
            std::string OutputPoint;
            std::string InputPoint;
            /// Name of the source component's variable-link field (variable link).
            std::string variableName;
            /// Editor only.
            std::string Color;

            bool operator==(const LinkData&) const = default;
        };

        std::vector<LinkData> Items;

        /// Appends a new variable link and returns it.
        LinkData& AddLink(std::string source, std::string target, std::string variableName);
        /// Appends a new point link with `Color` "" and returns it.
        LinkData& AddLink(std::string source, std::string target, std::string outputPin,
                          std::string inputPin);
        /// An empty source or target removes the link; otherwise it becomes a variable link with
        /// these values (its pin names stay).
        void ModifyLink(std::string_view id, std::string source, std::string target,
                        std::string variableName);
        /// An empty output or input pin removes the link; otherwise it becomes a point link with
        /// these values (its variable field name stays).
        void ModifyLink(std::string_view id, std::string source, std::string target,
                        std::string outputPin, std::string inputPin);
        /// Sets `CallOrder`.
        void ModifyLinkByLogic(std::string_view id, std::int32_t callOrder);
        /// Sets `IsActive`.
        void ModifyLinkByLogic(std::string_view id, bool state);
        /// Sets `Color` to the colour's "#RRGGBBAA" text.
        void ModifyLinkByLogic(std::string_view id, QueleColor color);
        /// Removes every link whose source or target is the component.
        void RemoveLinksByComponent(std::string_view componentId);
        /// The first link with the id, or null.
        LinkData* GetLink(std::string_view id);
        /// Every point link.
        std::vector<LinkData*> GetLinks();
        /// Every link whose source or target is the component.
        std::vector<LinkData*> GetLinks(std::string_view componentId);
        /// Every link whose source is the component and whose output point is `outputPin`.
        std::vector<LinkData*> GetLinks(std::string_view componentId, std::string_view outputPin);
        /// Every variable link whose source is the component.
        std::vector<LinkData*> GetVariableLinks(std::string_view componentId);

        bool operator==(const LinksStorage&) const = default;
    };

    /// The editor groups ("Quelmar.Core.LogicStorage+GroupsStorage"); editor only.
    class GroupsStorage {
    public:
        /// One editor group ("...GroupsStorage+GroupData").
        class GroupData : public Identifier {
        public:
            /// A new expanded group with a fresh id and empty texts.
            GroupData() = default;
            /// A group read from a stream: keeps the stored id.
            explicit GroupData(StoredId id)
                : Identifier(std::move(id)) {}

            std::string Name;
            /// True: expanded.
            bool State = true;
            std::string Color;

            bool operator==(const GroupData&) const = default;
        };

        std::vector<GroupData> Items;

        /// Appends a new group with the name and returns it.
        GroupData& AddGroup(std::string name);
        /// Sets `Name`.
        void ModifyGroup(std::string_view id, std::string name);
        /// The same for a literal name (without it a literal would pick the overload of bools).
        void ModifyGroup(std::string_view id, const char* name) {
            ModifyGroup(id, std::string(name));
        }
        /// Sets `State`.
        void ModifyGroup(std::string_view id, bool state);
        /// Sets `Color` to the colour's "#RRGGBBAA" text.
        void ModifyGroup(std::string_view id, QueleColor color);
        /// Removes the group.
        void ModifyGroup(std::string_view id);
        /// The first group with the id, or null.
        GroupData* GetGroup(std::string_view id);

        bool operator==(const GroupsStorage&) const = default;
    };

    /// The graph's id (editor).
    std::string Id;
    /// The graph's name (editor).
    std::string Name;
    /// Name of the scene the graph was made for (editor).
    std::string SceneName;
    ComponentsStorage Components;
    LinksStorage Links;
    GroupsStorage Groups;

    /// The graph stored in the asset's bytes; null when the stream's root is another class.
    /// Raises `Engine::NrbfError` for bytes that are not a stream of this model.
    static std::unique_ptr<LogicStorage> Load(const Engine::DataAsset& asset);
    /// The graph stored in the bytes; null when the stream's root is another class. Raises
    /// `Engine::NrbfError` for bytes that are not a stream of this model.
    static std::unique_ptr<LogicStorage> Load(std::span<const std::uint8_t> bytes);
    /// The graph stored in the file `fileName` of the folder `path`; null when the folder or the
    /// file is missing or the stream's root is another class. Raises `Engine::NrbfError` for a
    /// file that is not a stream of this model.
    static std::unique_ptr<LogicStorage> Load(const std::filesystem::path& path,
                                              std::string_view fileName);

    /// The graph that `graph`'s root holds; null when the root is another class. Members are
    /// matched by name: others are ignored, a missing one keeps its default, a null text reads
    /// as "" (`Color` of a component stays null). Raises `Engine::NrbfError` for a member of the
    /// wrong kind.
    static std::unique_ptr<LogicStorage> FromGraph(const Engine::NrbfGraph& graph);
    /// The graph as an object graph in the stored layout, ready for `Engine::WriteNrbf`; equal
    /// texts become one shared string.
    Engine::NrbfGraph ToGraph() const;

    /// The rest of `fileName` from the first "Assets" on; "" when it holds none.
    /// Editor only.
    static std::string GetAssetPath(std::string_view fileName);

    bool operator==(const LogicStorage&) const = default;
};

} // namespace Quelmar::Core
