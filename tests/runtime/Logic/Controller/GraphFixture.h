#pragma once

#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/IDisposable.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Small component classes of the library "Test" and a maker of stored graphs, shared by the tests
// of the graph builder and the logic controller. Components write what happens to them into the
// journal.
namespace Quelmar::Testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline void Note(const Engine::Object& who, const std::string& what) {
    Journal().push_back(who.GetName() + "." + what);
}

inline Engine::Value HookValue(HookKind kind) {
    return Engine::Value::From(kind);
}

// Fires `Fire` (and `Number` with `Count`) when `Trigger` is called; notes its parameters, its
// host and whether its outputs have links yet from its construction hook.
struct Emitter : LogicComponent {
    OUTPUT_POINT<> Fire;
    OUTPUT_POINT<int> Number;
    INPUT_POINT<> Trigger;
    int Count = 0;
    std::string Label;

    void Constructor() override {
        Trigger.Handler = {this, &Emitter::OnTrigger};
        Note(*this, "Constructor count=" + std::to_string(Count) + " label=" + Label +
                        " host=" + (routineHost() != nullptr ? routineHost()->GetName() : "none"));
        Fire.Execute(); // nothing is wired yet: this must reach nobody
        Number.Execute(Count);
    }
    void OnTrigger() {
        Fire.Execute();
        Number.Execute(Count);
    }

    static void Describe(Engine::TypeBuilder<Emitter>& t);
};

// Notes each call of its inputs; `Silent` never gets a handler.
struct Receiver : LogicComponent {
    INPUT_POINT<> In;
    INPUT_POINT<int> Value;
    INPUT_POINT<Engine::Value> Any;
    INPUT_POINT<> Silent;

    void Constructor() override {
        In.Handler = [this] { Note(*this, "In"); };
        Value.Handler = [this](int value) { Note(*this, "Value " + std::to_string(value)); };
        Any.Handler = [this](const Engine::Value& value) {
            Note(*this, value.Is<int>() ? "Any " + std::to_string(value.As<int>()) : "Any ?");
        };
    }

    static void Describe(Engine::TypeBuilder<Receiver>& t);
};

// A start hook without order, inherited by classes that give it one.
struct Hooked : LogicComponent {
    virtual void Start() { Note(*this, "Start"); }
    void Tick() { Note(*this, "Tick"); }
    void Paused(bool paused) { Note(*this, paused ? "Paused true" : "Paused false"); }

    static void Describe(Engine::TypeBuilder<Hooked>& t);
};

// An override that adds only an execute order keeps the base method's hook kind.
template <int Order>
struct Ordered : Hooked {
    void Start() override { Hooked::Start(); }

    static void Describe(Engine::TypeBuilder<Ordered>& t);
};
extern template struct Ordered<-2>;
extern template struct Ordered<-1>;
extern template struct Ordered<0>;
using ModelLike = Ordered<-2>;
using PresenterLike = Ordered<-1>;
using ViewLike = Ordered<0>;

// Offers pins through maps: outputs "Shown" (field marker) and "Made" (a point of its own),
// input "Open" (field marker). `Hidden` and `Closed` are point fields that the maps leave out.
struct Pinned : LogicComponent, IOutputPointParse, IInputPointParse {
    OUTPUT_POINT<> Shown;
    OUTPUT_POINT<> Hidden;
    INPUT_POINT<> Open;
    INPUT_POINT<> Closed;
    OUTPUT_POINT<> Made;

    void Constructor() override {
        Open.Handler = [this] {
            Shown.Execute();
            Made.Execute();
        };
        Closed.Handler = [this] { Note(*this, "Closed"); };
    }
    OutputPointMap GetOutputPoints() override {
        OutputPointMap map;
        map.emplace("Shown", FieldMarker{});
        map.emplace("Made", Made);
        return map;
    }
    InputPointMap GetInputPoints() override {
        InputPointMap map;
        map.emplace("Open", FieldMarker{});
        return map;
    }

    static void Describe(Engine::TypeBuilder<Pinned>& t);
};

struct Disposer : LogicComponent, IDisposable {
    void Dispose() override { Note(*this, "Dispose"); }

    static void Describe(Engine::TypeBuilder<Disposer>& t);
};

struct IntVariable : Variable<int> {
    static void Describe(Engine::TypeBuilder<IntVariable>& t);
};
struct FloatVariable : Variable<float> {
    static void Describe(Engine::TypeBuilder<FloatVariable>& t);
};

// Watches one shared int through a variable link; `Plain` is a field but no link.
struct Watcher : LogicComponent {
    VARIABLE_LINK<int> Shared;
    int Plain = 0;

    void Constructor() override { Shared.AddSetEventHandler({this, &Watcher::OnSet}); }
    void OnSet(int value) { Note(*this, "Set " + std::to_string(value)); }

    static void Describe(Engine::TypeBuilder<Watcher>& t);
};

// Its construction hook fails.
struct Broken : Emitter {
    void Constructor() override { throw std::runtime_error("no wheels"); }

    static void Describe(Engine::TypeBuilder<Broken>& t);
};

// Overrides the start hook with a marker of its kind only: the order comes from its base.
struct Reordered : ModelLike {
    void Start() override { Hooked::Start(); }

    static void Describe(Engine::TypeBuilder<Reordered>& t);
};

// A base whose frame hook is private, and a class that adds a public frame hook of its own: the
// component receives both, the base's first.
struct PrivatelyHooked : LogicComponent {
    static void Describe(Engine::TypeBuilder<PrivatelyHooked>& t);

private:
    void Polish() { Note(*this, "Polish"); }
};
struct PubliclyHooked : PrivatelyHooked {
    void Tick() { Note(*this, "Tick"); }

    static void Describe(Engine::TypeBuilder<PubliclyHooked>& t);
};

// An engine object class that is no logic component.
struct Stranger : Engine::Object {
    static void Describe(Engine::TypeBuilder<Stranger>& t);
};

/// Registers the test component classes above in library "Test".
void RegisterTestComponents(Engine::TypeRegistry& registry);

// Writes stored graphs the way the editor does.
class GraphMaker {
public:
    using LinkData = Core::LogicStorage::LinksStorage::LinkData;

    /// Adds a component of the test class `type` ("Emitter") named `name`; returns its id.
    std::string Add(const std::string& type, const std::string& name,
                    const std::string& json = "{}", const std::string& library = "Test") {
        auto& data = Storage.Components.AddComponent(library, library + "." + type, {}, json);
        data.InstanceName = name;
        return data.Id();
    }
    LinkData& Link(const std::string& source, const std::string& output, const std::string& target,
                   const std::string& input, std::int32_t callOrder = -1) {
        LinkData& link = Storage.Links.AddLink(source, target, output, input);
        link.CallOrder = callOrder;
        return link;
    }
    LinkData& VariableLink(const std::string& source, const std::string& field,
                           const std::string& variable) {
        return Storage.Links.AddLink(source, variable, field);
    }

    Core::LogicStorage Storage;
};

// A registry with the runtime's types and the test components, searched by the graph builder
// while the test runs; a clean journal; the log captured.
class GraphTest : public ::testing::Test {
protected:
    GraphTest() {
        RegisterRuntimeTypes(registry);
        RegisterTestComponents(registry);
        AssemblyHelper::Reset(registry);
        Journal().clear();
    }
    ~GraphTest() override { AssemblyHelper::Reset(Engine::TypeRegistry::Global()); }

    std::vector<std::string> Errors() const { return log.Texts(Engine::LogType::Error); }

    Engine::TypeRegistry registry;
    Engine::LogCapture log;
    GraphMaker graph;
};

} // namespace Quelmar::Testing
